// Abort paths: the escape-rocket flight or coast to the ballistic apogee, and the re-entry of
// an orbital capsule aborted after tower jettison. The abort descent is in descent.cpp.

#include <cmath>

#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/reentry_common.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/part_slots.hpp"

namespace trajectoryMethods {

namespace {
constexpr int kTowerFlame = zno3DGlobals::part::towerFlames;
}  // namespace

// Takes one step from the previous-step copies: drag uses the old speed, the new acceleration
// gives the new speed, and that speed moves the vehicle. Then it picks the next phase: an orbital
// capsule aborted after staging goes to abortReentry, any other to abortDescent.
void abortAscentUpdate(double dt, AttitudeIo& attitude) {
    using detail::kDegToRad;
    using detail::kGravity;
    Rho = detail::airDensity(1.22);
    // Pitch 90 is upright. Pitch 60 gives 30 degrees of lean, so about 0.87 of the force acts
    // upwards and 0.5 downrange; fabs makes pitch 120 lean downrange just the same.
    const double th = std::fabs(90.0 - attitude.pitch) * kDegToRad;
    const double force = boosterThrust - 0.5 * Rho * vehicleCd * vehicleArea *
                                             (velocityXPrev * velocityXPrev + velocityYPrev * velocityYPrev);
    accelerationY = (std::cos(th) * force - vehicleMass * kGravity) / vehicleMass;
    velocityY = velocityYPrev + accelerationY * dt;
    altitude = altitudePrev + velocityY * dt;
    accelerationX = std::sin(th) * force / vehicleMass;
    velocityX = velocityXPrev + accelerationX * dt;
    rangeval = rangePrev + velocityX * dt;
    acceleration = std::sqrt(accelerationY * accelerationY + accelerationX * accelerationX) * 0.068;
    detail::noteAccelerationExtremes(acceleration, true, false);
    velocity = std::sqrt(velocityY * velocityY + velocityX * velocityX);

    if (detail::orbitalMode() && globals::postStagingAbort) {
        // Both tests are needed: a capsule still climbing through this altitude must not start its
        // re-entry.
        if (altitude < kDescentStartAltitudeM && velocityY < 0) {
            recordEvent("Orbital Ballistic Apogee");
            detail::resetSky();
            trajectoryState = FlightPhase::abortReentry;
            detail::attitudeControlModeUpdate();
        }
    } else {
        if (altitude < altitudePrev && !globals::marked(globals::jettTowerTime)) {
            // A tower that cannot be jettisoned stays on: the apogee is recorded once and the
            // jettison is tried again at most once a second.
            if (!abortApogeeRecorded) {
                recordEvent("Ballistic Apogee");
                abortApogeeRecorded = true;
            }
            if (towerJettisonTrySecond != globals::currTime) {
                towerJettisonTrySecond = globals::currTime;
                if (links.jettTower) links.jettTower();
                detail::attitudeControlModeUpdate();
            }
        }
        if (altitude < kDescentStartAltitudeM && velocityY < 0) {
            velocityYPrev = std::sqrt(velocityYPrev * velocityYPrev + velocityXPrev * velocityXPrev);
            // Folds the horizontal speed into the vertical: 40 down and 30 across become 50. The
            // root is positive, and the abort descent lowers the altitude by the speed's size
            // whatever its sign.
            velocityY = std::sqrt(velocityY * velocityY + velocityX * velocityX);
            detail::resetSky();
            trajectoryState = FlightPhase::abortDescent;
            // The angle shrinks with thinner air: Rho 1.0 asks for 45 degrees, Rho 0.2 for 9.
            if (detail::orbitalMode()) detail::localVertical(0.0, 0.05);
            else detail::localVertical(45.0 * Rho, 0.05);
        }
    }

    attitude.pitchRate = 0;
    vehicleYLoc = altitude + kEarthRadiusM;
    vehicleZLoc = rangeval;
    towerIgnitionUpdate(kTowerFlame, dt);
    // Runs after the phase choice, so the explosion phase replaces one set just above.
    if (altitude <= -28.0) detail::explosionStart(globals::EndReason::incorrectAscentFlightPath);
    // The copies come last because the apogee test above compares the new altitude with the old
    // one.
    velocityYPrev = velocityY;
    altitudePrev = altitude;
    velocityXPrev = velocityX;
    rangePrev = rangeval;
}

void abortReentryUpdate(double dt, AttitudeIo& attitude) {
    // The motion is the shared capsule step; this path supplies only kAbortReentry of its own.
    detail::capsuleReentryStep(dt, attitude, detail::kAbortReentry);
}

}  // namespace trajectoryMethods
