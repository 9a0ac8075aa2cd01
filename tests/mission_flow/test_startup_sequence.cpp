// The start-up sequence of the simulator as the program runs it, with the shell's windows
// replaced by a recording fake: the order of its stages, the idle state it leaves, and the
// two checks that end it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/user_files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

using flow::FlowTest;

TEST_F(FlowTest, StartUpRunsItsStagesInOrderAndLeavesTheSimulatorIdle) {
    openProgram();

    const std::vector<std::string> expected = {
        "showMainPanel", "ui:showMainPanel",
        "dataFolderCheck",
        "graphicsCheck", "ui:graphicsAvailable",
        "Starting Zenora! AoV", "ui:progress Starting Zenora! AoV",
        "preloadImages", "ui:preloadImages",
        "Images Loaded", "ui:progress Images Loaded",
        "initVariables", "initDataRecording", "initState", "initPreferences", "initInput",
        "initSwitches", "initIndicators",
        "Simulator Info Loaded", "ui:progress Simulator Info Loaded",
        "loadAstroRoster", "init3d", "loadPlanet",
        "3D Environment Initialized", "ui:progress 3D Environment Initialized",
        "resetPanelSet", "loadPanelPositionSet",
        "Control Panels Initialized", "ui:progress Control Panels Initialized",
        "powerUpdate", "initSounds",
        "Sounds Loaded", "ui:progress Sounds Loaded",
        "placeStatusAndAxisWindows", "ui:placeStatusAndAxisWindows", "mapInit",
        "hideProgress", "ui:hideProgress",
        "createLoopTimer", "ui:loopTimerCreated",
        "complete",
    };
    EXPECT_EQ(log, expected);

    // Idle: no mission set up, the loop made and its timer off, nothing shown.
    EXPECT_EQ(globals::status, "off");
    EXPECT_EQ(trajectoryMethods::trajectoryState, "pad");
    EXPECT_FALSE(globals::setupMission);
    ASSERT_TRUE(globals::mlt);
    EXPECT_FALSE(shell.everRunning);
    EXPECT_FALSE(windows.progressShown);
    EXPECT_GT(globals::numAstro, 0) << "the delivered roster was read";
    EXPECT_EQ(app::menu().item("FileQuit").shortcut, "Q");
    EXPECT_FALSE(app::menu().item("SimulationRun").enabled);
    EXPECT_TRUE(app::menu().item("FileNewMission").enabled);
    EXPECT_TRUE(services.dialogs.messages.empty());
    // The first start writes the user's panel sets and preferences from the defaults.
    EXPECT_TRUE(std::filesystem::exists(programFolder_ / "Zenora! Data" / "xml" / "panels.xml"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "config" / "Zenora! AoV Preferences"));
}

// A check that start-up cannot go on without ends it with its message before anything is
// loaded, and no loop exists that Run could switch on.
TEST_F(FlowTest, AFailedCheckEndsStartUpWithItsMessageAndNoLoop) {
    struct Case {
        const char* name;
        bool removeDataFolder;
        bool graphics;
        std::string_view message;
        const char* lastStep;
    };
    const Case cases[] = {
        {"no data folder", true, true, startupCode::kMissingDataFolderMessage, "dataFolderCheck"},
        {"no 3D", false, false, startupCode::kNo3DMessage, "ui:graphicsAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        globals::mlt.reset();
        if (c.removeDataFolder) std::filesystem::rename(programFolder_ / "Zenora! Data", programFolder_ / "moved");
        windows.graphics = c.graphics;

        const startupCode::StartupOutcome outcome = startupCode::open();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.lastStep);
        EXPECT_FALSE(globals::mlt);
        EXPECT_EQ(std::count(log.begin(), log.end(), "initVariables"), 0);

        if (c.removeDataFolder) std::filesystem::rename(programFolder_ / "moved", programFolder_ / "Zenora! Data");
        windows.graphics = true;
    }
}

// A damaged preferences file is reported and replaced by the defaults; start-up goes on.
TEST_F(FlowTest, ADamagedPreferencesFileIsReportedAndStartUpCompletes) {
    const auto file = folder_ / "config" / "Zenora! AoV Preferences";
    testing_support::writeText(file, "<simulatorPreferences><broken");
    openProgram();
    // One message naming the file, the cause and the copy kept.
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "XML2 Syntax Error in Preferences file: " + file.string() + ".");
    const std::string& detail = services.dialogs.messages[0].detail;
    EXPECT_EQ(detail.rfind("XML parsing error at line 1, position ", 0), 0u) << detail;
    EXPECT_EQ(detail.substr(detail.rfind('\n') + 1),
              "The file that could not be read is kept as " + file.string() + ".damaged.");
    // Kept beside, and the defaults written in its place.
    EXPECT_EQ(zenora::readWholeFile(folder_ / "config" / "Zenora! AoV Preferences.damaged"),
              "<simulatorPreferences><broken");
    EXPECT_NE(zenora::readWholeFile(file), "<simulatorPreferences><broken");
    EXPECT_TRUE(globals::mlt);
    EXPECT_EQ(globals::difficulty, "Average");
}

// A preferences file with one bad value before the others: start-up tells it by name and value,
// and every other value, the input device's and the game controller's among them, is in force
// and written back.
TEST_F(FlowTest, ABadPreferenceCostsOnlyItselfAtStartUp) {
    const auto file = folder_ / "config" / "Zenora! AoV Preferences";
    prefs::PreferenceValues users;
    users.difficulty = "Difficult";
    users.hostPort = 6123;
    users.device = "Keyboard";
    users.deviceNull = 0.2;
    users.HIDDeviceName = "Flight Stick Seven";
    std::string text = prefs::preferencesDocument(users);
    text.replace(text.find("enableMetric=\"false\""), 20, "enableMetric=\"yes\"");
    testing_support::writeText(file, text);
    openProgram();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Some values in the file " + file.string() + " cannot be read.");
    EXPECT_EQ(services.dialogs.messages[0].detail.substr(0, services.dialogs.messages[0].detail.find('\n')),
              "Not true or false: enableMetric=\"yes\" in <simulatorPreferences>.");
    EXPECT_TRUE(globals::mlt);
    EXPECT_FALSE(globals::enableMetric);
    EXPECT_EQ(globals::difficulty, "Difficult");
    EXPECT_EQ(globals::hostPort, 6123);
    EXPECT_EQ(inputMethods::device, "Keyboard");
    EXPECT_DOUBLE_EQ(inputMethods::deviceNull, 0.2);
    EXPECT_EQ(inputMethods::HIDDeviceName, "Flight Stick Seven");
    prefs::PreferenceValues written;
    ASSERT_EQ(prefs::readPreferences(zenora::readWholeFile(file), written), prefs::ReadResult::Complete);
    EXPECT_EQ(written.hostPort, 6123);
    EXPECT_EQ(written.HIDDeviceName, "Flight Stick Seven");
    EXPECT_EQ(written.device, "Keyboard");
    EXPECT_EQ(zenora::readWholeFile(folder_ / "config" / "Zenora! AoV Preferences.damaged"), text);
}

// Each file of the user's that the start-up finds damaged is settled before its message is
// shown: the file as it was is kept beside, and what was read of it (the preferences' good
// values, the roster's sound astronauts; the default panel sets for panel sets that cannot be
// read at all) is written in its place. A program that ends while a message waits for OK (killed,
// the user logged out) leaves that file, and the next start reads it without a word.
TEST_F(FlowTest, EachDamagedFileIsRewrittenBeforeItsMessageWaits) {
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    prefs::PreferenceValues users;
    users.difficulty = "Difficult";
    users.hostPort = 6123;
    std::string preferences = prefs::preferencesDocument(users);
    const auto volume = preferences.find("sndVol=\"");
    preferences.replace(volume, preferences.find('"', volume + 8) + 1 - volume, "sndVol=\"abc\"");
    const std::string astronaut = "sex=\"F\" height=\"1.68\" weight=\"61.2\" flighthours=\"1820\" missions=\"2\" "
                                  "rating=\"88\" status=\"In Training\"";
    const std::string roster = "<roster><astronaut name=\"Ada Quill\" age=\"36\" " + astronaut +
                               "/><astronaut name=\"Bo Lind\" age=\"abc\" " + astronaut + "/></roster>";
    const std::string defaultSets = zenora::readWholeFile(xml / "defaultPanels.xml");
    struct Row {
        const char* what;
        std::filesystem::path file;
        std::string damaged;
        // Whether the text holds what the start-up kept of the file.
        std::function<bool(const std::string&)> holdsWhatWasRead;
        // The file's step of the next start.
        std::function<void()> readAgain;
    };
    const Row rows[] = {
        {"preferences", folder_ / "config" / "Zenora! AoV Preferences", preferences,
         [](const std::string& text) {
             prefs::PreferenceValues written;
             return prefs::readPreferences(text, written) == prefs::ReadResult::Complete &&
                    written.difficulty == "Difficult" && written.hostPort == 6123;
         },
         [] {
             globals::initPreferenceDefaults();
             prefs::initPreferences();
             EXPECT_EQ(globals::difficulty, "Difficult");
             EXPECT_EQ(globals::hostPort, 6123);
         }},
        {"roster", xml / "roster.xml", roster,
         [](const std::string& text) {
             return roster::readRoster(text) == roster::ReadResult::Complete && globals::numAstro == 1 &&
                    globals::astroName[1] == "Ada Quill";
         },
         [&xml] {
             EXPECT_TRUE(globals::loadAstroRoster(xml / "roster.xml"));
             EXPECT_EQ(globals::numAstro, 1);
         }},
        {"panel sets", xml / "panels.xml", "<panelSets><set",
         [&defaultSets](const std::string& text) {
             try {
                 return globals::parsePanelSets(text) == globals::parsePanelSets(defaultSets);
             } catch (...) {
                 return false;
             }
         },
         [] { EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml")); }},
    };
    for (const Row& row : rows) {
        std::filesystem::remove(row.file);
        testing_support::writeText(row.file, row.damaged);
    }
    std::map<std::string, std::optional<std::string>> onDisk;  // by file, when its message is shown
    services.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message& message) {
        for (const Row& row : rows) {
            if ((message.text + message.detail).find(row.file.string()) == std::string::npos) continue;
            onDisk[row.what] =
                std::filesystem::exists(row.file) ? std::optional(zenora::readWholeFile(row.file)) : std::nullopt;
        }
    };
    openProgram();
    services.dialogs.whileShown = nullptr;
    EXPECT_EQ(log.back(), "complete");
    EXPECT_EQ(services.dialogs.messages.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(onDisk.contains(row.what)) << "no message names the file";
        ASSERT_TRUE(onDisk[row.what]) << "no file while its message waits";
        EXPECT_TRUE(row.holdsWhatWasRead(*onDisk[row.what])) << *onDisk[row.what];
        EXPECT_EQ(zenora::readWholeFile(row.file.string() + ".damaged"), row.damaged);
        // The program ended while the message was open: the next start finds the file as the
        // message found it, and says nothing.
        testing_support::writeText(row.file, *onDisk[row.what]);
        services.dialogs.messages.clear();
        row.readAgain();
        EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages[0].text;
        EXPECT_EQ(zenora::readWholeFile(row.file), *onDisk[row.what]);
    }
}

// The user's own files at start-up: a damaged roster and a panels file the user may not read.
// Each is told in one message that names it and the cause; the damaged one is kept beside and
// replaced, the unreadable one is left exactly as it is; nothing advises a re-install, and
// start-up completes.
TEST_F(FlowTest, ADamagedRosterAndAnUnreadablePanelsFileAreToldOnceEachAndStartUpCompletes) {
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    // The start-up reads the data folder meanwhile as the user the unreadable file is kept from,
    // who may not enter the build folder (a checkout in a private folder).
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    const std::string panels = zenora::readWholeFile(xml / "defaultPanels.xml");
    testing_support::writeText(xml / "panels.xml", panels);
    testing_support::writeText(xml / "roster.xml", "<roster><astronaut name=\"A\"</roster>");
    std::filesystem::permissions(folder_ / "config", std::filesystem::perms::all);
    {
        testing_support::UnreadableFile unreadable(folder_, xml / "panels.xml");
        if (!unreadable.active()) GTEST_SKIP() << "no way to be refused here";
        openProgram();
    }
    EXPECT_EQ(log.back(), "complete");
    EXPECT_TRUE(globals::mlt);
    std::vector<std::string> texts;
    for (const auto& m : services.dialogs.messages) texts.push_back(m.text + "\n" + m.detail);
    // The roster is read first, the panel sets after it.
    ASSERT_EQ(texts.size(), 2u) << texts.front();
    EXPECT_EQ(texts[1], "loadPanelPosition: Zenora! could not read the file " + (xml / "panels.xml").string() +
                            ".\nPermission denied.\nThe default panel sets are used instead.\nThe file is left as it "
                            "is.\nNothing is saved over it unread: a save reads it again first, or moves it aside and says where.\n");
    EXPECT_EQ(texts[0].rfind("loadAstronautRoster: Zenora! found an XML error in a file: " + (xml / "roster.xml").string() +
                                 ".\nXML parsing error at line 1, position ",
                             0),
              0u)
        << texts[0];
    EXPECT_EQ(texts[0].substr(texts[0].rfind('\n') + 1),
              "The file that could not be read is kept as " + (xml / "roster.xml.damaged").string() + ".");
    for (const std::string& text : texts) EXPECT_EQ(text.find("re-install"), std::string::npos) << text;
    EXPECT_EQ(zenora::readWholeFile(xml / "panels.xml"), panels);
    EXPECT_FALSE(std::filesystem::exists(xml / "panels.xml.damaged"));
    EXPECT_EQ(globals::storedPanelSets(), globals::parsePanelSets(zenora::readWholeFile(xml / "defaultPanels.xml")));
}

// A read-only install: the data folder's xml folder cannot be written and there is no
// panels.xml yet. Start-up completes with the default panel sets in memory, and says once that
// they cannot be saved, naming the file and the cause; the quit does not say it again.
TEST_F(FlowTest, AnUnwritableDataFolderStartsWithTheDefaultPanelSetsAndSaysSoOnce) {
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    std::filesystem::remove(xml / "panels.xml");
    // Only the data folder is read-only here: the preferences can be written.
    std::filesystem::permissions(folder_ / "config", std::filesystem::perms::all);
    // The user the test may act as reads the data folder: its files, not links into the build.
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    {
        testing_support::UnwritableFolder readOnly(folder_, xml, {programFolder_ / "Zenora! Data"});
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        openProgram();
        // The quit tries again, but says nothing more: no set of the user's is lost.
        startupCode::savePanelSetsAtQuit();
    }
    EXPECT_EQ(log.back(), "complete");
    EXPECT_TRUE(globals::mlt);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Zenora! cannot save the panel sets.\nZenora! could not write the file " + (xml / "panels.xml").string() +
                  ".\nPermission denied.\nThe panel sets in use stay until Zenora! quits, but changes to them are "
                  "not kept.");
    EXPECT_FALSE(std::filesystem::exists(xml / "panels.xml"));
    EXPECT_EQ(globals::storedPanelSets(),
              globals::parsePanelSets(zenora::readWholeFile(xml / "defaultPanels.xml")));
}

// The user's files the start-up could not read, whose rights come back while the program runs:
// the next save does not write over what was never read. It reads the file again. Found sound,
// it is taken in and nothing is moved or told: the roster keeps its astronauts before the one
// added meanwhile, the panel sets keep the file's sets (the user defined none meanwhile), and the
// preferences keep the user's settings besides the one ticked meanwhile (Grids). Found damaged by
// then, it is moved aside and the user told where, and what is in memory is written. The saves
// as the user gives them: Flight Assignments' Save (an astronaut added), Quit (the panel sets),
// the Preferences window's Save.
struct UserFileRow {
    const char* what;
    bool takenIn;  // sound when read again at the save, and kept; else damaged by then
    std::filesystem::path (*file)(const std::filesystem::path& programFolder, const std::filesystem::path& config);
    void (*save)(testing_support::FakeServices& services);
};

std::filesystem::path rosterFile(const std::filesystem::path& program, const std::filesystem::path&) {
    return program / "Zenora! Data" / "xml" / "roster.xml";
}
void saveRoster(testing_support::FakeServices&) {
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "In Training"});
    reportMethods::saveRoster();
}
std::filesystem::path panelsFile(const std::filesystem::path& program, const std::filesystem::path&) {
    return program / "Zenora! Data" / "xml" / "panels.xml";
}
void quitSavingPanels(testing_support::FakeServices& services) {
    services.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit()) << "the program ends";
}
std::filesystem::path preferencesFile(const std::filesystem::path&, const std::filesystem::path& config) {
    return config / "Zenora! AoV Preferences";
}
void savePreferences(testing_support::FakeServices&) {
    prefs::PreferencesEditor editor;
    globals::enableGrid = true;  // as the window's Grids box does
    EXPECT_TRUE(editor.save());
}

const UserFileRow kUserFiles[] = {
    {"roster", true, rosterFile, saveRoster},
    {"rosterDamagedByThen", false, rosterFile, saveRoster},
    {"panels", true, panelsFile, quitSavingPanels},
    {"panelsDamagedByThen", false, panelsFile, quitSavingPanels},
    {"preferences", true, preferencesFile, savePreferences},
    {"preferencesDamagedByThen", false, preferencesFile, savePreferences},
};

void PrintTo(const UserFileRow& row, std::ostream* out) { *out << row.what; }

class UnreadableAtStartUp : public FlowTest, public ::testing::WithParamInterface<UserFileRow> {};

TEST_P(UnreadableAtStartUp, TheNextSaveDoesNotWriteOverWhatItNeverRead) {
    const auto xml = programFolder_ / "Zenora! Data" / "xml";
    const auto config = folder_ / "config";
    const std::filesystem::path file = GetParam().file(programFolder_, config);
    const std::string what = GetParam().what;
    // The start-up reads the data folder meanwhile as the user the unreadable file is kept from.
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    std::filesystem::permissions(config, std::filesystem::perms::all);
    // The user's files as an earlier run left them, each sound; the panel sets and the
    // preferences other than the defaults the start-up uses instead.
    globals::PanelSets usersSets = globals::parsePanelSets(zenora::readWholeFile(xml / "defaultPanels.xml"));
    for (auto& top : usersSets.top[9]) top += 7;
    testing_support::writeText(xml / "panels.xml", globals::formatPanelSets(usersSets));
    prefs::PreferenceValues usersPreferences;
    usersPreferences.difficulty = "Difficult";
    usersPreferences.sndVol = 77;
    testing_support::writeText(config / "Zenora! AoV Preferences", prefs::preferencesDocument(usersPreferences));
    const std::string sound = zenora::readWholeFile(file);
    // Damaged by the save: cut short. Unreadable either way at the start-up.
    const std::string before =
        GetParam().takenIn ? sound + "<!-- the user's own -->\r" : sound.substr(0, sound.size() / 2);
    std::filesystem::remove(file);
    testing_support::writeText(file, before);
    {
        testing_support::UnreadableFile unreadable(folder_, file);
        if (!unreadable.active()) GTEST_SKIP() << "no way to be refused here";
        openProgram();
    }
    EXPECT_EQ(log.back(), "complete");
    // Told once at start-up, by name and cause, and what a save will do.
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    const std::string told = services.dialogs.messages[0].text + "\n" + services.dialogs.messages[0].detail;
    EXPECT_NE(told.find("Zenora! could not read the file " + file.string() + ".\nPermission denied.\n"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find(zenora::kSavedAside), std::string::npos) << told;
    EXPECT_EQ(zenora::readWholeFile(file), before);

    // The rights are back; the user saves.
    services.dialogs.messages.clear();
    GetParam().save(services);
    std::filesystem::path kept = file;
    kept += ".damaged";
    const std::string saved = zenora::readWholeFile(file);
    EXPECT_NE(saved, before) << "what the user saved, in its place";
    if (GetParam().takenIn) {
        EXPECT_FALSE(std::filesystem::exists(kept));
        EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages[0].text;
    } else {
        EXPECT_EQ(zenora::readWholeFile(kept), before) << "the file that was not read, kept whole";
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        const std::string said = services.dialogs.messages[0].text + "\n" + services.dialogs.messages[0].detail;
        EXPECT_NE(said.find("The file that could not be read is kept as " + kept.string() + "."), std::string::npos)
            << said;
    }
    if (what.rfind("roster", 0) == 0) {
        ASSERT_TRUE(globals::loadAstroRoster(file));
        const auto count = static_cast<std::size_t>(globals::numAstro);
        EXPECT_EQ(globals::astroName[count], "Ada Quill");
        if (GetParam().takenIn) {
            // Every astronaut of the file, in its order, then the one added.
            ASSERT_GE(count, 2u);
            EXPECT_EQ(globals::astroName[1], "Roy Calderwood");
            EXPECT_NE(before.find("name=\"" + globals::astroName[count - 1] + "\""), std::string::npos);
        }
    } else if (what.rfind("preferences", 0) == 0) {
        // The user's own settings besides the one ticked, in force and in the file; or the
        // defaults in force with it, once the file was found damaged.
        const prefs::PreferenceValues& expected = GetParam().takenIn ? usersPreferences : prefs::PreferenceValues{};
        EXPECT_EQ(globals::difficulty, expected.difficulty);
        EXPECT_EQ(globals::sndVol, expected.sndVol);
        EXPECT_TRUE(globals::enableGrid);
        prefs::PreferenceValues written;
        ASSERT_EQ(prefs::readPreferences(saved, written), prefs::ReadResult::Complete);
        EXPECT_EQ(written.difficulty, expected.difficulty);
        EXPECT_EQ(written.sndVol, expected.sndVol);
        EXPECT_TRUE(written.enableGrid);
    } else {
        EXPECT_EQ(globals::parsePanelSets(saved) == usersSets, GetParam().takenIn)
            << "the file's sets, not the defaults in use, once taken in";
    }
}

// A roster unreadable at start-up that is damaged when its rights come back is still moved
// aside at the save, and the roster saved is the one in memory.
TEST_F(FlowTest, ARosterUnreadableAtStartUpAndDamagedAtTheSaveIsMovedAside) {
    const auto file = programFolder_ / "Zenora! Data" / "xml" / "roster.xml";
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    const std::string before = "<roster><astronaut name=\"Roy Calderwood\"></roster>";
    std::filesystem::remove(file);
    testing_support::writeText(file, before);
    {
        testing_support::UnreadableFile unreadable(folder_, file);
        if (!unreadable.active()) GTEST_SKIP() << "no way to be refused here";
        openProgram();
    }
    services.dialogs.messages.clear();
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "In Training"});
    reportMethods::saveRoster();
    EXPECT_EQ(zenora::readWholeFile(file.string() + ".damaged"), before);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(globals::numAstro, 1);
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::numAstro, 1);
    EXPECT_EQ(globals::astroName[1], "Ada Quill");
}

INSTANTIATE_TEST_SUITE_P(UserFiles, UnreadableAtStartUp, ::testing::ValuesIn(kUserFiles),
                         [](const ::testing::TestParamInfo<UserFileRow>& info) { return std::string(info.param.what); });

}  // namespace
