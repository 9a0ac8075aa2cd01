#pragma once

// Integration of the attitude from the body rates, and the gyros.

#include <string_view>

#include "sim/flight/attitude/attitude_state.hpp"

namespace attitudeMethods {

// Yaw into [0, 360], pitch and roll into [-180, 180]. The bounds themselves stay as they are.
double wrapYaw(double degrees);
double wrapPitchRoll(double degrees);

// Whether the gyros may tumble now: on "difficult" (any case), an "Orbital" mission after
// mission second 360 or a "Sub-Orbital" one after second 210.
bool gyrosMayTumble(std::string_view difficulty, std::string_view simulatorMode, int currTime);

struct AttitudeUpdateInput {
    int gyroSwitchPos = 0;        // attitude panel gyro switch: 0 NORM, 1 FREE, 2 CAGE
    bool gyrosMayTumble = false;  // gyrosMayTumble(...) for this sub-step
};

// One sub-step (dt s, at most 0.25): integrates the three angles from the rates as they stand,
// wraps them, moves the following gyros to the true angles (not while caged), wraps the gyros
// and applies the tumble limits. Never changes a rate. Catches what fails inside it.
void attitudeUpdate(double dt, const AttitudeUpdateInput& input);
// The same, reading the gyro switch from the attitude panel and the difficulty, mission mode
// and mission second from the shared module. The loop calls this on every sub-step while the
// run status is "on" or "fast", before the trajectory step.
void attitudeUpdate(double dt);

}  // namespace attitudeMethods
