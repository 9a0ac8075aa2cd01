/*
 * Exercises the warning lights panel through its control table, without opening a window. A test
 * presses a point inside a named row, which changes the position fields in warningLightsPanel and
 * runs the row's action. The results are read back from that struct, from globals (alarm count,
 * oxygen rate), from ecsMethods and from the calls recorded by the fake sound. The split points
 * are pinned by neighbouring x values: 32 and 33 for a two-way switch, 39 and 40 for the handle
 * and the temperature knobs. Because this state is shared, a case that runs several rows has to
 * reset it itself.
 */
#include "sim/panels/warning_lights_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/loop/tasks/light_test.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/panels/panel_fixture.hpp"

namespace {

using namespace zenora::panels;
using zenora::warningLightsPanel;

class WarningLightsPanel : public panel_testing::PanelFixture {
protected:
    // An index is returned, not a reference, since press takes the table and an index, and the
    // alarm test counts on from a lamp's index to reach its switch.
    static std::size_t row(std::string_view name) { return rowOf(warningLightsTable(), name); }
    // Only x decides the direction of a step in these tests, so y stays fixed at 5. Both are
    // measured from the control's own corner, not from the window's.
    static void click(std::string_view name, int x) { press(warningLightsTable(), row(name), x, 5); }
    // What the window does for each movement of a drag that began on the handle.
    static void dragHandleTo(int x) { press(warningLightsTable(), row("emergO2Sw"), x, 20); }
};

TEST_F(WarningLightsPanel, TheTableCoversEveryPositionAndLightOnceInsideTheWindow) {
    const PanelTable& t = warningLightsTable();
    EXPECT_EQ(t.width, kWarningLightsWidth);
    EXPECT_EQ(t.height, kWarningLightsHeight);
    // Counts rows by the address of the field they point at. The key is const void* because
    // positions and statuses have different types. A field that no row points at is created with 0
    // by the lookup below and fails there, just as a field used by two rows fails with 2.
    std::map<const void*, int> rowsPerMember;
    for (const ControlRow& r : t.rows) {
        EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t.width && r.rect.bottom() <= t.height)
            << r.name;
        if (r.type != RowType::view) {
            EXPECT_FALSE(r.help.empty()) << r.name;
        }
        if (r.position) ++rowsPerMember[r.position];
        if (r.status) ++rowsPerMember[r.status];
        // Compares by address, so a row skips only itself. Two rows with the same name and
        // rectangle would still be reported.
        for (const ControlRow& other : t.rows) {
            if (&other != &r) {
                EXPECT_FALSE(r.rect.intersects(other.rect)) << r.name << " / " << other.name;
            }
        }
    }
    for (const auto& field : zenora::panelFields<zenora::WarningLightsPanelState>()) {
        // The field list holds pointers to members of different types in a variant. Applying each
        // to the one global panel gives the same address that a table row stores.
        const void* member = std::visit([](auto p) -> const void* { return &(warningLightsPanel.*p); }, field.member);
        EXPECT_EQ(rowsPerMember[member], 1) << field.name;
    }
    EXPECT_EQ(t.rows.size(), 22u);
    // Canvas names: RETRO WARN's has no second "Warn".
    EXPECT_NE(t.find("cabinPressWarn"), nullptr);
    EXPECT_NE(t.find("retroWarn"), nullptr);
    EXPECT_EQ(t.find("retroWarn")->status, &warningLightsPanel.retroWarnStatus);
}

// The alarm bookkeeping: a light that is on with its tone switch at ON holds one request.
TEST_F(WarningLightsPanel, AlarmRequestsFollowTheLightsAndTheirToneSwitches) {
    // One case: the state before the action, the action, and the alarm count and tone expected
    // after it. soundEffects comes last with a default, so a case names it only to switch the
    // effects off.
    struct Row {
        const char* what;
        std::vector<std::string> lit;     // lamp rows lit before the action
        std::vector<std::string> toneOn;  // lamp rows whose tone switch is at ON
        std::function<void()> action;
        int count;
        bool playing;
        bool soundEffects = true;
    };
    // These return the click for later, because it must run after the loop has set up its case.
    // The switch name is captured as a pointer, which works because the names are string literals.
    const auto left = [](const char* sw) { return [sw] { click(sw, 32); }; };
    const auto right = [](const char* sw) { return [sw] { click(sw, 33); }; };
    const Row rows[] = {
        {"tone to ON under a lit light", {"cabinPressWarn"}, {}, left("cabinPressSw"), 1, true},
        {"tone to OFF under a lit light", {"cabinPressWarn"}, {"cabinPressWarn"}, right("cabinPressSw"), 0, false},
        {"tone moved under a dark light", {}, {}, left("cabinPressSw"), 0, false},
        {"tone already at ON", {"cabinPressWarn"}, {"cabinPressWarn"}, left("cabinPressSw"), 1, true},
        {"one of two silenced", {"cabinPressWarn", "fuelQuanWarn"}, {"cabinPressWarn", "fuelQuanWarn"},
         right("cabinPressSw"), 1, true},
        {"handle pulled, tone ON", {}, {"o2EmerWarn"}, [] { dragHandleTo(10); }, 1, true},
        {"handle pulled, tone OFF", {}, {}, [] { dragHandleTo(10); }, 0, false},
        {"handle pulled, light already on", {"o2EmerWarn"}, {"o2EmerWarn"}, [] { dragHandleTo(-5); }, 1, true},
        {"handle pushed in, tone ON", {"o2EmerWarn", "cabinPressWarn"}, {"o2EmerWarn", "cabinPressWarn"},
         [] {
             dragHandleTo(10);
             dragHandleTo(40);
         }, 1, true},
        {"handle pushed in never silences another light", {"o2EmerWarn", "cabinPressWarn"}, {"cabinPressWarn"},
         [] {
             dragHandleTo(10);
             dragHandleTo(40);
         }, 1, true},
        {"DIM/BRIGHT changes nothing", {"retroWarn"}, {"retroWarn"}, left("warnLightsSw"), 1, true},
        {"sound effects off: counted, silent", {"retroResetWarn"}, {}, left("retroResetSw"), 1, false, false},
    };
    for (const Row& r : rows) {
        // All cases run inside one test, so the fixture does not reset between them. The count,
        // the playing tone and the panel are cleared here, or a request left by one case would be
        // added to the next.
        zenora::resetAllPanels();
        globals::alarmCnt = 0;
        sound.stopAll();
        globals::enableSndFx = r.soundEffects;
        for (const std::string& lamp : r.lit) *warningLightsTable().rows[row(lamp)].status = "on";
        // Relies on the table's order: the tone switch of a lamp used here stands eight rows after
        // it. Moving rows apart would make this write to another control.
        for (const std::string& lamp : r.toneOn) {
            *warningLightsTable().rows[row(lamp) + 8].position = 0;  // its tone switch
            // The fields are written directly, which counts nothing, so the request a lit light
            // would hold is added by hand. A dark lamp gets none: "handle pulled, tone ON" starts
            // at 0 and reaches 1 only through its action, while "one of two silenced" starts at 2
            // and drops to 1.
            if (std::find(r.lit.begin(), r.lit.end(), lamp) != r.lit.end()) globals::audioAlarmOn();
        }
        r.action();
        EXPECT_EQ(globals::alarmCnt, r.count) << r.what;
        EXPECT_EQ(sound.isPlaying("alarmSnd"), r.playing) << r.what;
    }
}

// The exact list of calls also shows that moving a tone switch under a dark light starts no alarm.
// With sound effects off the switch still moves, but the list stays at one entry.
TEST_F(WarningLightsPanel, AToneSwitchSoundsOnlyWhenItMoves) {
    click("o2QuanSw", 33);  // already OFF
    EXPECT_TRUE(sound.calls.empty());
    click("o2QuanSw", 32);
    EXPECT_EQ(warningLightsPanel.o2QuanSwPos, 0);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd"}));
    globals::enableSndFx = false;
    click("o2QuanSw", 61);
    EXPECT_EQ(warningLightsPanel.o2QuanSwPos, 1);
    EXPECT_EQ(sound.calls.size(), 1u);
}

// The picture is worked out from the stored status, DC power and the light test at the time of
// asking. Losing power leaves the status alone, so the lamp returns by itself when power does. The
// mixed spellings "ON" and "Go" show that letter case does not matter.
TEST_F(WarningLightsPanel, LightsLookDarkWithoutDcPowerAndLitDuringTheLightTest) {
    const ControlRow& lamp = warningLightsTable().rows[row("cabinPressWarn")];
    warningLightsPanel.cabinPressStatus = "ON";
    EXPECT_EQ(lampPictureOf(lamp), "indT1On");
    globals::dcStatus = "nogo";
    EXPECT_EQ(lampPictureOf(lamp), "indT1Off");
    EXPECT_EQ(warningLightsPanel.cabinPressStatus, "ON");
    globals::dcStatus = "Go";
    EXPECT_EQ(lampPictureOf(lamp), "indT1On");
    warningLightsPanel.cabinPressStatus = "dim";
    EXPECT_EQ(lampPictureOf(lamp), "") << "an unknown status draws the caption alone";
    EXPECT_EQ(lamp.caption, "CABIN PRESS");
    EXPECT_EQ(lamp.baseline, 19);

    // The light test shows every light lit; a tone switch still goes by the stored status.
    globals::ltu = std::make_unique<lightTestUpdateClass>();
    // The retro reset light is still stored as off here, so only the running light test can make
    // it look lit. Moving its tone switch to ON therefore must not add an alarm request.
    globals::ltu->update(0.002);
    EXPECT_EQ(lampPictureOf(warningLightsTable().rows[row("retroResetWarn")]), "indT1On");
    click("retroResetSw", 0);
    EXPECT_EQ(globals::alarmCnt, 0);
    globals::ltu.reset();
    EXPECT_EQ(lampPictureOf(warningLightsTable().rows[row("retroResetWarn")]), "indT1Off");
}

TEST_F(WarningLightsPanel, TheHandleMovesOnlyByDraggingAndSetsTheOxygenRate) {
    // The press alone is not a step: the window gives presses only for the drag's movements.
    EXPECT_TRUE(warningLightsTable().rows[row("emergO2Sw")].kind->stepsByDrag);
    dragHandleTo(39);
    EXPECT_EQ(warningLightsPanel.emergO2SwPos, 1);
    EXPECT_EQ(globals::o2Rate, 10);
    EXPECT_EQ(warningLightsPanel.o2EmerStatus, "on");
    EXPECT_EQ(switchPicture(warningLightsTable(), row("emergO2Sw")), "emergO2SwOut");
    dragHandleTo(0);  // stays out, no second sound
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:pullSwSnd"}));

    struct Row {
        const char* regulation;
        double rate;
    };
    // Pushing the handle in sets the rate by the regulator: 1 when it is "go" in either case, 20
    // when it is "nogo". The handle is still out on the first round, so the pull at x 10 changes
    // something only from the second round on.
    for (const Row& r : {Row{"go", 1}, Row{"GO", 1}, Row{"nogo", 20}}) {
        globals::o2RegulationStatus = r.regulation;
        dragHandleTo(10);
        dragHandleTo(40);
        EXPECT_EQ(warningLightsPanel.emergO2SwPos, 0);
        EXPECT_EQ(globals::o2Rate, r.rate) << r.regulation;
        EXPECT_EQ(warningLightsPanel.o2EmerStatus, "off");
    }
}

TEST_F(WarningLightsPanel, TemperatureKnobsStepUpOnTheirLeftPartByOneStepsWorth) {
    warningLightsPanel.suitTempSwPos = 0;
    // One click more than the knob has steps: positions 0 to 11 allow eleven changes of 1.5,
    // giving 16.5, and the last click meets the end stop. The label counts from one, so position
    // 11 reads "12".
    for (int i = 0; i < 12; ++i) click("suitTempSw", 39);
    EXPECT_EQ(warningLightsPanel.suitTempSwPos, 11);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRateSuitDifferential, 16.5);
    EXPECT_EQ(knobLabel(warningLightsPanel.suitTempSwPos), "12");
    EXPECT_EQ(sound.calls.size(), 11u) << "the twelfth click is no change";
    click("suitTempSw", 40);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRateSuitDifferential, 15.0);

    // Pictures repeat every four positions.
    for (std::int32_t p : {0, 4, 8}) {
        warningLightsPanel.cabinTempSwPos = p;
        EXPECT_EQ(switchPicture(warningLightsTable(), row("cabinTempSw")), "coolantSw0") << p;
    }
    warningLightsPanel.cabinTempSwPos = 12;
    EXPECT_EQ(switchPicture(warningLightsTable(), row("cabinTempSw")), "") << "no picture outside the range";

    // The cooling rate moves by increments from whatever it holds (0 once the coolant ran
    // out); the coolant flow follows the position on every click, even at the end stop.
    warningLightsPanel.cabinTempSwPos = 6;
    // Starting from 0 at position 6 tells the two rates apart: one step adds 0.125 to the cooling
    // rate, while the coolant flow becomes seven steps' worth, taken from the new position.
    ecsMethods::coolingRate = 0;
    click("cabinTempSw", 0);
    EXPECT_EQ(warningLightsPanel.cabinTempSwPos, 7);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRate, 0.125);
    EXPECT_DOUBLE_EQ(ecsMethods::coolantRate, 7 * ecsMethods::kCoolantRatePerKnobStep);
    warningLightsPanel.cabinTempSwPos = 11;
    // Cleared so that the click at the end stop has something to restore. The flow is written
    // again from position 11, but the cooling rate and the list of sounds must not change.
    ecsMethods::coolantRate = 0;
    const std::size_t sounds = sound.calls.size();
    click("cabinTempSw", 0);
    EXPECT_EQ(warningLightsPanel.cabinTempSwPos, 11);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRate, 0.125);
    EXPECT_DOUBLE_EQ(ecsMethods::coolantRate, 11 * ecsMethods::kCoolantRatePerKnobStep);
    EXPECT_EQ(sound.calls.size(), sounds);
}

}  // namespace
