#pragma once

// Disturbances of the body rates: the oscillation under the parachutes, in a hard re-entry and
// on the water; its growth per sub-step; the kick that keeps axes at rest moving in orbit; the
// rates imparted by the capsule's separation from the booster.

#include <string_view>

#include "sim/state/time_units.hpp"

namespace attitudeMethods {

// What the once-a-second oscillation reads.
struct DynamicsInput {
    std::string_view phase;              // trajectory phase word
    double rhoKgM3 = 0.0;                // air density
    double reentryAmplitudeFactor = 0.0; // upper bound of the oscillation growth
    double acceleration = 0.0;           // accelerometer reading, g, negative decelerating
    double rangeM = 0.0;                 // downrange distance
    int drogueTime = globals::kNotYet;  // parachute marks, mission s, kNotYet = not yet
    int mainTime = globals::kNotYet;
    int reserveTime = globals::kNotYet;
    bool drogueDeployOkay = false;
    bool mainDeployOkay = false;
    bool seaVisible = false;             // the sea scenery is shown (water landing)
    bool dyeMarkerVisible = false;
    double dyeMarkerScale = 0.0;
};

struct DynamicsResult {
    double dyeMarkerScale = 0.0;  // the dye marker's new uniform scale
};

// Once per whole mission second, in every phase, after the ground track and orbit count.
// Reverses and damps the pitch and yaw rates by phase, sets updateDynamics and
// reentryAmplitude, and grows the dye marker on the water. Catches what fails inside it.
DynamicsResult attitudeDynamics(const DynamicsInput& input);

// Every sub-step once the capsule has separated, before the control laws: while
// updateDynamics is set, grows the oscillation by reentryAmplitude for every kAmplitudeStepS of
// the sub-step's dtS, holding each rate it grows within kFastestOscillationDegS, and steps the
// local-vertical alignment. Catches what fails inside it.
inline constexpr double kAmplitudeStepS = 0.05;
// The fastest the oscillation turns the capsule about an axis, deg/s: a hundred turns a second.
// A flight's oscillation stays within some tens; an opened file may give any amplitude or
// factor, and the growth summed every sub-step would take the rates past any figure a save
// writes.
inline constexpr double kFastestOscillationDegS = 36'000;
void attitudeDynamicsUpdate(double dtS);

// Every 31st second: in phase "orbit", one draw chooses a sign, and on "average" (0.3125) or
// "difficult" (0.625 deg/s) every rate that is exactly 0 gets that rate, in the order yaw,
// roll, pitch. Outside "orbit" nothing happens and nothing is drawn. Catches.
void nonZeroAttitudeRates(std::string_view phase, std::string_view difficulty);

// At capsule separation: random rates between k and 2k by difficulty (k 0.025 "easy", 0.05
// "average", 0.1 "difficult"), on yaw (either sign), roll (not on "easy") and pitch (always
// lowered). Draws: the sign combination, then yaw, roll, pitch. Catches.
void induceCapSepRates(std::string_view difficulty);
// The same with the shared module's difficulty; called by the separation event.
void induceCapSepRates();

}  // namespace attitudeMethods
