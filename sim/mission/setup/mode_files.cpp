/*
 * Reads the network file, then the recovery zones; a throw from the first skips the second.
 */
#include "sim/mission/setup/mode_files.hpp"

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/systems/comm/comm.hpp"

namespace missionSetup {

void loadModeFiles() {
    commMethods::loadNetworkFile();
    trajectoryMethods::loadRecoveryZones();
}

}  // namespace missionSetup
