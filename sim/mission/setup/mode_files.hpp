#pragma once

// The data files of the mission mode, read when the mode is chosen in the setup window and when
// a mission or a mission profile is opened.

namespace missionSetup {

// The ground network and the recovery zones of globals::SimulatorMode. Throws the readers'
// failures.
void loadModeFiles();

}  // namespace missionSetup
