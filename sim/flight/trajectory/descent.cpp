// The parachute descents (orbital, sub-orbital and abort) and the landing phase.

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/reentry_common.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/part_slots.hpp"

namespace trajectoryMethods {

namespace {

using detail::kGravity;
using detail::signOf;

constexpr int kRecoveryAntenna = zno3DGlobals::part::recoveryAntenna;

// The drag area of this step: a canopy just deployed fills toward its area with the time
// constant kCanopyFillS (exactly, whatever dt), so its opening load is spread over the seconds
// a real canopy takes instead of arriving whole in one step (at 120 m/s a reefed main opened
// in an instant brakes at some 25 g).
double fallDragArea(double dt) {
    const double full = vehicleCd * vehicleArea;
    if (fallDragAreaM2 <= 0 || full <= fallDragAreaM2) {
        fallDragAreaM2 = full;
    } else {
        fallDragAreaM2 = full - (full - fallDragAreaM2) * std::exp(-dt / kCanopyFillS);
    }
    return fallDragAreaM2;
}

// Steps 1-4 shared by every descent: the vertical fall under drag and gravity. The altitude
// always decreases, whatever the sign of the vertical speed.
void verticalFall(double dt) {
    Rho = detail::airDensity(0.5);
    accelerationTerminal =
        ((0 - 0.5 * Rho * fallDragArea(dt) * signOf(velocityY) * velocityY * velocityY) - vehicleMass * kGravity) /
        vehicleMass;
    velocityY = velocityYPrev + accelerationTerminal * dt;
    altitude = altitudePrev - std::fabs(velocityY * dt);
}

}  // namespace

void descentUpdate(double dt) {
    verticalFall(dt);
    // The horizontal speed keeps the last re-entry step's acceleration, held within the fastest
    // the vehicle flies before the range adds it up (an opened file may give any acceleration).
    velocityX = detail::heldSpeed(velocityXPrev + accelerationX * dt);
    rangeval = rangePrev + velocityX * dt;
    acceleration = accelerationTerminal * 0.098;
    detail::noteDescentExtremes(acceleration);
    accelerationY = accelerationTerminal;
    velocity = std::fabs(velocityY);
    velocityYPrev = velocityY;
    velocityXPrev = velocityX;
    rangePrev = rangeval;
    altitudePrev = altitude;
    vehicleYLoc = altitude + kEarthRadiusM;
    if (altitude < 0) detail::landingEvent();
}

void abortDescentUpdate(double dt) {
    verticalFall(dt);
    // The same fixed readout factor as the normal descent.
    acceleration = accelerationTerminal * 0.098;
    detail::noteDescentExtremes(acceleration);
    accelerationY = accelerationTerminal;
    velocity = std::fabs(velocityY);
    velocityYPrev = velocityY;
    altitudePrev = altitude;
    // 0.05 g on the g readout, as the re-entry and the sub-orbital descent read it: here the
    // readout is positive while the air brakes the fall, so the fall itself (-9.8 m/s^2, which
    // the raw acceleration would count) never makes the mark.
    if (!detail::orbitalMode() && acceleration > kReentryMarkG && !globals::marked(globals::ascs05gTime))
        detail::requestAscs05g();
    vehicleYLoc = altitude + kEarthRadiusM;
    if (altitude < 0) detail::landingEvent();
}

void subDescentUpdate(double dt, AttitudeIo& attitude) {
    // 1-3. Vertical fall; the readout is negative while the air brakes the fall.
    verticalFall(dt);
    acceleration = accelerationTerminal * -0.09;
    detail::noteDescentExtremes(acceleration);
    accelerationY = accelerationTerminal;
    velocity = std::fabs(velocityY);
    velocityYPrev = velocityY;
    altitudePrev = altitude;
    accelerationYPrev = accelerationY;

    // 4. The re-entry part of the fall: attitude test (correct pitch +40), heat, landing bag,
    // 0.05 g (no radio blackout in a sub-orbital flight).
    if (!reentryEnd) {
        const double err = reentryAngleError(attitude.pitch, attitude.yaw, -40);
        if (tracing(1)) trace("reentryErr=" + zenora::formatDouble(err), 1);
        if (err > kReentryAttitudeErrorBurnUp) detail::explosionStart(globals::EndReason::incorrectReentryAttitude);
        globals::externalHeatInput = std::fabs(acceleration) * globals::externalHeatInputFactor * err * dt;
        if (globals::marked(globals::landingBagTime) && globals::marked(globals::retroJettTime) &&
            err > kReentryAttitudeErrorLandingBag)
            detail::explosionStart(globals::EndReason::landingBagDeployedDuringReentry);
        if (acceleration < -kReentryMarkG && !globals::marked(globals::ascs05gTime)) detail::requestAscs05g();
    }

    // 5. Sounds.
    if (acceleration < -3.0 && globals::enableSndFx && !reentryEnd) detail::reentrySounds();

    // 6. End of the re-entry part.
    if (altitude < kReentryEndAltitudeM && acceleration > -2.0 && !reentryEnd) {
        if (reentrySndOn) {
            platform::sound().stop(detail::kReentrySnd);
            reentrySndOn = false;
            platform::sound().play(detail::kReentryFadeOutSnd);
        }
        if (globals::enableSndFx) platform::sound().loop(detail::kAirSnd);
        detail::localVertical(std::nullopt, 0.005);
        reentryEnd = true;
    }

    // 7-8.
    vehicleYLoc = altitude + kEarthRadiusM;
    if (altitude < 0) {
        if (reentrySndOn) {
            platform::sound().stop(detail::kReentrySnd);
            platform::sound().play(detail::kReentryFadeOutSnd);
        }
        detail::landingEvent();
    }
}

void landingUpdate(double dt, AttitudeIo& attitude) {
    if (links.stopParachuteTask) links.stopParachuteTask();
    const bool water = links.descentSeaVisible ? links.descentSeaVisible() : false;
    if (water) {
        if (tracing(2)) trace("v:" + zenora::formatDouble(velocityY) + "  a:" + zenora::formatDouble(altitude), 2);
        altitude = altitudePrev + velocityY * dt;
        altitudePrev = altitude;
        if (std::fabs(velocityY) > 0.25) velocityY *= 0.9;
        if (altitude < 0.4 && velocityY < 0) velocityY = std::fabs(velocityY);
        else if (altitude >= 0.9 && velocityY > 0) velocityY = -velocityY;
    } else {
        if (tracing(0)) trace("v:" + zenora::formatDouble(velocityY) + " a:" + zenora::formatDouble(altitude), 0);
        altitude += velocityY * dt;
        if (altitude < 1) altitude = 1;
        if (velocityY < 0) {
            velocityY *= 1.5;
            if (altitude <= 1) {
                if (attitude.landingBounce > 0) {
                    velocityY = std::fabs(velocityY);
                    attitude.landingBounce -= 1;
                } else {
                    velocityY = 0;
                    altitude = 0.85;
                }
                if (globals::enableSndFx) platform::sound().play(detail::kLandingSnd);
            }
        } else if (velocityY > 0) {
            if (velocityY > 0.5) velocityY *= 0.25;
            else velocityY = -velocityY;
        }
    }
    // The recovery antenna rises to about 1.4 m once the rescue aids have shown it.
    if (partIsVisible(kRecoveryAntenna) && links.partOffsetY && links.setPartOffsetY) {
        const double y = links.partOffsetY(kRecoveryAntenna);
        if (y < 1.4) {
            const double rise = links.partVelY ? links.partVelY(kRecoveryAntenna) : 0.0;
            links.setPartOffsetY(kRecoveryAntenna, y + rise * dt);
        }
    }
}

}  // namespace trajectoryMethods
