/*
 * Checks the text that missionProfileText builds from the current set-up: mission, spacecraft,
 * launch vehicle and failures, in that order. The function takes no arguments and reads globals,
 * the roster, the weather conditions and the trajectory values, so the fixture puts them in a
 * known state and a test changes a few before asking for the text. The failures come last, so the
 * tests cut the text at that heading and compare the rest whole, which also catches a line too
 * many.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/setup/profile_summary.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/init.hpp"
#include "sim/state/weather_choice.hpp"

namespace {

class ProfileSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, as the settings below would be lost if the shared state were reset after
        // them.
        globals::resetSharedState();
        globals::difficulty = "Average";
        roster::clear();
        roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
        roster::append({"Bram O'Neil", 38, "M", 1.79, 77, 2950, 0, 100, "In Training"});
        globals::selectedNumAstro = 2;
        globals::missionName = "Dawn";
        globals::enableMetric = false;
        weatherMethods::ascentCondition = 1;
        weatherMethods::descentCondition = 3;
        globals::SimulatorMode = "Sub-Orbital";
        reportMethods::booster = "Redstone";
        // The masses are trajectory values; zeroing them keeps those of an earlier test out of the
        // vehicle's total.
        trajectoryMethods::capsuleMass = 0;
        trajectoryMethods::towerMass = 0;
        missionSetup::redstoneInitDefaults();
        missionSetup::capsuleConfigure("7");
    }
};

TEST_F(ProfileSummaryTest, SubOrbitalMissionWithoutFailures) {
    // The total of 29293 is booster 3508 + fuel 24495 + capsule 1290. Metric display is off, yet
    // thrust and masses appear as they are stored; the set-up fields, by contrast, convert them.
    EXPECT_EQ(missionSetup::missionProfileText(),
              "MISSION\n"
              "Difficulty: Average\n"
              "Mode: Sub-Orbital\n"
              "Starting Point: Launch\n"
              "Mission Name: Dawn\n"
              "Astronaut: Bram O'Neil\n"
              "Ascent Weather: Scattered - Light Winds\n"
              "Descent Weather: Overcast - Heavy Winds\n"
              "SPACECRAFT\n"
              "Name: Freedom 7\n"
              "Number: 7\n"
              "Configuration: Sub-Orbital Model\n"
              "Mass: 1290\n"
              "LAUNCH VEHICLE\n"
              "Name: Redstone\n"
              "Booster Thrust: 346961\n"
              "Booster Mass: 3508\n"
              "Booster Burn Duration: 150\n"
              "Launch Vehicle Fuel Mass: 24495\n"
              "Total Launch Vehicle Mass: 29293\n"
              "FAILURES\n");
}

TEST_F(ProfileSummaryTest, OrbitalWithHiddenFailuresCustomWeatherAndFailureLines) {
    // Mode and booster are spelt in another case than in the fixture and must still give the
    // Orbital lines with the sustainer.
    globals::SimulatorMode = "ORBITAL";
    reportMethods::booster = "atlas";
    missionSetup::atlasInitDefaults();
    globals::autoFailureHide = true;
    globals::customWeather = true;
    globals::singleEngineBoosterFailure = true;
    globals::singleEngineBoosterFailureSetTime = 330;
    globals::programmerFailure = true;
    globals::programmerFailureSetTime = 0;
    globals::retro3Failure = true;
    globals::rescueAidsFailure = true;
    const std::string text = missionSetup::missionProfileText();
    // With custom weather one line takes the place of both weather lines. Its text has no colon
    // after Weather, so the search below cannot hit it.
    EXPECT_NE(text.find("Astronaut: Bram O'Neil\nHide Failures On\nCustom Weather On\nSPACECRAFT\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Weather: "), std::string::npos);
    EXPECT_NE(text.find("Sustainer Thrust: 258000\nSustainer Mass: 2347\nSustainer Burn Duration: 302\n"),
              std::string::npos);
    const std::string failures = text.substr(text.find("FAILURES\n"));
    // 330 seconds is 5 * 60 + 30, shown as 00:05:30, and a time of 0 is still shown. Failures
    // without a time end after their name. Hide Failures adds its own line but does not take these
    // out.
    EXPECT_EQ(failures,
              "FAILURES\n"
              "Single Booster Engine Failure at 00:05:30\n"
              "Event Programmer Failure at 00:00:00\n"
              "Retro Three Failure\n"
              "Rescue Aids Failure\n");

    // One flag, two names: the booster decides how the failure is called, even though the mode is
    // still Orbital.
    reportMethods::booster = "Redstone";
    EXPECT_NE(missionSetup::missionProfileText().find("Engine Pump Failure at 00:05:30\n"), std::string::npos);
}

// The summary is the set-up: from Run on a failure still shows the second it is set for, whatever
// second it struck (a restored flight's may differ), and a row the abort stopped before it
// struck as stopped.
TEST_F(ProfileSummaryTest, InFlightAFailureShowsTheSecondItIsSetForOrThatTheAbortStoppedIt) {
    globals::mainDCFailure = true;
    globals::mainDCFailureSetTime = 400;
    globals::sysAFailure = true;
    globals::sysAFailureSetTime = 200;
    globals::telemetryFailure = true;
    globals::telemetryFailureSetTime = globals::kNotYet;  // armed with no second set: lift-off's
    // Called after the flags and set times are in place, as at the start of a flight. It leaves
    // the struck times unmarked, which the next two checks confirm.
    globals::initFailureEvents();
    EXPECT_FALSE(globals::marked(globals::mainDCFailureTime));
    EXPECT_FALSE(globals::marked(globals::sysAFailureTime));
    globals::sysAFailureTime = 203;  // the second it struck, as a restored flight may hold it
    const std::string failures = [] {
        const std::string text = missionSetup::missionProfileText();
        return text.substr(text.find("FAILURES\n"));
    }();
    // System A shows 200 seconds, 00:03:20, and not the 203 at which it struck, which would be
    // 00:03:23.
    EXPECT_EQ(failures,
              "FAILURES\n"
              "Main DC Failure at 00:06:40\n"
              "System A Attitude System Failure at 00:03:20\n"
              "Telemetry Failure at 00:00:00\n");

    // Both rows get the time that stands for stopped by the abort. System A has a struck time
    // already, so its line must stay as it was; only Main DC changes.
    for (std::size_t i = 1; i < globals::eventName.size(); ++i) {
        if (globals::eventName[i] == "mainDCFailureEvent" || globals::eventName[i] == "sysAFailureEvent") {
            globals::eventTime[i] = -10000;
        }
    }
    const std::string text = missionSetup::missionProfileText();
    EXPECT_NE(text.find("\nMain DC Failure, stopped by the abort\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSystem A Attitude System Failure at 00:03:20\n"), std::string::npos)
        << "struck before the abort: " << text;
}

TEST_F(ProfileSummaryTest, UnknownWeatherRunsOnAndAstronautOutsideTheRosterIsEmpty) {
    // 4 is past the known conditions and 0 is clear. An unknown condition adds neither words nor a
    // line break, so the next label follows on the same line.
    weatherMethods::ascentCondition = 4;
    weatherMethods::descentCondition = 0;
    // One past the two astronauts of the fixture; 0, tried below, is one before them. Both leave
    // the name empty.
    globals::selectedNumAstro = 3;
    std::string text = missionSetup::missionProfileText();
    EXPECT_NE(text.find("Astronaut: \nAscent Weather: Descent Weather: Clear - No Wind\nSPACECRAFT"), std::string::npos)
        << text;
    globals::selectedNumAstro = 0;
    weatherMethods::ascentCondition = -1;
    text = missionSetup::missionProfileText();
    EXPECT_NE(text.find("Astronaut: \nAscent Weather: Descent"), std::string::npos);
}

}  // namespace
