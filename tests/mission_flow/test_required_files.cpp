// The required data files of a mission, missing or damaged, through the program's wiring: the
// command line's mission set-up (ground network, recovery zones) and Simulation > Run
// (countdown events, experiments) show the reader's one message, whose texts come from the one
// failure-message table, and then ask the program to quit. Also the panel-set reader's missing
// folder at start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "sim/state/globals.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

enum class Fault { missing, damaged };
enum class Stage { setup, start };

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// What the table gives a routine for a damaged (not well-formed) file.
std::string damagedText(const char* prefix, const char* file) {
    return joined(zenora::routineFailureLines(*zenora::routineFailureForm(prefix), zenora::ErrorKind::XmlParse, file));
}

std::string missingText(const std::string& firstLine) {
    return joined({firstLine, "Simulation will not run.", "Please re-install Zenora!"});
}

class RequiredFilesTest : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        zenora::setQuitRequest([this] { ++quitRequests; });
    }
    void TearDown() override {
        zenora::setQuitRequest(nullptr);
        FlowTest::TearDown();
    }

    fs::path xmlFile(const char* name) const { return zenora::dataFolder() / "xml" / name; }

    int quitRequests = 0;
};

TEST_F(RequiredFilesTest, AMissingOrDamagedMissionFileIsToldAndEndsTheProgram) {
    struct Row {
        const char* file;
        Fault fault;
        Stage stage;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"orbitalNetwork.xml", Fault::missing, Stage::setup,
         missingText("loadNetworkFile: Missing orbitalNetwork.xml file.")},
        {"orbitalNetwork.xml", Fault::damaged, Stage::setup, damagedText("loadNetworkFile: ", "orbitalNetwork.xml")},
        {"orbitalRecoveryZones.xml", Fault::missing, Stage::setup,
         missingText("Missing orbitalRecoveryZones.xml file.")},
        {"orbitalRecoveryZones.xml", Fault::damaged, Stage::setup,
         damagedText("loadRecoveryZones: ", "orbitalRecoveryZones.xml")},
        {"orbitalCountEvents.xml", Fault::missing, Stage::start,
         missingText("initCountdownEvents: Missing file:orbitalCountEvents.xml.")},
        {"orbitalCountEvents.xml", Fault::damaged, Stage::start,
         damagedText("initCountdownEvents: ", "orbitalCountEvents.xml")},
        {"orbitalExperiments.xml", Fault::missing, Stage::start,
         missingText("initExperiments: Missing file:orbitalExperiments.xml.")},
        {"orbitalExperiments.xml", Fault::damaged, Stage::start,
         damagedText("initExperiments: ", "orbitalExperiments.xml")},
    };
    openProgram();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.fault == Fault::missing ? " missing" : " damaged"));
        const fs::path file = xmlFile(row.file);
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        if (row.stage == Stage::start) {
            ASSERT_TRUE(startupCode::setupCommandLineMission("Orbital", "Countdown"));
        }
        if (row.fault == Fault::missing) {
            fs::remove(file);
        } else {
            testing_support::writeText(file, "<?xml version=\"1.0\"?>\n<root><unclosed>\n");
        }
        services.dialogs.messages.clear();
        quitRequests = 0;

        if (row.stage == Stage::setup) {
            EXPECT_FALSE(startupCode::setupCommandLineMission("Orbital", "Countdown"));
        } else {
            app::SimulationRun();
            EXPECT_EQ(globals::status, "off") << "rolled back";
            EXPECT_FALSE(shell.timerRunning);
        }
        // One message, the reader's: it names the file, and the XML toolkit adds no notice of its own.
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages.back().text, row.message);
        EXPECT_EQ(services.dialogs.messages.back().kind, platform::MessageKind::Stop);
        EXPECT_EQ(quitRequests, 1) << "the program cannot run on";

        fs::rename(kept, file);
    }
}

// A countdown or experiments file whose seconds the clock or the event table cannot hold (a
// count that starts more than an hour before lift-off, an event long before any count): Run
// tells the file, the value and where it stands, and the program cannot run on.
TEST_F(RequiredFilesTest, AMissionFileWithATimeOutOfRangeIsToldAndEndsTheProgram) {
    struct Row {
        const char* file;
        std::string from, to;  // the file's text edited: the first `from` made `to`
        std::string cause;     // the line that tells the value
    };
    const std::vector<Row> rows = {
        {"orbitalCountEvents.xml", "<countStartTime time=\"-900\"", "<countStartTime time=\"-3601\"",
         "Outside -3600 to 1000000000: time=\"-3601\" in <countStartTime>."},
        {"orbitalCountEvents.xml", "<countStartTime time=\"-900\"", "<countStartTime time=\"3e9\"",
         "Outside -3600 to 1000000000: time=\"3e9\" in <countStartTime>."},
        {"orbitalCountEvents.xml", "time=\"-895\"", "time=\"-10001\"",
         "Outside -10000 to 1000000000: time=\"-10001\" in <event>."},
        {"orbitalExperiments.xml", "<fbw startTime=\"1500\"", "<fbw startTime=\"-2147483648\"",
         "Outside -10000 to 1000000000: startTime=\"-2147483648\" in <fbw>."},
        {"orbitalExperiments.xml", "<pass startTime=\"8400\" duration=\"300\"",
         "<pass startTime=\"8400\" duration=\"-2147483648\"",
         "Outside -10000 to 1000000000: the end of startTime=\"8400\" and duration=\"-2147483648\" in <pass>."},
    };
    openProgram();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.to);
        const fs::path file = xmlFile(row.file);
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        std::string text = zenora::readWholeFile(kept);
        const auto at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        testing_support::writeText(file, text.replace(at, row.from.size(), row.to));
        ASSERT_TRUE(startupCode::setupCommandLineMission("Orbital", "Countdown"));
        services.dialogs.messages.clear();
        quitRequests = 0;

        app::SimulationRun();
        EXPECT_EQ(globals::status, "off") << "rolled back";
        const std::string routine = std::string(row.file) == "orbitalExperiments.xml" ? "initExperiments: "
                                                                                        : "initCountdownEvents: ";
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages.back().text,
                  joined({routine + "Zenora! found a time out of range in a file: " + row.file + ".", row.cause,
                          "Simulation will not run.", "Please re-install Zenora!"}));
        EXPECT_EQ(services.dialogs.messages.back().kind, platform::MessageKind::Stop);
        EXPECT_EQ(quitRequests, 1) << "the program cannot run on";

        fs::rename(kept, file);
    }
}

TEST_F(RequiredFilesTest, EveryMissionFileReadsAndNothingQuits) {
    openProgram();
    ASSERT_TRUE(startupCode::setupCommandLineMission("Orbital", "Countdown"));
    EXPECT_EQ(startupCode::start(), startupCode::StartResult::started);
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_EQ(quitRequests, 0);
}

// The panel sets' folder is the data folder's xml folder: without it start-up stops with the
// reader's message (which says the simulation will not run) and the program ends.
TEST_F(RequiredFilesTest, StartUpWithoutTheXmlFolderStopsWithThePanelSetMessage) {
    fs::remove_all(zenora::dataFolder() / "xml");
    const startupCode::StartupOutcome outcome = startupCode::open();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              "loadPanelPosition: Missing folder: Zenora! Data.\nSimulation will not run.\nPlease re-install Zenora!");
}

}  // namespace
