#include "sim/flight/attitude/attitude_update.hpp"

#include <cmath>

#include "platform/base/text.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

// One correction brings back an angle moved by less than a full turn. A larger step (a rate
// beyond 1440 deg/s at the largest sub-step) is folded in whole so the bounds always hold.
double fold(double degrees, double low, double high) {
    if (degrees < low) degrees += 360.0;
    if (degrees > high) degrees -= 360.0;
    if (degrees < low || degrees > high) {
        degrees = std::fmod(degrees - low, 360.0);
        if (degrees < 0.0) degrees += 360.0;
        degrees += low;
    }
    return degrees;
}

}  // namespace

double wrapYaw(double degrees) { return fold(degrees, 0.0, 360.0); }
double wrapPitchRoll(double degrees) { return fold(degrees, -180.0, 180.0); }

bool gyrosMayTumble(std::string_view difficulty, std::string_view simulatorMode, int currTime) {
    if (!zenora::equalsIgnoreCase(difficulty, "difficult")) return false;
    if (zenora::equalsIgnoreCase(simulatorMode, "Orbital")) return currTime > 360;
    if (zenora::equalsIgnoreCase(simulatorMode, "Sub-Orbital")) return currTime > 210;
    return false;
}

void attitudeUpdate(double dt, const AttitudeUpdateInput& input) {
    try {
        pitch += pitchRate * dt;
        yaw += yawRate * dt;
        roll += rollRate * dt;
        yaw = wrapYaw(yaw);
        pitch = wrapPitchRoll(pitch);
        roll = wrapPitchRoll(roll);

        // Caged gyros are driven by the caging task, not here.
        if (input.gyroSwitchPos != 2) {
            if (!gyroPitchStop) gyroPitch = pitch;
            if (!gyroYawStop) gyroYaw = yaw;
            if (!gyroRollStop) gyroRoll = roll;
        }
        gyroYaw = wrapYaw(gyroYaw);
        gyroPitch = wrapPitchRoll(gyroPitch);
        gyroRoll = wrapPitchRoll(gyroRoll);

        if (input.gyrosMayTumble) {
            if (gyroYaw > 70.0 && gyroYaw < 250.0) gyroYawStop = true;
            if (gyroPitch < -130.0 || gyroPitch > 90.0) gyroPitchStop = true;
            if (gyroRoll < -80.0 || gyroRoll > 80.0) gyroRollStop = true;
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void attitudeUpdate(double dt) {
    AttitudeUpdateInput input;
    input.gyroSwitchPos = zenora::attitudePanel.ascsGyroSwPos;
    input.gyrosMayTumble = gyrosMayTumble(globals::difficulty, globals::SimulatorMode, globals::currTime);
    attitudeUpdate(dt, input);
}

}  // namespace attitudeMethods
