#pragma once

// The mission astronaut's medical model and the difficulty tuning.

#include <string_view>

namespace globals {

// Derives the flying astronaut's stress factor, metabolic, oxygen and heat rates and resting
// vital signs from roster entry selectedNumAstro. cabinTempF is the cabin temperature in
// degrees Fahrenheit (the environmental model's cabinTemp) for the oxygen rate. False, with
// nothing changed, when the entry is not on the roster (below 1, or beyond any roster list).
bool initAstronaut(double cabinTempF);

// The resting metabolic rate the medical model gives an astronaut of these figures (age in
// years, height in metres, weight in kg, flight hours; `male` for "M"), per second. A body it
// gives no rate above zero for cannot fly: the cabin's oxygen and humidity steps would run
// backwards.
double restingMetabolicRate(double age, double heightM, double weightKg, double flightHours, bool male);

// The heat the astronaut adds to the cabin per nominal step of the cabin model (the unit of its
// cooling term) at this metabolic rate.
double heatInputOf(double metabolicRate);

// One step of the vital signs, once per loop sub-step: each of pulse, breath rate and the two
// pressures moves toward its resting value times the stress factor s, up by s or down by
// 0.75 s per call (not per second). dtS is the sub-step in seconds, kept for the in-flight
// blood-pressure measurement of the experiments, which its module runs itself.
void astroMedicalUpdate(double dtS);

// The five values the difficulty level sets (Easy, Average, Difficult).
struct DifficultyTuning {
    double externalHeatInputFactor;
    double reentryAmplitudeFactor;
    double retroTwoAttitudeTorque;
    double retroOneThreeAttitudeTorque;
    double gyroError;
};

// The tuning of a level (letter case ignored); false for any other word.
bool difficultyTuning(std::string_view level, DifficultyTuning& tuning);

// Applies the tuning of globals::difficulty: the two of this module, and the re-entry
// amplitude and gyro error through the module links. Any other word changes nothing.
void updateDifficulty();

}  // namespace globals
