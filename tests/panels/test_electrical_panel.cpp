/*
 * Checks the electrical panel's control table by clicking rows of it and reading back the shared
 * panel and global state. A click goes through press and release on the table, may step a switch
 * position, and depending on the control may play a sound, run the power model or copy a bus
 * reading to a voltmeter. The fixture swaps in a fake sound service and a counting callback, so
 * tests can tell a click that moved something from one that did not. Because that state is global,
 * it is rebuilt before each test, and the power model has to run after the positions are set.
 */
#include "sim/panels/electrical_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using zenora::electricalPanel;

// Clicking on the two columns either side of the split means a split shifted by even one pixel
// fails the toggle tests.
constexpr int kLeft = 32;   // a toggle's last column that steps toward 0
constexpr int kRight = 33;  // its first column that steps toward the last position

// Owns the fake sound and the run counter that the installed services and callbacks point to,
// which is why TearDown has to detach both before the fixture goes away.
class ElectricalPanel : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        // Saved before the links are emptied; with the order swapped, TearDown would put back
        // empty callbacks for whatever test runs next.
        savedLinks = powerMethods::links;
        powerMethods::links = {};
        // Stands in for the indicator update and counts one per power model run, which is how the
        // tests see whether a click ran the model.
        powerMethods::links.updateAllIndicators = [this] { ++powerRuns; };
        // The real comm update stays linked because the audio bus cases check commStatus after a
        // click.
        powerMethods::links.commStatusUpdate = [] { commMethods::commStatusUpdate(); };
        // Comes last because it runs the power model, which needs the links above in place.
        inFlight();
    }
    void TearDown() override {
        // Drops the lambda that captured this fixture, so a later power update cannot call into a
        // destroyed object.
        powerMethods::links = savedLinks;
        globals::ltu.reset();
        zenora::resetAllPanels();
        platform::installServices({});
    }

    // A fresh state with the flight positions the mission start sets, and the model run on them.
    void inFlight() {
        // All resets come before the flight positions are written further down, since resetting
        // the panels afterwards would undo them.
        globals::clearTaskSlots();
        globals::ltu.reset();
        globals::resetSharedState();
        ecsMethods::initVariables();
        commMethods::initVariables();
        zenora::resetAllPanels();
        globals::enableSndFx = true;
        globals::difficulty = "Average";
        // Position 2 is ON, 1 is OFF and 0 is BYPASS; main DC is present at 2 and at 0 but not at
        // 1.
        electricalPanel.ammeterSwPos = 2;
        electricalPanel.electPwrSwPos = 1;
        zenora::fusePanel.antSwitchFusePos = 0;
        globals::powerUpdate();
        // The model run just above also counts, so the counter and the sound log are cleared for
        // tests to see only their own clicks.
        powerRuns = 0;
        sound.calls.clear();
    }

    // x is measured from the control's own left edge, so the same column works for every toggle
    // wherever it sits. The result comes from the press; the release follows so that the control
    // is not left held for the next click.
    static PressOutcome click(std::string_view control, int x) {
        PanelTable& t = electricalTable();
        const std::size_t row = panel_testing::rowIndex(t, control);
        const PressOutcome out = press(t, row, x, 10);
        release(t, row);
        return out;
    }

    // Matches the whole recorded string, so plays("toggleSwSnd") counts "play:toggleSwSnd" but not
    // a loop or stop call for the same sound.
    int plays(std::string_view name) const {
        return static_cast<int>(std::count(sound.calls.begin(), sound.calls.end(), "play:" + std::string(name)));
    }

    testing_support::FakeSound sound;
    powerMethods::Links savedLinks;
    int powerRuns = 0;
};

TEST_F(ElectricalPanel, TheTableHoldsTheThirteenControlsAtTheirPlaces) {
    const PanelTable& t = electricalTable();
    EXPECT_EQ(t.panel, globals::PanelWindow::electrical);
    EXPECT_EQ(t.backdrop, "electricalPanelpict");
    EXPECT_EQ(t.width, 510);
    EXPECT_EQ(t.height, 342);
    struct Expected {
        std::string_view name;
        RowType type;
        const SwitchKind* kind;
        Rect rect;
    };
    // Compared index by index with the table, so the order matters here: moving a row in the table
    // means moving it in this list too.
    const Expected expected[] = {
        {"ammeterSw", RowType::control, &kinds::threePositionToggle, {203, 121, 62, 25}},
        {"stbyInvertSw", RowType::control, &kinds::threePositionToggle, {345, 287, 62, 25}},
        {"stbyBattSw", RowType::control, &kinds::twoPositionToggle, {345, 114, 62, 25}},
        {"isolBattSw", RowType::control, &kinds::twoPositionToggle, {345, 163, 62, 25}},
        {"electPwrSw", RowType::control, &kinds::twoPositionToggle, {60, 218, 62, 25}},
        {"audioBusSw", RowType::control, &kinds::twoPositionToggle, {60, 287, 62, 25}},
        {"acVoltsSw", RowType::control, &kinds::twoPositionToggle, {205, 287, 62, 25}},
        {"ammeterGauge", RowType::gauge, nullptr, {182, 9, 106, 106}},
        {"dcVoltsGauge", RowType::gauge, nullptr, {40, 9, 106, 106}},
        {"acVoltsGauge", RowType::gauge, nullptr, {182, 157, 106, 106}},
        {"stbyDCWarn", RowType::lamp, nullptr, {340, 55, 84, 30}},
        {"stbyACWarn", RowType::lamp, nullptr, {340, 210, 84, 30}},
        {"dcVoltsSw", RowType::control, &kinds::eightPositionRotary, {62, 124, 60, 60}},
    };
    // An assertion rather than an expectation, because the loop below indexes this array by table
    // row and a longer table would read past its end.
    ASSERT_EQ(t.rows.size(), std::size(expected));
    // Keyed by the address of the panel member, which lets integer positions and text statuses
    // share one map.
    std::map<const void*, int> rowsPerMember;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const ControlRow& r = t.rows[i];
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.type, expected[i].type) << r.name;
        EXPECT_EQ(r.kind, expected[i].kind) << r.name;
        EXPECT_EQ(r.rect, expected[i].rect) << r.name;
        EXPECT_FALSE(r.help.empty()) << r.name;
        if (r.position != nullptr) ++rowsPerMember[r.position];
        if (r.status != nullptr) ++rowsPerMember[r.status];
    }
    // Every position and both light states of the panel in exactly one row.
    int properties = 0;
    for (const zenora::PanelProperty& p : zenora::allPanelProperties()) {
        if (p.panel != "electricalPanel") continue;
        ++properties;
        // The property holds a pointer to one of several types; erasing the type gives the same
        // address that the table row stored.
        const void* member = std::visit([](auto* v) { return static_cast<const void*>(v); }, p.value);
        // A member with no row gets a zero from the map and fails here, as does one bound to two
        // rows.
        EXPECT_EQ(rowsPerMember[member], 1) << p.name;
    }
    // Eight switch positions plus two light states. Without this count, a panel name that matched
    // nothing would skip every check in the loop and still pass.
    EXPECT_EQ(properties, 10);
    // The help tags are the panel's own words, blanks and slips included.
    EXPECT_TRUE(t.find("ammeterSw")->help.ends_with("OFF disconnects the ammeter. "));
    EXPECT_NE(t.find("audioBusSw")->help.find("EMERG powers an communications"), std::string_view::npos);
    EXPECT_EQ(t.find("stbyACWarn")->help, "Illuminates if a AC inverter failure is detected.");
    EXPECT_EQ(t.find("dcVoltsSw")->help, "Selects what DC bus or battery will be displayed on the DC voltmeter");
    // The lights' captions start at x 20 on baseline 19.
    for (const char* light : {"stbyDCWarn", "stbyACWarn"}) {
        EXPECT_EQ(t.find(light)->lamp, &lamps::standbyLight);
        EXPECT_EQ(t.find(light)->captionLeft, 20);
        EXPECT_EQ(t.find(light)->baseline, 19);
    }
    EXPECT_EQ(t.find("stbyDCWarn")->caption, "STBY DC");
    EXPECT_EQ(t.find("stbyACWarn")->caption, "STBY AC");
}

// Each power switch moved by a click changes what the power model computes; a click that
// leaves a toggle where it is plays nothing and runs nothing.
TEST_F(ElectricalPanel, PowerSwitchesRunTheModelOnlyWhenMoved) {
    // One click from a prepared state. With moved false, the click must leave the position at
    // after, with no sound and no model run.
    struct Case {
        const char* what;
        std::function<void()> setUp;  // before the click; the model is run after it
        const char* control;
        int x;
        std::int32_t after;
        bool moved;
        std::function<bool()> effect;  // holds after the click
    };
    const Case cases[] = {
        {"ammeter ON to OFF disconnects DC", [] {}, "ammeterSw", kLeft, 1, true,
         [] { return globals::dcStatus == "nogo" && globals::dcBusVolts == 0.0 && globals::ascsBusAcVolts == 0.0; }},
        {"ammeter OFF to ON connects it again", [] { electricalPanel.ammeterSwPos = 1; }, "ammeterSw", kRight, 2, true,
         [] { return globals::dcStatus == "go" && globals::dcBusVolts == 24.0; }},
        {"ammeter BYPASS keeps DC", [] { electricalPanel.ammeterSwPos = 1; }, "ammeterSw", kLeft, 0, true,
         [] { return globals::dcStatus == "go"; }},
        {"ammeter at ON clicked right", [] {}, "ammeterSw", kRight, 2, false, [] { return true; }},
        {"ASCS OFF takes its power", [] {}, "electPwrSw", kLeft, 0, true,
         [] { return globals::ascsStatus == "nogoPower"; }},
        {"ASCS NORM gives it back", [] { electricalPanel.electPwrSwPos = 0; }, "electPwrSw", kRight, 1, true,
         [] { return globals::ascsStatus == "go"; }},
        {"standby battery at MAIN replaces a low main battery on Difficult",
         [] {
             // At 16 volts the main battery is too low: the next case shows the bus staying at 16
             // with DC "nogo" when the standby switch is at AUTO. At MAIN the bus gets 20 volts
             // instead.
             globals::difficulty = "Difficult";
             globals::mainBattVolts = 16.0;
         },
         "stbyBattSw", kLeft, 0, true,
         [] { return globals::dcBusVolts == 20.0 && electricalPanel.stbyDCStatus == "on"; }},
        {"standby battery back at AUTO on Difficult leaves the low main battery",
         [] {
             globals::difficulty = "Difficult";
             globals::mainBattVolts = 16.0;
             electricalPanel.stbyBattSwPos = 0;
         },
         "stbyBattSw", kRight, 1, true, [] { return globals::dcBusVolts == 16.0 && globals::dcStatus == "nogo"; }},
        {"isolated battery at STBY feeds the main bus",
         [] {
             // Both switches end at 0 here, and the isolated battery's 22 volts then show on the
             // main bus and the standby bus alike.
             globals::mainBattVolts = 16.0;
             electricalPanel.stbyBattSwPos = 0;
         },
         "isolBattSw", kLeft, 0, true, [] { return globals::dcBusVolts == 22.0 && globals::stbyBusVolts == 22.0; }},
        {"standby inverter FANS ONLY leaves a failed ASCS inverter's bus dead",
         [] { globals::ascsInvStatus = "nogo"; }, "stbyInvertSw", kRight, 2, true,
         [] { return globals::ascsBusAcVolts == 0.0 && globals::ascsStatus == "nogoPower"; }},
        {"standby inverter back at AUTO feeds it and lights STBY AC",
         [] {
             // The failed inverter gives the standby one something to replace; starting from FANS
             // ONLY at 2, a left click steps to AUTO at 1.
             globals::ascsInvStatus = "nogo";
             electricalPanel.stbyInvertSwPos = 2;
         },
         "stbyInvertSw", kLeft, 1, true,
         [] {
             return globals::ascsBusAcVolts == powerMethods::kStbyInverterVolts && globals::ascsStatus == "go" &&
                    electricalPanel.stbyACStatus == "on";
         }},
        {"standby inverter EMER AC feeds a failed ASCS inverter's bus",
         [] { globals::ascsInvStatus = "nogo"; }, "stbyInvertSw", kLeft, 0, true,
         [] { return globals::ascsBusAcVolts == powerMethods::kStbyInverterVolts; }},
        {"audio bus EMERG keeps the radio without main DC",
         [] { electricalPanel.ammeterSwPos = 1; }, "audioBusSw", kLeft, 0, true,
         [] { return commMethods::commStatus == "go"; }},
        {"audio bus NORM loses it",
         [] {
             // Main DC is cut by the ammeter switch, so only the audio bus position decides
             // whether the radio has power.
             electricalPanel.ammeterSwPos = 1;
             electricalPanel.audioBusSwPos = 0;
         },
         "audioBusSw", kRight, 1, true, [] { return commMethods::commStatus == "nogo"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the flight state again, so a failed inverter or low battery set by
        // one does not carry over to the next.
        inFlight();
        c.setUp();
        // Brings the computed values in line with the prepared state before the click; the
        // counters are cleared after it so that this run is not taken for the click's.
        globals::powerUpdate();
        powerRuns = 0;
        sound.calls.clear();
        const PressOutcome out = click(c.control, c.x);
        EXPECT_EQ(*electricalTable().find(c.control)->position, c.after);
        EXPECT_EQ(out.changed, c.moved);
        EXPECT_EQ(powerRuns, c.moved ? 1 : 0);
        EXPECT_EQ(plays("toggleSwSnd"), c.moved ? 1 : 0);
        EXPECT_TRUE(c.effect());
    }
}

TEST_F(ElectricalPanel, WithSoundEffectsOffTheSwitchesStillRunTheModel) {
    globals::enableSndFx = false;
    click("ammeterSw", kLeft);
    EXPECT_EQ(globals::dcStatus, "nogo");
    EXPECT_EQ(powerRuns, 1);
    // The rotary starts at 0, so one click to the right of its split gives 1.
    click("dcVoltsSw", 40);
    EXPECT_EQ(electricalPanel.dcVoltsSwPos, 1);
    EXPECT_EQ(plays("toggleSwSnd") + plays("rotarySwSnd"), 0);
}

TEST_F(ElectricalPanel, TheAcSelectorShowsItsBusAtOnceWithoutRunningTheModel) {
    // Different voltages on the two buses, so the reading tells which one was copied.
    globals::ascsBusAcVolts = 118.0;
    globals::fansBusAcVolts = 125.0;
    click("acVoltsSw", kRight);
    EXPECT_EQ(electricalPanel.acVoltsSwPos, 1);
    EXPECT_EQ(globals::acVolts, 125.0);
    click("acVoltsSw", kLeft);
    EXPECT_EQ(globals::acVolts, 118.0);
    EXPECT_EQ(powerRuns, 0);
    // Already at ASCS: nothing moves, nothing is copied.
    globals::acVolts = 3.0;
    click("acVoltsSw", kLeft);
    EXPECT_EQ(globals::acVolts, 3.0);
}

TEST_F(ElectricalPanel, TheDcSelectorWrapsAndTurnsWithASoundEveryClickAndShowsItsBusAtOnce) {
    globals::dcBusVolts = 23.5;
    globals::isolBattVolts = 22.0;
    // Starts at the last position so that the first click wraps upward to 0 and the second, one
    // column further left, wraps back to 7. The rotary splits between 30 and 31, not between 32
    // and 33 as the toggles do.
    electricalPanel.dcVoltsSwPos = 7;
    EXPECT_TRUE(click("dcVoltsSw", 31).changed);
    EXPECT_EQ(electricalPanel.dcVoltsSwPos, 0);
    EXPECT_TRUE(click("dcVoltsSw", 30).changed);
    EXPECT_EQ(electricalPanel.dcVoltsSwPos, 7);
    // Compares the whole log, so an extra sound would fail as well as a missing one.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:rotarySwSnd", "play:rotarySwSnd"}));
    EXPECT_EQ(switchPicture(electricalTable(), panel_testing::rowIndex(electricalTable(), "dcVoltsSw")), "dcVoltSw7");
    // The reading follows at the click, without a run of the power model.
    EXPECT_EQ(globals::dcVolts, 22.0);
    EXPECT_TRUE(click("dcVoltsSw", 31).changed);
    EXPECT_EQ(globals::dcVolts, 23.5);
    EXPECT_EQ(powerRuns, 0);
}

// What the voltmeters read for each selector position; the meter update copies it.
TEST_F(ElectricalPanel, TheVoltmetersReadTheSelectedBusOrBattery) {
    globals::dcBusVolts = 23.0;
    globals::stbyBusVolts = 21.0;
    globals::mainBattVolts = 24.5;
    globals::stbyBattVolts = 19.5;
    globals::isolBattVolts = 22.5;
    // Indexed by selector position: positions 2 to 5 all read the main battery, 6 the standby
    // battery and 7 the isolated one.
    const double expected[] = {23.0, 21.0, 24.5, 24.5, 24.5, 24.5, 19.5, 22.5};
    for (std::int32_t position = 0; position < 8; ++position) {
        electricalPanel.dcVoltsSwPos = position;
        powerMethods::voltmeterUpdate();
        EXPECT_EQ(globals::dcVolts, expected[position]) << position;
    }
    // A position only another writer could store leaves the last reading.
    for (std::int32_t position : {8, -1}) {
        // A value no bus or battery has here, so a position that wrongly selected a source would
        // show.
        globals::dcVolts = 5.0;
        electricalPanel.dcVoltsSwPos = position;
        powerMethods::voltmeterUpdate();
        EXPECT_EQ(globals::dcVolts, 5.0) << position;
    }
    globals::ascsBusAcVolts = 115.0;
    globals::fansBusAcVolts = 0.0;
    // Position 2 reads the ASCS bus just as 0 does. It comes after the dead fans bus, so 115 has
    // to be read afresh and cannot be left over. The first pair is spelled out so that the list's
    // element type can be deduced.
    for (auto [position, volts] : {std::pair{0, 115.0}, {1, 0.0}, {2, 115.0}}) {
        electricalPanel.acVoltsSwPos = position;
        powerMethods::voltmeterUpdate();
        EXPECT_EQ(globals::acVolts, volts) << position;
    }
}

TEST_F(ElectricalPanel, TheMetersDrawTheReadingsAndTheAmmeterOnlyAtOn) {
    const PanelTable& t = electricalTable();
    // Three readings on three different scales that all put the needle at the same angle, pointing
    // level to the right.
    globals::dcVolts = 41.0;
    globals::acVolts = 204.0;
    globals::dcAmps = 69.0;
    const PixelLine right{73, 65, 103, 65};
    EXPECT_EQ(needleOf(*t.find("dcVoltsGauge")), right);
    EXPECT_EQ(needleOf(*t.find("acVoltsGauge")), right);
    EXPECT_EQ(needleOf(*t.find("ammeterGauge")), right);
    for (std::int32_t position : {0, 1}) {
        // dcAmps is still 69 here, so a needle drawn as for zero amps proves that the switch
        // position suppresses the reading.
        electricalPanel.ammeterSwPos = position;
        EXPECT_EQ(needleOf(*t.find("ammeterGauge")), toPixels(elecDials::ammeterNeedle(0.0, 2))) << position;
    }
}

// The standby lights: their status while there is main DC power, dark without it, and "on"
// while a light test runs, the stored states untouched.
TEST_F(ElectricalPanel, TheStandbyLightsFollowStatusPowerAndTheLightTest) {
    const PanelTable& t = electricalTable();
    // The rows refer to the live panel state, so the same references show each status change made
    // below.
    const ControlRow& dc = *t.find("stbyDCWarn");
    const ControlRow& ac = *t.find("stbyACWarn");
    electricalPanel.stbyDCStatus = "on";
    electricalPanel.stbyACStatus = "off";
    globals::dcStatus = "go";
    EXPECT_EQ(lampPictureOf(dc), "indT1On");
    EXPECT_EQ(lampPictureOf(ac), "indT1Off");
    globals::dcStatus = "nogo";
    EXPECT_EQ(lampPictureOf(dc), "indT1Off");
    globals::dcStatus = "go";
    // The AC light is stored as "off", so its lit picture can come only from the running test;
    // once the test object is gone, the stored state shows again.
    globals::ltu = std::make_unique<lightTestUpdateClass>();
    globals::ltu->update(0.002);
    EXPECT_EQ(lampPictureOf(ac), "indT1On");
    EXPECT_EQ(electricalPanel.stbyACStatus, "off");
    globals::ltu.reset();
    EXPECT_EQ(lampPictureOf(ac), "indT1Off");
    // A status the lights have no picture for shows only the caption.
    electricalPanel.stbyDCStatus = "flicker";
    EXPECT_EQ(lampPictureOf(dc), "");
}

}  // namespace
