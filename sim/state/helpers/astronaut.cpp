/*
 * Models the flying astronaut's body and applies the difficulty level, both through shared
 * variables of globals. initAstronaut turns one roster entry into a stress factor, metabolic,
 * oxygen and heat rates and resting vital signs. It has to succeed before astroMedicalUpdate runs,
 * which reads that stress and those resting values to move the current signs a step. The
 * difficulty part stands apart: difficultyTuning looks a level up, and updateDifficulty hands the
 * result to globals and the linked modules.
 */
#include "sim/state/helpers/astronaut.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/time_units.hpp"

namespace globals {

namespace {

// The bands are tested from the top down, the upper two strictly and the lower two inclusively:
// 3000 hours gives 0.95, 2000 and 1000 both give 1.0, 500 gives 1.05 and 499 gives 1.1.
double stressFromFlightHours(double hours) {
    if (hours > 3000.0) return 1.0 - 0.1;
    if (hours > 2000.0) return 1.0 - 0.05;
    if (hours >= 1000.0) return 1.0;
    if (hours >= 500.0) return 1.0 + 0.05;
    return 1.0 + 0.1;
}

// Resting pulse by age: the value of the highest threshold the age reaches; 90 below 5.
double restingPulse(double age) {
    struct Step {
        double age;
        double pulse;
    };
    static constexpr std::array<Step, 15> steps = {{
        {5, 86}, {10, 83}, {15, 80}, {20, 77}, {25, 74}, {30, 71}, {35, 68}, {40, 65},
        {45, 62}, {50, 59}, {55, 56}, {60, 53}, {65, 50}, {70, 47}, {75, 44},
    }};
    double pulse = 90.0;
    // The thresholds must stay in ascending order, because the last one reached overwrites the
    // earlier ones: age 37 passes 5 to 35 and ends at 68.
    for (const Step& step : steps) {
        if (age >= step.age) pulse = step.pulse;
    }
    return pulse;
}

template <class List>
bool holds(const List& list, std::size_t n) {
    return n < list.size();
}

// A step is not shortened to land on the target, so the sign ends up hovering about it. Resting 68
// at stress 1.1 aims at 74.8: seven steps up reach 75.7, two steps down of 0.825 give 74.05, and
// it climbs again.
void stepVitalSign(double& current, double resting, double stress, double down) {
    const double target = resting * stress;
    if (current < target) {
        current += stress;
    } else if (current > target) {
        current -= down;
    }
    // The step sums the stress into the sign every step: held within what a body can show.
    current = std::clamp(current, 0.0, kHighestVitalSign);
}

}  // namespace

double restingMetabolicRate(double age, double heightM, double weightKg, double flightHours, bool male) {
    const double basalRate = male ? 66.473 + 13.751 * weightKg + 5.0033 * heightM - 6.55 * age
                                  : 655.0 + 4.36 * weightKg + 4.32 * heightM - 4.7 * age;
    // Stress enters as an added 90 to 110 on the daily figure, and 86400 seconds turn the day's
    // total into a rate per second.
    return (basalRate + 100.0 * stressFromFlightHours(flightHours)) / 86400.0;
}

double heatInputOf(double metabolicRate) { return std::min(metabolicRate * 3.9709 / 9.16189, kMostCabinHeat); }

bool initAstronaut(double cabinTempF) {
    // Roster entries count from 1, and the size checks below would let 0 through.
    if (selectedNumAstro < 1) return false;
    const auto n = static_cast<std::size_t>(selectedNumAstro);
    // Each list has its own length, so each is checked, and before the first write, which keeps a
    // refused call free of half-made changes.
    if (!holds(astroName, n) || !holds(astroAge, n) || !holds(astroSex, n) || !holds(astroHeight, n) ||
        !holds(astroWeight, n) || !holds(astroFlightHours, n)) {
        return false;
    }
    const double weight = astroWeight[n];
    const double height = astroHeight[n];  // metres, as the roster keeps it
    const double age = astroAge[n];
    const bool male = zenora::equalsIgnoreCase(astroSex[n], "M");

    astroStressFactor = stressFromFlightHours(astroFlightHours[n]);
    astroMetabolicRate = restingMetabolicRate(age, height, weight, astroFlightHours[n], male);
    // Needs the metabolic rate set just above. Stress counts twice here, inside that rate and
    // again as a factor.
    astroO2Rate = astroMetabolicRate * f2C(cabinTempF) * astroStressFactor * 0.0000765;
    astroHeatInput = heatInputOf(astroMetabolicRate);
    astroBaseBreathRate = 12.0;
    astroBreathRate = 12.0;
    astroBaseBloodPressSystole = 92.0;
    astroBloodPressSystole = 92.0;
    astroBaseBloodPressDiastole = 63.0;
    astroBloodPressDiastole = 63.0;
    astroBasePulse = restingPulse(age);
    // Has to come before the current pulse is copied from the base, so that the astronaut starts
    // at rest.
    if (zenora::equalsIgnoreCase(astroSex[n], "F")) astroBasePulse += 4.0;
    astroPulse = astroBasePulse;
    return true;
}

void astroMedicalUpdate(double /*dtS*/) {
    const double s = astroStressFactor;
    const double down = 0.75 * s;
    stepVitalSign(astroPulse, astroBasePulse, s, down);
    stepVitalSign(astroBreathRate, astroBaseBreathRate, s, down);
    stepVitalSign(astroBloodPressSystole, astroBaseBloodPressSystole, s, down);
    stepVitalSign(astroBloodPressDiastole, astroBaseBloodPressDiastole, s, down);
    // Every step: the line is only made when it would be written.
    if (DebugMethods::TraceWanted(2)) DebugMethods::AddTrace("astroMedicalUpdate() Stress:" + zenora::formatDouble(s), 2);
}

bool difficultyTuning(std::string_view level, DifficultyTuning& tuning) {
    if (zenora::equalsIgnoreCase(level, "Easy")) {
        // The values follow the field order of DifficultyTuning; reordering the struct would
        // silently shift them.
        tuning = {0.2, 0.01, 0.0, 0.0, 0.001};
    } else if (zenora::equalsIgnoreCase(level, "Average")) {
        tuning = {1.0, 0.02, 3.0, 3.0 / 2.0, 0.005};
    } else if (zenora::equalsIgnoreCase(level, "Difficult")) {
        tuning = {2.0, 0.03, 6.0, 6.0 / 2.0, 0.01};
    } else {
        return false;
    }
    return true;
}

void updateDifficulty() {
    DifficultyTuning tuning{};
    if (!difficultyTuning(difficulty, tuning)) return;
    externalHeatInputFactor = tuning.externalHeatInputFactor;
    retroTwoAttitudeTorque = tuning.retroTwoAttitudeTorque;
    retroOneThreeAttitudeTorque = tuning.retroOneThreeAttitudeTorque;
    const ModuleLinks& links = helperHosts().links;
    // The links are checked one by one, so a missing one costs only its own value; it gets that
    // value only if this runs again once the link is made.
    if (links.reentryAmplitudeFactor != nullptr) *links.reentryAmplitudeFactor = tuning.reentryAmplitudeFactor;
    if (links.gyroError != nullptr) *links.gyroError = tuning.gyroError;
}

}  // namespace globals
