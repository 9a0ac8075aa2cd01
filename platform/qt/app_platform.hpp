#pragma once

namespace platform::qt {

// Called before the application object is made. On Linux the programs use the X11 platform
// unless QT_QPA_PLATFORM says otherwise, so floating panel windows can be placed where the
// user left them (Wayland does not let a program place its own windows).
void choosePlatformPlugin();

}  // namespace platform::qt
