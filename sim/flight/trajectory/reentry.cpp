// Orbital re-entry: drag braking at a fixed flight-path angle, the attitude test, heating,
// the 0.05 g event with the radio blackout, the sounds and the glow, and the hand-over to the
// parachute descent below 35000 m.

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
constexpr int kOuterGlow = zno3DGlobals::part::reentryGlow;
constexpr int kCabinGlow = zno3DGlobals::part::cabinReentryGlow;
}  // namespace

namespace detail {

// Called on each step of strong braking. The first call starts the fade-in and sets reentrySndOn;
// later calls wait until it has played out, then start the loop once. The flag also tells the
// hand-over that there is a sound to fade out.
void reentrySounds() {
    auto& sound = platform::sound();
    if (!reentrySndOn) {
        if (!sound.isPlaying(detail::kReentryFadeInSnd)) {
            sound.play(detail::kReentryFadeInSnd);
            reentrySndOn = true;
        }
    } else if (!sound.isPlaying(detail::kReentryFadeInSnd) && !sound.isPlaying(detail::kReentrySnd)) {
        sound.loop(detail::kReentrySnd);
    }
}

// Order matters: drag uses the speeds left by the step before, the tests use the new ones, and the
// hand-over comes last because it overwrites values set earlier in the step. trajectoryUpdate
// limits speeds and altitude before and after, which keeps the squared speed finite.
void capsuleReentryStep(double dt, AttitudeIo& attitude, const ReentryKind& kind) {
    // 1-4. Density, drag from the current speed, and the motion at a fixed path angle.
    Rho = airDensity(1.22);
    const double s = velocityX * velocityX + velocityY * velocityY;
    const double drag = 0.5 * Rho * vehicleCd * vehicleArea * s * signOf(s);
    // Near 90 degrees the sine is close to one and the cosine close to zero, so drag mostly slows
    // the downrange speed.
    const double th = kind.pathAngleDeg * kReentryDegToRad;
    accelerationY = std::cos(th) * ((0 - drag) - vehicleMass) * kGravity / vehicleMass;
    velocityY = velocityYPrev + accelerationY * dt;
    // Uses the speed just updated, not the previous one.
    altitude = altitudePrev + velocityY * dt;
    accelerationX = std::sin(th) * (0 - drag) / vehicleMass;
    velocityX = velocityXPrev + accelerationX * dt;
    rangeval = rangePrev + velocityX * dt;

    // 5. g readout (negative while braking) and its extremes.
    acceleration = std::sqrt(accelerationY * accelerationY + accelerationX * accelerationX) * -0.098;
    noteAccelerationExtremes(acceleration, kind.keepMax, true);

    // 6-10. Speed, attitude test, heat, landing bag.
    velocity = std::sqrt(velocityY * velocityY + velocityX * velocityX);
    const double err = reentryAngleError(attitude.pitch, attitude.yaw, 0);
    if (tracing(1)) trace("reentryErr=" + zenora::formatDouble(err), 1);
    // With only one axis off, 10 * (1 - cos a) passes 0.8 at about 23 degrees.
    if (err > kReentryAttitudeErrorBurnUp) detail::explosionStart(globals::EndReason::incorrectReentryAttitude);
    // The input for this step alone, not a running sum. It scales with the attitude error, so a
    // perfectly aligned capsule takes in none.
    globals::externalHeatInput = std::fabs(acceleration) * globals::externalHeatInputFactor * err * dt;
    // The limit of 0.2 is reached at about 11.5 degrees, half the tilt allowed without the bag.
    if (globals::marked(globals::landingBagTime) && globals::marked(globals::retroJettTime) &&
        err > kReentryAttitudeErrorLandingBag)
        detail::explosionStart(globals::EndReason::landingBagDeployedDuringReentry);

    // 11. Sounds.
    if (acceleration < -1.3 && globals::enableSndFx) reentrySounds();

    // 12. Previous-step copies.
    if (kind.keepReadoutInAccelerationYPrev) accelerationYPrev = acceleration;
    // The next step integrates from these copies, so they must be taken after the motion is final.
    velocityYPrev = velocityY;
    velocityXPrev = velocityX;
    rangePrev = rangeval;
    altitudePrev = altitude;

    // 13. 0.05 g.
    if (acceleration < -kReentryMarkG && !globals::marked(globals::ascs05gTime)) {
        // Repeats on every step below the mark until ascs05gTime is set.
        if (kind.blackout && links.setCommStatus) links.setCommStatus("nogo");
        requestAscs05g();
    }

    // 14. Glow.
    reentryFlameUpdate(acceleration, dt);

    // 15. Hand-over to the descent.
    if (altitude < kReentryEndAltitudeM && !reentryEnd) {
        // velocity is a magnitude here, while Y points up, so falling needs a minus sign. The
        // whole speed becomes vertical: velocityX 400 and velocityY -300 give -500 in
        // velocityYPrev.
        if (velocity > 0) velocity = -velocity;
        velocityYPrev = velocity;
        // The phase change below ends the calls to reentryFlameUpdate, so the glow has to be
        // hidden here.
        showPart(kOuterGlow, false);
        showPart(kCabinGlow, false);
        if (reentrySndOn) {
            platform::sound().stop(detail::kReentrySnd);
            platform::sound().play(detail::kReentryFadeOutSnd);
        }
        if (globals::enableSndFx) platform::sound().loop(detail::kAirSnd);
        trajectoryState = kind.nextPhase;
        localVertical(std::nullopt, 0.005);
        // Keeps the hand-over from running again until resetState clears it.
        reentryEnd = true;
        if (kind.blackout) {
            resetSky();
            if (links.commStatusUpdate) links.commStatusUpdate();
        }
    }
}

}  // namespace detail

void reentryUpdate(double dt, AttitudeIo& attitude) {
    detail::capsuleReentryStep(dt, attitude, detail::kOrbitalReentry);
}

double reentryAngleError(double pitch, double yaw, double offset) {
    if (tracing(1))
        trace("reentryAngleError: pitch=" + zenora::formatDouble(pitch) + " yaw=" + zenora::formatDouble(yaw) +
              " offset=" + zenora::formatDouble(offset),
          1);
    // The absolute value makes a pitch of 180 count the same as 0.
    const double p = std::fabs(std::cos((pitch + offset) * detail::kDegToRad));
    const double y = std::cos(yaw * detail::kDegToRad);
    // The axis with the smaller cosine decides alone; errors do not add up. Pitch 30 and yaw 10
    // give 0.866 and 0.985, so the result is about 1.34.
    if (p < std::fabs(y)) return 10.0 * std::fabs(p - 1.0);
    return 10.0 * std::fabs(y - 1.0);
}

void reentryFlameUpdate(double reading, double dt) {
    // Counts down between glow frames. With dt 0.02 the 0.05 s wait runs 0.03, 0.01, -0.01, and
    // the fourth call draws again.
    if (ignitionUpdateRate > 0) {
        ignitionUpdateRate -= dt;
        return;
    }
    if (partIsVisible(kOuterGlow) && links.turnPart)
        links.turnPart(kOuterGlow, -0.0872665 * dt, orbitalPitchRate * detail::kDegToRad * dt);
    // The outer glow has four shapes (0..3): in the strongest band it keeps its last one.
    auto bothShow = [](int shape) {
        setShape(kOuterGlow, shape > 3 ? 3 : shape);
        setShape(kCabinGlow, shape);
    };
    // Bands run from strongest to weakest, so the first match wins: -2.5 gives shape 2. The
    // stronger bands set only the shape; the glow is made visible in the weakest one, so braking
    // has to pass through that band on a drawn frame first.
    if (reading < -4) {
        bothShow(4);
    } else if (reading < -3) {
        bothShow(3);
    } else if (reading < -2) {
        bothShow(2);
    } else if (reading < -1) {
        bothShow(1);
    } else if (reading < -kReentryMarkG) {
        if (links.setPartIgnoreOrientation) links.setPartIgnoreOrientation(kOuterGlow, true);
        bothShow(0);
        showPart(kOuterGlow, true);
        showPart(kCabinGlow, true);
    } else {
        // Also stops the turning of the outer glow, which follows this rate.
        orbitalPitchRate = 0;
        showPart(kOuterGlow, false);
        showPart(kCabinGlow, false);
    }
    ignitionUpdateRate = 0.05;
}

}  // namespace trajectoryMethods
