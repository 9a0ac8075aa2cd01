// The mission report through the program's own wiring: start-up, a mission set up and run,
// Simulation > End, and the report written from the window's Create into the reports folder.

#include <gtest/gtest.h>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "sim/app/commands.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/reports/report_state.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace g = globals;
namespace rm = reportMethods;

namespace {

class MissionReportFlow : public flow::FlowTest {};

bool has(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

TEST_F(MissionReportFlow, EndOffersTheReportAndCreateWritesItAndCreditsTheRoster) {
    openProgram();
    ASSERT_GE(g::numAstro, 1);
    const int missionsBefore = g::astroMissions[1];
    startupCode::setupDefaultMission("Orbital", "Launch");
    EXPECT_EQ(rm::booster, "Atlas");
    ASSERT_TRUE(app::SimulationRun());
    runFor(320);
    EXPECT_TRUE(g::marked(g::secoTime));
    // The orbit at insertion reached the report through the trajectory's report link.
    EXPECT_GT(rm::initialApogee, rm::initialPerigee);
    EXPECT_GT(rm::initialPeriod, 5000);

    services.dialogs.answers = {true};
    app::SimulationEnd();
    EXPECT_EQ(g::status, "end");
    EXPECT_EQ(shell.reportRequests, 1);

    ASSERT_TRUE(rm::createMissionReport("flow.htm", false));
    const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "flow.htm");
    EXPECT_TRUE(has(text, "MANNED ORBITAL SPACE FLIGHT"));
    EXPECT_TRUE(has(text, "The launch of the Atlas booster and Vidized spacecraft occurred at "));
    EXPECT_TRUE(has(text, "ORBITAL PHASE"));
    EXPECT_TRUE(has(text, "The spacecraft was inserted into an orbit with an apogee of "));
    EXPECT_TRUE(has(text, "ASTRONAUT EVALUATION"));
    // Ended in orbit: no retrofire, reentry or descent to tell.
    EXPECT_FALSE(has(text, "RETROGRADE AND REENTRY PHASE"));
    EXPECT_FALSE(has(text, "DESCENT AND LANDING PHASE"));
    EXPECT_TRUE(std::filesystem::exists(programFolder_ / "Zenora! Reports" / "images" / "report_nl.jpg"));
    EXPECT_EQ(g::astroMissions[1], missionsBefore + 1);
    EXPECT_TRUE(has(zenora::readWholeFile(roster::rosterFilePath()), "Flown"));

    // A report the user protects (mode 0444) is not replaced by a report of its name: told, no
    // question asked, and the window stays open for another name.
    const auto written = programFolder_ / "Zenora! Reports" / "flow.htm";
    const std::filesystem::perms readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
    std::filesystem::permissions(written, readOnly);
    services.dialogs.messages.clear();
    services.dialogs.questions.clear();
    services.dialogs.answers = {true};
    EXPECT_FALSE(rm::createMissionReport("flow.htm", false));
    EXPECT_EQ(zenora::readWholeFile(written), text);
    EXPECT_EQ(std::filesystem::status(written).permissions(), readOnly);
    EXPECT_TRUE(services.dialogs.questions.empty());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "createMissionReport: Can't save report\nThe file " + written.string() +
                                                     " is read-only, so Zenora! does not replace it.\nChoose another "
                                                     "name for the report.");
    EXPECT_TRUE(rm::createMissionReport("flow 2.htm", false));
    EXPECT_TRUE(std::filesystem::exists(programFolder_ / "Zenora! Reports" / "flow 2.htm"));

    // Reset and a new mission: its report credits the roster again.
    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_FALSE(rm::rosterUpdated);
    EXPECT_TRUE(rm::landingZone.empty());
}

TEST_F(MissionReportFlow, AMissionStartedAndEndedInOrbitReportsNoReentryOrDescent) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_TRUE(app::SimulationRun());
    runFor(30);
    services.dialogs.answers = {true};
    app::SimulationEnd();
    ASSERT_EQ(g::status, "end");
    ASSERT_TRUE(rm::createMissionReport("orbit.htm", false));
    const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "orbit.htm");
    EXPECT_TRUE(has(text, "ORBITAL PHASE"));
    EXPECT_FALSE(has(text, "The maximum longitudinal acceleration during reentry")) << text;
    EXPECT_FALSE(has(text, "RETROGRADE AND REENTRY PHASE"));
    EXPECT_FALSE(has(text, "DESCENT AND LANDING PHASE"));
    EXPECT_FALSE(has(text, "parachute"));
    EXPECT_TRUE(has(text, "ASTRONAUT EVALUATION"));
}

// The flight belongs to the astronaut who flies it: during the flight he is not retired, and
// retiring another (saved as the roster window's Save does) leaves the report and the roster's
// credit with him.
TEST_F(MissionReportFlow, TheAstronautWhoFliesIsTheOneCreditedWhateverTheRosterDoes) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    g::selectedNumAstro = 2;
    const std::string flier = g::astroName[2];
    const int missionsBefore = g::astroMissions[2];
    ASSERT_TRUE(app::SimulationRun());
    runFor(5);
    EXPECT_FALSE(roster::retireAstronaut(2));
    ASSERT_TRUE(roster::retireAstronaut(1));
    rm::saveRoster();
    services.dialogs.answers = {true};
    app::SimulationEnd();
    ASSERT_EQ(g::status, "end");
    ASSERT_TRUE(rm::createMissionReport("flier.htm", false));
    const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "flier.htm");
    EXPECT_TRUE(has(text, "The astronaut for this mission was " + flier + ". ")) << text;
    ASSERT_TRUE(g::loadAstroRoster());
    ASSERT_EQ(g::astroName[1], flier);
    EXPECT_EQ(g::astroMissions[1], missionsBefore + 1);
    EXPECT_EQ(g::astroStatus[1], "Flown");
}

// A flight credited to an astronaut at the roster's largest figures leaves him with figures the
// roster reads back: the next start keeps him on it, at the same largest figures.
TEST_F(MissionReportFlow, AFlightCreditedAtTheRostersLargestFiguresIsReadBackAtTheNextStart) {
    struct Row {
        const char* mode;
        const char* start;
        const char* missions;
        double hours;
    };
    const double most = roster::kMostFlightHours;
    const Row rows[] = {
        {"Sub-Orbital", "Launch", "2147483647", most},
        {"Orbital", "On Orbit", "1e300", most - 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        zenora::writeFileAtomic(roster::rosterFilePath(),
                                flow::oneAstronautRoster("name=\"Ysolde Marrick\" age=\"33\" sex=\"F\" height=\"1.7\" "
                                                         "weight=\"60\" flighthours=\"" + zenora::formatDouble(row.hours) +
                                                         "\" missions=\"" + row.missions +
                                                         "\" rating=\"80\" status=\"Flown\""));
        openProgram();
        ASSERT_EQ(g::numAstro, 1);
        startupCode::setupDefaultMission(row.mode, row.start);
        ASSERT_TRUE(app::SimulationRun());
        // A flight credits the roster only once it has left the pad.
        for (int second = 0; second < 30 && g::currTime <= 1; ++second) runFor(1);
        ASSERT_GT(g::currTime, 1);
        services.dialogs.answers = {true};
        app::SimulationEnd();
        ASSERT_EQ(g::status, "end");
        const std::string report = std::string(row.mode) + ".htm";
        ASSERT_TRUE(rm::createMissionReport(report, false));
        const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / report);
        EXPECT_TRUE(has(text, "This mission was space flight #2147483647 for Astronaut Marrick. ")) << text;

        services.dialogs.messages.clear();
        openProgram();
        EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
        ASSERT_EQ(g::numAstro, 1) << "the next start sets him aside";
        EXPECT_EQ(g::astroMissions[1], 2147483647);
        EXPECT_EQ(g::astroFlightHours[1], most);
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
}

// Run, then End before the clock reaches lift-off: the flight is no space flight. The roster
// keeps the astronaut's missions, rating and hours, and the report says the flight ended before
// lift-off instead of telling a first flight or a nominal boost.
TEST_F(MissionReportFlow, AFlightEndedBeforeLiftOffLeavesTheRosterAndSaysSo) {
    openProgram();
    g::astroMissions[2] = 1;
    g::astroRating[2] = 60;
    rm::saveRoster();
    const roster::Astronaut before = *roster::astronaut(2);
    const std::string last = before.name.substr(before.name.rfind(' ') + 1);
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::selectedNumAstro = 2;
    ASSERT_TRUE(app::SimulationRun());
    runFor(0.5);
    ASSERT_LT(g::currTime, 0);
    services.dialogs.answers = {true};
    app::SimulationEnd();
    ASSERT_EQ(g::status, "end");
    ASSERT_TRUE(rm::createMissionReport("pad.htm", false));
    const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "pad.htm");
    EXPECT_TRUE(has(text, "The flight ended before lift-off and does not count as a space flight for Astronaut " +
                              last + ". "))
        << text;
    EXPECT_TRUE(has(text, "The flight ended before lift-off. <p>")) << text;
    EXPECT_FALSE(has(text, "first space flight"));
    EXPECT_FALSE(has(text, "The boost phase of the flight was nominal"));
    EXPECT_FALSE(has(text, "The launch of the "));
    EXPECT_TRUE(has(text, "ASTRONAUT EVALUATION"));
    EXPECT_EQ(*roster::astronaut(2), before) << "in memory";
    roster::clear();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(*roster::astronaut(2), before) << "in the roster file";
}

}  // namespace
