#pragma once

namespace platform::qt {

// Called before the application object is made. On Linux the programs use the X11 platform
// unless QT_QPA_PLATFORM says otherwise, so floating panel windows can be placed where the
// user left them (Wayland does not let a program place its own windows). Without an X display
// Qt picks the platform there is (Wayland). False when there is no display at all: the
// caller says so and ends instead of letting Qt abort.
bool choosePlatformPlugin();

// The one-line message for a program started without a display.
inline constexpr const char* kNoDisplayMessage = "needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set";

// After the application object is made: SIGTERM and SIGINT end its event loop, so the program
// quits through its normal path (the handler itself only writes one byte to a socket).
void quitOnTerminationSignals();

}  // namespace platform::qt
