// Saved missions and profiles edited by hand to values at the ends of what Open takes, opened
// through the File menu and flown on: each opens, flies without hanging, and at every minute
// (and after the end) the document a save would write is one Open takes again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"

namespace g = globals;
namespace tm_ = trajectoryMethods;

namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

struct Row {
    const char* what;
    Edits edits;
};

class EditedFiles : public flow::FlowTest {
protected:
    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    // The mission started at `start`, flown `seconds` and saved (a profile when `profile`):
    // the file's text. The simulator is reset after.
    std::string savedAfter(const char* mode, const char* start, double seconds, bool profile = false) {
        openProgram();
        startupCode::setupDefaultMission(mode, start);
        EXPECT_TRUE(app::SimulationRun());
        runFor(seconds);
        const auto file = folder_ / "Saved.xml";
        services.dialogs.files = {file};
        command(profile ? "FileSaveMissionProfile" : "FileSaveMission");
        runFor(g::holdPhraseWaitLimitS + 0.5);
        reset();
        return zenora::readWholeFile(file);
    }

    // The flight under way saved to `file` (its text returned), the simulator reset, then the
    // first astronaut retired and the roster saved as the roster window does; then File > Open
    // of the file.
    std::string saveRetireFirstAndOpen(const std::filesystem::path& file) {
        services.dialogs.files = {file};
        command("FileSaveMission");
        runFor(g::holdPhraseWaitLimitS + 0.5);
        reset();
        EXPECT_TRUE(roster::retireAstronaut(1));
        reportMethods::saveRoster();
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        return zenora::readWholeFile(file);
    }

    void reset() {
        services.dialogs.answers = {true};
        app::SimulationReset();
        services.dialogs.answers.clear();
        services.dialogs.messages.clear();
    }

    // `text` with each attribute's first value replaced.
    static std::string edited(std::string text, const Edits& edits) {
        for (const auto& [attribute, value] : edits) {
            const auto at = text.find(" " + attribute + "=\"");
            if (at == std::string::npos) return "(no " + attribute + ")";
            const auto start = at + attribute.size() + 3;
            text.replace(start, text.find('"', start) - start, value);
        }
        return text;
    }

    // Opens `text` through File > Open, runs or continues it and flies `seconds`, asking at
    // every minute and after the end what a save would refuse: the first refusal, or the
    // message Open gave; empty when every save would be written.
    std::string openAndFly(const std::string& text, double seconds, bool profile = false) {
        const auto file = folder_ / "Edited.xml";
        zenora::writeFileAtomic(file, text);
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        if (!services.dialogs.messages.empty()) return "Open told: " + services.dialogs.messages.front().text;
        if (profile) {
            if (!app::SimulationRun()) return "the profile's mission did not start";
        } else {
            app::SimulationHold();
        }
        flow::SaveWatch watch;
        const int firings = static_cast<int>(seconds / 0.002);
        for (int i = 0; i < firings && shell.timerRunning; ++i) {
            windows.clock.advance(0.002);
            g::mlt->fire();
            watch();
        }
        watch.atEnd();
        return watch.firstRefusal();
    }

    void expectEachFlies(const std::string& saved, const std::vector<Row>& rows, double seconds, bool profile = false) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            EXPECT_EQ(openAndFly(edited(saved, row.edits), seconds, profile), "");
            EXPECT_TRUE(std::isfinite(tm_::longitude) && std::abs(tm_::longitude) <= 180.0) << tm_::longitude;
            reset();
        }
    }
};

TEST_F(EditedFiles, AMissionSavedInOrbitFliesOnWithAnglesClockAndDrawsAtTheirEnds) {
    const std::string saved = savedAfter("Orbital", "On Orbit", 5);
    ASSERT_NE(saved.find("trajectoryState=\"orbit\""), std::string::npos);
    expectEachFlies(saved,
                    {
                        {"angle a hundred million million turns back", {{"currOrbitalAngle", "-1e20"}}},
                        {"angle some three thousand million turns back", {{"currOrbitalAngle", "-1e12"}}},
                        {"angle running backwards fast", {{"orbitalDeltaAngle", "-1e20"}}},
                        {"angle running backwards at the largest figure", {{"orbitalDeltaAngle", "-1e100"}}},
                        {"the clock's last second", {{"currTime", "1000000000"}, {"loopTime", "1000000000"}}},
                        {"the generator at its last draw", {{"randomState", "77:100000000"}}},
                        {"the alarm count at its largest as the cabin pressure light comes on",
                         {{"alarmCnt", "2147483647"}, {"cabinPress", "4"}}},
                    },
                    60);
}

TEST_F(EditedFiles, AMissionSavedInTheAscentFliesOnWithSpeedsAndHeightsAtTheirEnds) {
    const std::string saved = savedAfter("Orbital", "Launch", 40);
    ASSERT_NE(saved.find("trajectoryState=\"ascent\""), std::string::npos);
    expectEachFlies(saved,
                    {
                        {"horizontal speed at the largest figure", {{"velocityXPrev", "1e100"}}},
                        {"vertical speed at the largest figure downwards", {{"velocityYPrev", "-1e100"}}},
                        {"both speeds at the largest figure",
                         {{"velocityXPrev", "-1e100"}, {"velocityYPrev", "1e100"}}},
                        {"the lowest height", {{"altitude", "-1000000"}, {"altitudePrev", "-1000000"}}},
                    },
                    60);
}

TEST_F(EditedFiles, AProfileWithPartsAndCutOffsAtTheirEndsStartsAFlightThatSaves) {
    const std::string saved = savedAfter("Orbital", "Launch", 1, true);
    ASSERT_NE(saved.find("<savedProfile"), std::string::npos);
    expectEachFlies(saved,
                    {
                        {"two empty stages at the heaviest",
                         {{"boosterEmptyMass", "1000000"}, {"sustainerEmptyMass", "1000000"}}},
                        {"every part at the heaviest",
                         {{"boosterEmptyMass", "1000000"}, {"sustainerEmptyMass", "1000000"},
                          {"capsuleMass", "1000000"}, {"towerMass", "1000000"}}},
                        {"sustainer cut off on the pad", {{"sustainerCutoffTime", "0"}}},
                        {"both cut-offs at the clock's last second",
                         {{"boosterCutoffTime", "1000000000"}, {"sustainerCutoffTime", "1000000000"}}},
                        {"propellant at the lowest a file holds", {{"VehicleFuelMass", "-1e100"}}},
                    },
                    30, true);
}

// A file names its astronaut by place and by name: a place that no longer holds the name is
// no reason to refuse the file, the astronaut of that name flies; a name no astronaut on the
// roster has is refused, and the message says so.
TEST_F(EditedFiles, AMissionFindsItsAstronautByNameAndIsRefusedOnlyWhenNoneHasIt) {
    const std::string saved = savedAfter("Sub-Orbital", "Launch", 5);
    const std::string flier = g::astroName[1];
    const auto file = folder_ / "Edited.xml";
    EXPECT_EQ(openAndFly(edited(saved, {{"selectedNumAstro", "99"}}), 1), "");
    EXPECT_EQ(g::selectedNumAstro, 1);
    reset();
    const std::pair<const char*, std::string> refused[] = {
        {"Nobody Here", "No astronaut on the roster is named \"Nobody Here\", the astronautName the file gives."},
        {"", "The file does not name its astronaut (astronautName)."},
    };
    for (const auto& [name, why] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(openAndFly(edited(saved, {{"astronautName", name}, {"astronautId", "0000000000000000"}}), 1),
                  "Open told: The astronaut of this saved mission is not on the roster: " + file.string() + ".\n" + why +
                      "\n\nThe simulation will be reset.");
        reset();
    }
    EXPECT_EQ(g::astroName[1], flier);
}

// Flown by Roy Calderwood and saved; he then retires (saved as the roster window does) and a new
// Roy Calderwood is added. The file's astronautId is not the new Roy's: Open says the roster's
// Roy Calderwood is another astronaut, and no one flies the mission, whether the new Roy's body is
// the old one's or not. Where the roster was since written by an earlier version and read again
// (which gives each astronaut a new identifier), Roy is found by his name and body.
TEST_F(EditedFiles, AMissionOfARetiredAstronautIsNotGivenToANewOneOfHisName) {
    const std::string saved = savedAfter("Sub-Orbital", "Launch", 5);
    const roster::Astronaut roy = *roster::astronaut(1);
    ASSERT_EQ(roy.name, "Roy Calderwood");
    const auto file = folder_ / "Edited.xml";
    const std::string another = "Open told: The astronaut of this saved mission is not on the roster: " + file.string() +
                                ".\nThe roster's astronaut named \"Roy Calderwood\" is another astronaut: the file's own "
                                "(the astronautId it gives) is no longer on the roster.\n\nThe simulation will be reset.";
    const std::vector<roster::Astronaut> start = roster::all();
    struct Case {
        const char* what;
        double age;  // of the Roy Calderwood added after the retirement
        bool earlierVersion;
        const char* told;
    };
    const Case cases[] = {
        {"a new Roy of the same body", roy.age, false, another.c_str()},
        {"a new Roy of another body", 30, false, another.c_str()},
        {"Roy himself, the roster rewritten by an earlier version", roy.age, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roster::replaceAll(start);
        zenora::writeFileAtomic(roster::rosterFilePath(), roster::rosterDocument());
        roster::keepUnsavedChanges(false);
        roster::clear();
        ASSERT_TRUE(g::loadAstroRoster());
        if (c.earlierVersion) {
            std::string text = zenora::readWholeFile(roster::rosterFilePath());
            for (auto at = text.find(" id=\""); at != std::string::npos; at = text.find(" id=\"")) {
                text.erase(at, text.find('"', at + 5) + 1 - at);
            }
            zenora::writeFileAtomic(roster::rosterFilePath(), text);
            roster::clear();
            ASSERT_TRUE(g::loadAstroRoster());
            ASSERT_NE(roster::astronaut(1)->id, roy.id);
        } else {
            ASSERT_TRUE(roster::retireAstronaut(1));
            ASSERT_NE(roster::appendApplicant(roy.name, c.age, roy.sex, roy.heightM, roy.weightKg, roy.flightHours), 0);
            reportMethods::saveRoster();
        }
        EXPECT_EQ(openAndFly(saved, 1), c.told);
        EXPECT_EQ(g::status, *c.told == '\0' ? "on" : "off");
        reset();
    }
}

// Flown by the second astronaut and saved; the first then retires (saved as the roster window
// does): the mission opens with its own astronaut, now first on the roster.
TEST_F(EditedFiles, AMissionOpensWithItsAstronautAfterAnEarlierOneRetired) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_GE(g::numAstro, 2);
    g::selectedNumAstro = 2;
    const std::string flier = g::astroName[2];
    ASSERT_TRUE(app::SimulationRun());
    runFor(5);
    saveRetireFirstAndOpen(folder_ / "Second.xml");
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    EXPECT_EQ(g::selectedNumAstro, 1);
    EXPECT_EQ(g::astroName[1], flier);
    EXPECT_EQ(g::status, "pause");
}

// Two astronauts of one name on the roster (a file written that way): the second flies and
// saves, an astronaut before him retires; Open finds him by his body, not the first of the
// name, and his flight is credited to him. Where the file cannot tell them apart (an earlier
// version's file gives no body, or neither has the body it gives), Open says so.
TEST_F(EditedFiles, AMissionFlownByOneOfTwoNamesakesOpensWithHimAndCreditsHim) {
    const std::string row = "\t<astronaut name=\"%\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"2000\" ";
    const auto astronaut = [&row](const char* name, const char* age, const char* missions) {
        std::string line = row;
        line.replace(line.find('%'), 1, name);
        return line + "age=\"" + age + "\" missions=\"" + missions + "\" rating=\"90\" status=\"Flown\"/>\r";
    };
    zenora::writeFileAtomic(roster::rosterFilePath(),
                            "<?xml version=\"1.0\" standalone=\"yes\"?>\r<roster>\r" + astronaut("Ada Quill", "36", "2") +
                                astronaut("Roy Calderwood", "37", "4") + astronaut("Roy Calderwood", "30", "1") +
                                "</roster>\r");
    openProgram();
    ASSERT_EQ(g::numAstro, 3);
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::selectedNumAstro = 3;
    ASSERT_TRUE(app::SimulationRun());
    for (int second = 0; second < 30 && g::currTime <= 1; ++second) runFor(1);
    ASSERT_GT(g::currTime, 1) << "lifted off";
    const std::string saved = saveRetireFirstAndOpen(folder_ / "Younger Roy.xml");
    ASSERT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    EXPECT_EQ(g::selectedNumAstro, 2);
    EXPECT_EQ(g::astroAge[2], 30);
    services.dialogs.answers = {true};
    app::SimulationEnd();
    ASSERT_EQ(g::status, "end");
    ASSERT_TRUE(reportMethods::createMissionReport("roy.htm", false));
    const std::string report = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "roy.htm");
    EXPECT_NE(report.find("space flight #2 for Astronaut Calderwood"), std::string::npos) << report;
    roster::clear();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::astroMissions[1], 4) << "the older Roy keeps his record";
    EXPECT_EQ(g::astroMissions[2], 2) << "the younger Roy is credited";
    reset();

    // Files of earlier versions, which know no identifier, cannot tell which of them flew it.
    const auto without = [](std::string text, std::initializer_list<const char*> attributes) {
        for (const char* attribute : attributes) {
            const auto at = text.find(std::string(" ") + attribute + "=\"");
            EXPECT_NE(at, std::string::npos) << attribute;
            if (at != std::string::npos) text.erase(at, text.find('"', text.find('"', at) + 1) + 1 - at);
        }
        return text;
    };
    const std::string withoutBody =
        without(saved, {"astronautAge", "astronautSex", "astronautHeight", "astronautWeight", "astronautId"});
    const auto editedFile = folder_ / "Edited.xml";
    const std::pair<std::string, std::string> unclear[] = {
        {withoutBody, "and the file does not give his age, sex, height and weight."},
        {without(edited(saved, {{"astronautAge", "31"}}), {"astronautId"}),
         "and none has the age, sex, height and weight the file gives for him."},
    };
    for (const auto& [text, why] : unclear) {
        SCOPED_TRACE(why);
        EXPECT_EQ(openAndFly(text, 1),
                  "Open told: The astronaut of this saved mission cannot be told on the roster: " + editedFile.string() +
                      ".\nMore than one astronaut on the roster is named \"Roy Calderwood\", " + why +
                      "\nIn Flight Assignments, give each of them a name of his own, then open the file again.\n\nThe "
                      "simulation will be reset.");
        reset();
    }
    // Told apart by name, the file without a body opens with the one of the name.
    g::astroName[1] = "Roy Calderwood Sr";
    reportMethods::saveRoster();
    EXPECT_EQ(openAndFly(withoutBody, 1), "");
    EXPECT_EQ(g::selectedNumAstro, 2);
}

}  // namespace
