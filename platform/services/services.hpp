#pragma once

#include "platform/services/desktop.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/game_input.hpp"
#include "platform/services/sound.hpp"

namespace platform {

// The services the core calls. The application installs the Qt and SDL implementations at
// start-up; tests install recording fakes. Asking for a service that was never installed
// throws zenora::NilObjectException.
struct Services {
    SoundService* sound = nullptr;
    DialogService* dialogs = nullptr;
    DesktopService* desktop = nullptr;
    GameInputService* gameInput = nullptr;
};

void installServices(const Services& services);
const Services& installedServices();

SoundService& sound();
DialogService& dialogs();
DesktopService& desktop();
GameInputService& gameInput();

}  // namespace platform
