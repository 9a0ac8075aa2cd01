#include <gtest/gtest.h>

#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace {

namespace g = globals;

// The shared state as a reset leaves it, and an empty roster (a reset keeps the roster).
void freshState() {
    g::resetSharedState();
    roster::clear();
}

TEST(ApplicantRules, LimitsAreInclusiveInEitherUnits) {
    struct Row {
        double age, height, weight, hours;
        bool metric;
        std::size_t failures;
    };
    const Row rows[] = {
        {21, 55, 140, 1500, false, 0}, {39, 71, 175, 1500, false, 0}, {20, 72, 176, 1499, false, 4},
        {39.5, 55, 140, 1500, false, 1}, {30, 138, 63, 1500, true, 0}, {30, 180, 80, 1500, true, 0},
        {30, 181, 62.9, 1500, true, 2}, {0, 0, 0, 0, false, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(roster::applicantLimitFailures(r.age, r.height, r.weight, r.hours, r.metric).size(), r.failures)
            << r.age << " " << r.height << " " << r.weight << " " << r.hours;
    }
    EXPECT_EQ(roster::applicantLimitFailures(0, 0, 0, 0, false),
              (std::vector<std::string>{"Age: 21 to 39 years old.", "Height: 55 to 71 inches.",
                                        "Weight: 140 to 175 pounds.", "Minimum flight experience: 1500 hours."}));
    EXPECT_DOUBLE_EQ(roster::heightMetres(175, true), 1.75);
    EXPECT_DOUBLE_EQ(roster::weightKg(70.5, true), 70.5);
    EXPECT_DOUBLE_EQ(roster::heightMetres(71, false), 71 * 0.0254);
    EXPECT_DOUBLE_EQ(roster::weightKg(165, false), 165 * 0.45359237);
    EXPECT_EQ(roster::fieldNumber(" "), 0);
    EXPECT_EQ(roster::fieldNumber("35.0"), 35);
}

TEST(ApplicantRules, ListCellsInEitherUnits) {
    freshState();
    roster::append({"Ada Quill", 35, "Male", 1.8, 75, 2500.5, 2, 91, "Flown"});
    roster::append({"Bo Lin", 30, "F", 1.7, 72.5, 1600, 0, 100, "In Training"});
    EXPECT_EQ(roster::rosterCells(1, false),
              (std::array<std::string, 9>{"Ada Quill", "35", "M", "71", "165", "2500.5", "2", "91", "Flown"}));
    EXPECT_EQ(roster::rosterCells(1, true)[3], "180");
    EXPECT_EQ(roster::rosterCells(1, true)[4], "75");
    EXPECT_EQ(roster::rosterCells(2, true)[4], "72.5");
    EXPECT_EQ(roster::rosterCells(3, true)[0], "") << "outside the roster";
}

TEST(ApplicantRules, RetiringKeepsTheSelectedAstronaut) {
    struct Row {
        std::int32_t selected, retired, after;
    };
    for (const Row r : {Row{3, 1, 2}, Row{1, 3, 1}, Row{2, 2, 1}, Row{3, 3, 1}}) {
        freshState();
        for (const char* name : {"A", "B", "C"}) roster::appendApplicant(name, 30, "M", 1.8, 75, 2000);
        g::selectedNumAstro = r.selected;
        ASSERT_TRUE(roster::retireAstronaut(r.retired));
        EXPECT_EQ(g::selectedNumAstro, r.after) << r.selected << " " << r.retired;
        EXPECT_EQ(g::numAstro, 2);
    }
    EXPECT_FALSE(roster::retireAstronaut(9));
}

// From the start of a mission until it is reset, its astronaut keeps his flight: he is not
// retired, and retiring another keeps the selection on him.
TEST(ApplicantRules, TheAstronautNowFlyingIsNotRetired) {
    struct Row {
        const char* status;
        bool flying;
    };
    for (const Row r : {Row{"on", true}, Row{"pause", true}, Row{"fast", true}, Row{"END", true}, Row{"off", false}}) {
        SCOPED_TRACE(r.status);
        freshState();
        for (const char* name : {"A", "B", "C"}) roster::appendApplicant(name, 30, "M", 1.8, 75, 2000);
        g::selectedNumAstro = 1;
        g::status = r.status;
        EXPECT_EQ(roster::fliesNow(1), r.flying);
        EXPECT_FALSE(roster::fliesNow(2));
        EXPECT_EQ(roster::retireAstronaut(1), !r.flying);
        EXPECT_EQ(g::numAstro, r.flying ? 3 : 2);
        if (r.flying) {
            EXPECT_EQ(roster::fliesNowMessage(1, true),
                      "Astronaut A is flying the current mission and cannot be retired until the mission is reset.");
            g::selectedNumAstro = 2;
            ASSERT_TRUE(roster::retireAstronaut(1));
            EXPECT_EQ(g::astroName[static_cast<std::size_t>(g::selectedNumAstro)], "B");
            EXPECT_FALSE(roster::retireAstronaut(g::selectedNumAstro));
        }
    }
    freshState();
}

// Each figure is told by name when it is below zero or beyond what any astronaut could fly
// with, its limit in the units it was entered in; figures at the limits fly.
TEST(ApplicantRules, FiguresNoFlightCouldCarryAreRefusedByName) {
    using roster::FigureUnits;
    struct Row {
        double age, heightM, weightKg, hours;
        FigureUnits units;
        const char* why;  // "" when the astronaut can fly
    };
    const double most = roster::kMostFlightHours;
    const Row rows[] = {
        {35, 1.8, 1e300, 2000, FigureUnits::englishFields,
         "the weight is more than 1102 pounds, more than any astronaut could fly with."},
        {35, 1.8, 500.5, 2000, FigureUnits::roster,
         "the weight is more than 500 kilograms, more than any astronaut could fly with."},
        {35, 1.8, 2000, 2000, FigureUnits::metricFields,
         "the weight is more than 500 kilograms, more than any astronaut could fly with."},
        {35, 3.01, 75, 2000, FigureUnits::metricFields,
         "the height is more than 300 centimeters, more than any astronaut could fly with."},
        {35, 1e300, 75, 2000, FigureUnits::englishFields,
         "the height is more than 118 inches, more than any astronaut could fly with."},
        {150.5, 1.8, 75, 2000, FigureUnits::roster, "the age is more than 150 years, more than any astronaut could fly with."},
        {35, 1.8, 75, most + 1, FigureUnits::roster,
         "the flight hours are more than 1314900 hours, more than any astronaut could fly with."},
        {35, 1.8, -5, 2000, FigureUnits::englishFields, "the weight is below zero."},
        {-1, 1.8, 75, 2000, FigureUnits::roster, "the age is below zero."},
        {35, -0.1, 75, 2000, FigureUnits::roster, "the height is below zero."},
        {35, 1.8, 75, -1, FigureUnits::roster, "the flight hours are below zero."},
        {35, 3, 500, most, FigureUnits::roster, ""},
        {0, 3, 500, 0, FigureUnits::roster, ""},
        {150, 1.8, 500, 0, FigureUnits::roster, ""},
    };
    for (const Row& r : rows) {
        const auto why = roster::unflyableFigures(r.age, r.heightM, r.weightKg, r.hours, "M", r.units);
        EXPECT_EQ(why.value_or(""), r.why) << r.age << " " << r.heightM << " " << r.weightKg << " " << r.hours;
    }
}

// A figure the roster already holds is held to the limits earlier versions took (100 m, 10
// tonnes) and to the heat the cabin's cooling takes out; a figure typed, to the limits of now.
TEST(ApplicantRules, FiguresHeldAreKeptWhereTheBodyFliesAndTypedOnesWithinTodaysLimits) {
    using roster::FigureUnits;
    struct Row {
        double heightM, weightKg;
        roster::TypedFigures typed;
        const char* why;  // "" when he can fly
    };
    const char* const hot = "at this age, height and weight the body would give the cabin more heat than its cooling "
                            "takes out. Please check the weight.";
    const Row rows[] = {
        {4.572, 600, roster::kNoneTyped, ""},
        {100, 75, roster::kNoneTyped, ""},
        {1.8, 600, {false, false, true, false}, "the weight is more than 500 kilograms, more than any astronaut could fly with."},
        {4.572, 75, {false, true, false, false}, "the height is more than 3 meters, more than any astronaut could fly with."},
        {4.572, 600, {true, false, false, true}, ""},
        {100.5, 75, roster::kNoneTyped, "the height is more than 100 meters, more than any astronaut could fly with."},
        {1.8, 10'001, roster::kNoneTyped, "the weight is more than 10000 kilograms, more than any astronaut could fly with."},
        {1.8, 2000, roster::kNoneTyped, hot},
    };
    for (const Row& r : rows) {
        const auto why = roster::unflyableFigures(35, r.heightM, r.weightKg, 2000, "M", FigureUnits::roster, r.typed);
        EXPECT_EQ(why.value_or(""), r.why) << r.heightM << " " << r.weightKg;
    }
    // The heat limit lies between the hottest body typed figures allow and the one no flight cools.
    const double typedHottest =
        g::heatInputOf(g::restingMetabolicRate(0, roster::kMostHeightM, roster::kMostWeightKg, 0, true));
    EXPECT_LT(typedHottest, roster::kMostBodyHeat);
    EXPECT_GT(g::heatInputOf(g::restingMetabolicRate(35, 1.8, 2000, 2000, true)), roster::kMostBodyHeat);
}

// An edit of an earlier version's heavy astronaut (600 kg, 1320 lb, who loads and flies) may make
// him lighter, 1319 lb, though that is still past today's limit; raising him, or typing such a
// weight for a body within the limits, is held to today's limit.
TEST(ApplicantRules, AnEditMayMoveAFigureAnEarlierVersionHeldTowardTodaysLimit) {
    const double lb1319 = 1319 * 0.45359237;
    struct Row {
        const char* what;
        double heldKg, editedKg;
        bool changed;
        const char* why;  // "" when he can fly
    };
    const Row rows[] = {
        {"600 kg made 1319 lb", 600, lb1319, true, ""},
        {"600 kg kept", 600, 600, false, ""},
        {"600 kg made 601 kg", 600, 601, true, "the weight is more than 500 kilograms, more than any astronaut could fly with."},
        {"75 kg made 1319 lb", 75, lb1319, true, "the weight is more than 500 kilograms, more than any astronaut could fly with."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const roster::TypedFigures typed =
            roster::typedOfEdit({35, 1.8, r.heldKg, 2000}, {35, 1.8, r.editedKg, 2000}, {false, false, r.changed, false});
        const auto why = roster::unflyableFigures(35, 1.8, r.editedKg, 2000, "M", roster::FigureUnits::roster, typed);
        EXPECT_EQ(why.value_or(""), r.why);
    }
}

// The roster file's count of missions and rating: read as whole numbers, refused where no
// flights make them, each refusal naming the attribute and its text.
TEST(ApplicantRules, AFlightRecordIsHeldToWhatFlightsMake) {
    struct Row {
        const char* field;
        const char* text;
        std::optional<std::int32_t> value;
        const char* problem;
    };
    const Row rows[] = {
        {"missions", "0", 0, ""},
        {"missions", "2.7", 2, ""},
        {"missions", "1e300", 2147483647, ""},
        {"missions", "-0.5", 0, ""},
        {"missions", "-1", std::nullopt, "has a count of missions below zero: missions=\"-1\""},
        {"missions", "abc", std::nullopt, "has no number for missions: missions=\"abc\""},
        {"missions", " 5 ", 5, ""},
        {"missions", "5abc", std::nullopt, "has no number for missions: missions=\"5abc\""},
        {"rating", "0x10", std::nullopt, "has no number for rating: rating=\"0x10\""},
        {"rating", "-3.9", -3, ""},
        {"rating", "1000", 1000, ""},
        {"rating", "-1000", -1000, ""},
        {"rating", "1001", std::nullopt, "has a rating no flights give (-1000 to 1000): rating=\"1001\""},
        {"rating", "-1e9", std::nullopt, "has a rating no flights give (-1000 to 1000): rating=\"-1e9\""},
        {"rating", "nan", std::nullopt, "has no number for rating: rating=\"nan\""},
    };
    for (const Row& r : rows) {
        const roster::FlightRecord record = roster::flightRecordOf(r.field, r.text);
        EXPECT_EQ(record.value, r.value) << r.field << "=" << r.text;
        EXPECT_EQ(record.problem, r.problem) << r.field << "=" << r.text;
    }
}

// The hottest body the limits allow is the man of the largest weight and height, newborn and
// unflown: the one the largest-astronaut flights fly (tests/mission_flow). No other figures
// within the limits, of either sex, give more resting heat.
TEST(ApplicantRules, TheHottestBodyTheLimitsAllowIsTheLargestYoungestUnflownMan) {
    const double hottest = g::heatInputOf(g::restingMetabolicRate(0, roster::kMostHeightM, roster::kMostWeightKg, 0, true));
    const double most = roster::kMostFlightHours;
    for (const bool male : {true, false}) {
        for (const double age : {0.0, 21.0, 39.0, roster::kMostAgeYears}) {
            for (const double height : {0.0, 1.8, roster::kMostHeightM}) {
                for (const double weight : {0.0, 75.0, roster::kMostWeightKg}) {
                    for (const double hours : {0.0, 499.0, 500.0, 1000.0, 2500.0, most}) {
                        EXPECT_LE(g::heatInputOf(g::restingMetabolicRate(age, height, weight, hours, male)), hottest)
                            << male << " " << age << " " << height << " " << weight << " " << hours;
                    }
                }
            }
        }
    }
}

// The largest figures leave every flight a chance: the resting heat of the hottest body they
// allow (male, youngest, most stressed) stays under what the cabin's cooling takes out at its
// coldest knob setting (11 steps), and its metabolic rate far inside what a saved mission holds.
TEST(ApplicantRules, TheLargestFiguresKeepTheCabinCoolableAndTheFlightSavable) {
    const double rate = g::restingMetabolicRate(0, roster::kMostHeightM, roster::kMostWeightKg, 0, true);
    EXPECT_LT(g::heatInputOf(rate), 11 * ecsMethods::kCoolingRatePerKnobStep) << rate;
    EXPECT_LT(rate, 1e90);
}

}  // namespace
