#pragma once

// The telemetry message of the simulation as it stands: attitude and rates, control fuel and
// modes, cabin and suit, oxygen and coolant, power, clocks, the astronaut's vital signs, the
// booster, nineteen event flags, the ground link's signal levels, tracking (while the beacons
// are on), the ground position and the three axis handles.

#include <string>

#include "sim/network/wire.hpp"

namespace MCCModule {

// The values of the normal form, read from the shared state.
zenora::wire::Telemetry telemetryValues();

// The whole message: the normal form while the telemetry link is "go" and a station is at
// least at the edge of range; otherwise the blank form with the clocks and the position.
std::string telemetryText();

}  // namespace MCCModule
