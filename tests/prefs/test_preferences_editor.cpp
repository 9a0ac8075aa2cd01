// The preferences window's behaviour without the window: the key-field rule, the values each
// control writes, Save, and Cancel back to the values at opening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sim/input/input_methods.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using prefs::KeyEntry;

// Returns a copy, but fills the shared inputMethods::keyIn on the way, so each call also resets
// that global table.
std::array<std::int32_t, prefs::keyTableSize> defaultKeys() {
    inputMethods::keyboardAssignmentDefaults();
    return inputMethods::keyIn;
}

// Each case starts from a fresh default table, enters one text in one slot, then checks the
// answer, that slot and every other slot. A refusal hands back the text of the key the slot
// already had, for the field to show again.
TEST(KeyFieldRule, OneCharacterNoClashRefusalsKeepThePreviousKey) {
    struct Case {
        const char* what;
        int index;
        std::string text;
        bool accepted;
        std::string_view message;
        std::string field;  // the field afterwards
        std::int32_t code;  // the slot afterwards
    };
    // Slot 0 holds "a" by default. Typing "v", which another slot holds, is refused: the field
    // returns to "a" and the code stays 97. Length is counted in characters, not bytes: the two
    // bytes C3 A9 are one character, stored as code 0xE9. An empty text is accepted and stores
    // code 0.
    const Case cases[] = {
        {"its own key again", 7, "]", true, "", "]", ']'},
        {"a free key", 7, "q", true, "", "q", 'q'},
        {"upper case is another key", 0, "A", true, "", "A", 'A'},
        {"a key another slot holds", 0, "v", false, prefs::kKeyInUseMessage, "a", 'a'},
        {"a Use key in a Save field", 21, "1", false, prefs::kKeyInUseMessage, "!", '!'},
        {"two characters", 22, "@x", false, prefs::kOneKeyMessage, "@", '@'},
        {"deleting the key", 36, "", true, "", "", 0},
        {"a key beyond ASCII", 35, "\xc3\xa9", true, "", "\xc3\xa9", 0xE9},
    };
    for (const Case& c : cases) {
        auto keys = defaultKeys();
        const KeyEntry entry = prefs::enterKey(keys, c.index, c.text);
        EXPECT_EQ(entry.accepted, c.accepted) << c.what;
        EXPECT_EQ(entry.message, c.message) << c.what;
        EXPECT_EQ(entry.fieldText, c.field) << c.what;
        EXPECT_EQ(keys[static_cast<std::size_t>(c.index)], c.code) << c.what;
        // Catches an entry that writes to a slot other than its own. The fresh defaults fetched
        // here go through the global table and leave the local one alone.
        for (int j = 0; j < prefs::keyTableSize; ++j) {
            if (j == c.index) continue;
            EXPECT_EQ(keys[static_cast<std::size_t>(j)], defaultKeys()[static_cast<std::size_t>(j)]) << c.what;
        }
    }
    // Code 0 never clashes: two slots may both be without a key.
    auto keys = defaultKeys();
    EXPECT_TRUE(prefs::enterKey(keys, 3, "").accepted);
    EXPECT_TRUE(prefs::enterKey(keys, 4, "").accepted);
    EXPECT_EQ(keys[3], 0);
    EXPECT_EQ(keys[4], 0);
    // A freed key can be taken by another slot.
    EXPECT_TRUE(prefs::enterKey(keys, 5, "m").accepted);
}

TEST(KeyFieldRule, PortTextsAndTheirRange) {
    // The whole text must be a number from 1 to 65535. A leading space, a trailing letter or a
    // sign refuses it, and a number too large for 32 bits gives no value instead of wrapping round
    // to some other port.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"6001", 6001}, {"1", 1},          {"65535", 65535}, {"0", std::nullopt}, {"65536", std::nullopt},
        {"", std::nullopt}, {"60a", std::nullopt}, {"-5", std::nullopt}, {" 80", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(prefs::portFromText(text), port) << '"' << text << '"';
}

// Gives each test a preferences file in a temporary folder, fake services, and callbacks that
// record what the editor asks of the 3D scene and the progress window.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        // Owners are cleared before the input owner is added, so it is registered once however
        // many tests ran before. It must be there before initPreferences, so that its default keys
        // are part of the first file.
        prefs::clearPreferenceOwners();
        inputMethods::installPreferenceOwner();
        // The Earth detail can change only while no mission runs, so the status has to be off for
        // the editor tests that reload it.
        globals::status = "off";
        prefs::initPreferences();  // defaults, written as the first file
        // Set after the first file is written and before a test opens an editor, so "on" is the
        // value that Cancel has to bring back.
        zno3DGlobals::globalCloudCover = globals::CloudCover::on;
        prefs::editorLinks = {};
        // Records the detail in force at the moment of the call, which shows that the new detail
        // is stored before the reload is asked for.
        prefs::editorLinks.reloadEarth = [this] { reloads_.push_back(globals::videoCardResolution); };
        prefs::editorLinks.showProgress = [this](std::string_view t) { progress_.emplace_back(t); };
        prefs::editorLinks.hideProgress = [this] { progress_.emplace_back("hidden"); };
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture, so they must not outlive it.
        prefs::editorLinks = {};
        prefs::clearPreferenceOwners();
        globals::initPreferenceDefaults();
    }
    // Gives an empty string if the file cannot be opened.
    std::string fileText() const {
        std::ifstream in(globals::GetPreferencesFolder(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::vector<std::string> reloads_;
    std::vector<std::string> progress_;
};

// The setters write straight to the globals, with no Save in between. A value out of range leaves
// the one before it in place.
TEST_F(Editor, EachControlWritesItsPreferenceAtOnce) {
    prefs::PreferencesEditor editor;
    editor.setDifficulty(2);
    EXPECT_EQ(globals::difficulty, "Difficult");
    editor.setVolume(40);
    EXPECT_EQ(globals::sndVol, 40);
    EXPECT_EQ(services_.sound.volume(), 40) << "the output volume follows the slider";
    editor.setVolume(256);
    EXPECT_EQ(globals::sndVol, 40) << "outside 0..255: not taken";
    // The slider counts hundredths: 7 stands for 0.07. The next position tried, 26, would be 0.26,
    // past the upper limit of 0.25, so 0.07 stays.
    editor.setDeadZoneSlider(7);
    EXPECT_DOUBLE_EQ(inputMethods::deviceNull, 0.07);
    editor.setDeadZoneSlider(26);
    EXPECT_DOUBLE_EQ(inputMethods::deviceNull, 0.07);
    EXPECT_EQ(prefs::PreferencesEditor::deadZoneSlider(), 7);
    // The list has Keyboard as item 0 and HID as item 1. The default device is neither, hence -1.
    EXPECT_EQ(prefs::PreferencesEditor::deviceItem(), -1) << "\"Mouse\" shows no item";
    editor.setDevice(1);
    EXPECT_EQ(inputMethods::device, "HID");
    editor.setDevice(0);
    EXPECT_EQ(inputMethods::device, "Keyboard");
    // Each whole port as it is typed; anything else is told with the range and not taken.
    for (const char* typed : {"6", "60", "600", "6001"}) {
        // The result holds a message only on refusal. Each step of typing 6001 is a valid port in
        // itself, so the global follows digit by digit.
        EXPECT_FALSE(editor.setPort(typed));
        EXPECT_EQ(globals::hostPort, std::atoi(typed));
    }
    EXPECT_EQ(editor.setPort("70000"), std::string(prefs::kPortRangeMessage));
    EXPECT_EQ(globals::hostPort, 6001);
    editor.setHostAddress("10.1.2.3");
    EXPECT_EQ(globals::hostAddress, "10.1.2.3") << "the address keeps what is typed";
    editor.setGlobalCloudCover(false);
    EXPECT_EQ(zno3DGlobals::globalCloudCover, "0");
}

TEST_F(Editor, EarthDetailReloadsOnlyWhileNoMissionRuns) {
    prefs::PreferencesEditor editor;
    ASSERT_EQ(prefs::PreferencesEditor::earthDetailItem(), 2);
    // Choosing the detail already in force reports no change and starts no reload, which spares
    // the user a needless load.
    EXPECT_FALSE(editor.setEarthDetail(2)) << "the stored detail again";
    EXPECT_TRUE(reloads_.empty());
    EXPECT_TRUE(editor.setEarthDetail(0));
    EXPECT_EQ(globals::videoCardResolution, "0");
    EXPECT_EQ(reloads_, std::vector<std::string>{"0"});
    EXPECT_EQ(progress_, (std::vector<std::string>{"Loading new Earth model", "hidden"}));
    // Each of these states blocks the change, and the stored detail stays as well, so the setting
    // and the Earth on screen cannot part.
    for (const char* status : {"on", "fast", "pause", "end"}) {
        globals::status = status;
        EXPECT_FALSE(editor.setEarthDetail(1)) << status;
        EXPECT_EQ(globals::videoCardResolution, "0") << status;
    }
    EXPECT_EQ(reloads_.size(), 1u);
}

TEST_F(Editor, SaveWritesTheFileAndAppliesDifficultyAndVolume) {
    prefs::PreferencesEditor editor;
    editor.setDifficulty(0);
    editor.setVolume(99);
    editor.setKey(7, "w");
    // Moves the output volume away from the 99 the slider had set, so that the 99 found afterwards
    // can come only from Save.
    services_.sound.setVolume(5);
    EXPECT_TRUE(editor.save());
    EXPECT_NE(fileText().find("difficulty=\"Easy\""), std::string::npos);
    EXPECT_NE(fileText().find("sndVol=\"99\""), std::string::npos);
    // 119 is the character code of "w".
    EXPECT_NE(fileText().find("keyIn=\"119\""), std::string::npos);
    EXPECT_EQ(services_.sound.volume(), 99);
    EXPECT_EQ(globals::difficulty, "Easy");
    EXPECT_TRUE(services_.dialogs.messages.empty());
}

// Every entry of the key table is named as the Keyboard page labels it, and a table with an
// entry left without a character is not written: Save names the entry instead.
TEST_F(Editor, SaveRefusesAKeyTableWithAnEntryWithoutACharacter) {
    // Slots 10 to 19 use a panel set, 20 is for none, and 21 to 30 save a set, so the save key of
    // a set lies 11 slots after its use key.
    const std::pair<int, const char*> names[] = {
        {0, "Abort Command"}, {1, "External View Reset"}, {2, "Pitch - Down"}, {3, "Pitch - Up"},
        {7, "External View Up"}, {9, "External View Zoom Out"}, {10, "Use Set 1"}, {19, "Use Set 10"},
        {20, "Panel Sets None"}, {21, "Save Set 1"}, {30, "Save Set 10"}, {31, "Yaw - L"}, {34, "Roll - R"},
        {35, "Center"}, {36, "Roger Acknowledge"}};
    for (const auto& [index, name] : names) EXPECT_EQ(prefs::keyName(index), name) << index;

    const std::string before = fileText();
    prefs::PreferencesEditor editor;
    EXPECT_FALSE(editor.saveRefusal());
    // A valid change made before the refused save. It must stay out of the file until the last
    // save here succeeds, since Save writes the whole record or nothing.
    editor.setDifficulty(0);
    ASSERT_TRUE(editor.setKey(31, "").accepted);
    EXPECT_EQ(prefs::keysWithoutCharacter(inputMethods::keyIn), std::vector<int>{31});
    EXPECT_EQ(editor.saveRefusal(), "The key Yaw - L has no character. Please type one before saving.");
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(fileText(), before) << "nothing written";
    // With two empty slots the message turns to the plural and names them in slot order.
    ASSERT_TRUE(editor.setKey(32, "").accepted);
    EXPECT_EQ(editor.saveRefusal(),
              "The keys Yaw - L and Yaw - R have no character. Please type one for each before saving.");
    ASSERT_TRUE(editor.setKey(31, "j").accepted);
    ASSERT_TRUE(editor.setKey(32, "l").accepted);
    EXPECT_TRUE(editor.save());
    EXPECT_NE(fileText().find("difficulty=\"Easy\""), std::string::npos);
}

TEST_F(Editor, CancelPutsEveryChangedValueBackAndWritesNothing) {
    // These values have to be set before the editor is built, because Cancel goes back to what was
    // in force when it opened.
    inputMethods::HIDDeviceName = "Stick";
    inputMethods::HIDInputAssignments[0] = "X axis";
    inputMethods::ScaleHID = {0.5, 0.5, 0.5};
    inputMethods::MinHID = {1, 2, 3};
    globals::sndVol = 150;
    services_.sound.setVolume(150);
    const std::string fileBefore = fileText();
    // The same kind of record the file is written from, so comparing it after Cancel covers its
    // fields in one step.
    const prefs::PreferenceValues before = prefs::capturePreferences();

    prefs::PreferencesEditor editor;
    editor.setDifficulty(0);
    editor.setEarthDetail(1);
    editor.setVolume(10);
    editor.setDevice(1);
    editor.setDeadZoneSlider(20);
    editor.setPort("7000");
    editor.setHostAddress("192.168.0.9");
    editor.setKey(0, "z");
    editor.setGlobalCloudCover(false);
    // Changed directly and not through the editor, as are the joystick values below: Cancel has to
    // restore the whole record, not just what its own setters touched.
    globals::enableMetric = true;
    // What the joystick set-up and calibration windows change.
    inputMethods::HIDDeviceName = "Other stick";
    inputMethods::HIDInputAssignments[0] = "Y axis";
    inputMethods::ScaleHID = {2, 2, 2};
    inputMethods::MinHID = {-9, -9, -9};
    // Drops the reload caused by choosing detail 1, so the list afterwards shows only what Cancel
    // asked for.
    reloads_.clear();

    editor.cancel();
    EXPECT_EQ(prefs::capturePreferences(), before);
    EXPECT_EQ(inputMethods::MinHID, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(zno3DGlobals::globalCloudCover, "1");
    EXPECT_EQ(services_.sound.volume(), 150) << "the output volume too";
    // Detail 2 was in force at opening and 1 was loaded meanwhile, so putting the value back also
    // needs one reload, made once "2" is stored again.
    EXPECT_EQ(reloads_, std::vector<std::string>{"2"}) << "the Earth of the detail in force again";
    EXPECT_EQ(fileText(), fileBefore) << "nothing written";
}

TEST_F(Editor, TheCalibratedMinimaTravelThroughTheFile) {
    inputMethods::MinHID = {12.5, -3, 0.25};
    ASSERT_TRUE(globals::savePreferenceFile(globals::GetPreferencesFolder()));
    // Zeroed so that the values compared below can come only from the file.
    inputMethods::MinHID = {};
    prefs::initPreferences();
    EXPECT_EQ(inputMethods::MinHID, (std::array<double, 3>{12.5, -3, 0.25}));
}

}  // namespace
