// Reports of canned missions flown through the core, compared with the stored reports in
// golden/. Set ZENORA_UPDATE_GOLDEN=1 to write the stored reports afresh from a run.
//
// Each flight is the hands-off flight of the nominal-flight tests (the loop's order, the
// timeline's own dispatch, the attitude held as the automatic control would); the astronaut,
// launch date and time are fixed so the text does not depend on the day.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/flight/events/events.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "tests/flight/nominal/nominal_flight.hpp"
#include "tests/reports/report_fixture.hpp"
#include "tests/support/fake_services.hpp"

namespace fs = std::filesystem;
namespace rm = reportMethods;
namespace g = globals;
using nominal::Flight;

namespace {

fs::path goldenFile(const std::string& name) {
    return fs::path(ZENORA_SOURCE_DIR) / "tests" / "reports" / "golden" / (name + ".htm");
}

// The report of the mission as it stands, with the names and clock fixed.
std::string reportText() {
    reporttest::oneAstronaut("Corin J. Halvard");
    rm::rosterUpdated = false;
    rm::booster = zenora::equalsIgnoreCase(g::SimulatorMode, "orbital") ? "Atlas" : "Redstone";
    g::launchDate = "Tuesday, May 05, 1970";
    g::launchTime = "09:34:13";
    rm::currentLongDate = [] { return std::string("Saturday, December 12, 1970"); };
    rm::currentLongTime = [] { return std::string("10:00:00"); };
    const std::string text = rm::buildMissionReport().text;
    rm::currentLongDate = nullptr;
    rm::currentLongTime = nullptr;
    return text;
}

// Compares with the stored report, naming the first place where they differ.
void expectGolden(const std::string& name, const std::string& text) {
    const fs::path file = goldenFile(name);
    if (const char* update = std::getenv("ZENORA_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        std::ofstream(file, std::ios::binary) << text;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no stored report " << file;
    std::stringstream stored;
    stored << in.rdbuf();
    const std::string expected = stored.str();
    if (text == expected) return;
    std::size_t i = 0;
    while (i < text.size() && i < expected.size() && text[i] == expected[i]) ++i;
    const std::size_t from = i > 80 ? i - 80 : 0;
    ADD_FAILURE() << name << " differs at character " << i << "\nstored: ..." << expected.substr(from, 240)
                  << "\nbuilt:  ..." << text.substr(from, 240);
}

bool ended() { return zenora::equalsIgnoreCase(g::status, "end"); }

class GoldenReports : public ::testing::Test {
protected:
    void SetUp() override { rm::initReportProperties(); }
    void TearDown() override {
        g::enableMetric = false;
        roster::clear();
    }
    testing_support::FakeServices services;
};

TEST_F(GoldenReports, NominalSubOrbitalFlightInBothUnitSystems) {
    Flight f("Sub-Orbital", "Countdown");
    rm::installLinks();
    f.runUntil(ended, 3000);
    ASSERT_TRUE(ended());
    expectGolden("suborbital_nominal", reportText());
    g::enableMetric = true;
    expectGolden("suborbital_nominal_metric", reportText());
}

TEST_F(GoldenReports, SubOrbitalAbortDuringTheBoost) {
    Flight f("Sub-Orbital", "Launch");
    rm::installLinks();
    f.runUntil([] { return g::currTime >= 45; }, 100);
    eventMethods::abortInitiate(g::eventCount);
    ASSERT_EQ(g::abortTime, 45);
    f.runUntil(ended, 3000);
    ASSERT_TRUE(ended());
    const std::string text = reportText();
    EXPECT_NE(text.find("Mission Abort"), std::string::npos);
    expectGolden("suborbital_abort", text);
}

TEST_F(GoldenReports, SubOrbitalFlightWithAFailedRetroRocket) {
    Flight f("Sub-Orbital", "Countdown");
    rm::installLinks();
    g::retro2Failure = true;
    f.runUntil(ended, 3000);
    ASSERT_TRUE(ended());
    const std::string text = reportText();
    EXPECT_NE(text.find("There was an anomaly with retro #2. "), std::string::npos);
    expectGolden("suborbital_retro_failure", text);
}

TEST_F(GoldenReports, NominalOrbitalFlight) {
    Flight f("Orbital", "Launch");
    rm::installLinks();
    f.runUntil(ended, 20000);
    ASSERT_TRUE(ended());
    expectGolden("orbital_nominal", reportText());
}

}  // namespace
