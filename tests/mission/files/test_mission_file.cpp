// The saved mission and profile files whole: layout against a golden file, the save command's
// hold and dialog, the profile round trip, the kind test of the open command and a table of
// damaged files with the message each gives and what the load changed.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <regex>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/links.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/loop/tasks/fuel_dump.hpp"
#include "sim/loop/tasks/object_scan.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/files/scene_section.hpp"
#include "sim/mission/files/section_fields.hpp"
#include "sim/mission/files/set_up.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/init.hpp"
#include "sim/state/weather_choice.hpp"
#include "tests/mission/files/files_fixture.hpp"
#include "xml/toolkit_globals.hpp"

namespace {

namespace g = globals;
namespace ms = missionSaveMethods;
using files_test::FilesTest;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    out.push_back(line);
    return out;
}

std::string readFile(const std::filesystem::path& file) {
    return zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
}

// A mission in orbit, with values in every kind of section.
void fixedMission() {
    g::missionName = "Sigma & 'Seven'";
    g::SimulatorMode = "Orbital";
    g::simStartPoint = "Launch";
    g::difficulty = "Difficult";
    g::currTime = 1234;
    g::currRetroTime = 16000;
    g::eventName = {"", "jettTower", "fireRetro"};
    g::eventStatus = {"", "nogo", "go"};
    g::eventTime = {0, 150, 16000};
    g::eventCount = 2;
    trajectoryMethods::trajectoryState = globals::FlightPhase::orbit;
    trajectoryMethods::altitude = 160000.5;
    attitudeMethods::pitch = -34;
    zenora::seq1Panel.squibSwPos = 0;
    zenora::seq1Panel.jettTowerIndStatus = "green";
    weatherMethods::ascentCondition = 2;
    trajectoryMethods::loadRecoveryZones();
    trajectoryMethods::recoTime[2] = 5400;
    zenora::random().moveTo({1765771234567890123ULL, 5});
}

TEST_F(FilesTest, ASavedMissionIsLaidOutAsTheGoldenFile) {
    // Every attribute with a value of its own, texts with the characters that need escaping.
    files_test::fillAll(3);
    g::selectedNumAstro = 1;
    g::customWeather = false;
    g::customWeatherFile.clear();
    fixedMission();
    ms::keepSetUp();  // as Run does: the set-up the file carries is the one filled
    services.dialogs.files = {folder / "m.xml"};
    ms::saveCurrentMission([] { return ms::LoopPlace{1234.375, 17}; });
    const std::string text = readFile(folder / "m.xml");
    const std::filesystem::path golden = std::filesystem::path(ZENORA_TEST_SOURCE_DIR) / "golden_mission.xml";
    if (std::getenv("ZENORA_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << zenora::readWholeFile(folder / "m.xml");
    }
    EXPECT_EQ(zenora::readWholeFile(folder / "m.xml"), zenora::readWholeFile(golden));

    const auto l = lines(text);
    ASSERT_GT(l.size(), 30u);
    EXPECT_EQ(l[0], "<?xml version=\"1.0\" standalone=\"yes\"?>");
    EXPECT_EQ(l[1], "<!--Zenora! AoV  Saved Mission-->");
    EXPECT_EQ(l[2], "<savedMission>");
    EXPECT_EQ(l[l.size() - 3], "</savedMission>");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\r") << "the file ends with two line ends";
    // The sections in file order, one each.
    std::vector<std::string> sections;
    for (const auto& line : l) {
        if (line.size() > 2 && line[0] == '\t' && line[1] == '<' && line[2] != '/') {
            sections.push_back(line.substr(2, line.find_first_of(" />", 2) - 2));
        }
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"mission", "spacecraft", "failures", "currentProperties", "weather",
                                                  "communication", "eventList", "attitudeTests", "trackingTests",
                                                  "bloodPressureTests", "recording", "electrical", "environmental",
                                                  "medical", "ascs", "reportData", "vehicleState", "recovery",
                                                  "switches", "indicators", "zno3dObjects", "loopedSounds", "setUp"}));
    EXPECT_TRUE(services.dialogs.messages.empty()) << "no hold message when the mission is over";
}

TEST_F(FilesTest, SaveHoldsARunningMissionAndCancelWritesNothing) {
    g::status = "pause";
    ms::saveCurrentMission();
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_EQ(g::status, "pause");

    g::status = "on";
    std::string statusWhenAsked;
    ms::saveCurrentMission([&statusWhenAsked] {  // cancelled: no file given
        statusWhenAsked = g::status;
        return std::optional<ms::LoopPlace>{};
    });
    EXPECT_EQ(statusWhenAsked, "pause") << "the loop's place is taken once the mission stands on hold";
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, ms::kHoldForSaveMessage);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    EXPECT_EQ(g::status, "pause");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(FilesTest, SuggestedNamesAndTheKindOfFile) {
    std::tm date{};
    date.tm_year = 2010 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 1;
    EXPECT_EQ(ms::suggestedFileName("Mission", "Sigma", date), "Mission Sigma 12-1-2010.xml");
    date.tm_year = 2009 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 7;
    EXPECT_EQ(ms::suggestedFileName("Profile", "", date), "Profile  3-7-2009.xml");

    // The kind of file is its root element, whatever the line ends an editor left.
    EXPECT_TRUE(ms::isProfileText("<?xml?>\r<!--x-->\r<savedProfile>\r\t<mission/>"));
    EXPECT_TRUE(ms::isProfileText("<?xml?>\n<!--x-->\n<savedProfile>\n\t<mission/>"));
    EXPECT_TRUE(ms::isProfileText("<?xml?>\r\n<!--<savedMission>-->\r\n <SAVEDPROFILE>\r\n"));
    EXPECT_TRUE(ms::isProfileText("<savedProfile/>"));
    EXPECT_FALSE(ms::isProfileText("<?xml?>\r<!--x-->\r<savedMission>\r"));
    EXPECT_FALSE(ms::isProfileText("<?xml?>\r<!--<savedProfile>"));
    EXPECT_FALSE(ms::isProfileText(""));
    EXPECT_EQ(ms::rootElementName("<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<roster>\n"), "roster");
}

TEST_F(FilesTest, AProfileReadsBackItsSetUpAndOnlyThat) {
    // Saved before Run: the profile is the set-up as it stands, not the one a flight kept.
    g::status = "off";
    g::missionName = "Faith";
    g::SimulatorMode = "Sub-Orbital";
    g::simStartPoint = "Launch";
    g::difficulty = "Easy";
    g::autoFailure = true;
    g::currStartTime = -600;
    g::sysBFailure = true;
    g::sysBFailureSetTime = 400;
    trajectoryMethods::capsuleName = "Freedom 7";
    weatherMethods::descentCondition = 3;
    zno3DGlobals::globalCloudCover = globals::CloudCover::off;
    services.dialogs.files = {folder / "p.xml"};
    ms::saveProfile();
    const std::string text = readFile(folder / "p.xml");
    EXPECT_TRUE(ms::isProfileText(text));
    EXPECT_EQ(lines(text)[1], "<!--Zenora! AoV  Saved Profile-->");

    resetToStart();
    zno3DGlobals::globalCloudCover = globals::CloudCover::on;
    ASSERT_TRUE(ms::loadProfile(text)) << (services.dialogs.messages.empty() ? "" : services.dialogs.messages[0].text);
    EXPECT_EQ(g::missionName, "Faith");
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    EXPECT_EQ(g::difficulty, "Easy");
    EXPECT_TRUE(g::autoFailure);
    EXPECT_EQ(g::currStartTime, -600);
    EXPECT_TRUE(g::sysBFailure);
    EXPECT_EQ(g::sysBFailureSetTime, 400);
    EXPECT_FALSE(g::marked(g::sysBFailureTime)) << "a profile holds no flight";
    EXPECT_EQ(trajectoryMethods::capsuleName, "Freedom 7");
    EXPECT_EQ(weatherMethods::descentCondition, 3);
    EXPECT_EQ(zno3DGlobals::globalCloudCover, "0");
    EXPECT_GT(trajectoryMethods::recoTime.size(), 1u) << "the recovery zones of the mode are loaded";
    EXPECT_EQ(g::currTime, 0) << "a profile holds no flight";
    EXPECT_TRUE(services.dialogs.messages.empty());

    // Cancel writes nothing and says nothing.
    ms::saveProfile();
    EXPECT_TRUE(services.dialogs.messages.empty());
}

// One damaged file per row: how the saved text is spoiled, whether the load succeeds, and the
// message it gives.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> spoil;
    bool loads;
    std::string message;
    std::string cause = {};  // the line between the first and "Simulation will not run.", when given
};

std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(FilesTest, DamagedFilesAreRefusedWithTheirMessage) {
    fixedMission();
    const std::string good = ms::missionDocument()->getXML2String();
    // The loaders' own messages: this first line, the cause, then "Simulation will not run."
    const std::string syntaxMessage = "XML2 Syntax Error in saved mission file.";
    const std::string unknownMessage = "An unknown XML2 Error in saved mission file.";
    const std::string otherKindMessage = "Not a saved mission file.";
    const std::string damagedMessage = "Damaged saved mission file.";
    // The values a file may not hold are refused through File > Open, in the flow tests' table.
    // A missing weather file is told by the whole path it is looked for at.
    const std::filesystem::path xmlFolder = zenora::findDataFile("xml").value();
    const std::vector<Damage> rows = {
        {"intact", [](std::string t) { return t; }, true, ""},
        {"wrong root", [](std::string t) { return replaceOnce(replaceOnce(t, "<savedMission>", "<savedProfile>"), "</savedMission>", "</savedProfile>"); },
         false, otherKindMessage, "The file is a mission profile: its root element is <savedProfile>, not <savedMission>."},
        {"empty", [](std::string) { return std::string(); }, false, otherKindMessage, "The file is empty."},
        {"blank", [](std::string) { return std::string("\r\n \t\r"); }, false, otherKindMessage, "The file is empty."},
        {"the roster", [](std::string) { return std::string("<?xml version=\"1.0\"?>\r<roster><astronaut/></roster>"); },
         false, otherKindMessage, "The file is the astronaut roster: its root element is <roster>, not <savedMission>."},
        {"preferences", [](std::string) { return std::string("<preferences/>"); }, false, otherKindMessage,
         "The file is a preferences file: its root element is <preferences>, not <savedMission>."},
        {"binary", [](std::string) { return std::string("\x7f" "ELF\x02\x01<\x01\xff\xfe\x03>", 13); }, false, syntaxMessage},
        {"mission written twice", [](std::string t) {
             const auto at = t.find("<mission ");
             const std::string first = t.substr(at, t.find("/>", at) + 2 - at);
             return t.insert(at, replaceOnce(first, "mode=\"Orbital\"", "mode=\"Sub-Orbital\""));
         }, false, damagedMessage, "The file holds 2 <mission> elements in <savedMission>, where one belongs."},
        {"malformed text", [](std::string t) { return t.substr(0, t.size() / 2); }, false,
         syntaxMessage},
        {"mission attribute missing", [](std::string t) { return replaceOnce(t, " difficulty=", " difficultyX="); }, false,
         unknownMessage},
        {"current properties missing", [](std::string t) { return replaceOnce(t, " currTime=", " x="); }, false,
         unknownMessage},
        {"loop place missing", [](std::string t) { return replaceOnce(t, " secondTimer=", " x="); }, false,
         unknownMessage},
        {"spacecraft attribute missing", [](std::string t) { return replaceOnce(t, " VehicleMass=", " x="); }, false,
         unknownMessage},
        {"vehicle state attribute missing", [](std::string t) { return replaceOnce(t, " rollThrust=", " x="); }, false,
         unknownMessage},
        {"switch missing", [](std::string t) { return replaceOnce(t, " squibSwPos=", " x="); }, false,
         unknownMessage},
        {"indicator missing", [](std::string t) { return replaceOnce(t, " fuelQuanStatus=", " x="); }, false,
         unknownMessage},
        {"event without time", [](std::string t) { return replaceOnce(t, " time=\"150\"", ""); }, false,
         unknownMessage},
        {"looped sounds missing", [](std::string t) { return replaceOnce(t, "<loopedSounds ", "<loopedSoundsX "); }, false,
         unknownMessage},
        {"stray elements and attributes", [](std::string t) {
             return replaceOnce(replaceOnce(t, "<recovery ", "<stray a=\"1\"/><recovery extra=\"2\" "), "</eventList>",
                                "<note/></eventList>");
         }, true, ""},
        {"3D section damaged: the world is built afresh", [](std::string t) { return replaceOnce(t, " padOffset=", " x="); },
         true, ms::scene3dDamagedMessage({}, "XML element <pad> has no attribute padOffset.")},
        {"3D section with a value the program cannot have written", [](std::string t) {
             const auto value = t.find("orientationW=\"", t.find("<pad ")) + 14;
             return t.replace(value, t.find('"', value) - value, "NaN");
         }, true, ms::scene3dDamagedMessage({}, "Not a finite number: orientationW=\"NaN\" in <pad>.")},
        {"next recovery zone past the mode's zones", [](std::string t) {
             return replaceOnce(t, "recoZoneIndex=\"3\"", "recoZoneIndex=\"2147483647\"");
         }, false, damagedMessage,
         "Outside 0 to " + std::to_string(trajectoryMethods::recoTime.size() - 1) +
             ": recoZoneIndex=\"2147483647\" in <recovery>."},
        {"custom weather off: the name kept is not read", [](std::string t) {
             return replaceOnce(t, "customWeatherFile=\"\"", "customWeatherFile=\"noSuchWeather.xml\"");
         }, true, ""},
        {"custom weather file named with a control character", [](std::string t) {
             return replaceOnce(replaceOnce(t, "customWeather=\"false\"", "customWeather=\"true\""), "customWeatherFile=\"\"",
                                "customWeatherFile=\"weather.xml&#9;\"");
         }, false, "Missing file: " + (xmlFolder / "weather.xml\\x09").string() + ".\nSimulation will not run."},
        {"event count disagrees", [](std::string t) { return replaceOnce(t, "eventCount=\"2\"", "eventCount=\"5\""); }, true, ""},
        {"astronaut renamed: known by who he is", [](std::string t) {
             return replaceOnce(t, "astronautName=\"Ada Quill\"", "astronautName=\"Bo\"");
         }, true, ""},
        {"astronaut renamed and of another identifier", [](std::string t) {
             return replaceOnce(replaceOnce(t, "astronautName=\"Ada Quill\"", "astronautName=\"Bo\""),
                                "astronautId=\"ada00000000000a1\"", "astronautId=\"b0\"");
         },
         false,
         "The astronaut of this saved mission is not on the roster.\nNo astronaut on the roster is named \"Bo\", the "
         "astronautName the file gives.\n\nThe simulation will be reset."},
        {"astronaut's weight left out of his body", [](std::string t) {
             return replaceOnce(t, " astronautWeight=\"61.2\"", "");
         }, false, damagedMessage,
         "Missing value: astronautWeight in <mission>, which gives the astronaut's astronautAge, astronautSex, "
         "astronautHeight."},
        {"astronaut's place beyond the roster: found by his name", [](std::string t) {
             return replaceOnce(t, "selectedNumAstro=\"1\"", "selectedNumAstro=\"2\"");
         }, true, ""},
        {"custom weather file missing", [](std::string t) {
             return replaceOnce(replaceOnce(t, "customWeather=\"false\"", "customWeather=\"true\""), "customWeatherFile=\"\"",
                                "customWeatherFile=\"noSuchWeather.xml\"");
         }, false, "Missing file: " + (xmlFolder / "noSuchWeather.xml").string() + ".\nSimulation will not run."},
        {"custom weather file outside the xml folder", [](std::string t) {
             return replaceOnce(replaceOnce(t, "customWeather=\"false\"", "customWeather=\"true\""), "customWeatherFile=\"\"",
                                "customWeatherFile=\"../../etc/passwd\"");
         }, false, "The custom weather file name \"../../etc/passwd\" is not a file name of the folder " +
                       xmlFolder.string() + ": a custom weather file is named there without a folder.\nSimulation will not run."},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.name);
        resetToStart();
        services.dialogs.messages.clear();
        const bool loaded = ms::loadMission(row.spoil(good));
        EXPECT_EQ(loaded, row.loads);
        if (row.message.empty()) {
            EXPECT_TRUE(services.dialogs.messages.empty());
        } else {
            ASSERT_FALSE(services.dialogs.messages.empty());
            const std::string& text = services.dialogs.messages.back().text;
            if (row.message == syntaxMessage || row.message == unknownMessage || row.message == otherKindMessage ||
                row.message == damagedMessage) {
                // One message, none of the XML toolkit's notices before it.
                EXPECT_EQ(services.dialogs.messages.size(), 1u);
                const std::size_t first = text.find('\n');
                const std::size_t last = text.rfind('\n');
                EXPECT_EQ(text.substr(0, first), row.message);
                EXPECT_GT(last, first + 1) << "a cause between: " << text;
                if (!row.cause.empty()) {
                    EXPECT_EQ(text.substr(first + 1, last - first - 1), row.cause);
                }
                for (const char c : text) {
                    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "printable: " << text;
                }
                EXPECT_EQ(text.substr(last + 1), "Simulation will not run.");
            } else {
                EXPECT_EQ(text, row.message);
            }
            EXPECT_EQ(services.dialogs.messages.back().kind,
                      row.loads ? platform::MessageKind::Caution : platform::MessageKind::Stop);
        }
        if (row.loads) {
            EXPECT_EQ(g::currTime, 1234);
            EXPECT_EQ(g::eventCount, 2);
            EXPECT_EQ(trajectoryMethods::trajectoryState, "orbit");
            EXPECT_EQ(zenora::seq1Panel.jettTowerIndStatus, "green");
        }
    }
}

TEST_F(FilesTest, AMissionWhoseSpacecraftModelsDoNotLoadIsRefused) {
    fixedMission();
    const std::string text = ms::missionDocument()->getXML2String();
    resetToStart();
    ms::rebuild3dWorld = [] { return false; };
    EXPECT_FALSE(ms::loadMission(text));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, zno3DGlobals::kSpacecraftFailedMessage);
}

TEST_F(FilesTest, AMissionReadBackEqualsTheSavedState) {
    fixedMission();
    g::sysAFailure = true;
    g::sysAFailureTime = 900;
    g::astroPulse = 101.5;
    const ms::LoopPlace saved{1234.375, 17};
    const std::string text = ms::missionDocument(saved)->getXML2String();

    resetToStart();
    zenora::random().seed(99);
    ms::LoopPlace loop;
    ASSERT_TRUE(ms::loadMission(text, &loop));
    EXPECT_EQ(zenora::random().place(), (zenora::Random::Place{1765771234567890123ULL, 5}))
        << "the flight's generator where the saved flight left it";
    EXPECT_EQ(g::missionName, "Sigma & 'Seven'");
    EXPECT_EQ(g::currTime, 1234);
    EXPECT_DOUBLE_EQ(loop.time, 1234.375) << "the loop's place within the second";
    EXPECT_EQ(loop.secondTimer, 17);
    EXPECT_EQ(g::currRetroTime, 16000);
    EXPECT_EQ(g::eventName, (std::vector<std::string>{"", "jettTower", "fireRetro"}));
    EXPECT_DOUBLE_EQ(trajectoryMethods::altitude, 160000.5);
    EXPECT_DOUBLE_EQ(attitudeMethods::pitch, -34);
    EXPECT_EQ(zenora::seq1Panel.jettTowerIndStatus, "green");
    EXPECT_EQ(zenora::seq1Panel.squibSwPos, 0);
    EXPECT_TRUE(g::sysAFailure) << "a saved mission brings its failures back";
    EXPECT_EQ(g::sysAFailureTime, 900);
    EXPECT_DOUBLE_EQ(g::astroPulse, 101.5) << "the flight's own vital signs, not the resting ones";
    EXPECT_EQ(weatherMethods::ascentCondition, 2);
    // The weather file the 3D world reads is the opened mission's: broken clouds on the way
    // up, a clear sky on the way down.
    const std::string weather = zenora::readWholeFile(weatherMethods::weatherFilePath());
    EXPECT_NE(weather.find("type=\"broken\""), std::string::npos) << weather;
    EXPECT_EQ(weather.find("state=\"descent\""), std::string::npos) << weather;
    EXPECT_TRUE(loop.ended) << "saved after its end";
    // The document written from the restored state (the run status as Open sets it from the
    // file) is the one that was read.
    g::status = loop.ended ? "end" : "pause";
    EXPECT_EQ(ms::missionDocument(loop)->getXML2String(), text);

    // A loop time outside the saved second gives way to the second.
    resetToStart();
    ASSERT_TRUE(ms::loadMission(replaceOnce(text, "loopTime=\"1234.375\"", "loopTime=\"1300.5\""), &loop));
    EXPECT_DOUBLE_EQ(loop.time, 1234.0);
    EXPECT_EQ(loop.secondTimer, 17);
}

// Event marks: one made in lift-off's second 0 and one not yet made both come back as they were
// saved, and the document written again is the one read, byte for byte. A file without the
// marks' "not yet" value, written while 0 stood for it, reads its marks of 0 as not made and
// keeps its others.
TEST_F(FilesTest, EventMarksAtSecondZeroAndMarksNotYetMadeComeBackAsSaved) {
    fixedMission();
    g::abortTime = 0;
    g::splashdownTime = 0;
    g::peakTime = 0;
    g::becoTime = 130;
    g::secoTime = g::kNotYet;
    g::drogueTime = g::kNotYet;
    const ms::LoopPlace saved{1234.375, 17};
    const std::string text = ms::missionDocument(saved)->getXML2String();
    EXPECT_NE(text.find(" abortTime=\"0\""), std::string::npos);
    EXPECT_NE(text.find(" notYetMark=\"-1000000000\""), std::string::npos);

    resetToStart();
    ms::LoopPlace loop;
    ASSERT_TRUE(ms::loadMission(text, &loop));
    EXPECT_EQ(g::abortTime, 0);
    EXPECT_EQ(g::splashdownTime, 0);
    EXPECT_EQ(g::peakTime, 0.0);
    EXPECT_EQ(g::becoTime, 130);
    EXPECT_FALSE(g::marked(g::secoTime));
    EXPECT_FALSE(g::marked(g::drogueTime));
    g::status = loop.ended ? "end" : "pause";
    EXPECT_EQ(ms::missionDocument(loop)->getXML2String(), text);

    const std::string older = std::regex_replace(
        std::regex_replace(text, std::regex(" notYetMark=\"[^\"]*\""), ""), std::regex("=\"-1000000000\""), "=\"0\"");
    ASSERT_EQ(older.find("-1000000000"), std::string::npos);
    resetToStart();
    ASSERT_TRUE(ms::loadMission(older, &loop));
    EXPECT_FALSE(g::marked(g::abortTime));
    EXPECT_FALSE(g::marked(g::splashdownTime));
    EXPECT_FALSE(g::marked(g::peakTime));
    EXPECT_FALSE(g::marked(g::secoTime));
    EXPECT_FALSE(g::marked(g::drogueTime));
    EXPECT_EQ(g::becoTime, 130);
    // Saved again, it is a file of its meaning: the marks not made are written as such.
    g::status = loop.ended ? "end" : "pause";
    EXPECT_NE(ms::missionDocument(loop)->getXML2String().find(" abortTime=\"-1000000000\""), std::string::npos);

    // A mark the clock never shows, other than "not yet", is no value the program writes.
    resetToStart();
    EXPECT_FALSE(ms::loadMission(replaceOnce(text, " abortTime=\"0\"", " abortTime=\"-5000\""), &loop));
}

// The timed values: a failure struck in lift-off's second, the extremes and the drift test read
// at 0, and the same values not yet made, come back as saved. A file written while 0 stood for
// "none" reads its 0s as that version meant them: a flown system failure struck once the clock
// passed its second, a booster failure only with its mark of having happened, an unarmed failure
// and the extremes of 0 not at all; a beacon pass keeps its 0 seconds seen.
TEST_F(FilesTest, TimedValuesAtSecondZeroAndNotYetComeBackAsSavedAndOlderFilesAsTheyMeantThem) {
    fixedMission();
    g::mainDCFailure = true;
    g::mainDCFailureTime = 0;
    g::sysAFailure = true;
    g::sysAFailureTime = g::kNotYet;
    g::ascsFailure = true;
    g::ascsFailureTime = 900;
    g::telemetryFailure = true;
    g::telemetryFailureTime = 2000;  // in an older file: the second set, after the save's 1234
    g::boosterRollProgramFailure = true;
    g::boosterRollProgramFailureTime = 0;
    g::boosterRollProgramFailureHappened = true;
    g::boosterPitchProgramFailure = true;
    g::boosterPitchProgramFailureTime = g::kNotYet;
    g::boosterPitchProgramFailureHappened = false;
    g::cabinPressureFailure = false;
    g::cabinPressureFailureTime = g::kNotYet;
    g::cabinTempHiTime = 0;
    g::cabinTempLoTime = g::kNotYet;
    g::dcAmpsHiTime = 0;
    g::dcAmpsLoTime = g::kNotYet;
    g::humidityHiTime = g::kNotYet;
    reportMethods::driftTestTime = 0;
    g::beaconTrackingTimes = {0, 42, g::kNotYet, g::kNotYet};
    const ms::LoopPlace saved{1234.375, 17};
    const std::string text = ms::missionDocument(saved)->getXML2String();
    const auto failuresAt = text.find("<failures ");
    EXPECT_NE(text.find(" notYetMark=\"-1000000000\"", failuresAt), std::string::npos);

    resetToStart();
    ms::LoopPlace loop;
    ASSERT_TRUE(ms::loadMission(text, &loop));
    EXPECT_EQ(g::mainDCFailureTime, 0);
    EXPECT_FALSE(g::marked(g::sysAFailureTime));
    EXPECT_EQ(g::telemetryFailureTime, 2000);
    EXPECT_EQ(g::boosterRollProgramFailureTime, 0);
    EXPECT_FALSE(g::marked(g::boosterPitchProgramFailureTime));
    EXPECT_FALSE(g::marked(g::cabinPressureFailureTime));
    EXPECT_EQ(g::cabinTempHiTime, 0);
    EXPECT_FALSE(g::marked(g::cabinTempLoTime));
    EXPECT_EQ(g::dcAmpsHiTime, 0);
    EXPECT_FALSE(g::marked(g::dcAmpsLoTime));
    EXPECT_FALSE(g::marked(g::humidityHiTime));
    EXPECT_EQ(reportMethods::driftTestTime, 0);
    EXPECT_EQ(g::beaconTrackingTimes[0], 0);
    EXPECT_EQ(g::beaconTrackingTimes[1], 42);
    EXPECT_FALSE(g::marked(g::beaconTrackingTimes[2]));
    g::status = loop.ended ? "end" : "pause";
    EXPECT_EQ(ms::missionDocument(loop)->getXML2String(), text);

    const std::string older = std::regex_replace(
        std::regex_replace(text, std::regex(" notYetMark=\"[^\"]*\""), ""), std::regex("=\"-1000000000\""), "=\"0\"");
    ASSERT_EQ(older.find("-1000000000"), std::string::npos);
    resetToStart();
    ASSERT_TRUE(ms::loadMission(older, &loop));
    EXPECT_FALSE(g::marked(g::mainDCFailureTime)) << "0 was none";
    EXPECT_FALSE(g::marked(g::sysAFailureTime));
    EXPECT_EQ(g::ascsFailureTime, 900) << "set before the save's second: it struck";
    EXPECT_FALSE(g::marked(g::telemetryFailureTime)) << "set after the save's second: not yet";
    EXPECT_EQ(g::boosterRollProgramFailureTime, 0) << "happened at lift-off";
    EXPECT_FALSE(g::marked(g::boosterPitchProgramFailureTime));
    EXPECT_FALSE(g::marked(g::cabinPressureFailureTime));
    EXPECT_FALSE(g::marked(g::cabinTempHiTime));
    EXPECT_FALSE(g::marked(g::dcAmpsHiTime));
    EXPECT_FALSE(g::marked(reportMethods::driftTestTime));
    EXPECT_EQ(g::beaconTrackingTimes[0], 0);
    EXPECT_EQ(g::beaconTrackingTimes[2], 0);

    // An older profile: an armed failure of 0 strikes at lift-off, an unarmed one has none.
    g::missionName = "Faith";
    g::status = "off";
    g::sysBFailure = true;
    g::sysBFailureSetTime = 0;
    g::o2RegulationFailure = false;
    g::o2RegulationFailureSetTime = 0;
    const std::string profile = std::regex_replace(ms::profileDocument()->getXML2String(),
                                                   std::regex(" notYetMark=\"[^\"]*\""), "");
    resetToStart();
    ASSERT_TRUE(ms::loadProfile(profile));
    EXPECT_TRUE(g::sysBFailure);
    EXPECT_EQ(g::sysBFailureSetTime, 0);
    EXPECT_FALSE(g::marked(g::o2RegulationFailureSetTime));
}

// Whether each retro rocket was lit on the booster comes back as saved, though the marks would
// tell otherwise; a file written before it was kept reads it from each rocket's ignition and the
// capsule's separation (a rocket never lit, or lit after it, was not).
TEST_F(FilesTest, RetroRocketsLitOnTheBoosterComeBackOrAreReadFromTheirIgnition) {
    fixedMission();
    g::retro1Time = 290;
    g::retro2Time = 295;
    g::retro3Time = g::kNotYet;
    g::sepCapsuleTime = 304;
    g::retroOnBooster = {true, false, false};
    const ms::LoopPlace saved{1234.375, 17};
    const std::string text = ms::missionDocument(saved)->getXML2String();
    EXPECT_NE(text.find(" retro1OnBooster=\"true\" retro2OnBooster=\"false\""), std::string::npos);

    resetToStart();
    ms::LoopPlace loop;
    ASSERT_TRUE(ms::loadMission(text, &loop));
    EXPECT_EQ(g::retroOnBooster, (std::array<bool, 3>{true, false, false}));

    const std::string older = std::regex_replace(text, std::regex(" retro[123]OnBooster=\"[^\"]*\""), "");
    ASSERT_EQ(older.find("OnBooster"), std::string::npos);
    ASSERT_NE(older.find(" sepCapsuleTime=\"304\""), std::string::npos);
    struct Case {
        const char* separation;
        std::array<bool, 3> onBooster;
    };
    for (const Case& c : {Case{"304", {true, true, false}}, Case{"292", {true, false, false}},
                          Case{"-1000000000", {true, true, false}}, Case{"290", {false, false, false}}}) {
        resetToStart();
        g::retroOnBooster = {true, true, true};
        ASSERT_TRUE(ms::loadMission(replaceOnce(older, " sepCapsuleTime=\"304\"",
                                                std::string(" sepCapsuleTime=\"") + c.separation + "\""),
                                    &loop));
        EXPECT_EQ(g::retroOnBooster, c.onBooster) << "separation at " << c.separation;
    }
}

// The second each retro rocket's turn came comes back as saved; a file written before the turns
// were kept reads them from the rockets' ignitions by the retrofire's schedule: a lit rocket's
// turn by its ignition, and one not lit when the retrofire ran on to it, to the pack's jettison or
// to the second the flight was saved.
TEST_F(FilesTest, RetroRocketTurnsComeBackOrAreReadFromTheIgnitions) {
    constexpr std::int32_t no = g::kNotYet;
    fixedMission();
    g::retro1Time = 600;
    g::retro2Time = no;
    g::retro3Time = no;
    g::retroJettTime = 605;
    g::retroTurnTime = {600, 606, no};  // as saved, though the ignitions would tell otherwise
    const std::string text = ms::missionDocument(ms::LoopPlace{1234.375, 17})->getXML2String();
    EXPECT_NE(text.find(" retro1TurnTime=\"600\" retro2TurnTime=\"606\" retro3TurnTime=\"-1000000000\""),
              std::string::npos);
    resetToStart();
    ms::LoopPlace loop;
    ASSERT_TRUE(ms::loadMission(text, &loop)) << (services.dialogs.messages.empty() ? "" : services.dialogs.messages.front().text);
    EXPECT_EQ(g::retroTurnTime, (std::array<std::int32_t, 3>{600, 606, no}));

    const std::string older = std::regex_replace(text, std::regex(" retro[123]TurnTime=\"[^\"]*\""), "");
    ASSERT_EQ(older.find("TurnTime"), std::string::npos);
    struct Case {
        std::int32_t first, second, third, jettison, saved;
        std::array<std::int32_t, 3> turns;
    };
    for (const Case& c : {Case{600, no, no, 605, 605, {600, no, no}}, Case{600, 606, no, 606, 606, {600, 606, no}},
                          Case{296, 302, no, no, 304, {296, 302, no}}, Case{296, 302, no, no, 17000, {296, 302, 307}},
                          Case{no, 16322, 16327, no, 17000, {16316, 16322, 16327}},
                          Case{no, no, no, 16400, 17000, {no, no, no}}}) {
        std::string edited = older;
        const auto set = [&edited](const char* attribute, std::int32_t value) {
            edited = std::regex_replace(edited, std::regex(std::string(" ") + attribute + "=\"[^\"]*\""),
                                        std::string(" ") + attribute + "=\"" + std::to_string(value) + "\"",
                                        std::regex_constants::format_first_only);
        };
        set("retro1Time", c.first);
        set("retro2Time", c.second);
        set("retro3Time", c.third);
        set("retroJettTime", c.jettison);
        set("currTime", c.saved);
        resetToStart();
        ASSERT_TRUE(ms::loadMission(edited, &loop));
        EXPECT_EQ(g::retroTurnTime, c.turns) << c.first << " " << c.second << " " << c.third << " saved at " << c.saved;
    }
}

// The value a file gives for "not yet" is checked like any other: one the program never writes
// refuses the file, in either section that holds it, and says which.
TEST_F(FilesTest, ANotYetMarkThatIsNotTheProgramsRefusesTheFile) {
    fixedMission();
    const std::string text = ms::missionDocument(ms::LoopPlace{1234.375, 17})->getXML2String();
    const std::string mark = " notYetMark=\"-1000000000\"";
    const auto failuresMark = text.find(mark, text.find("<failures "));
    const auto reportMark = text.find(mark, text.find("<reportData "));
    ASSERT_NE(failuresMark, std::string::npos);
    ASSERT_NE(reportMark, std::string::npos);
    for (const auto at : {failuresMark, reportMark}) {
        for (const char* value : {"0", "junk", "-999999999", ""}) {
            SCOPED_TRACE(std::string(at == failuresMark ? "failures " : "reportData ") + value);
            std::string spoilt = text;
            spoilt.replace(at, mark.size(), std::string(" notYetMark=\"") + value + "\"");
            resetToStart();
            services.dialogs.messages.clear();
            ms::LoopPlace loop;
            EXPECT_FALSE(ms::loadMission(spoilt, &loop));
            ASSERT_FALSE(services.dialogs.messages.empty());
            EXPECT_NE(services.dialogs.messages.back().text.find("notYetMark"), std::string::npos)
                << services.dialogs.messages.back().text;
        }
    }
}

// The two emergency fuses moved in flight (tower jettison, reserve chute) and the electrical
// panel's selectors come back with the saved mission.
TEST_F(FilesTest, TheEmergencyFusesAndTheElectricalSelectorsComeBackWithTheMission) {
    fixedMission();
    zenora::fusePanel.emerTowerJettFusePos = 2;
    zenora::fusePanel.emerReserveDeployFusePos = 0;
    zenora::electricalPanel.dcVoltsSwPos = 6;
    zenora::electricalPanel.acVoltsSwPos = 1;
    g::dcVolts = 19.5;
    const std::string text = ms::missionDocument()->getXML2String();

    resetToStart();
    ASSERT_EQ(zenora::fusePanel.emerTowerJettFusePos, 1);  // both OFF from start-up
    ASSERT_EQ(zenora::fusePanel.emerReserveDeployFusePos, 1);
    ASSERT_TRUE(ms::loadMission(text));
    EXPECT_EQ(zenora::fusePanel.emerTowerJettFusePos, 2);
    EXPECT_EQ(zenora::fusePanel.emerReserveDeployFusePos, 0);
    EXPECT_EQ(zenora::electricalPanel.dcVoltsSwPos, 6);
    EXPECT_EQ(zenora::electricalPanel.acVoltsSwPos, 1);
    EXPECT_EQ(g::dcVolts, 19.5);
}

}  // namespace

namespace {

// The timed tasks a restored flight phase needs are started again; each row: mode, phase,
// beacon tracking on, the second the tower went and the landing zone evaluated, and the tasks
// expected. The barometric switches resume: those that acted do not act again.
// A file written before the tasks under way were kept: the tasks its phase and marks call for.
// Both missions arm their chutes two seconds after the tower goes, until touchdown; the fuel
// dump goes on once the landing bag is out.
TEST_F(FilesTest, AnOlderFileStartsTheTasksItsPhaseAndMarksCallFor) {
    struct Row {
        const char* mode;
        const char* phase;
        bool tracking;
        std::vector<std::string> tasks;
        g::int32 towerGone = g::kNotYet;
        const char* zone = "";
        g::int32 landingBag = g::kNotYet;
    };
    const std::vector<Row> rows = {
        {"Orbital", "orbit", true, {"barostats", "parachutes", "beacon", "scan 33"}, 150},
        {"Orbital", "orbit", false, {"barostats", "parachutes", "beacon"}, 150},
        {"Orbital", "abortReentry", true, {"barostats", "parachutes"}, 150},
        {"Orbital", "descent", false, {"barostats evaluated", "parachutes"}, 150, "3A"},
        {"Orbital", "ascent", true, {}},
        {"Orbital", "ascent", false, {"barostats", "parachutes"}, 160},
        {"Orbital", "ascent", false, {}, 1233},
        {"Sub-Orbital", "descent", false, {}},
        {"Sub-Orbital", "descent", false, {"barostats", "parachutes"}, 140},
        {"Sub-Orbital", "descent", false, {"barostats evaluated", "parachutes"}, 140, "D"},
        {"Sub-Orbital", "descent", false, {"barostats", "parachutes", "fuel dump"}, 140, "", 1230},
        {"Sub-Orbital", "landing", false, {"fuel dump"}, 140, "", 1230},
        {"Sub-Orbital", "ascent", false, {}, 1233},
    };
    std::vector<std::string> started;
    auto& links = eventMethods::links;
    const auto saved = links;
    links.startBeaconFlash = [&] { started.push_back("beacon"); };
    links.startObjectScan = [&](int slot) { started.push_back("scan " + std::to_string(slot)); };
    links.startBarostats = [&] { started.push_back("started afresh"); };
    links.resumeBarostats = [&](bool evaluated) { started.push_back(evaluated ? "barostats evaluated" : "barostats"); };
    links.startParachutes = [&] { started.push_back("parachutes"); };
    links.startFuelDump = [&] { started.push_back("fuel dump"); };
    // The tasks' attributes taken out, as an older release wrote the file.
    const std::regex kept(R"( [A-Za-z]+Task="[a-z]+"| [A-Za-z]+\.[A-Za-z0-9()]+="[^"]*")");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + row.phase + " tower " + std::to_string(row.towerGone));
        resetToStart();
        g::SimulatorMode = row.mode;
        trajectoryMethods::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        experimentMethods::BeaconTrackingOn = row.tracking;
        g::currTime = 1234;
        g::jettTowerTime = row.towerGone;
        g::landingBagTime = row.landingBag;
        reportMethods::landingZone = row.zone;
        const std::string text = std::regex_replace(ms::missionDocument()->getXML2String(), kept, "");
        ASSERT_EQ(text.find("Task="), std::string::npos);
        resetToStart();
        started.clear();
        ASSERT_TRUE(ms::loadMission(text));
        EXPECT_EQ(started, row.tasks);
    }
    links = saved;
}

// Every task under way at the save goes on from the file with every field its next update
// reads; a task whose work is done is not taken up again, and a file that says a task was
// under way without one of its fields is refused.
TEST_F(FilesTest, TheTasksUnderWayAtTheSaveGoOnFromTheFileWithTheirFields) {
    fixedMission();
    auto retrofire = std::make_unique<retrofireUpdateClass>(zenora::ResumedTask{});
    retrofire->retro2Attempt = true;
    retrofire->retroFailureCount = 1;
    retrofire->retrofireTime = 1220;
    retrofire->ignitionUpdateRate = 0.05;
    retrofire->flameOn = {false, true, false};
    g::rfu = std::move(retrofire);
    auto chutes = std::make_unique<parachuteUpdateClass>();
    chutes->drogueDone = true;
    chutes->swayObject = 17;
    chutes->parachuteUpdateRate = -0.05;
    g::pu = std::move(chutes);
    auto barostats = std::make_unique<barostatsUpdateClass>();
    barostats->snorkelDone = true;
    g::bu = std::move(barostats);
    auto check = std::make_unique<retroAttitudeCheckClass>();
    check->attitudeGo = true;
    g::rac = std::move(check);
    auto periscope = std::make_unique<periscopePositionUpdateClass>(zenora::ResumedTask{});
    periscope->position = "retract";
    periscope->periscopeUpdateRate = 0.03;
    g::ppu = std::move(periscope);
    auto explosion = std::make_unique<explosionUpdateClass>(globals::EndReason::chuteDeployedDuringOrbit);
    explosion->State = 1;
    explosion->Lifetime = 4.5;
    g::eu = std::move(explosion);
    g::osu = std::make_unique<objectScanUpdateClass>(33);
    auto dump = std::make_unique<fuelDumpUpdateClass>();
    dump->manDumpDone = dump->autoDumpDone = true;
    dump->update(0.05);  // both tanks empty: done
    g::fdu = std::move(dump);
    const std::string text = ms::missionDocument()->getXML2String();

    resetToStart();
    g::clearTaskSlots();
    g::pu.reset();
    g::ppu.reset();
    ASSERT_TRUE(ms::loadMission(text));
    const auto* r = dynamic_cast<const retrofireUpdateClass*>(g::rfu.get());
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->retro1Attempt);
    EXPECT_TRUE(r->retro2Attempt);
    EXPECT_EQ(r->retroFailureCount, 1);
    EXPECT_EQ(r->retrofireTime, 1220);
    EXPECT_EQ(r->ignitionUpdateRate, 0.05);
    EXPECT_EQ(r->flameOn, (std::array<bool, 3>{false, true, false}));
    const auto* p = dynamic_cast<const parachuteUpdateClass*>(g::pu.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->drogueDone);
    EXPECT_FALSE(p->mainReefedDone);
    EXPECT_EQ(p->swayObject, 17);
    EXPECT_EQ(p->parachuteUpdateRate, -0.05);
    const auto* b = dynamic_cast<const barostatsUpdateClass*>(g::bu.get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->snorkelDone);
    EXPECT_FALSE(b->drogueDone);
    const auto* c = dynamic_cast<const retroAttitudeCheckClass*>(g::rac.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->attitudeGo);
    const auto* s = dynamic_cast<const periscopePositionUpdateClass*>(g::ppu.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->position, "retract");
    EXPECT_EQ(s->periscopeUpdateRate, 0.03);
    const auto* e = dynamic_cast<const explosionUpdateClass*>(g::eu.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Reason, "Chute Deployed During Orbit");
    EXPECT_EQ(e->State, 1);
    EXPECT_EQ(e->Lifetime, 4.5);
    const auto* o = dynamic_cast<const objectScanUpdateClass*>(g::osu.get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->objectIndex, 33);
    EXPECT_EQ(g::fdu, nullptr) << "the finished fuel dump";
    EXPECT_EQ(g::bfu, nullptr);
    EXPECT_EQ(g::gcu, nullptr);

    resetToStart();
    services.dialogs.messages.clear();
    EXPECT_FALSE(ms::loadMission(std::regex_replace(text, std::regex(R"( retrofire\.retrofireTime="[^"]*")"), "")));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_NE(services.dialogs.messages[0].text.find("retrofire.retrofireTime"), std::string::npos)
        << services.dialogs.messages[0].text;
    g::clearTaskSlots();
    g::pu.reset();
    g::ppu.reset();
}

}  // namespace

namespace {

std::string profileText() {
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return ms::profileDocument()->getXML2String();
}

}  // namespace

// What the flight changes of the set-up (the propellant, the masses, thrusts, flows and drag, a
// fuse that took a failure away, the start's first second, a failure's struck second) stays out
// of a profile saved once Run has kept the set-up; a saved mission carries the set-up, and one
// written without it takes its failures' set seconds from its event table.
TEST_F(FilesTest, AProfileSavedInFlightIsTheSetUpRunFoundAndASavedMissionCarriesIt) {
    fixedMission();
    g::status = "off";
    g::jettTowerFailure = true;
    g::sysBFailure = true;
    g::sysBFailureSetTime = 400;
    missionSetup::capsuleInitDefaults();
    missionSetup::boosterInitDefaults();
    const std::string setUp = profileText();

    ms::keepSetUp();  // as Run does before the start's steps
    g::status = "on";
    g::currStartTime = 360;
    trajectoryMethods::vehicleFuelMass = 42861.4;
    trajectoryMethods::vehicleMass = 48000;
    trajectoryMethods::boosterThrust = 0;
    trajectoryMethods::sustainerThrust = 0;
    trajectoryMethods::vehicleFuelRate = 0;
    trajectoryMethods::vehicleCd = 1.5;
    trajectoryMethods::boosterEngineStatus = "nogo";
    g::jettTowerFailure = false;
    g::sysBFailureTime = 401;
    g::boosterRollProgramFailureHappened = true;
    g::appendEvent(400, "sysBFailureEvent");
    EXPECT_EQ(profileText(), setUp);
    g::status = "end";
    EXPECT_EQ(profileText(), setUp) << "after the end";

    const std::string mission = ms::missionDocument(ms::LoopPlace{1234.375, 17})->getXML2String();
    resetToStart();
    ASSERT_TRUE(ms::loadMission(mission)) << services.dialogs.messages.at(0).text;
    g::status = "pause";
    EXPECT_EQ(trajectoryMethods::vehicleFuelMass, 42861.4) << "the flight goes on with its own";
    EXPECT_EQ(g::sysBFailureTime, 401);
    EXPECT_EQ(g::sysBFailureSetTime, 400);
    EXPECT_EQ(profileText(), setUp) << "opened from the saved mission";

    // A saved mission of an earlier version: no set-up, no set seconds.
    const std::string older = std::regex_replace(
        std::regex_replace(mission, std::regex("<setUp>[\\s\\S]*</setUp>"), ""), std::regex(" \\w+FailureSetTime=\"[^\"]*\""),
        "");
    ASSERT_EQ(older.find("SetTime"), std::string::npos);
    ASSERT_EQ(older.find("setUp"), std::string::npos);
    resetToStart();
    ASSERT_TRUE(ms::loadMission(older));
    EXPECT_EQ(g::sysBFailureTime, 401);
    EXPECT_EQ(g::sysBFailureSetTime, 400) << "its row in the event table";
    EXPECT_FALSE(g::marked(g::ascsFailureSetTime));

    // A set-up the program cannot have written is refused.
    resetToStart();
    services.dialogs.messages.clear();
    std::string damaged = mission;
    damaged.replace(damaged.find("capsuleName=", damaged.find("<setUp>")), 11, "capsuleNam");
    EXPECT_FALSE(ms::loadMission(damaged));
    EXPECT_EQ(services.dialogs.messages.size(), 1u);
}

// A set-up section read back as its own section is read: a row added later as optional, which a
// file written before it lacks, takes the value its property keeps (and the file still opens);
// a row that is not optional is required, and its absence names it.
TEST_F(FilesTest, ASetUpSectionWithoutAnOptionalRowIsKeptWithTheValueItsPropertyKeeps) {
    std::int32_t later = 7;
    const ms::SectionTable table{"mission", {{"missionName", &g::missionName}, {"laterValue", &later, true}}};
    auto section = std::make_shared<zenora::xml::XML2Element>("mission");
    section->addObject(std::make_shared<zenora::xml::XML2Attribute>("missionName", "Sigma"));

    const auto kept = ms::keptSetUpSection(*section, table);
    ASSERT_EQ(kept->attributeCount(), 2);
    EXPECT_EQ(kept->getAttribute("missionName")->getValue(), "Sigma");
    EXPECT_EQ(kept->getAttribute("laterValue")->getValue(), "7");

    section->addObject(std::make_shared<zenora::xml::XML2Attribute>("laterValue", 12));
    EXPECT_EQ(ms::keptSetUpSection(*section, table)->getAttribute("laterValue")->getValue(), "12");
    EXPECT_EQ(later, 7) << "the kept set-up reads no property";

    const auto unnamed = std::make_shared<zenora::xml::XML2Element>("mission");
    try {
        ms::keptSetUpSection(*unnamed, table);
        ADD_FAILURE() << "a missing required row is taken";
    } catch (const zenora::NilObjectException& e) {
        EXPECT_NE(std::string(e.what()).find("missionName"), std::string::npos) << e.what();
    }
}
