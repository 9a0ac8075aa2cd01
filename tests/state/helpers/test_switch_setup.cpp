/*
 * Runs setupSwitches for different modes and start points and compares the panel states, beacon
 * flag, cooling rates, fan loop and panel redraws it leaves behind. The mode, start point and
 * preferences are globals that must be set before the call. Sub-Orbital set-up goes ahead even
 * with automatic switches turned off, while Orbital then leaves everything alone.
 */
#include <gtest/gtest.h>

#include "sim/state/helpers/switch_setup.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using SwitchSetupTest = HelpersTest;
using namespace zenora;

TEST_F(SwitchSetupTest, StartPointPositions) {
    struct Row {
        const char* mode;
        const char* start;
        int retroDelay, launchContrl, autoRetroJett, beaconSw, transmit;
        bool beaconsOn;  // starting from false
    };
    // Mode and start point match in either case. The last row uses an unknown start point and
    // expects the same positions as Countdown, so that is the fallback. The retro delay depends on
    // both inputs: at Launch it is 1 for Orbital and 0 for Sub-Orbital.
    const Row rows[] = {
        {"Orbital", "Countdown", 1, 1, 0, 1, 2, false},
        {"Orbital", "Launch", 1, 0, 0, 1, 2, true},
        {"Sub-Orbital", "Launch", 0, 0, 0, 1, 2, true},
        {"orbital", "on orbit", 0, 0, 1, 0, 2, false},
        {"Orbital", "Final Descent", 1, 0, 0, 1, 0, true},
        {"SUB-ORBITAL", "LAUNCH", 0, 0, 0, 1, 2, true},
        {"Orbital", "Somewhere", 1, 1, 0, 1, 2, false},
    };
    for (const Row& row : rows) {
        // Panels and the beacon flag are shared by all rows, so without this a position left by
        // one row could satisfy the next.
        resetAllPanels();
        globals::beaconsOn = false;
        globals::SimulatorMode = row.mode;
        globals::simStartPoint = row.start;
        globals::setupSwitches();
        const std::string where = std::string(row.mode) + " / " + row.start;
        EXPECT_EQ(attitudePanel.retroDelaySwPos, row.retroDelay) << where;
        EXPECT_EQ(seq1Panel.launchContrlSwPos, row.launchContrl) << where;
        EXPECT_EQ(seq1Panel.autoRetroJettSwPos, row.autoRetroJett) << where;
        EXPECT_EQ(communicationsPanel.beaconSwPos, row.beaconSw) << where;
        EXPECT_EQ(communicationsPanel.transmitSwPos, row.transmit) << where;
        EXPECT_EQ(globals::beaconsOn, row.beaconsOn) << where;
    }
}

TEST_F(SwitchSetupTest, CommonPositionsCoolingFanAndRedraw) {
    globals::SimulatorMode = "Orbital";
    globals::simStartPoint = "Countdown";
    // These are set away from the expected outcome or to a value that must last: the first two
    // have to come through at 1, while the suit temperature switch has to move from 11 to 5.
    seq2Panel.liteTestSwPos = 1;
    seq2Panel.retractScopeSwPos = 1;
    warningLightsPanel.suitTempSwPos = 11;
    globals::setupSwitches();

    FusePanelState fuses;  // every fuse at 0 but the emergency tower separation fuse at 2
    // Walking the field list builds a complete expected state, so a fuse added to the panel is
    // compared as well and must be 0. The std::get asks for a 32-bit integer member, so a fuse
    // field of another type would fail here.
    for (const auto& field : panelFields<FusePanelState>()) {
        const auto member = std::get<std::int32_t FusePanelState::*>(field.member);
        fuses.*member = member == &FusePanelState::emerTowerSepFusePos ? 2 : 0;
    }
    EXPECT_EQ(fusePanel, fuses);
    EXPECT_EQ(attitudePanel.photoLitesSwPos, 0);
    EXPECT_EQ(attitudePanel.hiTlmSwPos, 0);
    EXPECT_EQ(seq1Panel.squibSwPos, 0);
    EXPECT_EQ(seq2Panel.landingBagSwPos, 0);
    EXPECT_EQ(seq2Panel.liteTestSwPos, 1);
    EXPECT_EQ(seq2Panel.retractScopeSwPos, 1);
    EXPECT_EQ(electricalPanel.electPwrSwPos, 1);
    EXPECT_EQ(electricalPanel.ammeterSwPos, 2);
    EXPECT_EQ(communicationsPanel.programrFusePos, 0);
    EXPECT_EQ(communicationsPanel.vorPwrSwPos, 1);
    EXPECT_EQ(communicationsPanel.uhfSelSwPos, 1);
    EXPECT_EQ(communicationsPanel.hfVolSwPos, 3);
    EXPECT_EQ(warningLightsPanel.retroResetSwPos, 0);
    EXPECT_EQ(warningLightsPanel.suitTempSwPos, 5);
    EXPECT_EQ(warningLightsPanel.cabinTempSwPos, 7);
    EXPECT_EQ(epiClockPanel.retroHandleSwPos, 2);
    EXPECT_EQ(environmentalPanel.cabinFanSwPos, 1);
    EXPECT_DOUBLE_EQ(modules.coolingRate, 0.875);
    EXPECT_DOUBLE_EQ(modules.coolantRate, 7 * 0.000068287);
    // With both rates equal, a comparison of the two right after set-up sees no change in coolant
    // flow.
    EXPECT_DOUBLE_EQ(modules.prevCoolantRate, modules.coolantRate);
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"loop:fanLoopSnd"}));
    // Comparing whole vectors fixes the order of the nine redraws and allows no panel to be
    // redrawn twice.
    EXPECT_EQ(panels.calls,
              (std::vector<std::string>{"refresh:attitudePanel", "refresh:communicationsPanel", "refresh:seq1Panel",
                                        "refresh:seq2Panel", "refresh:environmentalPanel", "refresh:epiClockPanel",
                                        "refresh:electricalPanel", "refresh:warningLightsPanel", "refresh:fusePanel"}));

    services.sound.calls.clear();
    globals::setupSwitches();  // the fan already plays
    globals::enableSndFx = false;
    // This stop is the one call left in the record. The set-up before it finds the fan playing and
    // the one after it finds effects disabled, so neither adds a loop call.
    services.sound.stop("fanLoopSnd");
    globals::setupSwitches();  // sound effects off
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"stop:fanLoopSnd"}));
}

TEST_F(SwitchSetupTest, OrbitalWithoutAutomaticSwitchesChangesNothing) {
    globals::enableAutoSwitch = false;
    globals::SimulatorMode = "Orbital";
    globals::simStartPoint = "Launch";
    globals::setupSwitches();
    EXPECT_EQ(fusePanel, FusePanelState{});
    EXPECT_EQ(seq1Panel, Seq1PanelState{});
    EXPECT_EQ(environmentalPanel, EnvironmentalPanelState{});
    EXPECT_FALSE(globals::beaconsOn);
    EXPECT_TRUE(panels.calls.empty());
    EXPECT_TRUE(services.sound.calls.empty());
    // A set-up run writes 0.875, as the Countdown case shows, so -1.0 can only be the value from
    // before the call.
    EXPECT_DOUBLE_EQ(modules.coolingRate, -1.0);

    // The preference is still off; the mode alone decides that set-up runs.
    globals::SimulatorMode = "Sub-Orbital";  // always set up
    globals::setupSwitches();
    EXPECT_EQ(seq1Panel.launchContrlSwPos, 0);
}

}  // namespace
