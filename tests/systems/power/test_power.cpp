/*
 * Checks the electrical model at two levels. The PowerModel tests call computePower on a local
 * PowerState and PowerInputs, so they depend on nothing but the values set in the test. The
 * PowerShared tests set the shared globals and panels, run globals::powerUpdate, and read back the
 * same globals along with the calls recorded through powerMethods::links. In both groups lamps,
 * the ASCS status and the current extremes depend on what the previous run left behind, so the
 * order of runs within a test is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using powerMethods::computePower;
using powerMethods::PowerInputs;
using powerMethods::PowerState;

// The flight positions of the worked example: every load on, nominal batteries and inverters.
PowerInputs flightInputs() { return PowerInputs{}; }

// The reference load case. The nine DC loads sum to 621.1 W and the three AC loads to 195.1 VA, so
// the current is 195.1 / 120 + 621.1 / 24 = 1.626 + 25.879 = 27.505 A. LoadsTable measures its
// changes from the same 621.1 W.
TEST(PowerModel, WorkedExample) {
    PowerState s;
    const auto result = computePower(s, flightInputs());
    const double dcWatts = 232.3 + 147.0 + 30.0 + 30.0 + 25.0 + 35.0 + 81.3 + 16.2 + 24.3;
    const double acVoltAmps = 150.1 + 30.0 + 15.0;
    EXPECT_NEAR(result.dcWatts, dcWatts, 1e-9);
    EXPECT_NEAR(result.acVoltAmps, acVoltAmps, 1e-9);
    EXPECT_NEAR(s.dcAmps, 27.505, 5e-4);
    // The check before this pins the rounded figure, this one the formula. The AC load is divided
    // by a fixed 120 V although the buses stand at 125 and 118 V.
    EXPECT_NEAR(s.dcAmps, acVoltAmps / 120.0 + dcWatts / 24.0, 1e-12);
    // Both loads count as heat and are simply added: 816.2 times the factor is about 0.774.
    EXPECT_NEAR(s.electricalHeatInput, (dcWatts + acVoltAmps) * 0.00094845165267, 1e-12);
    EXPECT_DOUBLE_EQ(s.dcBusVolts, 24.0);
    EXPECT_DOUBLE_EQ(s.stbyBusVolts, 24.0);
    EXPECT_DOUBLE_EQ(s.isolBusVolts, 22.0);
    EXPECT_DOUBLE_EQ(s.fansBusAcVolts, 125.0);
    EXPECT_DOUBLE_EQ(s.ascsBusAcVolts, 118.0);
    EXPECT_EQ(s.dcStatus, "go");
    EXPECT_EQ(s.isolStatus, "go");
    EXPECT_EQ(s.ascsStatus, "go");
    EXPECT_EQ(s.stbyDCLamp, "off");
    EXPECT_EQ(s.stbyACLamp, "off");
    EXPECT_FALSE(result.noPower);
}

// The batteries stay nominal here, so the zeros come from the switch alone. The lamp starts at
// "on" to show that a disconnected run leaves it as it was, unlike a run with failed batteries,
// which turns it off.
TEST(PowerModel, AmmeterOffDisconnectsEverything) {
    PowerState s;
    s.stbyDCLamp = "on";
    PowerInputs in = flightInputs();
    in.ammeterSwPos = 1;
    const auto result = computePower(s, in);
    EXPECT_EQ(s.dcStatus, "nogo");
    EXPECT_EQ(s.isolStatus, "nogo") << "the isolated bus is dead with the rest";
    // One sum can stand for three zero checks because bus voltages are not negative.
    EXPECT_DOUBLE_EQ(s.dcBusVolts + s.stbyBusVolts + s.isolBusVolts, 0.0);
    EXPECT_DOUBLE_EQ(s.ascsBusAcVolts + s.fansBusAcVolts, 0.0);
    EXPECT_EQ(s.ascsStatus, "nogoPower");
    EXPECT_DOUBLE_EQ(result.dcWatts + result.acVoltAmps, 0.0);
    EXPECT_DOUBLE_EQ(s.dcAmps, 0.0);
    EXPECT_EQ(s.stbyDCLamp, "on") << "the lamps keep their state";
}

// Battery failures and the source switches.
TEST(PowerModel, DcSourcesTable) {
    // Switch codes: stbyBattSw 1 is AUTO and 0 is MAIN, isolBattSw 1 is NORM and 0 is STBY. The
    // dcBus value is expected on both the DC bus and the standby bus.
    struct Row {
        const char* name;
        double main, stby, isol;
        int stbyBattSw, isolBattSw;
        bool difficult;
        double dcBus, isolBus;
        const char* dc;
        const char* isolStatus;
        const char* stbyDCLamp;
    };
    // In AUTO a failed main battery hands the bus to the standby battery: 8 V and 20 V give a 20 V
    // bus and a lit lamp. In Difficult this does not happen, so the bus stays at 8 V and "nogo"
    // until the switch is moved to MAIN. With main and standby both failed, the isolated battery
    // carries the bus at 22 V through STBY. The last two rows fix the limits: an 18 V main battery
    // still holds its bus, while a bus at 17 V is already "nogo".
    const Row rows[] = {
        {"nominal", 24, 20, 22, 1, 1, false, 24, 22, "go", "go", "off"},
        {"main 8 V, AUTO", 8, 20, 22, 1, 1, false, 20, 22, "go", "go", "on"},
        {"main 0 V, AUTO", 0, 20, 22, 1, 1, false, 20, 22, "go", "go", "on"},
        {"main 8 V, AUTO, Difficult", 8, 20, 22, 1, 1, true, 8, 22, "nogo", "go", "was"},
        {"main 8 V, MAIN, Difficult", 8, 20, 22, 0, 1, true, 20, 22, "go", "go", "on"},
        {"main and standby failed, MAIN, STBY", 8, 9, 22, 0, 0, false, 22, 22, "go", "go", "on"},
        {"isolated 10 V, STBY", 24, 20, 10, 1, 0, false, 24, 20, "go", "go", "off"},
        {"isolated 10 V, NORM", 24, 20, 10, 1, 1, false, 24, 10, "go", "nogo", "off"},
        {"isolated 0 V, NORM", 24, 20, 0, 1, 1, false, 24, 0, "go", "nogo", "off"},
        {"main exactly 18 V", 18, 20, 22, 1, 1, false, 18, 22, "go", "go", "off"},
        {"bus exactly 17 V", 8, 17, 22, 1, 1, false, 17, 22, "nogo", "go", "on"},
    };
    for (const Row& row : rows) {
        PowerState s;
        // A marker, not a real lamp state. A row that expects "was" shows that the run did not
        // write the lamp.
        s.stbyDCLamp = "was";
        PowerInputs in = flightInputs();
        in.mainBattVolts = row.main;
        in.stbyBattVolts = row.stby;
        in.isolBattVolts = row.isol;
        in.stbyBattSwPos = row.stbyBattSw;
        in.isolBattSwPos = row.isolBattSw;
        in.difficult = row.difficult;
        computePower(s, in);
        EXPECT_DOUBLE_EQ(s.dcBusVolts, row.dcBus) << row.name;
        EXPECT_DOUBLE_EQ(s.stbyBusVolts, row.dcBus) << row.name;
        EXPECT_DOUBLE_EQ(s.isolBusVolts, row.isolBus) << row.name;
        EXPECT_EQ(s.dcStatus, row.dc) << row.name;
        EXPECT_EQ(s.isolStatus, row.isolStatus) << row.name;
        EXPECT_EQ(s.stbyDCLamp, row.stbyDCLamp) << row.name;
    }
}

// computePower just reports noPower in its result; ending the mission is left to the run on the
// shared state. The lamps start at "on" so that "off" can come from this run alone.
TEST(PowerModel, AllBatteriesFailedEndsTheMission) {
    PowerState s;
    s.stbyDCLamp = s.stbyACLamp = "on";
    PowerInputs in = flightInputs();
    in.mainBattVolts = 8;
    in.stbyBattVolts = 9;
    in.isolBattVolts = 10;
    const auto result = computePower(s, in);
    EXPECT_TRUE(result.noPower);
    EXPECT_EQ(s.stbyDCLamp, "off");
    EXPECT_EQ(s.stbyACLamp, "off");
    EXPECT_EQ(s.dcStatus, "nogo");
}

// Inverter failures and the standby inverter switch. Every bus has a voltage in every case: a
// working main inverter feeds its own bus.
TEST(PowerModel, AcBusesTable) {
    // stbyInvertSw is 0 for EMER AC, 1 for AUTO and 2 for FANS ONLY. The expected voltage tells
    // which inverter feeds a bus: 118 is the ASCS inverter, 125 the fans inverter, 115 the standby
    // inverter and 0 none.
    struct Row {
        const char* name;
        bool ascsInv, fansInv, stbyInv;
        int stbyInvertSw;
        double ascsBus, fansBus;
        const char* lamp;
        const char* normInv;
        const char* ascs;
    };
    // The standby inverter feeds at most one bus in these rows. With both main inverters failed,
    // AUTO gives it to the fans, so the ASCS bus is at 0 and its status is "nogoPower"; EMER AC
    // gives it to the ASCS instead. FANS ONLY withholds it from the ASCS even when the fans do not
    // need it. The lamp is written in the AUTO rows, and a failed main inverter lights it even if
    // the standby inverter has failed too.
    const Row rows[] = {
        {"ASCS failed, AUTO", false, true, true, 1, 115, 125, "on", "nogo", "go"},
        {"fans failed, AUTO", true, false, true, 1, 118, 115, "on", "nogo", "go"},
        {"both failed, AUTO", false, false, true, 1, 0, 115, "on", "nogo", "nogoPower"},
        {"ASCS failed, FANS ONLY", false, true, true, 2, 0, 125, "was", "nogo", "nogoPower"},
        {"fans failed, FANS ONLY", true, false, true, 2, 118, 115, "was", "nogo", "go"},
        {"ASCS failed, EMER AC", false, true, true, 0, 115, 125, "was", "nogo", "go"},
        {"fans failed, EMER AC", true, false, true, 0, 118, 0, "was", "nogo", "go"},
        {"both failed, EMER AC", false, false, true, 0, 115, 0, "was", "nogo", "go"},
        {"ASCS and standby failed", false, true, false, 1, 0, 125, "on", "nogo", "nogoPower"},
        {"all three failed", false, false, false, 1, 0, 0, "on", "nogo", "nogoPower"},
        {"standby failed alone", true, true, false, 1, 118, 125, "off", "go", "go"},
    };
    for (const Row& row : rows) {
        PowerState s;
        s.stbyACLamp = "was";
        // Starting from a loss of power makes an expected "go" prove that the status is restored
        // once the bus has voltage.
        s.ascsStatus = "nogoPower";
        PowerInputs in = flightInputs();
        in.ascsInvGo = row.ascsInv;
        in.fansInvGo = row.fansInv;
        in.stbyInvGo = row.stbyInv;
        in.stbyInvertSwPos = row.stbyInvertSw;
        const auto result = computePower(s, in);
        EXPECT_DOUBLE_EQ(s.ascsBusAcVolts, row.ascsBus) << row.name;
        EXPECT_DOUBLE_EQ(s.fansBusAcVolts, row.fansBus) << row.name;
        EXPECT_EQ(s.stbyACLamp, row.lamp) << row.name;
        EXPECT_EQ(s.normInvStatus, row.normInv) << row.name;
        EXPECT_EQ(s.ascsStatus, row.ascs) << row.name;
        // 110 V separates a dead bus at 0 from one fed at 115 V or more. The fans bus carries 30 +
        // 15 = 45 VA, so with the fans bus dead and the ASCS fed, 150.1 VA remain.
        const double fans = row.fansBus > 110 ? 45.0 : 0.0;
        const double ascs = row.ascsBus > 110 ? 150.1 : 0.0;
        EXPECT_NEAR(result.acVoltAmps, fans + ascs, 1e-9) << row.name;
    }
}

TEST(PowerModel, LoadsTable) {
    const double base = 621.1;
    // change edits the flight inputs in place, and dcDelta is the expected difference from base in
    // watts. The lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    struct Row {
        const char* name;
        void (*change)(PowerInputs&);
        double dcDelta;
    };
    // A position can lower a load instead of removing it: HF takes the transmitter from 30 to 28
    // W. Telemetry is lost either by failure or by its switch, at the same 81.3 W. The alternate
    // environmental fuse position feeds its load as position 0 does, hence a change of 0.
    const Row rows[] = {
        {"transmitter off", [](PowerInputs& in) { in.transmitSwPos = 1; }, -30.0},
        {"transmitter HF", [](PowerInputs& in) { in.transmitSwPos = 0; }, -2.0},
        {"UHF low power", [](PowerInputs& in) { in.uhfSelSwPos = 0; }, -13.0},
        {"beacon at ground command", [](PowerInputs& in) { in.beaconSwPos = 0; }, -8.2},
        {"telemetry failed", [](PowerInputs& in) { in.telemetryGo = false; }, -81.3},
        {"high-power telemetry off", [](PowerInputs& in) { in.hiTlmSwPos = 1; }, -81.3},
        {"programmer fuse off", [](PowerInputs& in) { in.programrFusePos = 1; }, -147.0},
        {"environmental fuse alternate", [](PowerInputs& in) { in.envrContrlFusePos = 2; }, 0.0},
        {"measurement running", [](PowerInputs& in) { in.bloodPressureRunning = true; }, 14.8},
        {"measurement, fuse off",
         [](PowerInputs& in) {
             // The fuse outranks the running measurement: with it off, the 14.8 W are not added.
             in.bloodPressureRunning = true;
             in.bloodPressFusePos = 1;
         },
         0.0},
    };
    for (const Row& row : rows) {
        PowerState s;
        PowerInputs in = flightInputs();
        row.change(in);
        const auto result = computePower(s, in);
        EXPECT_NEAR(result.dcWatts, base + row.dcDelta, 1e-9) << row.name;
    }
}

TEST(PowerModel, AscsPowerSwitchAndAFailedAscs) {
    PowerState s;
    PowerInputs in = flightInputs();
    // Position 0 takes the ASCS load away, 195.1 - 150.1 = 45 VA. The "nogoPower" it leaves is
    // lifted by the next run at position 1.
    in.electPwrSwPos = 0;
    auto result = computePower(s, in);
    EXPECT_EQ(s.ascsStatus, "nogoPower");
    EXPECT_NEAR(result.acVoltAmps, 45.0, 1e-9);
    in.electPwrSwPos = 1;
    computePower(s, in);
    EXPECT_EQ(s.ascsStatus, "go");

    s.ascsStatus = "nogo";  // the ASCS failure
    in.electPwrSwPos = 0;
    computePower(s, in);
    EXPECT_EQ(s.ascsStatus, "nogo");
    // The switch does not lift "nogo" as it lifts "nogoPower". The load follows the supply and not
    // the health of the ASCS, so the full 45 + 150.1 VA return.
    in.electPwrSwPos = 1;
    result = computePower(s, in);
    EXPECT_EQ(s.ascsStatus, "nogo");
    EXPECT_NEAR(result.acVoltAmps, 195.1, 1e-9) << "the failed ASCS still draws its power";
}

TEST(PowerModel, CurrentExtremesOnlyAfterLiftOff) {
    PowerState s;
    // Both extremes start at 20 A, below the flight current of 27.505 A, so a run that recorded at
    // time 0 would show up as a raised high.
    s.dcAmpsHi = s.dcAmpsLo = 20.0;
    PowerInputs in = flightInputs();
    in.currTime = 0;
    computePower(s, in);
    EXPECT_DOUBLE_EQ(s.dcAmpsHi, 20.0);
    in.currTime = 42;
    computePower(s, in);
    EXPECT_DOUBLE_EQ(s.dcAmpsHi, s.dcAmps);
    EXPECT_EQ(s.dcAmpsHiTime, 42);
    // With the ammeter off the current is 0 A, which is below 20, so the low moves and takes time
    // 50. The high and its time must stay as they were.
    in.currTime = 50;
    in.photoLitesSwPos = 1;
    in.ammeterSwPos = 1;
    computePower(s, in);
    EXPECT_DOUBLE_EQ(s.dcAmpsLo, 0.0);
    EXPECT_EQ(s.dcAmpsLoTime, 50);
    EXPECT_EQ(s.dcAmpsHiTime, 42);
}

// ---- On the shared state ----------------------------------------------------------------------

class PowerShared : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the switch settings, which it would otherwise wipe out.
        reset();
        // Flight positions, as the mission start sets them.
        zenora::electricalPanel.ammeterSwPos = 2;
        zenora::electricalPanel.electPwrSwPos = 1;
        auto& comm = zenora::communicationsPanel;
        comm.suitFanFusePos = comm.envrContrlFusePos = comm.programrFusePos = comm.bloodPressFusePos = 0;
        comm.transmitSwPos = 2;
        comm.uhfSelSwPos = 1;
        comm.vorPwrSwPos = 1;
        comm.beaconSwPos = 1;
        zenora::environmentalPanel.cabinFanSwPos = 1;
        zenora::attitudePanel.cabinLitesSwPos = 0;
        zenora::attitudePanel.photoLitesSwPos = 0;
        zenora::attitudePanel.hiTlmSwPos = 0;
        zenora::fusePanel.comdRcvrAFusePos = 0;
        // The links log their calls into one list, so the order across different links can be
        // checked. They capture this, and must therefore be cleared before the fixture is
        // destroyed, which TearDown does through reset.
        powerMethods::links.endMission = [this](globals::EndReason reason) {
            calls.push_back("end:" + std::string(globals::wordText(reason)));
        };
        powerMethods::links.updateAllIndicators = [this] { calls.push_back("indicators"); };
        powerMethods::links.commStatusUpdate = [this] { calls.push_back("comm"); };
        powerMethods::links.programmerStatusUpdate = [this] { calls.push_back("programmer"); };
        // Reads the member at call time, so a test moves the measurement along by assigning
        // bloodTimer.
        powerMethods::links.bloodTimer = [this] { return bloodTimer; };
    }
    void TearDown() override { reset(); }

    static void reset() {
        globals::resetSharedState();
        zenora::resetAllPanels();
        ecsMethods::initVariables();
        powerMethods::links = {};
        ecsMethods::links = {};
    }

    testing_support::FakeServices services;
    std::vector<std::string> calls;
    double bloodTimer = 0.0;
};

// Comparing the whole list checks the order and also that each follow-up ran once. The same run
// reaches the cooling factor and the fan sound.
TEST_F(PowerShared, RunWritesTheStateAndCallsTheFollowUpsInOrder) {
    globals::powerUpdate();
    EXPECT_NEAR(globals::dcAmps, 27.505, 5e-4);
    EXPECT_DOUBLE_EQ(globals::ascsBusAcVolts, 118.0);
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"indicators", "comm", "programmer"}));
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"play:fanStartSnd"}));
}

// The noPower result becomes an endMission call ahead of the follow-ups, which still run
// afterwards.
TEST_F(PowerShared, AllBatteriesFailedEndsWithNoPowerAndTheRunCompletes) {
    globals::mainBattVolts = 8;
    globals::stbyBattVolts = 9;
    globals::isolBattVolts = 10;
    globals::powerUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"end:No Power", "indicators", "comm", "programmer"}));
    EXPECT_EQ(zenora::electricalPanel.stbyDCStatus, "off");
}

// The status itself is the memory between runs. A loss of power replaces "go" with "nogoPower" but
// leaves "nogo" alone; otherwise the return of power would turn a real failure into "go".
TEST_F(PowerShared, AscsFailureSurvivesAPowerCycle) {
    globals::powerUpdate();
    globals::ascsStatus = "nogo";  // the ASCS failure event
    zenora::electricalPanel.ammeterSwPos = 1;
    globals::powerUpdate();
    EXPECT_EQ(globals::ascsStatus, "nogo");
    zenora::electricalPanel.ammeterSwPos = 2;
    globals::powerUpdate();
    EXPECT_EQ(globals::ascsStatus, "nogo");

    // Without a failure the loss of power is undone.
    globals::ascsStatus = "go";
    zenora::electricalPanel.ammeterSwPos = 1;
    globals::powerUpdate();
    EXPECT_EQ(globals::ascsStatus, "nogoPower");
    zenora::electricalPanel.ammeterSwPos = 2;
    globals::powerUpdate();
    EXPECT_EQ(globals::ascsStatus, "go");
}

// The 0 V left by a disconnected run must not be mistaken for a failed inverter. Once DC is back,
// the fans bus returns to 125 V and the ASCS bus to the 115 V of the standby inverter.
TEST_F(PowerShared, WorkingInverterBusReturnsWithDcPower) {
    globals::powerUpdate();
    globals::ascsInvStatus = "nogo";  // the main AC inverter failure
    globals::powerUpdate();
    EXPECT_DOUBLE_EQ(globals::ascsBusAcVolts, 115.0);
    EXPECT_DOUBLE_EQ(globals::fansBusAcVolts, 125.0);

    zenora::electricalPanel.ammeterSwPos = 1;
    globals::powerUpdate();
    EXPECT_DOUBLE_EQ(globals::fansBusAcVolts, 0.0);
    zenora::electricalPanel.ammeterSwPos = 2;
    globals::powerUpdate();
    EXPECT_DOUBLE_EQ(globals::fansBusAcVolts, 125.0) << "the working fans inverter feeds its bus again";
    EXPECT_DOUBLE_EQ(globals::ascsBusAcVolts, 115.0);
    EXPECT_EQ(globals::ascsStatus, "go");
}

TEST_F(PowerShared, DifficultMainBatteryFailureThenStandbyFailure) {
    globals::difficulty = "Difficult";
    globals::powerUpdate();
    globals::mainBattVolts = 8;
    globals::powerUpdate();
    EXPECT_EQ(globals::dcStatus, "nogo");
    // A bus that is "nogo" still shows the 8 V of its battery, but its loads are dropped, so the
    // current and the fans bus read 0.
    EXPECT_DOUBLE_EQ(globals::dcBusVolts, 8.0);
    EXPECT_DOUBLE_EQ(globals::dcAmps, 0.0);
    EXPECT_DOUBLE_EQ(globals::fansBusAcVolts, 0.0);
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 0.0);

    zenora::electricalPanel.stbyBattSwPos = 0;  // MAIN by hand
    globals::powerUpdate();
    EXPECT_EQ(globals::dcStatus, "go");
    EXPECT_EQ(zenora::electricalPanel.stbyDCStatus, "on");
    EXPECT_DOUBLE_EQ(globals::fansBusAcVolts, 125.0);

    globals::stbyBattVolts = 9;  // the follow-up failure
    globals::powerUpdate();
    EXPECT_EQ(globals::dcStatus, "nogo");
    // Main and standby batteries are both out by now, so the isolated one has to carry the DC bus.
    zenora::electricalPanel.isolBattSwPos = 0;
    globals::powerUpdate();
    EXPECT_EQ(globals::dcStatus, "go");
    EXPECT_DOUBLE_EQ(globals::dcBusVolts, 22.0);
}

// alarmCnt holds the requests and powerUpdate leaves it unchanged; the tone follows DC power and
// that count together. With 2 requests it stops and resumes with the power, with 0 a powered run
// does not start it.
TEST_F(PowerShared, AlarmToneFollowsDcWithoutTouchingTheRequests) {
    globals::powerUpdate();
    globals::alarmCnt = 2;
    services.sound.loop("alarmSnd");
    zenora::electricalPanel.ammeterSwPos = 1;
    globals::powerUpdate();
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
    zenora::electricalPanel.ammeterSwPos = 2;
    globals::powerUpdate();
    EXPECT_TRUE(services.sound.isPlaying("alarmSnd"));
    EXPECT_EQ(globals::alarmCnt, 2);

    globals::alarmCnt = 0;
    services.sound.stop("alarmSnd");
    globals::powerUpdate();
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
}

TEST_F(PowerShared, MeasurementEndingWithoutAStationGivesBackItsLoad) {
    globals::powerUpdate();
    const double idle = globals::dcAmps;
    // A positive timer is what makes the power run count the measurement: 14.8 W at 24 V add 0.617
    // A.
    bloodTimer = 30.0;  // the start switch
    globals::powerUpdate();
    EXPECT_NEAR(globals::dcAmps - idle, 14.8 / 24.0, 1e-12);
    EXPECT_TRUE(powerMethods::countsMeasurementLoad());

    bloodTimer = 12.0;
    powerMethods::followMeasurement();
    EXPECT_NEAR(globals::dcAmps - idle, 14.8 / 24.0, 1e-12) << "still measuring";

    // A countdown that steps past zero ends slightly below it. followMeasurement finds the load
    // still counted although the measurement is over, and brings the current back to idle.
    bloodTimer = -0.01;  // ran out with no station in range
    powerMethods::followMeasurement();
    EXPECT_NEAR(globals::dcAmps, idle, 1e-12);
    EXPECT_FALSE(powerMethods::countsMeasurementLoad());

    // Drops the calls of the earlier runs, so an empty list means that no further power run took
    // place.
    calls.clear();
    powerMethods::followMeasurement();
    EXPECT_TRUE(calls.empty()) << "nothing more to give back";
}

TEST_F(PowerShared, StartUpPositionsLeaveThePanelsDark) {
    // Undoes the flight positions that SetUp has just made.
    zenora::resetAllPanels();
    globals::powerUpdate();
    EXPECT_EQ(globals::dcStatus, "nogo");
    EXPECT_EQ(globals::isolStatus, "nogo");
    EXPECT_EQ(globals::ascsStatus, "nogoPower");
    EXPECT_DOUBLE_EQ(globals::dcAmps, 0.0);
    EXPECT_DOUBLE_EQ(globals::electricalHeatInput, 0.0);
    // Lack of power alone does not decide this value: with the switches in flight positions a dead
    // bus gives 0.0, as the Difficult test shows.
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 0.5);
    EXPECT_TRUE(services.sound.calls.empty());
}

}  // namespace
