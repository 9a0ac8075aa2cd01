#include "sim/mission/setup/setup_steps.hpp"

#include "platform/base/trace_log.hpp"
#include "sim/network/console_host.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace missionSetup {

namespace {

SetupWindows* installedWindows = nullptr;

}  // namespace

void finishSetup() {
    DebugMethods::AddTrace("newMissionWin.Done", 0);
    globals::updateDifficulty();
    // Written also when the user's own weather file is chosen. A failure to write passes on:
    // nothing is sent and the mission is not set up.
    weatherMethods::createWeatherXML2(weatherMethods::ascentCondition, weatherMethods::descentCondition);
    // "clientStartSim," and the mode to the logged-on consoles, only while networking is on.
    MCCModule::sendStartSim();
    globals::setupMission = true;
    if (globals::ShellHost* shell = globals::helperHosts().shell) shell->refreshMenus();
    if (showSetUpWorld) showSetUpWorld();
}

void installSetupWindows(SetupWindows* windows) { installedWindows = windows; }

SetupWindows* setupWindows() { return installedWindows; }

}  // namespace missionSetup
