/*
 * Checks how preferences become a text document, how they are read back, and what start-up and
 * saving do with the file on disk. A PreferenceValues record carries the settings between the
 * document functions, the globals and the registered owners that keep the rest. The first tests
 * work on strings: helpers damage a good document, and the record read from it shows what
 * survived. The fixture tests use a real file in a temporary configuration folder, where
 * initPreferences reads or creates it and savePreferenceFile writes it, while fake dialogs record
 * the messages. Globals, owners and environment are shared by the process, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "sim/prefs/preferences.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using prefs::PreferenceValues;
using prefs::ReadResult;
using testing_support::TempFolder;

// Lines end in a carriage return alone. A last piece without one is kept only if it holds text, so
// "a\rb\r" gives two lines and not a third, empty one.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Ends every line with a carriage return, the last one too, even if the text it came from had none
// there.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r";
    return text;
}

// The document with every line that contains `needle` removed.
std::string without(const std::string& text, const std::string& needle) {
    // Works on whole lines, which suits a document with one element to a line. The needle has to
    // be narrow enough: "<key " with its space removes the key entries but leaves
    // <keyAssignmentPreferences>.
    std::vector<std::string> kept;
    for (const auto& line : splitLines(text)) {
        if (line.find(needle) == std::string::npos) kept.push_back(line);
    }
    return joinLines(kept);
}

// Replaces every occurrence. The search goes on after the inserted text, so a replacement that
// contains what it replaces, as when a child is put before a closing tag, does not repeat without
// end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The document with the attribute `name` (and its value) taken out of every element.
std::string withoutAttribute(std::string text, const std::string& name) {
    // The leading space and the trailing equals sign and quote make this match a whole attribute
    // name, not the tail of a longer one.
    const std::string start = " " + name + "=\"";
    // After the erase the following text has moved up to this position, so the search resumes
    // there and not further on.
    for (auto at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        const auto end = text.find('"', at + start.size());
        text.erase(at, end + 1 - at);
    }
    return text;
}

// A record whose every value differs from the defaults.
PreferenceValues unusual() {
    PreferenceValues v;
    v.difficulty = "Difficult";
    v.enableAutoSwitch = false;
    v.enableMetric = true;
    v.enableGrid = true;
    v.enableOpenBrowser = true;
    v.videoCardResolution = "1";
    v.globalCloudCover = "1";
    v.device = "HID";
    v.deviceNull = 0.125;
    v.reversePitch = v.reverseYaw = v.reverseRoll = true;
    v.enableSndFx = v.enableWarnings = v.enableRadio = false;
    v.sndVol = 77;
    v.enableNetworking = true;
    v.enableTimeStamp = v.enableAutoId = false;
    v.hostPort = 6123;
    // Characters with a meaning in XML and one outside ASCII, so reading it back needs both the
    // escaping and the encoding to be right.
    v.hostAddress = "ops & \"console\" <b> é";
    for (int i = 0; i < prefs::keyTableSize; ++i) {
        // The codes run from 65 to 101 and from 97 to 133, with no repeat within either table, so
        // an entry read into the wrong slot shows. Later cases also find an entry by its number:
        // 133 is the output code of slot 36, the last.
        v.keyIn[static_cast<std::size_t>(i)] = 65 + i;
        v.keyOut[static_cast<std::size_t>(i)] = 97 + i;
    }
    v.HIDDeviceName = "Stick 'Mk II'";
    // The last factor is small enough to need an exponent or many decimals, which a short fixed
    // format would turn into 0.
    v.ScaleHID = {1.5, -0.25, 3e-7};
    v.MinHID = {12.0, -3.5, 0.25};
    for (int j = 0; j < prefs::hidAssignmentCount; ++j) {
        v.HIDInputAssignments[static_cast<std::size_t>(j)] = "Axis " + std::to_string(j);
    }
    return v;
}

TEST(PreferencesDocument, FirstFileHoldsTheDefaultsIn62Lines) {
    const std::string text = prefs::preferencesDocument(PreferenceValues{});
    const auto lines = splitLines(text);
    // Three opening lines, four sections of one line each, 39 lines for the 37 keys and their
    // tags, the device, three scales, 11 lines for the nine assignments and their tags, and the
    // closing tag: 3 + 4 + 39 + 1 + 3 + 11 + 1 = 62. The fixed indexes below rest on this layout.
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" standalone=\"yes\"?>");
    EXPECT_EQ(lines[1], "<!--Zenora! AoV  Preferences-->");
    EXPECT_EQ(lines[2], "<preferences>");
    EXPECT_EQ(lines[3],
              "\t<simulatorPreferences difficulty=\"Average\" enableAutoSwitch=\"true\" "
              "enablePalette=\"UNUSED\" enableSinglePanelMode=\"UNUSED\" enableMetric=\"false\" "
              "enableGrid=\"false\" enableOpenBrowser=\"false\" videoCardResolution=\"2\" "
              "globalCloudCover=\"\"/>");
    EXPECT_EQ(lines[4],
              "\t<attitudeControllerPreferences device=\"Mouse\" deviceNull=\"0.01\" "
              "reversePitch=\"false\" reverseYaw=\"false\" reverseRoll=\"false\"/>");
    EXPECT_EQ(lines[5],
              "\t<soundPreferences enableSndFX=\"true\" enableWarnings=\"true\" enableRadio=\"true\" "
              "sndVol=\"192\"/>");
    EXPECT_EQ(lines[6],
              "\t<networkingPreferences enableNetworking=\"false\" enableTimeStamp=\"true\" "
              "enableAutoId=\"true\" hostPort=\"6000\" hostAddress=\"127.0.0.1\"/>");
    EXPECT_EQ(lines[7], "\t<keyAssignmentPreferences>");
    // A bare record has code 0 in its key slots. The real default keys come from the owner of the
    // input devices, which is not registered here.
    EXPECT_EQ(lines[8], "\t\t<key keyIn=\"0\" keyOut=\"0\"/>");
    EXPECT_EQ(lines[45], "\t</keyAssignmentPreferences>");
    EXPECT_EQ(lines[46], "\t<HIDDevice DeviceName=\"\"/>");
    EXPECT_EQ(lines[47], "\t<ScaleHIDPitch Value=\"0\" Min=\"0\"/>");
    EXPECT_EQ(lines[50], "\t<HIDInputAssignmentPreferences>");
    EXPECT_EQ(lines[51], "\t\t<assignment element=\"\"/>");
    EXPECT_EQ(lines[60], "\t</HIDInputAssignmentPreferences>");
    EXPECT_EQ(lines[61], "</preferences>");
}

TEST(PreferencesDocument, EveryValueReadsBackUnchanged) {
    const PreferenceValues written = unusual();
    // Starts from the defaults, from which the written record differs everywhere, so a field lost
    // in writing or in reading shows up in the comparison.
    PreferenceValues read;
    ASSERT_EQ(prefs::readPreferences(prefs::preferencesDocument(written), read), ReadResult::Complete);
    EXPECT_EQ(read, written);
}

// Damaged and unusual files: each item missing, malformed or out of range keeps the value it
// had, and every other value is read, before it and after it.
TEST(PreferencesDocument, EachDamagedItemCostsOnlyItself) {
    testing_support::FakeServices services;  // the parser tells the user about syntax errors
    const PreferenceValues fileValues = unusual();
    const std::string good = prefs::preferencesDocument(fileValues);
    // Differs from the file's record in every value, so each value found after a read tells
    // whether it came from the file or was left as it was.
    const PreferenceValues before{};

    // Cuts the table to its first 30 entries: those with codes 95 to 101 are renamed and then
    // dropped by line. The closing quote in the search text keeps it to the exact code.
    std::string keys30 = good;
    for (int i = 30; i < 37; ++i) {
        keys30 = replaced(keys30, "<key keyIn=\"" + std::to_string(65 + i) + "\"", "<gone keyIn=\"0\"");
    }
    keys30 = without(keys30, "<gone");
    const std::string extraKey = "\t\t<key keyIn=\"1\" keyOut=\"2\"/>";
    // One entry more than the table has slots. The 37 that fit are still read, but the result is
    // Damaged.
    std::string keys38 = replaced(good, "\t</keyAssignmentPreferences>", extraKey + "\r\t</keyAssignmentPreferences>");
    std::string keysPlusOther =
        replaced(good, "\t</keyAssignmentPreferences>", "\t\t<note/>\r\t</keyAssignmentPreferences>");
    // The section stays with no entry in it. That counts as damage, whereas a table that is merely
    // short, like the one with 30 keys, does not.
    std::string emptyKeys = without(good, "<key ");

    // `keep` marks in the file's record the values that keep what they had.
    struct Case {
        const char* what;
        std::string text;
        ReadResult result;
        std::function<void(PreferenceValues&)> keep;
    };
    const auto none = [](PreferenceValues&) {};
    // Complete allows for optional items that are absent: the cloud cover, the device name, all
    // three scales together, or the last keys. One scale missing from the three, or an element or
    // attribute that is required, gives Damaged. A document that is not well-formed changes
    // nothing, not even values that stand before the cut. For the other root, the lower-case
    // search text matches only the root's own tags and not </keyAssignmentPreferences>.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), ReadResult::SyntaxError,
         [&](PreferenceValues& v) { v = before; }},
        {"another root", replaced(good, "preferences>", "settings>"), ReadResult::Damaged,
         [&](PreferenceValues& v) { v = before; }},
        {"names in capitals",
         replaced(replaced(good, "difficulty=", "DIFFICULTY="), "<soundPreferences", "<SOUNDPREFERENCES"),
         ReadResult::Complete, none},
        {"no cloud cover", withoutAttribute(good, "globalCloudCover"), ReadResult::Complete,
         [&](PreferenceValues& v) { v.globalCloudCover = before.globalCloudCover; }},
        {"palette words change nothing",
         replaced(good, "enablePalette=\"UNUSED\"", "enablePalette=\"true\""), ReadResult::Complete, none},
        {"device without name", withoutAttribute(good, "DeviceName"), ReadResult::Complete,
         [&](PreferenceValues& v) { v.HIDDeviceName = before.HIDDeviceName; }},
        {"no device element", without(good, "<HIDDevice"), ReadResult::Damaged,
         [&](PreferenceValues& v) { v.HIDDeviceName = before.HIDDeviceName; }},
        {"no scales", without(without(without(good, "<ScaleHIDPitch"), "<ScaleHIDYaw"), "<ScaleHIDRoll"),
         ReadResult::Complete, [&](PreferenceValues& v) {
             v.ScaleHID = before.ScaleHID;
             v.MinHID = before.MinHID;
         }},
        {"pitch scale without yaw", without(good, "<ScaleHIDYaw"), ReadResult::Damaged,
         [&](PreferenceValues& v) {
             // Index 1 is yaw. Its factor and its minimum share one element, so they are lost
             // together, while pitch and roll are still read.
             v.ScaleHID[1] = before.ScaleHID[1];
             v.MinHID[1] = before.MinHID[1];
         }},
        {"30 keys", keys30, ReadResult::Complete,
         [&](PreferenceValues& v) {
             for (std::size_t i = 30; i < 37; ++i) {
                 v.keyIn[i] = before.keyIn[i];
                 v.keyOut[i] = before.keyOut[i];
             }
         }},
        {"38 keys", keys38, ReadResult::Damaged, none},
        {"keys and another child", keysPlusOther, ReadResult::Damaged, none},
        {"empty key section", emptyKeys, ReadResult::Damaged,
         [&](PreferenceValues& v) {
             v.keyIn = before.keyIn;
             v.keyOut = before.keyOut;
         }},
        {"required attribute missing", withoutAttribute(good, "sndVol"), ReadResult::Damaged,
         [&](PreferenceValues& v) { v.sndVol = before.sndVol; }},
        {"a word that is no boolean", replaced(good, "enableGrid=\"true\"", "enableGrid=\"maybe\""),
         ReadResult::Damaged, [&](PreferenceValues& v) { v.enableGrid = before.enableGrid; }},
        {"a port beyond 32 bits", replaced(good, "hostPort=\"6123\"", "hostPort=\"99999999999\""),
         ReadResult::Damaged, [&](PreferenceValues& v) { v.hostPort = before.hostPort; }},
        {"a key code that is no number", replaced(good, "keyOut=\"133\"", "keyOut=\"z\""), ReadResult::Damaged,
         [&](PreferenceValues& v) { v.keyOut[36] = before.keyOut[36]; }},
        {"values outside their ranges and lists",
         replaced(replaced(replaced(good, "sndVol=\"77\"", "sndVol=\"999\""), "deviceNull=\"0.125\"",
                           "deviceNull=\"5\""),
                  "\"Difficult\"", "\"Impossible\""),
         ReadResult::Damaged, [&](PreferenceValues& v) {
             // Three values out of bounds in one file: each falls back by itself, and none of them
             // stops the reading of the rest.
             v.sndVol = before.sndVol;
             v.deviceNull = before.deviceNull;
             v.difficulty = before.difficulty;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceValues v = before;
        std::exception_ptr failure;
        EXPECT_EQ(prefs::readPreferences(c.text, v, &failure), c.result);
        // The failure is set exactly when the result is not Complete, so a caller can rely on
        // having a cause to show.
        EXPECT_EQ(failure != nullptr, c.result != ReadResult::Complete);
        PreferenceValues expected = fileValues;
        // The expected record is the file's, with the values this case loses put back to what they
        // were before the read.
        c.keep(expected);
        EXPECT_EQ(v, expected);
    }
}

// The record written over a file read at last: what the session changed since the load, the
// file's for the rest; every value of the record is one or the other.
TEST(PreferencesRecord, ASaveKeepsTheSessionsChangesAndTheFilesOtherValues) {
    const PreferenceValues defaults;
    PreferenceValues oneChanged = defaults;
    oneChanged.enableGrid = true;
    PreferenceValues fileWithOneChange = unusual();
    fileWithOneChange.enableGrid = true;
    // One key assigned: the session's whole table, so no key of the file's doubles it.
    PreferenceValues oneKey = defaults;
    // Only slot 0 differs from the load, yet the expected table is the session's in all its slots.
    // The output codes are compared separately and stay the file's.
    oneKey.keyIn[0] = 'z';
    PreferenceValues fileWithSessionKeys = unusual();
    fileWithSessionKeys.keyIn = oneKey.keyIn;
    PreferenceValues windowOpened = defaults;
    // The cloud cover was empty at the load and is "0" now. That pair does not count as a change
    // by the user, so the "1" of the file wins.
    windowOpened.globalCloudCover = "0";
    struct Row {
        const char* what;
        PreferenceValues inForce, inFile, expected;
    };
    const Row rows[] = {
        {"nothing changed: the file's", defaults, unusual(), unusual()},
        {"everything changed: the session's", unusual(), defaults, unusual()},
        {"one setting changed", oneChanged, unusual(), fileWithOneChange},
        {"a key changed", oneKey, unusual(), fileWithSessionKeys},
        {"the window opened: an unset cloud cover stored as off", windowOpened, unusual(), unusual()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The middle argument is the record as it stood at the load. A value equal to it counts as
        // untouched and yields to the file's; one that differs is kept.
        EXPECT_EQ(prefs::keepSessionChanges(row.inForce, defaults, row.inFile), row.expected);
    }
}

// Each file test runs in its own folder, named as the user's configuration folder.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Remembers whether the variable existed at all, because an unset variable has to be unset
        // again afterwards and not left as an empty one.
        hadConfigHome_ = old != nullptr;
        // Copied into a string, since the pointer from getenv may no longer be good once setenv
        // has changed the variable.
        if (old != nullptr) oldConfigHome_ = old;
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        globals::initPreferenceDefaults();
    }
    void TearDown() override {
        if (hadConfigHome_) {
            ::setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        // An owner may hold references to the locals of a test that has ended, so none may stay
        // registered for the next one.
        prefs::clearPreferenceOwners();
        globals::initPreferenceDefaults();
    }

    std::filesystem::path file() const { return folder / "Zenora! AoV Preferences"; }

    TempFolder folder;
    testing_support::FakeServices services;

private:
    bool hadConfigHome_ = false;
    std::string oldConfigHome_;
};

TEST_F(PreferencesFile, TheFileLivesInTheConfigurationFolder) {
    EXPECT_EQ(globals::GetPreferencesFolder(), file());
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    // The fallback is the .config folder under HOME, so there is nothing to compare with where
    // HOME is unset or empty.
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(globals::GetPreferencesFolder(),
                  std::filesystem::path(home) / ".config" / "Zenora! AoV Preferences");
    }
}

TEST_F(PreferencesFile, FirstStartWritesTheDefaultsAndAppliesTheVolume) {
    services.sound.setVolume(200);
    // With no file to read, start-up must still overwrite this with the default, or a value from
    // earlier would end up in the first file.
    globals::difficulty = "Easy";  // a value from before the start-up step
    prefs::initPreferences();

    EXPECT_TRUE(services.dialogs.messages.empty());
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(zenora::readWholeFile(file()), prefs::preferencesDocument(PreferenceValues{}));
    EXPECT_EQ(globals::difficulty, "Average");
    EXPECT_EQ(globals::hostPort, 6000);
    EXPECT_FALSE(globals::enableNetworking);
    // The output volume found at start-up, 200, is put by before the preference of 192 is applied.
    // The order matters: taken afterwards, the earlier volume would be lost.
    EXPECT_EQ(globals::sndVolSave, 200);
    EXPECT_EQ(services.sound.volume(), 192);

    // A reset runs the step again: the volume kept is the one the program itself had set.
    prefs::initPreferences();
    EXPECT_EQ(globals::sndVolSave, 192);
    EXPECT_EQ(services.sound.volume(), 192);
}

TEST_F(PreferencesFile, SavedPreferencesComeBackAtTheNextStart) {
    globals::difficulty = "Difficult";
    globals::enableMetric = true;
    globals::sndVol = 220;
    globals::hostAddress = "10.0.0.7";
    ASSERT_TRUE(globals::savePreferenceFile(file()));

    // Back to the defaults first, so that the values checked below can come only from the file.
    globals::initPreferenceDefaults();
    prefs::initPreferences();
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_EQ(globals::difficulty, "Difficult");
    EXPECT_TRUE(globals::enableMetric);
    EXPECT_EQ(globals::sndVol, 220);
    EXPECT_EQ(globals::hostAddress, "10.0.0.7");
    EXPECT_EQ(services.sound.volume(), 220);
}

// The values an owner other than globals keeps (the input devices, the 3D scene), held here.
PreferenceValues& heldByOwners() {
    // One record for the whole process, reached through a function so that the callbacks below
    // need no captures. It keeps its content from one test to the next.
    static PreferenceValues held;
    return held;
}

// An owner is three callbacks: the first copies its values into a record about to be saved or
// compared, the second takes them from a record that was read, and the third sets its defaults.
// The second stores the whole record, but the first gives back only the fields that globals does
// not keep.
void holdOwnersValues() {
    prefs::addPreferenceOwner({[](PreferenceValues& v) {
                                   const PreferenceValues& h = heldByOwners();
                                   v.globalCloudCover = h.globalCloudCover;
                                   v.device = h.device;
                                   v.deviceNull = h.deviceNull;
                                   v.keyIn = h.keyIn;
                                   v.keyOut = h.keyOut;
                                   v.HIDDeviceName = h.HIDDeviceName;
                                   v.ScaleHID = h.ScaleHID;
                                   v.MinHID = h.MinHID;
                                   v.HIDInputAssignments = h.HIDInputAssignments;
                               },
                               [](const PreferenceValues& v) { heldByOwners() = v; },
                               [] { heldByOwners() = PreferenceValues{}; }});
}

// A preferences file with bad values (not of their kind, or outside their ranges and lists) at
// its start, in its middle or at its end: at start-up one message names the file and each bad
// value by element, attribute and value; only those take their defaults, every other value of
// the file is in force and written back, the file as it was is kept beside, and the next start
// is quiet.
TEST_F(PreferencesFile, BadValuesCostOnlyThemselvesAndAreTold) {
    // Without an owner for them, the device, the keys and the joystick values would have nowhere
    // to stay between reading and writing, and the comparison with the file's record would fail.
    holdOwnersValues();
    const PreferenceValues fileValues = unusual();
    const PreferenceValues defaults;
    const std::string good = prefs::preferencesDocument(fileValues);
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;  // text replaced in the file
        std::string problems;                                    // the lines that name them
        std::function<void(PreferenceValues&)> defaulted;
    };
    // The problem lines follow the order of the document, not of the edits: the last row damages
    // the port first and the volume second, yet the volume is named first because its section
    // comes earlier. Words must match in letter case, and "1e3" is refused for the volume although
    // it is a number, because an integer is wanted.
    const Row rows[] = {
        {"the first value, a word in another letter case",
         {{"difficulty=\"Difficult\"", "difficulty=\"difficult\""}},
         "Not one of Easy, Average, Difficult: difficulty=\"difficult\" in <simulatorPreferences>.",
         [&](PreferenceValues& v) { v.difficulty = defaults.difficulty; }},
        {"a flag near the start", {{"enableMetric=\"true\"", "enableMetric=\"yes\""}},
         "Not true or false: enableMetric=\"yes\" in <simulatorPreferences>.",
         [&](PreferenceValues& v) { v.enableMetric = defaults.enableMetric; }},
        {"the volume in the middle", {{"sndVol=\"77\"", "sndVol=\"1e3\""}},
         "Not a 32-bit integer: sndVol=\"1e3\" in <soundPreferences>.",
         [&](PreferenceValues& v) { v.sndVol = defaults.sndVol; }},
        {"the last number", {{"Min=\"0.25\"", "Min=\"low\""}}, "Not a number: Min=\"low\" in <ScaleHIDRoll>.",
         [&](PreferenceValues& v) { v.MinHID[2] = defaults.MinHID[2]; }},
        {"values outside their ranges and lists",
         {{"videoCardResolution=\"1\"", "videoCardResolution=\"7\""},
          {"globalCloudCover=\"1\"", "globalCloudCover=\"2\""},
          {"device=\"HID\"", "device=\"mouse\""},
          {"deviceNull=\"0.125\"", "deviceNull=\"5\""},
          {"sndVol=\"77\"", "sndVol=\"300\""},
          {"hostPort=\"6123\"", "hostPort=\"0\""}},
         "Not one of 0, 1, 2: videoCardResolution=\"7\" in <simulatorPreferences>.\n"
         "Not one of 0, 1, \"\": globalCloudCover=\"2\" in <simulatorPreferences>.\n"
         "Not one of Mouse, Keyboard, HID: device=\"mouse\" in <attitudeControllerPreferences>.\n"
         "Outside 0.01 to 0.25: deviceNull=\"5\" in <attitudeControllerPreferences>.\n"
         "Outside 0 to 255: sndVol=\"300\" in <soundPreferences>.\n"
         "Outside 1 to 65535: hostPort=\"0\" in <networkingPreferences>.",
         [&](PreferenceValues& v) {
             v.videoCardResolution = defaults.videoCardResolution;
             v.globalCloudCover = defaults.globalCloudCover;
             v.device = defaults.device;
             v.deviceNull = defaults.deviceNull;
             v.sndVol = defaults.sndVol;
             v.hostPort = defaults.hostPort;
         }},
        {"a port past the last one and a negative volume",
         {{"hostPort=\"6123\"", "hostPort=\"65536\""}, {"sndVol=\"77\"", "sndVol=\"-1\""}},
         "Outside 0 to 255: sndVol=\"-1\" in <soundPreferences>.\n"
         "Outside 1 to 65535: hostPort=\"65536\" in <networkingPreferences>.",
         [&](PreferenceValues& v) {
             v.sndVol = defaults.sndVol;
             v.hostPort = defaults.hostPort;
         }},
    };
    std::filesystem::path kept = file();
    kept += ".damaged";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string text = good;
        for (const auto& [from, to] : row.edits) {
            // An edit that matches nothing would leave the file healthy and the row would test
            // something else, so that is caught here.
            ASSERT_NE(text.find(from), std::string::npos) << from;
            text = replaced(text, from, to);
        }
        testing_support::writeText(file(), text);
        services.dialogs.messages.clear();
        prefs::initPreferences();

        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "Some values in the file " + file().string() + " cannot be read.");
        EXPECT_EQ(services.dialogs.messages[0].detail,
                  row.problems + "\nEach value named takes its default value; the file's other values are kept." +
                      "\nThe file that could not be read is kept as " + kept.string() + ".");
        PreferenceValues expected = fileValues;
        row.defaulted(expected);
        // The same expected record is checked in three places: in force, through the volume sent
        // to the output, and in the file as rewritten. The copy beside it must still hold the
        // damaged text byte for byte.
        EXPECT_EQ(prefs::capturePreferences(), expected);
        EXPECT_EQ(globals::hostPort, expected.hostPort);
        EXPECT_EQ(heldByOwners().HIDDeviceName, fileValues.HIDDeviceName);
        EXPECT_EQ(services.sound.volume(), expected.sndVol);
        EXPECT_EQ(zenora::readWholeFile(file()), prefs::preferencesDocument(expected));
        EXPECT_EQ(zenora::readWholeFile(kept), text);
        // Removed so that the copy made for the next row gets this plain name again and not a
        // numbered one.
        std::filesystem::remove(kept);

        services.dialogs.messages.clear();
        // The second start reads the rewritten file. Silence here shows that the replacement
        // values are themselves valid.
        prefs::initPreferences();
        EXPECT_TRUE(services.dialogs.messages.empty());
        EXPECT_EQ(prefs::capturePreferences(), expected);
    }

    // The preferences window's own bound on a port, for values that come from elsewhere.
    PreferenceValues bad = prefs::capturePreferences();
    for (int port : {0, 1, 65535, 65536}) {
        bad.hostPort = port;
        // Set back to a known valid port each time, so a refusal is seen as 6000: it stays for 0
        // and 65536, while 1 and 65535 are taken.
        globals::hostPort = 6000;
        prefs::applyPreferences(bad);
        EXPECT_EQ(globals::hostPort, port >= 1 && port <= 65535 ? port : 6000) << port;
    }
}

TEST_F(PreferencesFile, OtherOwnersValuesTravelThroughTheFile) {
    // Local to the test and held by reference in the three callbacks, so the owner must be gone
    // before the next test; TearDown clears it.
    PreferenceValues held;
    prefs::addPreferenceOwner({[&held](PreferenceValues& v) {
                                   v.device = held.device;
                                   v.keyIn = held.keyIn;
                                   v.ScaleHID = held.ScaleHID;
                               },
                               [&held](const PreferenceValues& v) {
                                   held.device = v.device;
                                   held.keyIn = v.keyIn;
                                   held.ScaleHID = v.ScaleHID;
                               },
                               [&held] {
                                   held.device = "Keyboard";
                                   held.keyIn[3] = 120;
                                   held.ScaleHID = {2, 3, 4};
                               }});
    // First start: the owner's defaults go into the new file.
    prefs::initPreferences();
    EXPECT_TRUE(services.dialogs.messages.empty());
    // Wiped after the file is written, so that what is checked below has travelled through the
    // file and is not left over from the owner's defaults.
    held = PreferenceValues{};
    ASSERT_TRUE(globals::loadPreferenceFile(zenora::readWholeFile(file())));
    EXPECT_EQ(held.device, "Keyboard");
    EXPECT_EQ(held.keyIn[3], 120);
    EXPECT_EQ(held.ScaleHID, (std::array<double, 3>{2, 3, 4}));
}

// A damaged file is told in one message headed by what is wrong with it and naming the file,
// then the cause, what became of the values and the copy kept, with none of the XML toolkit's
// notices before it, and replaced by the values in force. A file that gives no value at all
// (empty, another document) is not told that its other values are kept: it has none.
TEST_F(PreferencesFile, ADamagedFileIsReportedAndReplaced) {
    // Three values that differ from the defaults. The difficulty shows whether good values of a
    // file survive, and the volume is the one that gets damaged.
    PreferenceValues fileValues;
    fileValues.difficulty = "Easy";
    fileValues.enableMetric = true;
    fileValues.sndVol = 50;
    const std::string good = prefs::preferencesDocument(fileValues);
    const std::string someValues = "Some values in the file " + file().string() + " cannot be read.";
    const std::string noValue = "No value in the file " + file().string() + " can be read.";
    const std::string othersKept = "Each value named takes its default value; the file's other values are kept.";
    const std::string defaults = "The default preferences are used instead.";
    struct Row {
        const char* what;
        std::string text;
        std::string first;
        std::string cause;  // the start of the second line
        std::string consequence;
        const char* difficulty;  // after the read
    };
    // The first two rows are well-formed documents with one fault, so "Easy" survives. In the
    // third the text is cut at 200 characters, after the difficulty, but nothing is taken from a
    // document that does not parse. The last two hold no preferences element, so the message says
    // that no value can be read and speaks of defaults, not of values kept.
    const Row rows[] = {
        {"a section missing", without(good, "<soundPreferences"), someValues,
         "The element soundPreferences is missing in <preferences>.", othersKept, "Easy"},
        {"a value of another kind", replaced(good, "sndVol=\"50\"", "sndVol=\"abc\""), someValues,
         "Not a 32-bit integer: sndVol=\"abc\" in <soundPreferences>.", othersKept, "Easy"},
        {"not well-formed", good.substr(0, 200), "XML2 Syntax Error in Preferences file: " + file().string() + ".",
         "XML parsing error at line ", defaults, "Average"},
        {"empty", "", noValue, "The element preferences is missing.", defaults, "Average"},
        {"another document", "<roster><astronaut name=\"Ada Quill\"/></roster>", noValue,
         "The element preferences is missing.", defaults, "Average"},
    };
    // The file as it is while the message waits for OK: what a program ended then leaves.
    std::optional<std::string> onDisk;
    // Runs while the message is on screen, before initPreferences goes on, and takes the file as
    // it is at that moment. It refers to locals of this test, which is why it is removed at the
    // end.
    services.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message&) {
        onDisk = std::filesystem::exists(file()) ? std::optional(zenora::readWholeFile(file())) : std::nullopt;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        globals::initPreferenceDefaults();
        testing_support::writeText(file(), row.text);
        services.dialogs.messages.clear();
        // Emptied for each row, so a row cannot pass on the file content seen in the one before.
        onDisk.reset();
        prefs::initPreferences();
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[0].text, row.first);
        ASSERT_TRUE(onDisk) << "no preferences file while the message waits";
        PreferenceValues written;
        // The replacement is already complete on disk while the user reads the message, so ending
        // the program at that point loses nothing more.
        EXPECT_EQ(prefs::readPreferences(*onDisk, written), ReadResult::Complete);
        EXPECT_EQ(written.difficulty, row.difficulty) << "the file's good values, written before the message";
        const std::string& detail = services.dialogs.messages[0].detail;
        // Finding the text at position 0 means that the detail starts with it. Only the start is
        // compared because the parser's message goes on with a position and a reason.
        EXPECT_EQ(detail.rfind(row.cause, 0), 0u) << detail;
        std::filesystem::path kept = file();
        kept += ".damaged";
        // What follows the first line break, that is, everything after the cause.
        EXPECT_EQ(detail.substr(detail.find('\n') + 1),
                  row.consequence + "\nThe file that could not be read is kept as " + kept.string() + ".");
        EXPECT_EQ(zenora::readWholeFile(kept), row.text);
        std::filesystem::remove(kept);
        // What the file holds stays; what it lacks keeps its default.
        EXPECT_EQ(globals::difficulty, row.difficulty);
        // The file's 50 is lost in every row, by a missing section, a bad number or a document
        // that gives nothing, so the default applies throughout.
        EXPECT_EQ(globals::sndVol, 192);
        // The file now holds the values in force, so the next start is quiet.
        services.dialogs.messages.clear();
        prefs::initPreferences();
        EXPECT_TRUE(services.dialogs.messages.empty());
        EXPECT_EQ(globals::difficulty, row.difficulty);
    }
    services.dialogs.whileShown = nullptr;
}

// A healthy file the user may not read (mode 000, another user's), or a folder in its place, is
// told and left exactly as it is: the defaults serve. A later save reads it again. While it
// still cannot be read the save does not write over it: it moves it aside whole first and says
// where. Once it reads whole as sound preferences (the rights given back, the file put back) the
// save keeps the user's settings: the one changed meanwhile (the difficulty) takes the new value,
// every other one the file's, in force and in the file written, with no copy and no word of
// damage; one damaged by then goes aside as before and the values in force are written.
TEST_F(PreferencesFile, AFileThatCannotBeReadIsToldAndLeftUntouched) {
    const PreferenceValues fileValues = unusual();
    const std::string sound = prefs::preferencesDocument(fileValues);
    // Well-formed, but without its sound section, so a later read can open it and still finds it
    // damaged.
    const std::string damaged = without(sound, "<soundPreferences");
    std::filesystem::path kept = file();
    kept += ".damaged";
    // Every way of being refused is combined with every kind of later save. Each round starts from
    // the defaults and an empty message list, and removes its files at the end.
    for (const testing_support::RefusedRead& row : testing_support::refusedReads) {
        for (const testing_support::SaveAfterRefusal& save : testing_support::savesAfterRefusal) {
            SCOPED_TRACE(std::string(row.what) + ", " + save.what);
            const std::string& content = save.damagedByThen ? damaged : sound;
            globals::initPreferenceDefaults();
            services.dialogs.messages.clear();
            {
                // The file is out of reach only inside this block. A save that is still to be
                // refused therefore runs within it, and the others run after it, once the file is
                // back.
                testing_support::RefusedFile refused(folder, file(), content, row);
                // Skips the whole test, not just this round.
                if (!refused.active()) GTEST_SKIP() << "no way to be refused here";
                prefs::initPreferences();
                EXPECT_EQ(globals::difficulty, "Average");
                // A file that merely cannot be read is not treated as damaged at start-up: no copy
                // is made and it stays where it is.
                EXPECT_FALSE(std::filesystem::exists(kept));
                // The one change of the session. It differs from both the default "Average" and
                // the file's "Difficult", so its origin is plain in the checks below.
                globals::difficulty = "Easy";
                if (save.stillRefused) {
                    EXPECT_TRUE(globals::savePreferenceFile(file()));
                }
            }
            if (!save.stillRefused) {
                testing_support::putBack(file(), content, row);
                EXPECT_TRUE(globals::savePreferenceFile(file()));
            }
            // True where the save could read a sound file and merge with it. In the rest of this
            // loop the name means this flag and not the helper function.
            const bool replaced = !save.stillRefused && !save.damagedByThen;
            // The first message comes from the start. A second one comes from the save, and only
            // when it had to move the file aside.
            ASSERT_EQ(services.dialogs.messages.size(), replaced ? 1u : 2u);
            EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
            EXPECT_EQ(services.dialogs.messages[0].text, "Zenora! could not read the file " + file().string() + ".");
            EXPECT_EQ(services.dialogs.messages[0].detail,
                      std::string(row.cause) +
                          "\nThe default preferences are used instead.\nThe file is left as it is."
                          "\nNothing is saved over it unread: a save reads it again first, or moves it aside and says "
                          "where.");
            if (replaced) {
                EXPECT_FALSE(std::filesystem::exists(kept));
            } else {
                EXPECT_EQ(services.dialogs.messages[1].kind, platform::MessageKind::Caution);
                EXPECT_EQ(services.dialogs.messages[1].text, "The file " + file().string() +
                                                                 " could not be read earlier, so this save does not "
                                                                 "write over it.");
                EXPECT_EQ(services.dialogs.messages[1].detail,
                          "The file that could not be read is kept as " + kept.string() + ".");
                // While a folder stands in the file's place, it is the folder that is moved.
                // Otherwise the copy has the content the file was given.
                EXPECT_EQ(testing_support::movedAside(kept),
                          row.folderInItsPlace && save.stillRefused ? "a folder" : content);
            }
            // The record saved is the one in force, and the next start reads it quietly.
            const PreferenceValues inForce = prefs::capturePreferences();
            services.dialogs.messages.clear();
            // Resets the globals so that the next start has to get every value from the file the
            // save wrote.
            globals::initPreferenceDefaults();
            prefs::initPreferences();
            EXPECT_TRUE(services.dialogs.messages.empty());
            EXPECT_EQ(prefs::capturePreferences(), inForce);
            EXPECT_EQ(globals::difficulty, "Easy");
            const PreferenceValues defaults;
            // After a merge the file's 77 is in force; after a move aside it is the default 192,
            // since that save had nothing to merge with. The three checks below follow the same
            // rule.
            EXPECT_EQ(globals::sndVol, replaced ? fileValues.sndVol : defaults.sndVol);
            EXPECT_EQ(globals::enableGrid, replaced ? fileValues.enableGrid : defaults.enableGrid);
            EXPECT_EQ(globals::hostAddress, replaced ? fileValues.hostAddress : defaults.hostAddress);
            EXPECT_EQ(globals::enableRadio, replaced ? fileValues.enableRadio : defaults.enableRadio);
            // The item moved aside may be a folder, which a plain remove deletes only when it is
            // empty.
            std::filesystem::remove_all(kept);
            std::filesystem::remove(file());
        }
    }
}

TEST_F(PreferencesFile, ATruncatedFileChangesNothing) {
    const std::string good = prefs::preferencesDocument(PreferenceValues{});
    globals::difficulty = "Difficult";
    // Takes the text itself and not a path, which is why the message below names no file.
    EXPECT_FALSE(globals::loadPreferenceFile(good.substr(0, 200)));
    ASSERT_FALSE(services.dialogs.messages.empty());
    // Looks at the last message only, as others may come before it.
    EXPECT_EQ(services.dialogs.messages.back().text, "XML2 Syntax Error in Preferences file.");
    // The value from before the call stays. A failed load does not fall back to the defaults by
    // itself; that belongs to the start-up step.
    EXPECT_EQ(globals::difficulty, "Difficult");
}

// A folder that cannot be made for the file is told as such, not as an item missing from the
// installation: a file in its place, or a read-only home at start-up.
TEST_F(PreferencesFile, AFolderThatCannotBeMadeIsToldAndThePreferencesStay) {
    // A file stands where the folder should be, so making the folder fails with "File exists". The
    // message must give that cause and name the folder, not the preferences file inside it.
    testing_support::writeText(folder / "plain file", "x");
    EXPECT_FALSE(globals::savePreferenceFile(folder / "plain file" / "Zenora! AoV Preferences"));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "savePreferenceFile: Zenora! could not make the folder " + (folder / "plain file").string() + ".");
    EXPECT_EQ(services.dialogs.messages[0].detail, "File exists.\nThe preferences stay in use until Zenora! quits.");

    services.dialogs.messages.clear();
    const auto home = folder / "home";
    // With XDG_CONFIG_HOME unset, the path falls back to .config in this home. That folder does
    // not exist yet, so start-up has to create it, and the read-only home prevents it.
    std::filesystem::create_directories(home);
    ::unsetenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is changed, as the pointer may not stay good after that.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    {
        // Lives in a block of its own, so that it ends before HOME is put back and before any
        // check can leave the test.
        testing_support::UnwritableFolder readOnly(folder, home);
        if (readOnly.active()) prefs::initPreferences();
    }
    ::setenv("HOME", savedHome.c_str(), 1);
    // If the guard is not active, the start-up step is not run and there is no message to check.
    // HOME is already restored here, because a skip returns at once.
    if (services.dialogs.messages.empty()) GTEST_SKIP() << "the home folder could not be made read-only";
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "savePreferenceFile: Zenora! cannot write in the folder " + home.string() + ".");
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "Permission denied.\nThe preferences stay in use until Zenora! quits.");
}

TEST_F(PreferencesFile, NoFileNameIsAMissingItem) {
    // An empty path gives nothing to create or open, so it gets a text different from the ones for
    // a folder or a file that cannot be written.
    EXPECT_FALSE(globals::savePreferenceFile({}));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "savePreferenceFile: Zenora! is missing a needed item.");
}

// A second damage keeps its own copy: the first damaged file is never written over.
TEST_F(PreferencesFile, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    // The first text is not well-formed and the second is well-formed but lacks a section, so both
    // kinds of damage are covered and the two copies can be told apart.
    const std::string first = "<preferences>";
    const std::string second = without(prefs::preferencesDocument(PreferenceValues{}), "<soundPreferences");
    for (const std::string& damaged : {first, second}) {
        testing_support::writeText(file(), damaged);
        // Each start moves the damaged file aside and writes a good one, which the next round
        // overwrites with the second damage while the first copy is still there.
        prefs::initPreferences();
    }
    std::filesystem::path kept = file(), keptAgain = file();
    kept += ".damaged";
    // The plain name is taken by then, so the second copy gets a number, starting at 2.
    keptAgain += ".damaged-2";
    EXPECT_EQ(zenora::readWholeFile(kept), first);
    EXPECT_EQ(zenora::readWholeFile(keptAgain), second);
    EXPECT_TRUE(globals::loadPreferenceFile(zenora::readWholeFile(file())));
}

// A configuration folder that cannot be written: the message says which file and why, asks
// for no re-install, and the preferences in use stay as they are.
TEST_F(PreferencesFile, AnUnwritableFileIsToldPlainlyAndThePreferencesInUseStay) {
    const auto config = folder / "config";
    // The folder exists beforehand, so what fails is writing the file and not making its folder,
    // which has a message of its own.
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // None of the three is a default, so a failed save that reset the preferences would show in
    // the last checks.
    globals::difficulty = "Difficult";
    globals::sndVol = 40;
    globals::hostPort = 6123;
    {
        testing_support::UnwritableFolder readOnly(folder, config);
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        EXPECT_FALSE(globals::savePreferenceFile(globals::GetPreferencesFolder()));
    }
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    // Names the full path of the file, although the cause lies in the rights of its folder.
    EXPECT_EQ(services.dialogs.messages[0].text, "savePreferenceFile: Zenora! could not write the file " +
                                                     (config / "Zenora! AoV Preferences").string() + ".");
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "Permission denied.\nThe preferences stay in use until Zenora! quits.");
    EXPECT_EQ(globals::difficulty, "Difficult");
    EXPECT_EQ(globals::sndVol, 40);
    EXPECT_EQ(globals::hostPort, 6123);
}

}  // namespace
