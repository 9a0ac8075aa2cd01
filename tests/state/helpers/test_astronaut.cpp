/*
 * Checks how a roster entry becomes an astronaut's starting figures, how the vital signs move over
 * time and what the difficulty level sets. The tests fill the roster with addAstronaut, choose an
 * entry through selectedNumAstro, call initAstronaut and read the results from the shared globals.
 * Two of the difficulty figures belong to other modules and are read through the fixture's links
 * instead.
 */
#include <gtest/gtest.h>

#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/time_units.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using AstronautTest = HelpersTest;

// Adds one item to each of six parallel lists, which must stay equally long. After the first call
// astroName holds the filler and one name, so numAstro is 1.
void addAstronaut(const char* sex, double age, double weightKg, double heightM, double hours) {
    globals::astroName.emplace_back("Test Pilot");
    globals::astroSex.emplace_back(sex);
    globals::astroAge.push_back(age);
    globals::astroWeight.push_back(weightKg);
    globals::astroHeight.push_back(heightM);
    globals::astroFlightHours.push_back(hours);
    globals::numAstro = static_cast<std::int32_t>(globals::astroName.size()) - 1;
}

TEST_F(AstronautTest, MaleFemaleAndOtherFromTheRoster) {
    addAstronaut("M", 36, 70, 1.78, 1500);
    addAstronaut("F", 36, 70, 1.78, 1500);
    addAstronaut("X", 36, 70, 1.78, 1500);
    // For 70, 1.78 and 36 this gives 66.473 + 962.57 + 8.91 - 235.8, about 802.15; the female
    // formula below gives about 798.69.
    const double male = 66.473 + 13.751 * 70 + 5.0033 * 1.78 - 6.55 * 36;
    const double female = 655 + 4.36 * 70 + 4.32 * 1.78 - 4.7 * 36;
    struct Row {
        int entry;
        double basal;
        double pulse;
    };
    // Entry 3, marked X, takes the female basal figure but the pulse of 68 that the male entry
    // has, so the two choices do not hang on the same letter.
    for (const Row& row : {Row{1, male, 68}, Row{2, female, 72}, Row{3, female, 68}}) {
        globals::selectedNumAstro = row.entry;
        ASSERT_TRUE(globals::initAstronaut(78.0));
        // The basal figure plus 100 is spread over the 86400 seconds of a day: for the male entry
        // 902.15 / 86400, about 0.01044.
        const double metabolic = (row.basal + 100.0) / 86400.0;
        EXPECT_DOUBLE_EQ(globals::astroStressFactor, 1.0);
        EXPECT_DOUBLE_EQ(globals::astroMetabolicRate, metabolic) << "entry " << row.entry;
        EXPECT_DOUBLE_EQ(globals::astroO2Rate, metabolic * globals::f2C(78.0) * 0.0000765);
        EXPECT_DOUBLE_EQ(globals::astroHeatInput, metabolic * 3.9709 / 9.16189);
        EXPECT_DOUBLE_EQ(globals::astroBasePulse, row.pulse) << "entry " << row.entry;
        EXPECT_DOUBLE_EQ(globals::astroPulse, row.pulse);
        EXPECT_DOUBLE_EQ(globals::astroBreathRate, 12);
        EXPECT_DOUBLE_EQ(globals::astroBloodPressSystole, 92);
        EXPECT_DOUBLE_EQ(globals::astroBloodPressDiastole, 63);
    }
}

TEST_F(AstronautTest, StressByFlightHoursAndPulseByAge) {
    // The rows sit on both sides of the band edges. Exactly 3000 and 2000 hours fall in the band
    // below, while exactly 1000 and 500 belong to the band above: 2000 gives 1.0, as does 1000.
    const struct {
        double hours, stress;
    } hours[] = {{3000.5, 0.9}, {3000, 0.95}, {2000.5, 0.95}, {2000, 1.0}, {1000, 1.0}, {999, 1.05}, {500, 1.05}, {499, 1.1}};
    for (const auto& row : hours) {
        // Emptied on each pass so that the new astronaut is entry 1 again.
        globals::astroFlightHours = globals::emptyList<double>();
        globals::astroName = globals::emptyList<std::string>();
        globals::astroSex = globals::emptyList<std::string>();
        globals::astroAge = globals::emptyList<double>();
        globals::astroWeight = globals::emptyList<double>();
        globals::astroHeight = globals::emptyList<double>();
        addAstronaut("M", 36, 70, 1.78, row.hours);
        globals::selectedNumAstro = 1;
        ASSERT_TRUE(globals::initAstronaut(78.0));
        EXPECT_DOUBLE_EQ(globals::astroStressFactor, row.stress) << "hours " << row.hours;
    }
    // From 75 on the pulse stays at 44; below that it steps down at the edges, as from 71 at 34.9
    // to 68 at 35.
    const struct {
        double age, pulse;
    } ages[] = {{4, 90}, {5, 86}, {34.9, 71}, {35, 68}, {74, 47}, {75, 44}, {90, 44}};
    for (const auto& row : ages) {
        // Entry 1 is left from the last hours row, with stress 1.1, yet the base pulse comes out
        // without that factor.
        globals::astroAge[1] = row.age;
        ASSERT_TRUE(globals::initAstronaut(78.0));
        EXPECT_DOUBLE_EQ(globals::astroBasePulse, row.pulse) << "age " << row.age;
    }
}

TEST_F(AstronautTest, AnEntryOffTheRosterChangesNothing) {
    addAstronaut("M", 36, 70, 1.78, 1500);
    // A successful call would write 68 here, so finding 55 at the end shows that the pulse was
    // left alone.
    globals::astroPulse = 55;
    // With one astronaut on the roster, 2 is past its end, 0 is the filler and -1 is no index.
    for (int entry : {2, 0, -1}) {
        globals::selectedNumAstro = entry;
        EXPECT_FALSE(globals::initAstronaut(78.0)) << entry;
    }
    globals::astroAge.pop_back();  // a roster list shorter than the names
    globals::selectedNumAstro = 1;
    EXPECT_FALSE(globals::initAstronaut(78.0));
    EXPECT_DOUBLE_EQ(globals::astroPulse, 55);
}

TEST_F(AstronautTest, VitalSignsStepTowardTheStressedRestingValue) {
    globals::astroStressFactor = 1.2;
    globals::astroBasePulse = 68;  // target 81.6
    globals::astroBaseBreathRate = 12;  // target 14.4
    globals::astroBaseBloodPressSystole = 92;
    globals::astroBaseBloodPressDiastole = 63;
    globals::astroPulse = 68;
    globals::astroBreathRate = 20;
    globals::astroBloodPressSystole = 92 * 1.2;
    globals::astroBloodPressDiastole = 63;
    // Pulse 68 lies below its target and rises by 1.2 to 69.2; breath rate 20 lies above 14.4 and
    // falls by 0.9 to 19.1. The systolic pressure is already at its target and stays.
    globals::astroMedicalUpdate(0.002);
    EXPECT_DOUBLE_EQ(globals::astroPulse, 69.2);
    EXPECT_DOUBLE_EQ(globals::astroBreathRate, 20 - 0.9);
    EXPECT_DOUBLE_EQ(globals::astroBloodPressSystole, 92 * 1.2);
    EXPECT_DOUBLE_EQ(globals::astroBloodPressDiastole, 64.2);
    // 90 is above the target of 81.6, so the same call now lowers the pulse, by the smaller
    // downward step of 0.9.
    globals::astroPulse = 90;
    globals::astroMedicalUpdate(0.002);
    EXPECT_DOUBLE_EQ(globals::astroPulse, 89.1);
}

TEST_F(AstronautTest, DifficultyColumns) {
    struct Row {
        const char* level;
        double heat, amplitude, retro2, retro13, gyro;
    };
    const Row rows[] = {
        {"Easy", 0.2, 0.01, 0, 0, 0.001},
        {"average", 1.0, 0.02, 3.0, 1.5, 0.005},
        {"difficult", 2.0, 0.03, 6.0, 3.0, 0.01},
    };
    for (const Row& row : rows) {
        globals::difficulty = row.level;
        globals::updateDifficulty();
        EXPECT_DOUBLE_EQ(globals::externalHeatInputFactor, row.heat) << row.level;
        EXPECT_DOUBLE_EQ(modules.reentryAmplitudeFactor, row.amplitude) << row.level;
        EXPECT_DOUBLE_EQ(globals::retroTwoAttitudeTorque, row.retro2) << row.level;
        EXPECT_DOUBLE_EQ(globals::retroOneThreeAttitudeTorque, row.retro13) << row.level;
        EXPECT_DOUBLE_EQ(modules.gyroError, row.gyro) << row.level;
    }
    // A name outside the table, set after the difficult row, must still leave the figures at 2.0
    // and 0.01.
    globals::difficulty = "Hard";
    globals::updateDifficulty();
    EXPECT_DOUBLE_EQ(globals::externalHeatInputFactor, 2.0);
    EXPECT_DOUBLE_EQ(modules.gyroError, 0.01);
}

}  // namespace
