#include "sim/mission/setup/setup_steps.hpp"

#include "sim/app/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/systems/comm/comm.hpp"

namespace missionSetup {

namespace {

SetupWindows* installedWindows = nullptr;

}  // namespace

void loadModeFiles() {
    commMethods::loadNetworkFile();
    trajectoryMethods::loadRecoveryZones();
}

void finishSetup() {
    DebugMethods::AddTrace("newMissionWin.Done", 0);
    globals::updateDifficulty();
    // The weather file writer belongs to the 3D environment, which is not in the program yet:
    // the weather of a run is then the clear sky the scene starts with.
    DebugMethods::AddTrace("Done: no weather file writer; no weather file written", 0);
    if (globals::enableNetworking) {
        // Consoles are told through the console host, which is not in the program yet.
        DebugMethods::AddTrace("Done: no console host; clientStartSim," + globals::SimulatorMode + " not sent", 0);
    }
    globals::setupMission = true;
    if (globals::ShellHost* shell = globals::helperHosts().shell) shell->refreshMenus();
}

void installSetupWindows(SetupWindows* windows) { installedWindows = windows; }

SetupWindows* setupWindows() { return installedWindows; }

}  // namespace missionSetup
