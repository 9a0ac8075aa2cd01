/*
 * Turns the three gyro angles towards zero at 10 degrees a second, each axis stopping on its own.
 * The constructor picks the directions and starts the sound; update() moves the axes, and on the
 * step after the last one is done it hands the angles over and finishes.
 */
#include "sim/loop/tasks/gyro_cage.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

namespace am = attitudeMethods;

namespace {

constexpr double kCageRate = 10.0;  // deg/s

// One correction is enough for small steps: 180.5 becomes -179.5.
double foldPitchRoll(double angle) {
    if (angle < -180) return angle + 360;
    if (angle > 180) return angle - 360;
    return angle;
}

double foldYaw(double angle) {
    if (angle > 360) return angle - 360;
    if (angle < 0) return angle + 360;
    return angle;
}

}  // namespace

gyroCageUpdateClass::gyroCageUpdateClass() {
    if (!zenora::equalsIgnoreCase(globals::dcStatus, "go")) return;
    timedTasks::loopSound("gyroCageLoopSnd");
    pDelta = am::gyroPitch == 0 ? 0.0 : am::gyroPitch > 0 ? -kCageRate : kCageRate;
    // Yaw runs from 0 to 360, so the shorter way from 270 is up through 360, and from 90 it is
    // down.
    yDelta = am::gyroYaw == 0 ? 0.0 : am::gyroYaw > 180 ? kCageRate : -kCageRate;
    rDelta = am::gyroRoll == 0 ? 0.0 : am::gyroRoll > 0 ? -kCageRate : kCageRate;
    am::ignoreScanners = true;  // the horizon scanners stop correcting the gyros
}

void gyroCageUpdateClass::update(double dtS) {
    if (finished()) return;
    if (pDone && yDone && rDone) {
        // Caged: the true attitude takes the gyro angles once, and the task is over.
        am::gyroError = 0.0;
        timedTasks::stopSound("gyroCageLoopSnd");
        am::pitch = am::gyroPitch;
        am::yaw = am::gyroYaw;
        am::roll = am::gyroRoll;
        setFinished();
        return;
    }
    // The angle is left where it enters the band, not set to 0, so up to 1.1 degrees remain.
    if (!pDone && am::gyroPitch > -1.1 && am::gyroPitch < 1.1) {
        pDone = true;
        am::gyroPitchStop = false;
    }
    if (!pDone) am::gyroPitch = foldPitchRoll(am::gyroPitch + dtS * pDelta);

    // The band straddles the wrap: 359 and 1 both count as caged.
    if (!yDone && (am::gyroYaw > 358.9 || am::gyroYaw < 1.1)) {
        yDone = true;
        am::gyroYawStop = false;
    }
    if (!yDone) am::gyroYaw = foldYaw(am::gyroYaw + dtS * yDelta);

    if (!rDone && am::gyroRoll > -1.1 && am::gyroRoll < 1.1) {
        rDone = true;
        am::gyroRollStop = false;
    }
    if (!rDone) am::gyroRoll = foldPitchRoll(am::gyroRoll + dtS * rDelta);
}
