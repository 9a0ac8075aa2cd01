#pragma once

// Every cross-module link and hook of the simulator, installed in one place at start-up.
// The core modules reach the modules above them only through these links; each link's owner
// documents what happens while it is not installed.

#include "sim/state/helpers/hosts.hpp"

namespace startupCode {

// The radio phrase queue of the communications module, as the shared procedures see it.
class CommRadioQueue final : public globals::RadioQueue {
public:
    bool empty() const override;
    bool canTakePhrases() const override;
    void clear() override;
    void queueIntercom(std::string_view phrase) override;
    void speakTime(bool omitSeconds, std::string_view clockText) override;
};

// The module links of the shared procedures: properties and procedures of the flight,
// attitude, environmental, 3D and loop modules.
globals::ModuleLinks moduleLinks();

// Installs the links between the core modules: preference owners, environmental, power and
// communications links, the event timeline's and the loop's links, the trajectory's hooks,
// the attitude module's orientation links and the input commands. Once at start-up, before
// the first initPreferences; a second call changes nothing more.
void installCoreLinks();

// Installs the shared procedures' hosts: the shell's windows (either may be null in tests),
// the core's radio queue and the module links.
void installHosts(globals::ShellHost* shell, globals::PanelWindowHost* panels);

}  // namespace startupCode
