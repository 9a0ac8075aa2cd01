/*
 * Presses switches and reads lamps on small panels, then compares the results with fixed
 * expectations. The fixture tests use a table built over a local TestState; position, sound log,
 * action log and panel revision are read back separately, because each follows its own rule. The
 * PanelValues tests that store values work on the live panel globals instead and reset them first,
 * since those outlive a test. The fake sound has to be installed before a press and taken out
 * again before it is destroyed.
 */
#include "sim/panels/panel_controls.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;

// A small panel of one of each kind over its own state, with recording actions.
struct TestState {
    std::int32_t toggleSwPos = 0;
    // Starts at 1 so that a press on the left half moves it once, to 0, and a second one finds it
    // already there.
    std::int32_t sideSwPos = 1;
    std::int32_t ringSwPos = 0;
    std::int32_t buttonSwPos = 0;
    std::string lampIndStatus = "off";
};

class PanelControls : public ::testing::Test {
protected:
    void SetUp() override {
        // The services receive a bare pointer to the fixture's own sound member, so it is valid
        // only until TearDown replaces it.
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        // These globals outlive a test, and one test below switches the effects off, so they are
        // set again before each fixture test.
        globals::enableSndFx = true;
        globals::dcStatus = "go";
        globals::ltu.reset();
        // The rectangle is x, y, width, height: this one covers x 10 to 71 and y 10 to 34. The row
        // refers to state.toggleSwPos but is named "toggleSw", without the suffix.
        table.rows.push_back(switchRow(ZENORA_CONTROL(state, toggleSw), kinds::twoPositionToggle, {10, 10, 62, 25},
                                       "toggle", [this] { actions.push_back("toggle"); }));
        // No action is given, so presses on this row leave the actions log alone.
        table.rows.push_back(switchRow(ZENORA_CONTROL(state, sideSw), kinds::twoPositionToggleBySide, {10, 50, 62, 25},
                                       "side"));
        table.rows.push_back(switchRow(ZENORA_CONTROL(state, ringSw), kinds::ringPull, {100, 10, 36, 63}, "ring",
                                       [this] { actions.push_back("ring"); }));
        // With everyPress the action does not depend on a change of position, unlike the toggle
        // and the ring above.
        table.rows.push_back(switchRow(ZENORA_CONTROL(state, buttonSw), kinds::pushButton, {100, 60, 39, 39}, "button",
                                       [this] { actions.push_back("button"); }, ActionWhen::everyPress));
        table.rows.push_back(lampRow(ZENORA_LAMP(state, lampInd), lamps::telelight, {150, 10, 98, 30}, "LAMP", 19, "lamp"));
    }
    void TearDown() override { platform::installServices({}); }

    // Returns the index of the first row with that name. An unknown name fails the test but still
    // yields 0, so the test runs on against the first row.
    std::size_t row(std::string_view name) const {
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            if (table.rows[i].name == name) return i;
        }
        ADD_FAILURE() << name;
        return 0;
    }

    testing_support::FakeSound sound;
    TestState state;
    std::vector<std::string> actions;
    // Declared last and therefore destroyed first, while the state its rows refer to and the log
    // its actions append to still exist.
    PanelTable table{globals::PanelWindow::fuse, "fusePanelPict", 300, 200, {}, std::nullopt};
};

TEST_F(PanelControls, APressStepsSoundsActsAndCountsARevision) {
    // The revision counter is shared by the whole process, so tests compare it with an earlier
    // reading rather than with a fixed number.
    const auto before = panelRevision(globals::PanelWindow::fuse);
    // The point is relative to the switch, not to the panel. x 33 is the first column that steps
    // up; taken as a panel coordinate it would be 33 - 10 = 23 within the switch and would step
    // down.
    const PressOutcome moved = press(table, row("toggleSw"), 33, 3);
    EXPECT_TRUE(moved.changed && moved.soundPlayed && moved.actionRan);
    EXPECT_EQ(state.toggleSwPos, 1);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd"}));
    EXPECT_EQ(actions, (std::vector<std::string>{"toggle"}));
    EXPECT_GT(panelRevision(globals::PanelWindow::fuse), before);
    EXPECT_EQ(switchPicture(table, row("toggleSw")), "Sw21");

    // Already at the right end: no change, no sound, no action, the same picture.
    const PressOutcome still = press(table, row("toggleSw"), 50, 3);
    EXPECT_FALSE(still.changed || still.soundPlayed || still.actionRan);
    EXPECT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(switchPicture(table, row("toggleSw")), "Sw21");
}

// Contrasts two sound rules. The second press on sideSw changes nothing yet sounds again, while
// the second press on the ring finds it at 1 and stays silent.
TEST_F(PanelControls, SetBySideSoundsOnEveryPressAndRingsPullOnce) {
    press(table, row("sideSw"), 0, 0);
    press(table, row("sideSw"), 0, 0);
    EXPECT_EQ(state.sideSwPos, 0);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "play:toggleSwSnd"}));

    sound.calls.clear();
    press(table, row("ringSw"), 5, 5);
    press(table, row("ringSw"), 5, 5);
    EXPECT_EQ(state.ringSwPos, 1);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:pullSwSnd"}));
    EXPECT_EQ(actions, (std::vector<std::string>{"ring"}));
    EXPECT_EQ(switchPicture(table, row("ringSw")), "ringSwOut");
}

// The flag mutes only the sound: both switches pressed here would otherwise play one on a change,
// and their actions still run.
TEST_F(PanelControls, WithSoundEffectsOffEverySwitchWorksSilently) {
    globals::enableSndFx = false;
    press(table, row("toggleSw"), 40, 0);
    press(table, row("ringSw"), 0, 0);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(actions, (std::vector<std::string>{"toggle", "ring"}));
}

// The position of a push button is a press count, so the picture cannot come from it: after the
// release the count is still 1, yet the picture is back to "pushSwOut".
TEST_F(PanelControls, APushButtonShowsPressedUntilReleasedAndCountsEveryPress) {
    const std::size_t b = row("buttonSw");
    press(table, b, 3, 3);
    EXPECT_EQ(switchPicture(table, b), "pushSwIn");
    EXPECT_EQ(state.buttonSwPos, 1);
    release(table, b);
    EXPECT_EQ(switchPicture(table, b), "pushSwOut");
    press(table, b, 3, 3);
    release(table, b);
    EXPECT_EQ(state.buttonSwPos, 2);
    EXPECT_EQ(actions, (std::vector<std::string>{"button", "button"}));
    EXPECT_TRUE(sound.calls.empty());
}

// switchPicture reads the stored position as it is and does not clamp it; the toggle has pictures
// only for 0 and 1. Bringing the value back into range is left to press.
TEST_F(PanelControls, APositionOutsideTheRangeShowsNoPicture) {
    state.toggleSwPos = 5;
    EXPECT_EQ(switchPicture(table, row("toggleSw")), "");
    state.toggleSwPos = -1;
    EXPECT_EQ(switchPicture(table, row("toggleSw")), "");
}

TEST_F(PanelControls, AStoredPositionOutOfRangeIsClampedFirstAndOnlyAMoveFromThereCounts) {
    struct Case {
        std::int32_t stored;
        int x;
        std::int32_t after;
        // Measured from the clamped position, not the stored one. Stored 5 clamps to 1: a press at
        // x 40 stays at 1 and is no move, although the stored value changes; a press at x 3 goes
        // from 1 to 0 and is one.
        bool moves;
    };
    // The two extreme values show why clamping comes before stepping: INT32_MAX + 1 or INT32_MIN -
    // 1 would overflow.
    for (const Case& c : {Case{5, 40, 1, false}, Case{5, 3, 0, true}, Case{-4, 3, 0, false}, Case{-4, 40, 1, true},
                          Case{INT32_MAX, 40, 1, false}, Case{INT32_MIN, 3, 0, false}}) {
        state.toggleSwPos = c.stored;
        // The logs accumulate over the loop, so they are emptied to make the counts below belong
        // to this press alone.
        sound.calls.clear();
        actions.clear();
        const auto before = panelRevision(globals::PanelWindow::fuse);
        const PressOutcome out = press(table, row("toggleSw"), c.x, 3);
        const std::string at = std::to_string(c.stored) + " pressed at x " + std::to_string(c.x);
        EXPECT_EQ(state.toggleSwPos, c.after) << at;
        EXPECT_EQ(out.changed, c.moves) << at;
        EXPECT_EQ(out.soundPlayed, c.moves) << at;
        EXPECT_EQ(out.actionRan, c.moves) << at;
        EXPECT_EQ(actions.size(), c.moves ? 1u : 0u) << at;
        EXPECT_EQ(sound.calls.size(), c.moves ? 1u : 0u) << at;
        // Expected even where moves is false: the stored value had no picture before the press and
        // has one after it, so the panel must be redrawn.
        EXPECT_GT(panelRevision(globals::PanelWindow::fuse), before) << at << ": the clamped switch is redrawn";
        EXPECT_FALSE(switchPicture(table, row("toggleSw")).empty()) << at;
    }
}

TEST_F(PanelControls, HitTestingTakesTheTopmostSwitchAndSkipsLamps) {
    // Covers x 100 to 161 and y 40 to 64. It overlaps the ring, which spans y 10 to 72, but stays
    // below the lamp, which ends at y 39.
    table.rows.push_back(switchRow(ZENORA_CONTROL(state, sideSw), kinds::twoPositionToggleBySide, {100, 40, 62, 25}, ""));
    EXPECT_EQ(table.switchAt(110, 45), table.rows.size() - 1);  // over the ring too: the later row wins
    EXPECT_EQ(table.switchAt(110, 20), row("ringSw"));
    EXPECT_FALSE(table.switchAt(160, 20).has_value());          // a lamp
    // rowAt counts lamps where switchAt passes over them, so the same point gives a row here and
    // none above.
    EXPECT_EQ(table.rowAt(160, 20), row("lampInd"));
    EXPECT_FALSE(table.switchAt(5, 5).has_value());             // bare backdrop
    // The right and bottom edges are exclusive: 10 + 62 = 72 and 10 + 25 = 35 are the first
    // coordinates outside.
    EXPECT_TRUE(table.switchAt(71, 34).has_value());            // last pixel of the toggle
    EXPECT_FALSE(table.switchAt(72, 34).has_value());
}

TEST(PanelLamps, TheLookByStatusPowerAndLightTest) {
    struct Case {
        const LampKind* lamp;
        const char* stored;
        bool power;
        // Empty when no light test runs; otherwise the status shown in place of the stored one, so
        // stored "green" under test "red" gives "telelightRed".
        std::optional<std::string_view> test;
        const char* picture;
    };
    // The rows pin an order of precedence: without power the off picture wins over status and
    // test, then the test wins over the status. Status is matched regardless of case, and one the
    // lamp has no picture for, such as green on abortLamp, gives an empty name.
    const Case cases[] = {
        {&lamps::telelight, "green", true, std::nullopt, "telelightGreen"},
        {&lamps::telelight, "GREEN", true, std::nullopt, "telelightGreen"},
        {&lamps::telelight, "Red", true, std::nullopt, "telelightRed"},
        {&lamps::telelight, "green", false, std::nullopt, "telelightOff"},
        {&lamps::telelight, "red", false, std::nullopt, "telelightOff"},
        {&lamps::telelight, "", true, std::nullopt, ""},
        {&lamps::telelight, "amber", true, std::nullopt, ""},
        {&lamps::telelight, "off", true, "test", "telelightTest"},
        {&lamps::telelight, "off", false, "red", "telelightOff"},  // the test draws only with DC power
        {&lamps::telelight, "green", true, "red", "telelightRed"},
        {&lamps::abortLamp, "red", true, std::nullopt, "abortIndOn"},
        {&lamps::abortLamp, "red", false, std::nullopt, "abortIndOff"},
        {&lamps::abortLamp, "green", true, std::nullopt, ""},
        {&lamps::abortLamp, "off", true, "test", ""},
        {&lamps::smallTelelight, "green", true, std::nullopt, "indT1Green"},
        {&lamps::warningLight, "ON", true, std::nullopt, "indT1On"},
        {&lamps::warningLight, "on", false, std::nullopt, "indT1Off"},
        {&lamps::standbyLight, "off", false, "on", "indT1Off"},
        {&lamps::standbyLight, "off", true, "on", "indT1On"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lampPicture(*c.lamp, lampLook(*c.lamp, c.stored, c.power, c.test)), c.picture)
            << c.stored << " power " << c.power << " test " << c.test.value_or("none");
    }
}

TEST(PanelValues, SettingAValueStoresItCountsARevisionAndRunsNoAction) {
    // Puts squibSwPos back to its start value 1, so that storing 0 below is a visible change.
    zenora::resetAllPanels();
    const auto before = panelRevision(globals::PanelWindow::seq1);
    EXPECT_TRUE(setPanelValue("SQUIBSWPOS", std::int32_t{0}));
    EXPECT_EQ(zenora::seq1Panel.squibSwPos, 0);
    EXPECT_GT(panelRevision(globals::PanelWindow::seq1), before);
    EXPECT_TRUE(setPanelValue("jettTowerIndStatus", std::string("green")));
    EXPECT_EQ(zenora::seq1Panel.jettTowerIndStatus, "green");
    EXPECT_TRUE(setPanelValue("rateGaugeScale", 1.0));
    EXPECT_EQ(zenora::attitudeInstrumentsPanel.rateGaugeScale, 1.0);
    // Unknown names and values of the wrong type store nothing.
    EXPECT_FALSE(setPanelValue("squibSw", std::int32_t{1}));
    // The value's type must match the property's: text is refused for an integer position, not
    // converted.
    EXPECT_FALSE(setPanelValue("squibSwPos", std::string("1")));
    EXPECT_EQ(zenora::seq1Panel.squibSwPos, 0);
    zenora::resetAllPanels();
}

TEST(PanelValues, EveryPanelStateNameBelongsToAPanelWindow) {
    for (const zenora::PanelProperty& property : zenora::allPanelProperties()) {
        EXPECT_TRUE(panelNamed(property.panel).has_value()) << property.panel;
    }
}

}  // namespace

namespace {

TEST(PanelValues, RestoringEverySavedNameRunsNoActionAndCountsARevision) {
    testing_support::FakeSound sound;
    platform::installServices({&sound, nullptr, nullptr, nullptr});
    zenora::resetAllPanels();
    for (const zenora::PanelProperty& property : zenora::allPanelProperties()) {
        const auto panel = panelNamed(property.panel);
        ASSERT_TRUE(panel.has_value()) << property.name;
        const auto before = panelRevision(*panel);
        // The property holds a pointer to the live field; this copies the field out, so each value
        // is written back over itself.
        const PanelValue value = std::visit([](auto* v) { return PanelValue(*v); }, property.value);
        EXPECT_TRUE(setPanelValue(property.name, value)) << property.name;
        // Storing an equal value still raises the revision; a caller cannot use it to tell whether
        // a value really changed.
        EXPECT_GT(panelRevision(*panel), before) << property.name;
    }
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(zenora::seq1Panel, zenora::Seq1PanelState{});
    // sound is a local variable, so the services must let go of it before the function returns.
    platform::installServices({});
}

}  // namespace

namespace {

// Knobs of many positions and handles with their own pictures.
TEST(PanelPictures, AKnobCyclesItsPicturesAndAHandleShowsItsOwn) {
    // Twelve positions, 0 to 11, share two pictures, which repeat in turn.
    static constexpr SwitchKind knob{"knob", {Axis::x, 15, 0, 11, StepMode::towardSide}, "toggleSwSnd",
                                     SoundWhen::onChange, {"epiSw0", "epiSw1"}, true, ""};
    TestState state;
    PanelTable table{globals::PanelWindow::epiClock, "epiClockPanelPict", 510, 342, {}, std::nullopt};
    table.rows.push_back(switchRow(ZENORA_CONTROL(state, toggleSw), knob, {0, 0, 30, 30}, ""));
    ControlRow handle = switchRow(ZENORA_CONTROL(state, ringSw), kinds::pullHandle, {40, 0, 69, 85}, "");
    // The row's own pictures take the place of those of its kind, so handles of one kind can look
    // different.
    handle.pictures = {"pitchSwIn", "pitchSwOut"};
    table.rows.push_back(handle);
    // Position 11 gives 11 % 2 = 1, hence "epiSw1". The range is checked before the cycle, so 12
    // and -1 give no picture instead of wrapping round.
    const struct {
        std::int32_t position;
        const char* picture;
    } knobCases[] = {{0, "epiSw0"}, {1, "epiSw1"}, {2, "epiSw0"}, {11, "epiSw1"}, {12, ""}, {-1, ""}};
    for (const auto& c : knobCases) {
        state.toggleSwPos = c.position;
        EXPECT_EQ(switchPicture(table, 0), c.picture) << c.position;
    }
    EXPECT_EQ(switchPicture(table, 1), "pitchSwIn");
    press(table, 1, 3, 3);
    EXPECT_EQ(switchPicture(table, 1), "pitchSwOut");
    press(table, 1, 3, 3);
    EXPECT_EQ(switchPicture(table, 1), "pitchSwIn");
}

}  // namespace
