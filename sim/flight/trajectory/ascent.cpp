// Ignition on the pad and the powered ascent of both boosters.

#include <algorithm>
#include <cmath>

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/part_slots.hpp"

namespace trajectoryMethods {

namespace {

using detail::kDegToRad;
using detail::kGravity;

// Part slots of the flames.
constexpr int kTowerFlame = zno3DGlobals::part::towerFlames;
constexpr int kSustainerFlameA = zno3DGlobals::part::atlasSustainerFlame;
constexpr int kSustainerFlameB = zno3DGlobals::part::atlasVernierFlames;
constexpr int kBoosterFlameA = zno3DGlobals::part::atlasBoosterFlameA;
constexpr int kBoosterFlameB = zno3DGlobals::part::atlasBoosterFlameB;
constexpr int kSubBoosterFlame = zno3DGlobals::part::redstoneFlame;

// Frame countdown shared by every flame and the re-entry glow: true when a frame is due now
// (the caller then draws it and restarts the countdown at 0.05 s).
bool frameDue(double dt) {
    if (ignitionUpdateRate > 0) {
        ignitionUpdateRate -= dt;
        return false;
    }
    return true;
}

// Below this altitude the engines' thrust still grows with the thinning air, metres.
constexpr double kThrustGrowthCeilingM = 68275.0;

void poweredAscentStep(double dt, AttitudeIo& attitude, bool orbital) {
    const double m = vehicleMass;
    const bool engineGo = zenora::equalsIgnoreCase(boosterEngineStatus, "go");

    // 1-2. Density, thrust and the thrust's lean from the vertical.
    Rho = detail::airDensity(1.22);
    double thrust = 0;
    double angle = 0;
    if (orbital) {
        thrust = engineGo ? sustainerThrust + boosterThrust : sustainerThrust + 0.6 * boosterThrust;
        angle = 90.0 - attitude.pitch;
    } else {
        thrust = engineGo ? boosterThrust : 0.8 * boosterThrust;
        angle = !globals::marked(globals::becoTime) ? 90.0 - attitude.pitch : 45.0;
    }

    // 3-5. Drag along the thrust axis from the previous step's speed; semi-implicit Euler.
    const double net = thrust - 0.5 * Rho * vehicleCd * vehicleArea *
                                    (velocityXPrev * velocityXPrev + velocityYPrev * velocityYPrev);
    accelerationY = (net * std::cos(angle * kDegToRad) - m * kGravity) / m;
    velocityY = velocityYPrev + accelerationY * dt;
    altitude = altitudePrev + velocityY * dt;
    accelerationX = net * std::sin(angle * kDegToRad) / m;
    velocityX = velocityXPrev + accelerationX * dt;
    rangeval = rangePrev + velocityX * dt;

    // 6. Sub-orbital: hand the falling capsule to the descent, and note the apogee once.
    if (!orbital) {
        if (altitude < kDescentStartAltitudeM && velocityY < 0 && thrust <= 0) {
            velocityY = -std::sqrt(velocityY * velocityY + velocityX * velocityX);
            detail::resetSky();
            velocityX = 1.2 * velocityX;
            trajectoryState = FlightPhase::descent;
        }
        if (velocityY < 0 && !globals::marked(globals::peakTime)) {
            velocity = std::sqrt(velocityY * velocityY + velocityX * velocityX);
            globals::peakVelocity = velocity;
            globals::peakAltitude = altitude;
            globals::peakTime = globals::currTime;
            globals::peakRange = rangeval;
            recordEvent("Ballistic Apogee");
        }
    }

    // 7. Accelerometer reading.
    const double total = std::sqrt(accelerationY * accelerationY + accelerationX * accelerationX);
    if (orbital) {
        acceleration = total * 0.068;
    } else if (!globals::marked(globals::becoTime)) {
        acceleration = total * 0.09;
    } else {
        // After booster cut-off the sub-orbital accelerometer shows 1 g only while the retro
        // rockets burn.
        const bool burning = links.retrofireBurning ? links.retrofireBurning() : false;
        acceleration = burning ? 1.0 : 0.0;
    }
    detail::noteAccelerationExtremes(acceleration, true, !orbital);

    // 8. Speed and the previous-step copies.
    velocity = std::sqrt(velocityY * velocityY + velocityX * velocityX);
    velocityYPrev = velocityY;
    altitudePrev = altitude;
    velocityXPrev = velocityX;
    rangePrev = rangeval;

    // 9. Propellant. No lower limit on the propellant: the cut-off events stop the flow. The
    // nominal orbital insertion depends on this (the burn runs a little past the loaded
    // propellant before the sustainer cut-off), and it reproduces the insertion state of the
    // "On Orbit" start point. The vehicle itself never burns below the lightest vehicle.
    vehicleMass = std::max(vehicleMass - vehicleFuelRate * dt, kLightestVehicleKg);
    vehicleFuelMass -= vehicleFuelRate * dt;

    // 10. Thrust growth with height, up to the strongest thrust.
    if (altitude < kThrustGrowthCeilingM && !globals::marked(globals::becoTime)) {
        boosterThrust = std::min(boosterThrust + boosterThrustIncrease * dt, kStrongestThrustN);
    }
    if (orbital && altitude < kThrustGrowthCeilingM) {
        sustainerThrust = std::min(sustainerThrust + sustainerThrustIncrease * dt, kStrongestThrustN);
    }

    // 11. Flames.
    if (orbital) ignitionUpdate(dt);
    else subIgnitionUpdate(dt);
    if (partIsVisible(kTowerFlame)) towerIgnitionUpdate(kTowerFlame, dt);

    // 12. Ends of the roll and pitch programmes (orbital). A failed programme runs at exactly
    // -4 (roll) or -2 (pitch) deg/s and is not stopped here.
    if (orbital) {
        if (attitude.roll < 0 && attitude.rollRate != -4.0) {
            attitude.roll = 0;
            attitude.rollRate = 0;
            recordEvent("Roll Program End");
        }
        if ((attitude.pitch < 0 && attitude.pitchRate != -2.0) || attitude.pitch < -kPitchOverLimitDeg) {
            // The programme ends once: a pitch held at 0 since has nothing left to end, and a failed
            // pitch-over stopped at its limit after the programme's own end is no second end.
            const auto& recorded = globals::eventDataTrack;
            if (attitude.pitchRate != 0 &&
                std::find(recorded.begin(), recorded.end(), "Pitch Program End") == recorded.end()) {
                recordEvent("Pitch Program End");
            }
            attitude.pitch = 0;
            attitude.pitchRate = 0;
        }
    }

    // 13. Scene placement.
    vehicleYLoc = altitude + kEarthRadiusM;
    vehicleZLoc = rangeval;

    // 14.
    if (!orbital && attitude.pitch < -kPitchOverLimitDeg) attitude.pitchRate = 0;

    // 15. A vehicle that sinks into the ground.
    const double floorM = orbital ? -20.0 : -10.0;
    if (altitude <= floorM) detail::explosionStart(globals::EndReason::incorrectAscentFlightPath);
}

}  // namespace

void ignitionUpdate(double dt) {
    if (!frameDue(dt)) return;
    if (partShapeOf(kSustainerFlameA) < 3) {
        for (int slot : {kSustainerFlameA, kSustainerFlameB, kBoosterFlameA, kBoosterFlameB})
            setShape(slot, partShapeOf(slot) + 1);
    } else {
        for (int slot : {kSustainerFlameA, kSustainerFlameB, kBoosterFlameA, kBoosterFlameB}) setShape(slot, 0);
    }
    ignitionUpdateRate = 0.05;
}

void subIgnitionUpdate(double dt) {
    if (!frameDue(dt)) return;
    setShape(kSubBoosterFlame, partShapeOf(kSubBoosterFlame) < 1 ? partShapeOf(kSubBoosterFlame) + 1 : 0);
    ignitionUpdateRate = 0.05;
}

void towerIgnitionUpdate(int slot, double dt) {
    if (!frameDue(dt)) return;
    setShape(slot, partShapeOf(slot) != 0 ? 0 : 1);
    ignitionUpdateRate = 0.05;
}

void ascentUpdate(double dt, AttitudeIo& attitude) { poweredAscentStep(dt, attitude, true); }

void subAscentUpdate(double dt, AttitudeIo& attitude) { poweredAscentStep(dt, attitude, false); }

}  // namespace trajectoryMethods
