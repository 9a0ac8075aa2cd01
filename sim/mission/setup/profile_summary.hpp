#pragma once

// The "Current Mission Profile" text: the mission settings, the spacecraft, the launch vehicle
// and every failure that is set, as the shared state holds them now. Numbers are the model's
// own SI values whatever the metric preference; each line ends with '\n'.

#include <string>

namespace missionSetup {

std::string missionProfileText();

}  // namespace missionSetup
