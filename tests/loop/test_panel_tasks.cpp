/*
 * Steps timed tasks and the System A thrust call by hand with fixed time steps, then reads the
 * fuel, lights, part shapes, repaint counts and alarm count they leave behind. Much of that state
 * is global, so each test relies on the fixture for a known start. Tests whose tasks use the
 * fixture's parts or sun call linkModel before the first step.
 */
#include "sim/flight/attitude/system_a.hpp"
#include "sim/loop/tasks/beacon_flash.hpp"
#include "sim/loop/tasks/fuel_dump.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/loop/tasks/object_scan.hpp"
#include "tests/loop/fixture.hpp"

namespace {

TEST_F(LoopTest, FuelDumpEmptiesBothTanksInAboutAHundredSecondsAndWarnsOnce) {
    linkModel();
    zenora::warningLightsPanel.fuelQuanSwPos = 0;  // tone on
    fuelDumpUpdateClass task;
    double lightOnAtS = -1;
    int steps = 0;
    // The cap of 20000 steps is 200 s, twice the expected time, so a dump that never finishes
    // fails the checks below instead of hanging.
    while (!task.finished() && steps < 20000) {
        task.update(0.01);
        ++steps;
        if (lightOnAtS < 0 && zenora::warningLightsPanel.fuelQuanStatus == "on") lightOnAtS = steps * 0.01;
    }
    EXPECT_NEAR(steps * 0.01, 100.0, 0.05);
    EXPECT_NEAR(lightOnAtS, 90.0, 0.05);
    EXPECT_LE(globals::autoFuelQuan, 0.0);
    EXPECT_LE(globals::manFuelQuan, 0.0);
    EXPECT_EQ(globals::alarmCnt, 1);

    // Finished: later calls change nothing.
    const double left = globals::autoFuelQuan;
    task.update(0.01);
    EXPECT_EQ(globals::autoFuelQuan, left);
}

TEST_F(LoopTest, SystemAJetsBelowATenthLightFuelQuanRepaintAndSoundTheAlarmOnce) {
    zenora::warningLightsPanel.fuelQuanSwPos = 0;  // tone on
    globals::sysAStatus = "go";
    globals::autoFuelQuan = 1.45;
    int steps = 0;
    while (zenora::warningLightsPanel.fuelQuanStatus == "off" && steps < 1000) {
        attitudeMethods::sysAThrust(0.01, true, 1, true, attitudeMethods::Axis::Pitch);
        ++steps;
    }
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus, "on");
    // The light must not come early: starting from 1.45, the quantity has to be under 1.44 by the
    // time it shows.
    EXPECT_LT(globals::autoFuelQuan, 1.44);
    // Ten more pulses with the light already on must leave the repaint and alarm counts at 1.
    for (int i = 0; i < 10; ++i) attitudeMethods::sysAThrust(0.01, true, 1, true, attitudeMethods::Axis::Pitch);
    EXPECT_EQ(panels.repaints[globals::PanelWindow::warningLights], 1);
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_TRUE(services.sound.isPlaying("alarmSnd"));
}

TEST_F(LoopTest, FuelDumpCases) {
    struct Row {
        double autoKg, manKg;
        int toneSwitch;
        bool lightOn;
        int alarms;
    };
    const Row rows[] = {
        {1.0, 5.0, 0, true, 1},   // already low: the light comes on at the first step
        {1.0, 5.0, 1, true, 0},   // tone switch off: no alarm request
        {0.0, -1.0, 0, false, 0}, // empty tanks: marked done, never changed
    };
    for (const Row& row : rows) {
        // Light and alarm count are globals, so each row starts from a fresh fixture; otherwise
        // the first row's alarm would still be counted in the second, which expects 0.
        SetUp();
        linkModel();

        globals::autoFuelQuan = row.autoKg;
        globals::manFuelQuan = row.manKg;
        zenora::warningLightsPanel.fuelQuanSwPos = row.toneSwitch;
        fuelDumpUpdateClass task;
        task.update(0.01);
        EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus == "on", row.lightOn) << "auto=" << row.autoKg;
        EXPECT_EQ(globals::alarmCnt, row.alarms) << "auto=" << row.autoKg << " tone=" << row.toneSwitch;
        // Only the third row gets here. Its 0.0 must come through the step unchanged, and either
        // way of marking the dump as done passes.
        if (row.autoKg <= 0) {
            EXPECT_TRUE(task.finished() || (task.autoDumpDone && task.manDumpDone));
            EXPECT_EQ(globals::autoFuelQuan, row.autoKg);
        }
    }
}

TEST_F(LoopTest, LightTestShowsRedThenTestLooksAndEndsWithItsSlot) {
    linkModel();
    EXPECT_FALSE(lightTestLook(LightKind::telelight));
    globals::ltu = std::make_unique<lightTestUpdateClass>();
    EXPECT_EQ(lightTestLook(LightKind::telelight), "red");
    // Before the first update the warning lights have no look from the test, though the telelights
    // are already red.
    EXPECT_FALSE(lightTestLook(LightKind::warning));
    globals::ltu->update(0.002);
    EXPECT_EQ(lightTestLook(LightKind::telelight), "test");
    EXPECT_EQ(lightTestLook(LightKind::abort), "red");
    EXPECT_EQ(lightTestLook(LightKind::standby), "on");
    EXPECT_EQ(lightTestLook(LightKind::warning), "on");
    EXPECT_EQ(panels.repaints[globals::PanelWindow::warningLights], 2);
    EXPECT_EQ(panels.repaints[globals::PanelWindow::attitude], 2);
    // No stored status changes.
    EXPECT_EQ(zenora::seq1Panel.fireRetroIndStatus, "off");
    globals::ltu.reset();
    EXPECT_FALSE(lightTestLook(LightKind::warning));
}

TEST_F(LoopTest, BeaconBlinksOnceASecondOnlyInDarkness) {
    linkModel();
    beaconFlashUpdate task;
    task.update(0.1);
    EXPECT_DOUBLE_EQ(task.BlinkRate, 1.0) << "a hidden beacon changes nothing";

    parts[33].visible = true;
    parts[33].shape = 1;
    task.update(0.1);
    EXPECT_EQ(parts[33].shape, 0) << "daylight forces the lamp dark";
    EXPECT_DOUBLE_EQ(task.BlinkRate, 1.0);

    // The countdown still stands at 1.0 here. Steps of 0.25 are exact in binary, so four of them
    // bring it to exactly 0 and the fifth toggles the lamp: a gap of 5 steps, or 1.25 s.
    sun = 0;
    std::vector<int> toggles;
    for (int i = 1; i <= 30; ++i) {
        const int before = parts[33].shape;
        task.update(0.25);
        if (parts[33].shape != before) toggles.push_back(i);
    }
    // The toggle comes on the step after the countdown has reached 0: every 1.0 s plus a step.
    ASSERT_GE(toggles.size(), 4u);
    EXPECT_EQ(toggles[1] - toggles[0], 5);

    // A shape that is neither 0 nor 1, met with the countdown at 0, must settle to dark.
    parts[33].shape = 7;
    task.BlinkRate = 0;
    task.update(0.1);
    EXPECT_EQ(parts[33].shape, 0);
}

TEST_F(LoopTest, ObjectScanCountsSecondsInViewWhileTheWindowIsShown) {
    bool inView = true;
    // inView is captured by reference, so changing it further down changes what the task sees.
    timedTasks::links.partInCapsuleView = [&](int slot) { return slot == 33 && inView; };
    objectScanUpdateClass task(33);
    // Of the five one-second updates only the second and third count: at the first the window is
    // not shown, at the fourth the program is paused, and at the fifth the part is out of view.
    task.update(1.0);
    panels.shown.insert(globals::PanelWindow::capsuleWindow);
    task.update(1.0);
    task.update(1.0);
    globals::status = "pause";
    task.update(1.0);
    globals::status = "on";
    inView = false;
    task.update(1.0);
    // Reading index 33 needs at least 34 entries, so the test stops here if the list is shorter.
    ASSERT_GT(globals::objTrackingTimes.size(), 33u);
    EXPECT_EQ(globals::objTrackingTimes[33], 2);
}

}  // namespace
