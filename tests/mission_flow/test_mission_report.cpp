// The mission report through the program's own wiring: start-up, a mission set up and run,
// Simulation > End, and the report written from the window's Create into the reports folder.

#include <gtest/gtest.h>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "sim/app/commands.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/pending_credits.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/setup/profile_summary.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/reports/report_state.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace g = globals;
namespace rm = reportMethods;

namespace {

class MissionReportFlow : public flow::FlowTest {
protected:
    // A mission of this mode and start flown by astronaut `n` (the set-up's own for 0) a few
    // seconds past lift-off; End, and the report window opens.
    void flyPastLiftOff(const char* mode, const char* start, std::int32_t n = 0) {
        startupCode::setupDefaultMission(mode, start);
        if (n != 0) g::selectedNumAstro = n;
        ASSERT_TRUE(app::SimulationRun());
        // A flight credits the roster only once it has left the pad.
        for (int second = 0; second < 30 && g::currTime <= 1; ++second) runFor(1);
        ASSERT_GT(g::currTime, 1);
        services.dialogs.answers = {true};
        app::SimulationEnd();
        ASSERT_EQ(g::status, "end");
    }

    // Astronaut 2 (`flier`) flies past lift-off while another copy retires him, writing
    // `other`; the messages shown so far are cleared.
    std::int32_t flierMissions_ = 0;
    void flySecondWhileAnotherCopyRetiresHim(std::string& flier, std::vector<roster::Astronaut>& other) {
        openProgram();
        ASSERT_GE(g::numAstro, 3);
        flier = g::astroName[2];
        flierMissions_ = g::astroMissions[2];
        ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 2));
        other = roster::all();
        other.erase(other.begin() + 1);
        writeAsAnotherCopy(other);
        services.dialogs.messages.clear();
    }

    // The roster file as another copy of the program writes it, holding `entries`; this copy's
    // roster stays as it is.
    static void writeAsAnotherCopy(const std::vector<roster::Astronaut>& entries) {
        const std::vector<roster::Astronaut> mine = roster::all();
        const std::int32_t selected = g::selectedNumAstro;
        roster::replaceAll(entries);
        zenora::writeFileAtomic(roster::rosterFilePath(), roster::rosterDocument());
        roster::replaceAll(mine);
        g::selectedNumAstro = selected;
    }

    // The roster as its file holds it, this copy's roster in memory left as it is.
    static std::vector<roster::Astronaut> rosterInFile() {
        const std::vector<roster::Astronaut> mine = roster::all();
        EXPECT_EQ(roster::readRoster(zenora::readWholeFile(roster::rosterFilePath())), roster::ReadResult::Complete);
        std::vector<roster::Astronaut> inFile = roster::all();
        roster::replaceAll(mine);
        return inFile;
    }
};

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
        ASSERT_NO_FATAL_FAILURE(flyPastLiftOff(row.mode, row.start));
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
    // No space flight: no rating and no praise.
    EXPECT_TRUE(has(text, "The flight ended before lift-off and does not count as a space flight: astronaut " +
                              before.name + " is given no performance rating for this mission. "))
        << text;
    EXPECT_FALSE(has(text, "performance rating of"));
    EXPECT_FALSE(has(text, "The Vidized Spacecraft Center is"));
    EXPECT_FALSE(has(text, "The Vidized Spacecraft Center commends"));
    EXPECT_FALSE(has(text, "The Vidized Spacecraft Center recommends"));
    EXPECT_EQ(*roster::astronaut(2), before) << "in memory";
    roster::clear();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(*roster::astronaut(2), before) << "in the roster file";
}

// A data folder the user cannot write: the report is written and the flight stays credited on
// the roster (the roster window shows it, New Mission keeps it), the message says the roster file
// takes it later, and the quit writes it.
TEST_F(MissionReportFlow, AFlightTheRosterFileCannotTakeStaysCreditedAndIsWrittenAtTheQuit) {
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    openProgram();
    const roster::Astronaut before = *roster::astronaut(1);
    ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 1));
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    const auto reports = programFolder_ / "Zenora! Reports";
    // The reports go where the user may write.
    std::filesystem::create_directories(reports / "images");
    std::filesystem::permissions(reports, std::filesystem::perms::all);
    std::filesystem::permissions(reports / "images", std::filesystem::perms::all);
    services.dialogs.messages.clear();
    // The user's configuration folder cannot take the credit either, whoever runs the test: the
    // case where nothing keeps it until the quit.
    const auto config = folder_ / "config";
    struct RightsBack {
        std::filesystem::path folder;
        std::filesystem::perms rights;
        ~RightsBack() { std::filesystem::permissions(folder, rights); }
    };
    {
        const RightsBack back{config, std::filesystem::status(config).permissions()};
        std::filesystem::permissions(config,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        testing_support::UnwritableFolder readOnly(folder_, xml, {programFolder_ / "Zenora! Data"});
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        ASSERT_TRUE(rm::createMissionReport("read-only.htm", false));
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "createMissionReport: The report is written: " + (reports / "read-only.htm").string() +
                      ".\nThe flight is credited on the roster, but the roster file could not be written.\nZenora! "
                      "could not write the file " +
                      roster::rosterFilePath().string() +
                      ".\nPermission denied.\nThe next save of the roster that succeeds writes the flight, or "
                      "Zenora! does when it quits.\nIt could not be kept in a file meanwhile, so it is lost should "
                      "Zenora! crash or be killed before then.\nZenora! cannot write in the folder " +
                      (folder_ / "config").string() + ".\nPermission denied.");
        EXPECT_EQ(g::astroMissions[1], before.missions + 1);
        EXPECT_EQ(g::astroStatus[1], "Flown");
        EXPECT_EQ(g::astroFlightHours[1], before.flightHours + 0.25);
        EXPECT_TRUE(roster::holdsUnsavedChanges());
        EXPECT_EQ(rosterInFile()[0], before) << "the file as it was";
        // A second report of the flight credits nothing more.
        ASSERT_TRUE(rm::createMissionReport("read-only again.htm", false));
        EXPECT_EQ(g::astroMissions[1], before.missions + 1);
    }
    // New Mission reads the roster again: the credit stays.
    app::FileNewMission();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::astroMissions[1], before.missions + 1);
    const roster::Astronaut credited = *roster::astronaut(1);
    services.dialogs.messages.clear();
    services.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit());
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    EXPECT_FALSE(roster::holdsUnsavedChanges());
    EXPECT_EQ(rosterInFile()[0], credited) << "written at the quit";
}

// Two copies each add a "Zed Marlow": the other copy (31 years old) writes him first, so this
// copy's save keeps its own Zed (30) off the roster file and says so once. This copy then flies
// its Zed: the report tells that the file was written without him and his flight, which stay
// held on him and kept in this copy's file of pending credits, through later saves that tell
// nothing new. File > Quit asks before they are lost; No keeps the program running. Keeps this
// copy's Zed as he was before the flight, the flight's rating and the file that keeps the credit.
class KeptOffFlight : public MissionReportFlow {
protected:
    roster::Astronaut zed_;
    std::int32_t rating_ = 0;
    roster::Astronaut credited_;  // as the report credited him
    std::filesystem::path kept_;
    const roster::Astronaut otherZed_{"Zed Marlow", 31, "M", 1.75, 72, 1600, 0, 100, "In Training",
                                      "0000000000002ed2"};

    void flyZedKeptOff() {
        openProgram();
        std::vector<roster::Astronaut> other = roster::all();
        other.push_back(otherZed_);
        writeAsAnotherCopy(other);
        ASSERT_NE(roster::appendApplicant("Zed Marlow", 30, "M", 1.75, 72, 1600), 0);
        zed_ = *roster::astronaut(g::numAstro);
        services.dialogs.messages.clear();
        rm::saveRoster();
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "Astronaut Zed Marlow (30 years old) is not written to the roster file.");
        ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", roster::placeOf(zed_)));
        services.dialogs.messages.clear();
        ASSERT_TRUE(rm::createMissionReport("kept off.htm", false));
        rating_ = rm::rating;
        kept_ = roster::heldCreditsFile();
        ASSERT_FALSE(kept_.empty());
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "createMissionReport: The report is written: " +
                      (programFolder_ / "Zenora! Reports" / "kept off.htm").string() +
                      ".\nThe flight is credited on the roster, but the roster file was written without it.\nAstronaut "
                      "Zed Marlow (30 years old) is not written to the roster file, nor is his flight.\nAnother copy of "
                      "Zenora! has written another astronaut named Zed Marlow to it, and the roster keeps one astronaut "
                      "to a name.\nThis copy keeps him and his flight on its roster until Zenora! quits. To have both "
                      "written, choose Simulation > Reset, then in Edit > Flight Assignments double-click his row, type "
                      "a name of his own under Full Name, press Submit and press Save.\nUntil then the flight is kept "
                      "in the file " + kept_.string() + ".");
        const std::vector<roster::FlightCredit> pending =
            roster::readPendingCredits(zenora::readWholeFile(kept_)).credits;
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].astronautId(), zed_.id);
        EXPECT_EQ(pending[0].credited.missions, 1);
        credited_ = pending[0].credited;
        // The Caution's first step: Flight Assignments changes no astronaut who flies the mission
        // set up, and Simulation > Reset ends that.
        EXPECT_TRUE(roster::fliesNow(roster::placeOf(zed_)));
        EXPECT_NE(roster::creditsLostAtQuit()->detail.find("Choose No, then choose Simulation > Reset, then in Edit > "
                                                            "Flight Assignments double-click his row"),
                  std::string::npos);
        services.dialogs.answers = {true};
        ASSERT_TRUE(app::SimulationReset());
        EXPECT_FALSE(roster::fliesNow(roster::placeOf(zed_)));
        EXPECT_EQ(rosterInFile().back(), otherZed_) << "the other copy's Zed, without the flight";
        EXPECT_EQ(roster::placeOf(zed_), g::numAstro - 1) << "this copy's Zed stays on its roster";
        EXPECT_EQ(g::astroMissions[static_cast<std::size_t>(roster::placeOf(zed_))], 1);

        // New Mission reads the roster, a later save writes it: the flight stays held, nothing told.
        app::FileNewMission();
        ASSERT_TRUE(g::loadAstroRoster());
        rm::saveRoster();
        EXPECT_TRUE(services.dialogs.messages.size() == 1u) << services.dialogs.messages.back().text;
        EXPECT_TRUE(roster::holdsUnsavedChanges());
        EXPECT_EQ(roster::heldCreditsFile(), kept_);
        EXPECT_TRUE(std::filesystem::exists(kept_));

        services.dialogs.questions.clear();
        services.dialogs.answers = {true, false};
        EXPECT_TRUE(app::FileQuit()) << "the user stays";
        ASSERT_EQ(services.dialogs.questions.size(), 2u);
        EXPECT_EQ(services.dialogs.questions[1], "Quit and lose the flight of Zed Marlow (30 years old)?");
        EXPECT_TRUE(std::filesystem::exists(kept_));
    }
};

// Renamed in Flight Assignments as the messages say (the mission he flew reset first, as Flight
// Assignments changes no astronaut who flies the mission set up), he is written with his flight,
// and the quit asks nothing more.
TEST_F(KeptOffFlight, AFlightOfAnAstronautKeptOffTheFileIsHeldToldAndWrittenOnceHeIsRenamed) {
    ASSERT_NO_FATAL_FAILURE(flyZedKeptOff());
    const std::int32_t at = roster::placeOf(zed_);
    EXPECT_FALSE(roster::fliesNow(at)) << "reset, Flight Assignments changes him";
    EXPECT_NE(roster::creditsLostAtQuit()->detail.find("Choose No, then in Edit > Flight Assignments double-click "
                                                        "his row"),
              std::string::npos)
        << "no reset to ask for once the mission is reset";
    ASSERT_TRUE(roster::updatePersonalData(at, "Zed Marlowe", 30, "M", 1.75, 72,
                                           g::astroFlightHours[static_cast<std::size_t>(at)]));
    services.dialogs.messages.clear();
    rm::saveRoster();
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    roster::Astronaut flown = zed_;
    flown.name = "Zed Marlowe";
    flown.missions = 1;
    flown.flightHours = credited_.flightHours;
    flown.status = "Flown";
    flown.rating = roster::foldedRating(100, rating_);
    const std::vector<roster::Astronaut> inFile = rosterInFile();
    ASSERT_EQ(roster::placeOf(zed_), at);
    const roster::Astronaut& written = inFile[static_cast<std::size_t>(at - 1)];
    EXPECT_EQ(written, flown);
    EXPECT_EQ(inFile.back(), otherZed_);
    EXPECT_FALSE(roster::holdsUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(kept_));
    services.dialogs.questions.clear();
    services.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit());
    EXPECT_EQ(services.dialogs.questions.size(), 1u);
}

// A signal ends the program with the flight held: no one is there to rename him or to answer, so
// standard error tells that the flight is lost and why, and asks nothing.
TEST_F(KeptOffFlight, ASignalEndTellsTheFlightKeptOffTheFileIsLostAndAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(flyZedKeptOff());
    testing::internal::CaptureStderr();
    app::saveRosterAtSignalEnd();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed,
              "zenora-aov: Caution: The flight of Zed Marlow (30 years old) is lost: Zenora! ends before he is "
              "renamed, and no later start can credit a flight to an astronaut the roster file does not hold.\nThe "
              "flight of Zed Marlow (30 years old) is not written to the roster file, nor is he. Another copy of "
              "Zenora! has written another astronaut named Zed Marlow to it, and the roster keeps one astronaut to a "
              "name.\n");
    // The program would end here; the flight held in this copy goes with it.
    roster::keepUnsavedChanges(false);
}

// Yes at the quit's second question: the flight goes with the program, and its file with it, so
// no later start tells it as a flight whose astronaut was retired.
TEST_F(KeptOffFlight, AQuitThatLosesAFlightKeptOffTheFileAsksFirstAndLeavesNoPendingFile) {
    ASSERT_NO_FATAL_FAILURE(flyZedKeptOff());
    const std::optional<roster::CreditsLostAtQuit> lost = roster::creditsLostAtQuit();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->detail,
              "The flight of Zed Marlow (30 years old) is not written to the roster file, nor is he. Another copy of "
              "Zenora! has written another astronaut named Zed Marlow to it, and the roster keeps one astronaut to a "
              "name.\nChoose No, then in Edit > Flight Assignments double-click his row, type a name of his own under "
              "Full Name, press Submit and press Save: the save writes him with his flight.");
    services.dialogs.questions.clear();
    services.dialogs.answers = {true, true};
    EXPECT_FALSE(app::FileQuit());
    EXPECT_EQ(services.dialogs.questions.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(kept_));
    EXPECT_EQ(rosterInFile().back(), otherZed_);
}

// Copy A's data folder is read-only: it flies Roy Calderwood twice (each flight rated 96), each
// held and kept in a file of pending credits in the user's folder. Copy B flies him once
// meanwhile (5 hours, rated 60) and writes the roster file once the folder is writable again. A
// quits: all three flights count, the hours add (2860 + 5 + 0.25 + 0.25), and the rating folds
// each of A's flights into what B left, in turn: (60 + 96) / 2 = 78, then (78 + 96) / 2 = 87. The
// messages of the report and of a quit while the folder is still read-only say that the file of
// pending credits is in the user's own folder, where only his own next start looks.
TEST_F(MissionReportFlow, TwoHeldCreditsOfOneAstronautAndAnotherCopysCreditAllCount) {
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    openProgram();
    ASSERT_EQ(*roster::astronaut(1),
              (roster::Astronaut{"Roy Calderwood", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training"}));
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    const auto reports = programFolder_ / "Zenora! Reports";
    std::filesystem::create_directories(reports / "images");
    std::filesystem::permissions(reports, std::filesystem::perms::all);
    std::filesystem::permissions(reports / "images", std::filesystem::perms::all);
    // The user's folder, where the held flights are kept.
    std::filesystem::permissions(folder_ / "config", std::filesystem::perms::all);
    const auto pending = folder_ / "config" / "Zenora! AoV Pending Credits";
    std::vector<std::int32_t> ratings;
    std::filesystem::path kept;
    {
        testing_support::UnwritableFolder readOnly(folder_, xml, {programFolder_ / "Zenora! Data"});
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        for (const char* report : {"first.htm", "second.htm"}) {
            ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 1));
            services.dialogs.messages.clear();
            ASSERT_TRUE(rm::createMissionReport(report, false));
            ratings.push_back(rm::rating);
            kept = roster::heldCreditsFile();
            EXPECT_EQ(kept.parent_path(), pending);
            ASSERT_EQ(services.dialogs.messages.size(), 1u);
            // Kept in the user's own folder: only his next start, with that folder, finds it.
            EXPECT_TRUE(has(services.dialogs.messages[0].text,
                            "Zenora! does when it quits.\nUntil then the flight is kept in the file " + kept.string() +
                                ", in the configuration folder of the user running Zenora!: should this run crash or be "
                                "killed first, that user's next start of Zenora! writes it to the roster; a start under "
                                "another account or with another home folder does not look there."))
                << services.dialogs.messages[0].text;
        }
        EXPECT_EQ(g::astroMissions[1], 2);
        EXPECT_EQ(rosterInFile()[0].missions, 0) << "the file as it was";
        // A quit while the folder is still read-only says where the flights wait, and for whom.
        services.dialogs.messages.clear();
        services.dialogs.answers = {true};
        EXPECT_FALSE(app::FileQuit());
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_TRUE(has(services.dialogs.messages[0].text,
                        "The flights credited meanwhile are kept in the file " + kept.string() +
                            ", in the configuration folder of the user running Zenora!, and that user's next start of "
                            "Zenora! writes them to the roster (a start under another account or with another home "
                            "folder does not look there)"))
            << services.dialogs.messages[0].text;
    }
    EXPECT_EQ(ratings, (std::vector<std::int32_t>{96, 96}));
    std::vector<roster::Astronaut> other = rosterInFile();
    other[0].flightHours = 2865;
    other[0].missions = 1;
    other[0].rating = 60;
    other[0].status = "Flown";
    writeAsAnotherCopy(other);
    services.dialogs.messages.clear();
    services.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit());
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    EXPECT_EQ(rosterInFile()[0], (roster::Astronaut{"Roy Calderwood", 37, "M", 1.78, 74.8, 2865.5, 3, 87, "Flown"}));
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// Two copies fly the same astronaut: the other copy's report credited him first; this copy's
// credit adds to what the file holds by then, so both flights count.
TEST_F(MissionReportFlow, TwoCopiesCreditingOneAstronautCountBothFlights) {
    openProgram();
    const roster::Astronaut before = *roster::astronaut(1);
    ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 1));
    std::vector<roster::Astronaut> other = roster::all();
    other[0].missions += 1;
    other[0].flightHours += 5;
    other[0].status = "Flown";
    other[0].rating = 60;
    writeAsAnotherCopy(other);
    services.dialogs.messages.clear();
    ASSERT_TRUE(rm::createMissionReport("second copy.htm", false));
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    roster::Astronaut both = before;
    both.missions = before.missions + 2;
    both.flightHours = before.flightHours + 5.25;
    both.status = "Flown";
    both.rating = roster::foldedRating(60, rm::rating);
    EXPECT_EQ(*roster::astronaut(1), both) << "in memory";
    EXPECT_EQ(rosterInFile()[0], both) << "in the file";
}

// Another copy corrects the weight of the astronaut this copy flies (165 to 170 pounds) and
// writes the roster; this copy's report then credits the flight to him: one mission, a quarter of
// an hour, the rating folded in, and the weight as the other copy corrected it.
TEST_F(MissionReportFlow, AWeightTheOtherCopyCorrectedKeepsTheFlightItsAstronauts) {
    openProgram();
    ASSERT_EQ(g::astroName[1], "Roy Calderwood");
    ASSERT_EQ(g::astroWeight[1], 74.8);
    ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 1));
    std::vector<roster::Astronaut> other = roster::all();
    other[0].weightKg = 77.1;
    writeAsAnotherCopy(other);
    services.dialogs.messages.clear();
    ASSERT_TRUE(rm::createMissionReport("corrected.htm", false));
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    ASSERT_GE(rm::rating, 0);
    const roster::Astronaut credited{"Roy Calderwood", 37,     "M", 1.78, 77.1, 2860.25,
                                     1,                (100 + rm::rating) / 2, "Flown"};
    EXPECT_EQ(rosterInFile()[0], credited) << "in the file";
    EXPECT_EQ(*roster::astronaut(1), credited) << "in memory";
    EXPECT_EQ(roster::astronaut(1)->id, other[0].id);
}

// Another copy retires the astronaut flying here (Lyle Hargrove, fourth on the roster). Read again
// (the roster window opens), the roster tells it once; the flight stays Lyle's: the profile names
// him, File > Save Mission writes him, and that save, opened after a reset, is refused as one
// whose astronaut is no longer on the roster, so no one else is credited with his flight.
TEST_F(MissionReportFlow, TheFlightOfAnAstronautRetiredElsewhereStaysHisInTheProfileTheSaveAndOpen) {
    openProgram();
    ASSERT_EQ(g::astroName[4], "Lyle Hargrove");
    const std::string lyleId = roster::astronaut(4)->id;
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::selectedNumAstro = 4;
    ASSERT_TRUE(app::SimulationRun());
    for (int second = 0; second < 30 && g::currTime <= 1; ++second) runFor(1);
    ASSERT_GT(g::currTime, 1);
    std::vector<roster::Astronaut> other = roster::all();
    other.erase(other.begin() + 3);
    writeAsAnotherCopy(other);
    services.dialogs.messages.clear();
    ASSERT_TRUE(g::loadAstroRoster());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Another copy of Zenora! retired Astronaut Lyle Hargrove from the roster while he flies the current "
              "mission. The roster keeps the retirement: the report tells his flight, and the flight is credited to "
              "no one.");
    EXPECT_FALSE(roster::fliesNow(1)) << "Roy Calderwood flies nothing";
    const std::string profile = missionSetup::missionProfileText();
    EXPECT_TRUE(has(profile, "Astronaut: Lyle Hargrove\n")) << profile;

    const auto file = folder_ / "Lyle.xml";
    services.dialogs.files = {file};
    app::commandHandlers().at("FileSaveMission")();
    runFor(g::holdPhraseWaitLimitS + 0.5);
    const std::string saved = zenora::readWholeFile(file);
    EXPECT_TRUE(has(saved, "astronautName=\"Lyle Hargrove\" astronautAge=\"34\" astronautSex=\"M\" "
                           "astronautHeight=\"1.72\" astronautWeight=\"70.3\" astronautId=\"" + lyleId + "\"/>"))
        << saved.substr(0, 600);
    services.dialogs.answers = {true};
    app::SimulationReset();
    services.dialogs.messages.clear();
    services.dialogs.files = {file};
    app::commandHandlers().at("FileOpenMissionProfile")();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "The astronaut of this saved mission is not on the roster: " + file.string() +
                  ".\nNo astronaut on the roster is named \"Lyle Hargrove\", the astronautName the file gives.\n\nThe "
                  "simulation will be reset.");
    EXPECT_EQ(g::status, "off");
    EXPECT_EQ(rosterInFile(), other) << "no one credited";
}

// The mission set up for Franklin Voss (third on the roster); another copy retires him. This
// copy's next save of the roster (an applicant added) follows the mission's astronaut as a
// reload does: the first astronaut takes the mission, and the note says another copy retired
// Franklin Voss. Run reads the roster again: an astronaut retired elsewhere before it is told,
// and the mission starts at the next Run with the astronaut it has now.
TEST_F(MissionReportFlow, TheMissionsAstronautIsFollowedAcrossASavesMergeAndAtRun) {
    openProgram();
    ASSERT_EQ(g::astroName[3], "Franklin Voss");
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::missionName.clear();
    g::selectedNumAstro = 3;
    std::vector<roster::Astronaut> other = roster::all();
    other.erase(other.begin() + 2);
    writeAsAnotherCopy(other);
    roster::appendApplicant("Gil Farrow", 33, "M", 1.75, 70, 1900);
    services.dialogs.messages.clear();
    rm::saveRoster();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Another copy of Zenora! retired Astronaut Franklin Voss from the roster. The mission set up had him. It "
              "now has Astronaut Roy Calderwood; File > New Mission chooses another.");
    EXPECT_EQ(g::selectedNumAstro, 1);

    other = roster::all();
    other.erase(other.begin());
    writeAsAnotherCopy(other);
    services.dialogs.messages.clear();
    EXPECT_TRUE(app::SimulationRun());
    EXPECT_EQ(g::status, "off") << "not started";
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Another copy of Zenora! retired Astronaut Roy Calderwood from the roster. The mission set up had him. It "
              "now has Astronaut Emmett Strand; File > New Mission chooses another.");
    EXPECT_TRUE(app::SimulationRun());
    EXPECT_EQ(g::status, "on");
    ASSERT_TRUE(roster::missionAstronaut());
    EXPECT_EQ(roster::missionAstronaut()->name, "Emmett Strand");
}

// The other copy retired the astronaut while this copy flew him: the credit does not write him
// back, and this copy's user is told whose flight went to no one.
TEST_F(MissionReportFlow, ACreditForAnAstronautAnotherCopyRetiredWritesNoOneBack) {
    std::string flier;
    std::vector<roster::Astronaut> other;
    ASSERT_NO_FATAL_FAILURE(flySecondWhileAnotherCopyRetiresHim(flier, other));
    ASSERT_TRUE(rm::createMissionReport("retired.htm", false));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[0].text, "The flight of " + flier + " is credited to no one.");
    EXPECT_TRUE(has(services.dialogs.messages[0].detail, "Another copy of Zenora! retired " + flier))
        << services.dialogs.messages[0].detail;
    EXPECT_EQ(rosterInFile(), other);
    EXPECT_EQ(roster::all(), other);
    EXPECT_FALSE(roster::holdsUnsavedChanges());
}

// Another copy retires the astronaut while he flies, and this copy reads the roster again (the
// roster window does): the user is told, the flight stays his in the report, and the
// retirement stands, so nothing is credited to the astronaut who now heads the roster.
TEST_F(MissionReportFlow, AnAstronautRetiredByAnotherCopyWhileHeFliesKeepsHisFlightAndCreditsNoOne) {
    std::string flier;
    std::vector<roster::Astronaut> other;
    ASSERT_NO_FATAL_FAILURE(flySecondWhileAnotherCopyRetiresHim(flier, other));
    ASSERT_TRUE(g::loadAstroRoster());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    EXPECT_TRUE(has(services.dialogs.messages[0].text, "retired Astronaut " + flier)) << services.dialogs.messages[0].text;
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(services.dialogs.messages.size(), 1u) << "told once";

    services.dialogs.messages.clear();
    ASSERT_TRUE(rm::createMissionReport("gone.htm", false));
    EXPECT_TRUE(services.dialogs.messages.empty());
    const std::string text = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "gone.htm");
    EXPECT_TRUE(has(text, "The astronaut for this mission was " + flier + ". ")) << text;
    const std::string counted = flierMissions_ == 0
                                    ? "'s first space flight. "
                                    : "space flight #" + std::to_string(flierMissions_ + 1) + " for Astronaut";
    EXPECT_TRUE(has(text, counted)) << "his flight counts in what the report tells\n" << text;
    EXPECT_EQ(rosterInFile(), other);
    EXPECT_EQ(roster::all(), other);

    // The next flight is flown, and credited, by the astronaut chosen for it.
    ASSERT_NO_FATAL_FAILURE(flyPastLiftOff("Sub-Orbital", "Launch", 1));
    const int missionsBefore = g::astroMissions[1];
    ASSERT_TRUE(rm::createMissionReport("next.htm", false));
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::astroMissions[1], missionsBefore + 1);
}

}  // namespace
