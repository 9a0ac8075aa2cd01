/*
 * Drives the first sequence panel through its control table: clicks go to rows found by name, and
 * the checks read back switch positions, lamp statuses, recorded sounds and event times. Panel and
 * flight state is global, so the fixture resets it around each case, and a case sets the squib
 * switch, battery status and clock before it clicks. Lamps and gauges are checked by the picture
 * name or needle line worked out from that state at the moment of the call.
 */
#include "sim/panels/sequence1_panel.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using zenora::seq1Panel;

class Sequence1Panel : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake sound is a member of the fixture, so TearDown installs an empty set of services
        // before that member is destroyed.
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::resetSharedState();
        trajectoryMethods::resetState();
        attitudeMethods::initVariables();
        eventMethods::resetFlightState();
        zenora::resetAllPanels();
        // Click sounds and flight events depend on these two settings, so a case that expects
        // either needs both switched on.
        globals::enableSndFx = true;
        globals::status = "on";
    }
    void TearDown() override {
        globals::clearTaskSlots();
        zenora::resetAllPanels();
        platform::installServices({});
    }

    // Finding rows by name keeps the cases independent of the table's row order.
    static std::size_t row(std::string_view name) { return panel_testing::rowIndex(seq1Table(), name); }
    // A click in the middle of the left or right part of a control.
    static void click(std::string_view name, int x = 5, int y = 5) { panel_testing::click(seq1Table(), name, x, y); }

    testing_support::FakeSound sound;
};

TEST_F(Sequence1Panel, TheTableCoversEverySwitchAndLampOnceInsideTheWindow) {
    const PanelTable& t = seq1Table();
    EXPECT_EQ(t.width, kSeq1Width);
    EXPECT_EQ(t.height, kSeq1Height);
    std::map<std::string, int> rowsPerProperty;
    for (const ControlRow& r : t.rows) {
        // The right and bottom edges may equal the panel size, so a control can end flush with the
        // window's edge.
        EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t.width && r.rect.bottom() <= t.height)
            << r.name;
        EXPECT_FALSE(r.help.empty()) << r.name;
        // The key rebuilds the panel field's name from the row's name: squibSw with a position
        // counts under squibSwPos.
        if (r.position) ++rowsPerProperty[std::string(r.name) + "Pos"];
        if (r.status) ++rowsPerProperty[std::string(r.name) + "Status"];
    }
    for (const auto& field : zenora::panelFields<zenora::Seq1PanelState>()) {
        // A field without a row reads as 0 from the map and a field bound twice as 2, so both
        // mistakes fail here.
        EXPECT_EQ(rowsPerProperty[std::string(field.name)], 1) << field.name;
    }
    EXPECT_EQ(t.rows.size(), 18u);
}

TEST_F(Sequence1Panel, TheSquibSwitchIsSetBySideAndSoundsOnEveryPress) {
    // The switch divides between x 32 and x 33: up to 32 selects position 0, which arms the squib
    // bus, and from 33 on position 1.
    click("squibSw", 32);
    EXPECT_EQ(seq1Panel.squibSwPos, 0);
    click("squibSw", 0);
    EXPECT_EQ(seq1Panel.squibSwPos, 0);
    // The second press leaves the position at 0 and still sounds, so the sound does not depend on
    // movement.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "play:toggleSwSnd"}));
    click("squibSw", 33);
    EXPECT_EQ(seq1Panel.squibSwPos, 1);
}

TEST_F(Sequence1Panel, JettTowerPulledWithTheSquibBusOffStaysOnTheBooster) {
    click("jettTowerSw");
    EXPECT_EQ(seq1Panel.jettTowerSwPos, 1);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:pullSwSnd"}));
    // The ring moves and sounds, but without the armed bus no jettison time is stored and the lamp
    // stays off.
    EXPECT_FALSE(globals::marked(globals::jettTowerTime));
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "off");
    // Armed now, the pulled ring does nothing more.
    seq1Panel.squibSwPos = 0;
    click("jettTowerSw");
    EXPECT_FALSE(globals::marked(globals::jettTowerTime));
    EXPECT_EQ(sound.calls.size(), 1u);
}

TEST_F(Sequence1Panel, JettTowerPulledWithTheSquibBusArmedJettisonsTheTower) {
    click("squibSw", 0);
    // The jettison here has the squib bus armed and the isolated battery at "go"; the time it
    // stores is the clock value at the click, 150.
    globals::isolStatus = "go";
    globals::currTime = 150;
    click("jettTowerSw");
    EXPECT_EQ(globals::jettTowerTime, 150);
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "green");
}

TEST_F(Sequence1Panel, FireRetroCountsAndActsOnlyWithTheSquibBusArmed) {
    // With the bus off the press is not even counted, unlike RETRO SEQ, whose counter goes up
    // regardless.
    click("fireRetroSw");
    EXPECT_EQ(seq1Panel.fireRetroSwPos, 0);
    EXPECT_EQ(globals::rac, nullptr);
    EXPECT_EQ(seq1Panel.fireRetroIndStatus, "off");

    seq1Panel.squibSwPos = 0;
    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    // Only the address is kept for comparison. It must not be dereferenced after the click,
    // because the check it points to has been replaced.
    const zenora::TimedTask* old = globals::rac.get();
    click("fireRetroSw");
    EXPECT_EQ(seq1Panel.fireRetroSwPos, 1);
    ASSERT_NE(currentRetroAttitudeCheck(), nullptr);
    EXPECT_NE(globals::rac.get(), old);  // AUTO: a fresh check replaces the running one
    EXPECT_FALSE(currentRetroAttitudeCheck()->viaSwitch);
    EXPECT_EQ(seq1Panel.fireRetroIndStatus, "red");  // retrofire started
    // Retrofire may play sounds of its own, so this rules out the toggle sound as the first call
    // and does not demand silence.
    EXPECT_TRUE(sound.calls.empty() || sound.calls.front() != "play:toggleSwSnd");

    // BYPASS leaves the check alone.
    seq1Panel.retroAttSwPos = 1;
    // Position 1 of the attitude switch is BYPASS: the same task object must survive the click,
    // while the press counter still rises to 2.
    const zenora::TimedTask* held = globals::rac.get();
    click("fireRetroSw");
    EXPECT_EQ(globals::rac.get(), held);
    EXPECT_EQ(seq1Panel.fireRetroSwPos, 2);
}

TEST_F(Sequence1Panel, RetroSeqCountsEveryPressAndASecondPressKeepsTheGreenLight) {
    // A press with the bus off is counted and turns the lamp red, but the sequence can still be
    // started by a later press.
    click("retroSeqSw");
    EXPECT_EQ(seq1Panel.retroSeqSwPos, 1);
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "red");  // squib bus off

    seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    globals::currTime = 16000;
    click("retroSeqSw");
    EXPECT_EQ(globals::retroSeqTime, 16000);
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "green");
    // The clock moves on five seconds so that a restarted sequence would show as 16005; the stored
    // time must stay 16000.
    globals::currTime = 16005;
    click("retroSeqSw");
    EXPECT_EQ(seq1Panel.retroSeqSwPos, 3);
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "green");
    EXPECT_EQ(globals::retroSeqTime, 16000);
}

TEST_F(Sequence1Panel, RetroAttitudeToAutoChecksAtOnceOnlyDuringTheSequence) {
    // Starting from BYPASS makes the next click a real move; a click toward the side already
    // selected does nothing.
    seq1Panel.retroAttSwPos = 1;
    click("retroAttSw", 0);  // before the retro sequence: a task, no light yet
    ASSERT_NE(currentRetroAttitudeCheck(), nullptr);
    EXPECT_TRUE(currentRetroAttitudeCheck()->viaSwitch);
    EXPECT_EQ(seq1Panel.retroAttIndStatus, "off");

    click("retroAttSw", 40);  // to BYPASS: the task stays
    EXPECT_NE(currentRetroAttitudeCheck(), nullptr);
    // Marking the sequence as started changes what the same click does: the new check has
    // viaSwitch false and the lamp is set at once.
    globals::retroSeqTime = 100;
    click("retroAttSw", 0);
    EXPECT_FALSE(currentRetroAttitudeCheck()->viaSwitch);
    EXPECT_EQ(seq1Panel.retroAttIndStatus, "red");  // gyros at 0: out of retro attitude

    // Already at AUTO: no new task, no sound.
    const zenora::TimedTask* held = globals::rac.get();
    // Earlier moves have already recorded sounds, so the count is compared with this value and not
    // with zero.
    const std::size_t sounds = sound.calls.size();
    click("retroAttSw", 0);
    EXPECT_EQ(globals::rac.get(), held);
    EXPECT_EQ(sound.calls.size(), sounds);
}

TEST_F(Sequence1Panel, LampsShowTheStoredStatusOnlyWithDcPower) {
    const PanelTable& t = seq1Table();
    // The lamps are expected lit before dcStatus is touched, so the reset state has to count as
    // powered.
    seq1Panel.sepCapsuleIndStatus = "green";
    seq1Panel.abortIndStatus = "red";
    EXPECT_EQ(lampPictureOf(t.rows[row("sepCapsuleInd")]), "telelightGreen");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOn");
    globals::dcStatus = "nogo";
    EXPECT_EQ(lampPictureOf(t.rows[row("sepCapsuleInd")]), "telelightOff");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOff");
    // Losing power changes the picture only; the stored word remains, ready to be shown again.
    EXPECT_EQ(seq1Panel.sepCapsuleIndStatus, "green");
}

TEST_F(Sequence1Panel, TheLightTestPaintsEveryLampWithoutStoringAStatus) {
    const PanelTable& t = seq1Table();
    seq1Panel.jettTowerIndStatus = "green";
    globals::dcStatus = "go";
    // Installing the task is enough to put the lamps under test; no button position is involved.
    globals::ltu = std::make_unique<lightTestUpdateClass>();
    EXPECT_EQ(lampPictureOf(t.rows[row("jettTowerInd")]), "telelightRed");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOff");
    // Before the first step telelights show red and the abort lamp is dark; one step of 0.002
    // switches them to their test pictures.
    globals::ltu->update(0.002);
    EXPECT_EQ(lampPictureOf(t.rows[row("fireRetroInd")]), "telelightTest");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOn");
    // The test draws only with main DC power.
    globals::dcStatus = "nogo";
    EXPECT_EQ(lampPictureOf(t.rows[row("fireRetroInd")]), "telelightOff");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOff");
    globals::dcStatus = "go";
    globals::ltu.reset();
    EXPECT_EQ(lampPictureOf(t.rows[row("jettTowerInd")]), "telelightGreen");
    EXPECT_EQ(lampPictureOf(t.rows[row("abortInd")]), "abortIndOff");
}

TEST_F(Sequence1Panel, GaugesReadTheFlight) {
    const PanelTable& t = seq1Table();
    trajectoryMethods::acceleration = 8;
    // The needle runs from its pivot at 53, 53 straight up by 45 pixels to y 8.
    EXPECT_EQ(needleOf(t.rows[row("longAccelerationGauge")]), (PixelLine{53, 53, 53, 8}));
    trajectoryMethods::velocity = 0;
    // At zero velocity the needle points left, from x 53 to 8, and at 7800 it points right, to x
    // 98: 45 pixels either way.
    EXPECT_EQ(needleOf(t.rows[row("descentRateGauge")]), (PixelLine{53, 52, 8, 52}));
    trajectoryMethods::velocity = 7800;
    EXPECT_EQ(needleOf(t.rows[row("descentRateGauge")]), (PixelLine{53, 52, 98, 52}));
    globals::autoFuelQuan = 14.4;
    globals::dcStatus = "go";
    const PixelLine full = needleOf(t.rows[row("autoFuelGauge")]);
    globals::dcStatus = "nogo";
    // Only a difference is required, so the exact needle position without power is not pinned down
    // here.
    EXPECT_NE(needleOf(t.rows[row("autoFuelGauge")]), full);
}

}  // namespace
