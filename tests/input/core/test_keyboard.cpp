/*
 * Feeds key strings and modifiers to keyboardInputUpdate and checks what comes out: calls through
 * the links, trace settings, dialog messages, stick positions and axis markers. A key is looked up
 * as a command and, when the keyboard is the chosen device, can also move the stick in steps of
 * 0.2. The recorder and the fake axis window log outgoing calls in order, so the expected lists
 * check sequence as well as content. The last test calls the UTF-8 decoder firstCharacterCode by
 * itself.
 */
#include <cmath>

#include "platform/base/trace_log.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "tests/input/input_fixture.hpp"

using namespace inputMethods;

// Adds the recorder, the axis window and short forms for typing to the base fixture. The modifier
// helpers fill KeyModifiers by position, in the order shift, alt, control, so reordering its
// fields would change their meaning without a compile error.
class KeyboardTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it empties the links and detaches the axis
        // window; in the other order both would be lost.
        InputTest::SetUp();
        recorder.install();
        setAxisDisplay(&display);
        DebugMethods::resetTrace();
    }
    void TearDown() override {
        // Trace settings are not part of the base fixture's reset, so they are cleared on both
        // sides of a test.
        DebugMethods::resetTrace();
        InputTest::TearDown();
    }
    void type(std::string_view key, KeyModifiers mods = {}) { keyboardInputUpdate(key, mods); }
    static KeyModifiers shift() { return {true, false, false}; }
    static KeyModifiers alt() { return {false, true, false}; }
    static KeyModifiers ctrl() { return {false, false, true}; }
};

TEST_F(KeyboardTest, TableCommands) {
    struct Case { const char* key; KeyModifiers mods; std::vector<std::string> expected; };
    const Case cases[] = {
        {"a", {}, {"abort"}},
        {"x", {}, {"roger"}},
        {"]", {}, {"view:u"}},
        {"[", {}, {"view:d"}},
        {",", {}, {"view:l"}},
        {".", {}, {"view:r"}},
        {"=", {}, {"view:i"}},
        {"-", {}, {"view:o"}},
        {"v", {}, {"view:."}},
        {"v", ctrl(), {"view:."}},       // only the panel sets look at Ctrl
        {"1", {}, {"restoreSet:1"}},
        {"0", {}, {"restoreSet:0"}},
        {"`", {}, {"resetSet"}},
        {"!", shift(), {"defineSet:1"}},
        {")", shift(), {"defineSet:0"}},
        {"!", {}, {}},                   // a save code without Shift saves nothing
        {"1", shift(), {}},              // a use code with Shift uses nothing
        {"1", ctrl(), {}},
        {"!", {true, false, true}, {}},
        {"A", shift(), {}},              // Caps Lock or Shift: capitals are not the table's keys
        {"", {}, {}},
    };
    // The whole call list is compared, so an extra call fails as well as a missing one. For "1"
    // the recorder reads currentPanelSet at the moment of the call, so "restoreSet:1" also shows
    // that the set's name was stored beforehand.
    for (const Case& c : cases) {
        recorder.calls.clear();
        type(c.key, c.mods);
        EXPECT_EQ(recorder.calls, c.expected) << "key '" << c.key << "' shift " << c.mods.shift << " ctrl " << c.mods.control;
    }
}

TEST_F(KeyboardTest, TraceAndProfileKeysWithAlt) {
    type("t", alt());
    EXPECT_TRUE(DebugMethods::TraceRecord);
    // The capital acts like the small letter, and a second press turns recording off again: the
    // key is a toggle.
    type("T", alt());
    EXPECT_FALSE(DebugMethods::TraceRecord);
    type("2", alt());
    EXPECT_EQ(DebugMethods::TraceLevel, 2);
    type("\u00A1", alt());  // the character Option+1 types on the original layout
    EXPECT_EQ(DebugMethods::TraceLevel, 1);
    type("0", alt());
    EXPECT_EQ(DebugMethods::TraceLevel, 0);
    std::vector<std::string> texts;
    for (const auto& m : services.dialogs.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Trace Record On", "Trace Record Off", "Trace Level 2", "Trace Level 1",
                                               "Trace Level 0"}));
    EXPECT_TRUE(recorder.calls.empty()) << "Alt+1 and Alt+0 are not the panel-set keys";

    type("p", alt());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"profile"}));

    // Start a trace file only when none is recording or named.
    services.dialogs.messages.clear();
    // The two conditions are tried in turn: recording on, then recording off with a file name set.
    DebugMethods::TraceRecord = true;
    type("r", alt());
    DebugMethods::TraceRecord = false;
    DebugMethods::TraceFileName = "20260101-000000.txt";
    type("r", alt());
    EXPECT_TRUE(services.dialogs.messages.empty());
}

TEST_F(KeyboardTest, StickStepsClampAndCentre) {
    device = "Keyboard";
    // Six steps of 0.2 would reach 1.2. The clamp stops at 1.0, so five steps back are enough to
    // come down to about zero.
    for (int i = 0; i < 6; ++i) type("i");
    EXPECT_EQ(controllerPitchPos, 1.0);
    for (int i = 0; i < 5; ++i) type("m");
    EXPECT_NE(controllerPitchPos, 0.0) << "stepping back leaves a rounding remainder";
    EXPECT_LT(std::abs(controllerPitchPos), 1e-15);
    type("o");
    type("j");
    EXPECT_DOUBLE_EQ(controllerRollPos, 0.2);
    EXPECT_DOUBLE_EQ(controllerYawPos, -0.2);
    // Centring assigns zero instead of stepping, which is why exact comparison works below.
    type("k");
    EXPECT_EQ(controllerPitchPos, 0.0);
    EXPECT_EQ(controllerRollPos, 0.0);
    EXPECT_EQ(controllerYawPos, 0.0);
}

TEST_F(KeyboardTest, StickStepTable) {
    device = "Keyboard";
    struct Case { const char* key; bool reverse; double pitch, roll, yaw; };
    const Case cases[] = {
        {"i", false, 0.2, 0, 0},  {"i", true, -0.2, 0, 0}, {"m", false, -0.2, 0, 0}, {"m", true, 0.2, 0, 0},
        {"o", false, 0, 0.2, 0},  {"o", true, 0, -0.2, 0}, {"u", false, 0, -0.2, 0}, {"u", true, 0, 0.2, 0},
        {"l", false, 0, 0, 0.2},  {"l", true, 0, 0, -0.2}, {"j", false, 0, 0, -0.2}, {"j", true, 0, 0, 0.2},
    };
    for (const Case& c : cases) {
        // Steps add up, so the positions are cleared to let a case show a single step.
        controllerPitchPos = controllerRollPos = controllerYawPos = 0.0;
        // The three flags change together, and the zeros expected on the other two axes show that
        // a key moves its own axis alone.
        globals::reversePitch = globals::reverseRoll = globals::reverseYaw = c.reverse;
        type(c.key);
        EXPECT_DOUBLE_EQ(controllerPitchPos, c.pitch) << c.key << " reverse " << c.reverse;
        EXPECT_DOUBLE_EQ(controllerRollPos, c.roll) << c.key << " reverse " << c.reverse;
        EXPECT_DOUBLE_EQ(controllerYawPos, c.yaw) << c.key << " reverse " << c.reverse;
    }
}

TEST_F(KeyboardTest, StickMovesCursorAndVisibleGauges) {
    device = "Keyboard";
    type("i");
    type("k");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"cursor:controller", "cursor:arrow"}));
    // A marker gets the position plus one, which maps -1..1 to 0..2: one step of 0.2 shows as 1.2
    // and the centre as 1.0.
    EXPECT_EQ(display.gauges, (std::vector<std::string>{"pitch=1.200000", "pitch=1.000000", "yaw=1.000000", "roll=1.000000"}));
    // Visibility holds back the markers and not the stick, so roll still moves to 0.2 below.
    display.visible = false;
    display.gauges.clear();
    type("o");
    EXPECT_TRUE(display.gauges.empty());
    EXPECT_DOUBLE_EQ(controllerRollPos, 0.2);
}

TEST_F(KeyboardTest, StickKeysDoNothingForOtherDevicesOrWithAlt) {
    for (const char* other : {"HID", "Mouse"}) {
        device = other;
        type("i");
        type("a");
        EXPECT_EQ(controllerPitchPos, 0.0) << other;
    }
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"abort", "abort"})) << "other commands still work";
    device = "keyboard";
    type("i", alt());
    EXPECT_EQ(controllerPitchPos, 0.0);
    type("a");  // the abort key also reaches the stick stage, which has nothing for it
    EXPECT_EQ(controllerPitchPos, 0.0);
}

// The six step keys in a flight that has ended, and in one whose capsule sank on impact (its
// astronaut dead, the mission still running until its end): the stick stays where it was, the
// cursor and the axis window's markers with it. The same keys in a running flight move it.
TEST_F(KeyboardTest, StickKeysDoNothingOnceTheFlightTakesNoInput) {
    device = "Keyboard";
    // The third case has a status other than "end", so there it is the sank flag that has to stop
    // the keys. The moves field is the expected outcome for stick, cursor and markers alike.
    struct Case {
        const char* what;
        const char* status;
        bool sank;
        bool moves;
    };
    const Case cases[] = {
        {"running", "on", false, true},
        {"ended", "end", false, false},
        {"capsule sank", "fast", true, false},
    };
    // The fixture resets neither the status nor the helper hosts. The destructor puts them back
    // however the test's scope is left.
    struct Restore {
        ~Restore() {
            globals::status = "off";
            globals::installHelperHosts(globals::HelperHosts{});
        }
    } restore;
    for (const Case& c : cases) {
        bool sank = c.sank;
        globals::HelperHosts hosts;
        // The hosts keep a pointer to this pass's local variable, so it has to stay alive while
        // keys are typed.
        hosts.links.capsuleSank = &sank;
        globals::installHelperHosts(hosts);
        globals::status = c.status;
        for (const char* key : {"i", "m", "j", "l", "u", "o"}) {
            // At 0.6 from the centre a step of 0.2 either way stays inside the limits, so no move
            // can be hidden by the clamp.
            controllerPitchPos = 0.6;
            controllerRollPos = controllerYawPos = -0.6;
            recorder.calls.clear();
            display.gauges.clear();
            type(key);
            const bool moved = controllerPitchPos != 0.6 || controllerRollPos != -0.6 || controllerYawPos != -0.6;
            EXPECT_EQ(moved, c.moves) << c.what << ", key '" << key << "'";
            EXPECT_EQ(recorder.calls.empty(), !c.moves) << c.what << ", key '" << key << "'";
            EXPECT_EQ(display.gauges.empty(), !c.moves) << c.what << ", key '" << key << "'";
        }
    }
}

// A lead byte gives the high bits and a following byte adds six more: CF 80 makes 0xF shifted left
// by six, or 0x3C0, and the 'x' behind it is ignored. Broken sequences give the replacement
// character 0xFFFD, while empty text gives 0, the code that matches no key.
TEST(FirstCharacterCode, DecodesUtf8) {
    EXPECT_EQ(firstCharacterCode("a"), 97);
    EXPECT_EQ(firstCharacterCode(""), 0);
    EXPECT_EQ(firstCharacterCode("\u03C0x"), 0x3C0);
    EXPECT_EQ(firstCharacterCode("\u2122"), 0x2122);
    EXPECT_EQ(firstCharacterCode("\xF0\x9F\x98\x80"), 0x1F600);
    EXPECT_EQ(firstCharacterCode("\xC3"), 0xFFFD);  // cut short
    EXPECT_EQ(firstCharacterCode("\x80"), 0xFFFD);
}
