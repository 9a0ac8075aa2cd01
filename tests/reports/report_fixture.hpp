/*
 * Gives report tests a common starting point. SetUp first resets the shared state and then fills
 * the roster, in that order because oneAstronaut also writes a global, the selected astronaut's
 * number. The clock hooks and the roster live outside the fixture, so TearDown empties them to
 * keep a test's values from reaching the next one.
 */
#pragma once

// The state a finished mission leaves, set back to start-up values before each report test,
// with a one-astronaut roster of invented people.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace reporttest {

inline void resetMissionState() {
    globals::resetSharedState();
    trajectoryMethods::resetState();
    attitudeMethods::initVariables();
    ecsMethods::initVariables();
    zenora::resetAllPanels();
    experimentMethods::initBloodPressure();
    experimentMethods::clearSamples();
    reportMethods::initReportProperties();
    globals::enableMetric = false;
    globals::launchDate = "Tuesday, May 05, 1970";
    globals::launchTime = "09:34:13";
    // Fixed texts stand in for the clock, so a page built twice has the same date and time.
    reportMethods::currentLongDate = [] { return std::string("Saturday, December 12, 1970"); };
    reportMethods::currentLongTime = [] { return std::string("10:00:00"); };
}

// The figures are a baseline for the credit tests: 0 missions, 1200 hours and a rating of 85 are
// what a credited flight changes.
inline roster::Astronaut astronaut(std::string name) {
    roster::Astronaut a;
    a.name = std::move(name);
    a.age = 38;
    a.sex = "M";
    a.heightM = 1.75;
    a.weightKg = 75;
    a.flightHours = 1200;
    a.missions = 0;
    a.rating = 85;
    a.status = "In Training";
    return a;
}

inline void oneAstronaut(std::string name = "Corin J. Halvard") {
    roster::clear();
    roster::append(astronaut(std::move(name)));
    // Astronaut numbers start at 1, so after the clear above this names the one just appended,
    // whose figures tests read as astroMissions[1].
    globals::selectedNumAstro = 1;
}

inline bool contains(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMissionState();
        oneAstronaut();
    }
    void TearDown() override {
        reportMethods::currentLongDate = nullptr;
        reportMethods::currentLongTime = nullptr;
        roster::clear();
    }

    // A section run on a fresh report whose astronaut is known.
    reportMethods::Report fresh() {
        reportMethods::Report r;
        r.aName = "Corin J. Halvard";
        r.aLName = "Halvard";
        return r;
    }
};

}  // namespace reporttest
