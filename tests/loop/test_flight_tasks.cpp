/*
 * Runs the timed flight tasks one at a time, without the main loop, and checks what they leave in
 * the shared simulation state. A test sets globals, panel switches and model parts, calls a task's
 * update with a fixed sub-step, then reads the result from the same globals, the part table or the
 * lists its callbacks fill. Sub-step time and the whole-second mission clock are separate here:
 * update gets the former, while the test moves globals::currTime itself. Because that state is
 * global, each fixture sets it up afresh, and tests with several rows call SetUp again for each
 * row. Inputs that a task's constructor reads have to be in place before the task is made.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/loop/tasks/gyro_cage.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "tests/loop/fixture.hpp"
#include "sim/state/time_units.hpp"

namespace {

namespace am = attitudeMethods;

// ---- parachutes ----------------------------------------------------------------------------

class ParachuteTest : public LoopTest {
protected:
    // Parts 17 and 18, the two canopies, start 14 units down inside the capsule. The fairing, part
    // 2, must be visible and not yet jettisoned, because the main canopy test relies on it holding
    // part 18 back.
    void SetUp() override {
        LoopTest::SetUp();
        linkModel();
        parts[2].visible = true;  // the antenna fairing, attached
        parts[17].offset.y = -14;
        parts[18].offset.y = -14;
    }
    // Built together with the fixture, so its constructor runs before SetUp. Whatever SetUp
    // prepares can reach this task only through update.
    parachuteUpdateClass task;
};

// The first half has no deployment time marked, and the second has one but a stopped task. Both
// must leave the drogue hidden.
TEST_F(ParachuteTest, StoppedOrBeforeAnyDeploymentItChangesNothing) {
    for (int i = 0; i < 100; ++i) task.update(0.01);
    EXPECT_EQ(task.swayObject, 0);
    EXPECT_FALSE(parts[17].visible);

    // With the time and the okay both given, the drogue would deploy, as the next test shows, so
    // Stop alone keeps part 17 hidden.
    globals::drogueTime = 100;
    globals::drogueDeployOkay = true;
    task.Stop = true;
    task.update(0.01);
    EXPECT_FALSE(parts[17].visible);
    EXPECT_TRUE(task.finished());
}

// Two phases run on one call counter: first the rise from -14 to 0, then the opening through the
// shapes.
TEST_F(ParachuteTest, DrogueRisesOutOfTheCapsuleThenOpensThroughItsShapes) {
    globals::drogueTime = 100;
    globals::drogueDeployOkay = true;
    int rises = 0;
    double previousY = parts[17].offset.y;
    int calls = 0;
    // The cap on calls turns a canopy that never arrives into a failed check instead of an endless
    // loop.
    while (parts[17].offset.y < 0 && calls < 1000) {
        task.update(0.01);
        ++calls;
        // Counts the calls that moved the part, not all calls, since a move need not come with
        // every 0.01 s update. 14 units at 0.2 a move make 70.
        if (parts[17].offset.y != previousY) ++rises;
        previousY = parts[17].offset.y;
    }
    EXPECT_TRUE(parts[17].visible);
    EXPECT_EQ(parts[17].shape, 0);
    EXPECT_NEAR(rises, 70, 1);  // 0.2 per step from -14; the last may overshoot
    // swayObject holds the index of the part that is out: 17 for the drogue, where it was 0 before
    // any deployment.
    EXPECT_EQ(task.swayObject, 17);

    std::vector<int> shapes;
    while (!task.drogueDone && calls < 2000) {
        task.update(0.01);
        ++calls;
        // A shape is stored only when it differs from the last one stored, so the list is the
        // order of shapes however many calls each one lasts. A skipped or repeated shape would
        // show.
        if (shapes.empty() || shapes.back() != parts[17].shape) shapes.push_back(parts[17].shape);
    }
    EXPECT_EQ(shapes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(task.parachuteUpdateRate, 0.2);
}

// Opening has two gates. The fairing's jettison lets the reefed canopy show and open as far as
// shape 3; mainDeployOkay is then needed to go on to shape 5.
TEST_F(ParachuteTest, MainShowsReefedAtOnceAndOpensFullyOnlyOnceDeployedOkay) {
    globals::mainTime = 200;
    task.update(0.01);
    EXPECT_FALSE(parts[18].visible) << "waits for the fairing's jettison";

    parts[2].jettisoned = true;
    task.update(0.01);
    EXPECT_TRUE(parts[18].visible);
    EXPECT_DOUBLE_EQ(parts[18].offset.y, 1.25);  // the countdown was still running
    // 300 calls of 0.01 s are three seconds, ample for the reefed opening, so mainDone still being
    // false afterwards means the task is held and not merely slow.
    for (int i = 0; i < 300; ++i) task.update(0.01);
    EXPECT_TRUE(task.mainReefedDone);
    EXPECT_EQ(parts[18].shape, 3);
    EXPECT_FALSE(task.mainDone);

    globals::mainDeployOkay = true;
    for (int i = 0; i < 300; ++i) task.update(0.01);
    EXPECT_TRUE(task.mainDone);
    EXPECT_EQ(parts[18].shape, 5);
}

// The bag's own time is not enough: with retroJettTime unmarked it stays hidden for half a second
// of updates, and once that is marked the same half second completes it.
TEST_F(ParachuteTest, LandingBagWaitsForTheRetropackJettisonAndTheCanopyIsKeptCentred) {
    globals::landingBagTime = 300;
    for (int i = 0; i < 50; ++i) task.update(0.01);
    EXPECT_FALSE(parts[19].visible);
    globals::retroJettTime = 250;
    for (int i = 0; i < 50; ++i) task.update(0.01);
    EXPECT_TRUE(task.landingBagDone);
    EXPECT_EQ(parts[19].shape, 1);

    globals::mainTime = 200;
    parts[2].jettisoned = true;
    task.update(0.01);
    // Pushes the canopy off centre by hand. The comparison below is exact, so the task has to
    // bring both offsets to zero itself and not just near it.
    parts[18].offset.x = 0.7;
    parts[18].offset.z = -0.4;
    for (int i = 0; i < 12; ++i) task.update(0.01);
    EXPECT_EQ(parts[18].offset.x, 0.0);
    EXPECT_EQ(parts[18].offset.z, 0.0);
}

// ---- barostats ---------------------------------------------------------------------------

class BarostatTest : public LoopTest {
protected:
    // The deployments only note their names, so the order of the calls can be compared. The
    // landing zone tables get one real entry at index 1, behind a blank one at index 0.
    void SetUp() override {
        LoopTest::SetUp();
        auto& l = timedTasks::links;
        l.drogueDeploy = [this] { calls.emplace_back("drogue"); };
        l.snorkelDeploy = [this] { calls.emplace_back("snorkel"); };
        // Also marks mainTime, unlike the other three, because the landing evaluation waits for
        // that mark, as the programmer failure test shows.
        l.mainReefedDeploy = [this] {
            calls.emplace_back("main");
            globals::mainTime = globals::currTime;
        };
        l.periscopePosition = [this] { calls.emplace_back("periscope"); };
        trajectoryMethods::links.reportLanding = [this](const std::string& zone, double, const std::string&) {
            landings.push_back(zone);
        };
        trajectoryMethods::recoID = {"", "D"};
        trajectoryMethods::recoLat = {0.0, 27.2};
        trajectoryMethods::recoLon = {0.0, -75.9};
        trajectoryMethods::recoPass = {"", "1"};
        trajectoryMethods::recoTime = {0, 0};
        globals::currTime = 900;
    }
    void TearDown() override {
        // The tables are global, so they go back to their lone blank entry. Otherwise zone D would
        // still be there for later tests.
        trajectoryMethods::recoID = {""};
        trajectoryMethods::recoLat = {0.0};
        trajectoryMethods::recoLon = {0.0};
        trajectoryMethods::recoPass = {""};
        trajectoryMethods::recoTime = {0};
        LoopTest::TearDown();
    }
    barostatsUpdateClass task;
    std::vector<std::string> calls;
    std::vector<std::string> landings;
};

// The heights step down across 6510, 6200 and 3100, one unit at a time at each, and end at 2000.
// The lists are compared after the last one, so a barostat that acted again on a lower height
// would appear twice.
TEST_F(BarostatTest, EachBarostatActsOnceBelowItsHeightInTableOrder) {
    for (double altitude : {6510.0, 6509.0, 6200.0, 6199.0, 3100.0, 3099.0, 2000.0}) {
        trajectoryMethods::altitude = altitude;
        task.update(0.002);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"drogue", "snorkel", "main", "periscope"}));
    EXPECT_EQ(landings, (std::vector<std::string>{"D"}));
}

// 1000 is below the height of all four barostats, as the last part proves when they act in a
// single update. Until then only the programmer's status holds them back, while the landing
// evaluation needs nothing but mainTime.
TEST_F(BarostatTest, AfterAProgrammerFailureTheLandingIsStillEvaluatedOnceAtTheMainDeployment) {
    globals::programmerStatus = "nogo";
    trajectoryMethods::altitude = 1000.0;
    task.update(0.002);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(landings.empty());

    globals::mainTime = 905;  // pulled by hand
    // Two updates after the mark: the first evaluates the landing and the second must not do it
    // again.
    task.update(0.002);
    task.update(0.002);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(landings.size(), 1u);

    // The programmer back: every pending barostat acts at once, in order; no second evaluation.
    globals::programmerStatus = "GO";
    task.update(0.002);
    EXPECT_EQ(calls, (std::vector<std::string>{"drogue", "snorkel", "main", "periscope"}));
    EXPECT_EQ(landings.size(), 1u);
}

// ---- retrofire and the retro attitude check ----------------------------------------------

class RetrofireTest : public LoopTest {
protected:
    // The baseline is a burn with nothing in its way: attitude check bypassed, squib armed, fuses
    // in a firing position. The clock starts at 1000, so an expected time of 1006 reads as six
    // seconds into the burn.
    void SetUp() override {
        LoopTest::SetUp();
        linkModel();
        globals::SimulatorMode = "Orbital";
        globals::difficulty = "Average";
        globals::retroTwoAttitudeTorque = 3.0;
        globals::retroOneThreeAttitudeTorque = 1.5;
        globals::currTime = 1000;
        // In orbit: the sustainer cut off and the capsule separated.
        globals::secoTime = 302;
        globals::sepCapsuleTime = 304;
        zenora::seq1Panel.retroAttSwPos = 1;  // BYPASS
        zenora::seq1Panel.squibSwPos = 0;     // armed
        zenora::fusePanel.no1RetroRcktFusePos = 0;
        zenora::fusePanel.no2RetroRcktFusePos = 2;  // the alternate fuse fires too
        zenora::fusePanel.no3RetroRcktFusePos = 0;
        // The attitude at which one rocket gives its full -24, as the velocity change table below
        // shows. Three rockets therefore give exactly -72.
        am::scannerPitch = -34;
        am::yaw = 0;
        globals::eventDataRec = true;
    }

    // Steps the task with four sub-steps per mission second until `seconds` have passed.
    void run(retrofireUpdateClass& task, int seconds) {
        // The clock moves after the four sub-steps, so the task sees the starting second first.
        // From 1000, a run of 12 covers the seconds 1000 to 1011 and leaves the clock at 1012.
        for (int s = 0; s < seconds; ++s) {
            for (int i = 0; i < 4; ++i) task.update(0.25);
            ++globals::currTime;
        }
    }
};

// Ignitions at 1000, 1006 and 1011 with 11 s of burning each put the last burn-out at 1022, from
// which the re-entry is counted.
TEST_F(RetrofireTest, ThreePerfectRocketsBrakeBy72AndScheduleTheReentry) {
    retrofireUpdateClass task;
    // Already true before any update, so the constructor switches it on. The end of the burn has
    // to switch it off again.
    EXPECT_TRUE(am::hiTorqueMode);
    run(task, 1);
    EXPECT_EQ(globals::retro1Time, 1000);
    EXPECT_TRUE(task.burning());
    run(task, 30);
    EXPECT_EQ(globals::retro2Time, 1006);
    EXPECT_EQ(globals::retro3Time, 1011);
    // retroTurnTime notes when a rocket's turn came, and the retro times when it ignited. They
    // agree here because nothing holds a rocket back; the AUTO tests pull them apart.
    EXPECT_EQ(globals::retroTurnTime, (std::array<globals::int32, 3>{1000, 1006, 1011}));
    EXPECT_EQ(globals::retroCount, 3);
    EXPECT_DOUBLE_EQ(globals::deltaV, -72.0);
    EXPECT_TRUE(task.Stop);
    EXPECT_TRUE(task.finished());
    EXPECT_FALSE(am::hiTorqueMode);
    EXPECT_EQ(zenora::seq1Panel.fireRetroIndStatus, "green");
    ASSERT_EQ(globals::eventCount, 1);
    // Entry 0 of the event lists is not counted, so with eventCount at 1 the first event sits at
    // index 1.
    EXPECT_EQ(globals::eventName[1], "reentryStart");
    EXPECT_EQ(globals::eventTime[1], 1022 + 1070);  // judged in the second after the last burn-out
    EXPECT_EQ(globals::status, "on");
    EXPECT_EQ(globals::eventDataTrack,
              (std::vector<std::string>{"", "Retro One", "Retro Two", "Retro Three", "reentry scheduled"}));
}

// However far the burn missed (a speed change a file gave) and however late the clock, the
// re-entry comes no sooner than the judgement and no later than the clock's last second.
TEST_F(RetrofireTest, TheReentryComesBetweenTheJudgementAndTheClocksLastSecond) {
    struct Row {
        double deltaV;
        globals::int32 start;
        globals::int32 earliest, latest;
    };
    // In the first two rows the huge speed change would put the re-entry far before the judgement,
    // so it is raised to 1022. The value 1e100 does not fit a 32-bit second at all, so it must be
    // bounded before it is converted. In the last row the judgement falls 78 s before the clock's
    // end and 1070 s more would pass it, so the end is used.
    for (const Row row : {Row{-1e100, 1000, 1022, 1022}, Row{-1e6, 1000, 1022, 1022},
                          Row{0, globals::kLatestSecond - 100, globals::kLatestSecond, globals::kLatestSecond}}) {
        // Clears what the row before left, such as its scheduled event. It must come before the
        // next two lines, because SetUp puts the clock back to 1000.
        SetUp();
        globals::currTime = row.start;
        globals::deltaV = row.deltaV;
        retrofireUpdateClass task;
        run(task, 30);
        ASSERT_EQ(globals::eventName.back(), "reentryStart") << row.deltaV;
        EXPECT_GE(globals::eventTime.back(), row.earliest) << row.deltaV;
        EXPECT_LE(globals::eventTime.back(), row.latest) << row.deltaV;
    }
}

// Twelve seconds just reach the third turn, at 1011. A rocket that fails still uses up its turn,
// so the turn times are those of a good burn while no ignition is marked.
TEST_F(RetrofireTest, RocketsWithoutAFiringCircuitAreWrittenOffAndTheMissionIsStranded) {
    globals::retro1Failure = globals::retro2Failure = globals::retro3Failure = true;
    retrofireUpdateClass task;
    run(task, 12);
    EXPECT_EQ(task.retroFailureCount, 3);
    EXPECT_EQ(globals::retroTurnTime, (std::array<globals::int32, 3>{1000, 1006, 1011})) << "each written off at its turn";
    EXPECT_FALSE(globals::marked(globals::retro1Time) || globals::marked(globals::retro2Time) ||
                 globals::marked(globals::retro3Time));
    EXPECT_EQ(globals::endMissionReason, "Stranded Due To Incorrect Retrofire Attitude");
    EXPECT_EQ(globals::status, "end");
}

// The expected times fit one rule: a rocket's turn is the later of its place in the sequence (6 or
// 11 s after the start) and 5 s after the ignition before it. Rocket 1 lights at 1020, so rocket 2
// follows at 1025 and not at 1006, and rocket 3 at 1030.
TEST_F(RetrofireTest, InAutoTheRocketsWaitForTheAttitudeAndThenIgniteInTurn) {
    zenora::seq1Panel.retroAttSwPos = 0;
    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    retrofireUpdateClass task;
    run(task, 20);
    EXPECT_FALSE(globals::marked(globals::retro1Time));
    EXPECT_EQ(globals::retroTurnTime, (std::array<globals::int32, 3>{1000, globals::kNotYet, globals::kNotYet}))
        << "rocket 1's turn came, and it waits for the attitude";
    // The permission is set by hand and holds, because this test never calls the check's own
    // update.
    currentRetroAttitudeCheck()->attitudeGo = true;
    run(task, 1);
    EXPECT_EQ(globals::retro1Time, 1020);
    EXPECT_FALSE(globals::marked(globals::retro2Time)) << "its turn waits for rocket 1's";
    run(task, 20);
    EXPECT_EQ(globals::retro2Time, 1025);
    EXPECT_EQ(globals::retro3Time, 1030);
    EXPECT_EQ(globals::retroTurnTime, (std::array<globals::int32, 3>{1000, 1025, 1030}));
    EXPECT_EQ(jettisoned, (std::vector<int>{48, 50, 49}));  // the caps come off in AUTO
}

// The attitude leaves the window after rocket 1 and comes back long after rocket 2's turn:
// rockets 2 and 3 still fire one after the other, never together.
TEST_F(RetrofireTest, RocketsHeldBackByTheAttitudeStillFireFiveSecondsApart) {
    zenora::seq1Panel.retroAttSwPos = 0;
    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    currentRetroAttitudeCheck()->attitudeGo = true;
    retrofireUpdateClass task;
    run(task, 1);
    ASSERT_EQ(globals::retro1Time, 1000);
    currentRetroAttitudeCheck()->attitudeGo = false;
    // Runs the clock from 1001 to 1031. Rocket 2's turn passes at 1006 without permission, so it
    // lights at 1031, as soon as permission is back, and rocket 3 follows five seconds later at
    // 1036.
    run(task, 30);
    EXPECT_FALSE(globals::marked(globals::retro2Time));
    currentRetroAttitudeCheck()->attitudeGo = true;
    run(task, 30);
    EXPECT_EQ(globals::retro2Time, 1031);
    EXPECT_EQ(globals::retro3Time, 1036);
    EXPECT_EQ(globals::retroTurnTime, (std::array<globals::int32, 3>{1000, 1006, 1036}))
        << "rocket 2's turn came at 1006 and it waited there";
}

// FIRE RETRO with no retro sequence started: the check the press made judges the attitude from
// the retrofire's start, and the rockets fire as they would in the sequence; with no retrofire
// and no sequence it still leaves the light alone.
TEST_F(RetrofireTest, APressedRetrofireIsGatedByTheAttitudeWithoutARetroSequence) {
    // AUTO, with the gyros at the middle of the window, so the attitude itself is good from the
    // start. What the first check lacks is a retrofire or a sequence to judge for.
    zenora::seq1Panel.retroAttSwPos = 0;
    zenora::seq1Panel.retroAttIndStatus = "off";
    am::gyroPitch = -34;
    am::gyroYaw = 0;
    am::gyroRoll = 0;
    ASSERT_FALSE(globals::marked(globals::retroSeqTime));
    retroAttitudeCheckClass check;
    check.update(0.25);
    EXPECT_FALSE(check.attitudeGo) << "no retrofire yet";
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "off");

    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    globals::rfu = std::make_unique<retrofireUpdateClass>();
    auto& task = *currentRetrofire();
    for (int s = 0; s < 15; ++s) {
        for (int i = 0; i < 4; ++i) {
            task.update(0.25);  // the loop's order: the retrofire before the check
            globals::rac->update(0.25);
        }
        ++globals::currTime;
    }
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "green");
    // The retrofire runs before the check, so its first sub-step finds no permission. The check
    // grants it in that same sub-step and the second one fires the rocket, still within second
    // 1000.
    EXPECT_EQ(globals::retro1Time, 1000);
    EXPECT_EQ(globals::retro2Time, 1006);
    EXPECT_EQ(globals::retro3Time, 1011);
}

// Seven seconds cover 1000 to 1006, so rockets 1 and 2 are alight when the first task is
// destroyed. The second is made only afterwards and is burning at once, so the state of the burn
// has to live outside the task object.
TEST_F(RetrofireTest, ATaskThatReplacesARunningOneCarriesTheBurnOn) {
    auto first = std::make_unique<retrofireUpdateClass>();
    run(*first, 7);
    ASSERT_EQ(globals::retro2Time, 1006);
    // A second FIRE RETRO while rockets 1 and 2 burn.
    first.reset();
    retrofireUpdateClass second;
    EXPECT_TRUE(second.burning());
    run(second, 30);
    EXPECT_EQ(globals::retro1Time, 1000);
    EXPECT_EQ(globals::retro2Time, 1006);
    EXPECT_EQ(globals::retro3Time, 1011) << "rocket 3's turn still counts from the first ignition";
    // Three rockets and -72 together show that the change of task neither lost a burning rocket's
    // share nor counted one twice.
    EXPECT_EQ(globals::retroCount, 3);
    EXPECT_DOUBLE_EQ(globals::deltaV, -72.0);
    EXPECT_EQ(globals::eventName.back(), "reentryStart");
}

// Rocket 1 lit at 1000 and would burn until 1011. Stop, set at 1002, ends burning() at once, and
// neither rocket 2 nor the re-entry event follows.
TEST_F(RetrofireTest, AStoppedTaskDoesNothingAndBurnsNothing) {
    retrofireUpdateClass task;
    run(task, 2);
    task.Stop = true;
    EXPECT_FALSE(task.burning());
    run(task, 30);
    EXPECT_FALSE(globals::marked(globals::retro2Time));
    EXPECT_EQ(globals::eventCount, 0);
}

// The retropack jettison ends a burn under way: a rocket that has burnt its 11 s counts in full,
// one still burning adds the share it burnt, one still waiting never fires, and the burn is
// judged on that (not judged when the jettison asks so, as an abort's does).
TEST_F(RetrofireTest, AJettisonCutsTheBurnAndItIsJudgedOnWhatBurnt) {
    // burntOut counts only rockets that burnt their full 11 s, whereas deltaV also includes the
    // part-burnt ones, so the two need not match.
    struct Row {
        int cutAfterS;
        bool judged;
        int burntOut;
        double deltaV;
        const char* reason;
        globals::int32 reentryAt;  // 0: none scheduled
    };
    // Each rocket gives 24 over 11 s. Cut at 16 s, rocket 1 has burnt 11 s, rocket 2 from 1006 has
    // burnt 10 and rocket 3 from 1011 has burnt 5: 26 s, or 56.7. Cut at 8 s, it is 8 + 2 = 10 s,
    // or 21.8, too little for a re-entry.
    const Row rows[] = {
        {22, true, 3, -72.0, "", 1022 + 1070},
        {16, true, 1, -24.0 * 26 / 11, "", 2101},  // 1016 + 1070 + (72 - 56.7...), whole seconds
        {8, true, 0, -24.0 * 10 / 11, "Shallow Reentry Due To Incorrect Retrofire Attitude", 0},
        {16, false, 1, -24.0 * 26 / 11, "", 0},
    };
    for (const Row& row : rows) {
        SetUp();
        const std::string where = "cut at " + std::to_string(row.cutAfterS) + (row.judged ? " s" : " s, not judged");
        retrofireUpdateClass task;
        run(task, row.cutAfterS);
        task.cutByJettison(row.judged);
        // The clock moves on five seconds here, yet the expected re-entry times still count from
        // the second of the cut, such as 1016.
        run(task, 5);
        // The turns that came before the jettison, and none after it.
        EXPECT_EQ(globals::marked(globals::retroTurnTime[2]), row.cutAfterS > 11) << where;
        EXPECT_TRUE(task.Stop) << where;
        EXPECT_FALSE(task.burning()) << where;
        EXPECT_FALSE(am::hiTorqueMode) << where;
        EXPECT_EQ(globals::retroCount, row.burntOut) << where;
        EXPECT_NEAR(globals::deltaV, row.deltaV, 1e-9) << where;
        EXPECT_EQ(globals::endMissionReason, row.reason) << where;
        if (row.reentryAt != 0) {
            ASSERT_EQ(globals::eventName.back(), "reentryStart") << where;
            EXPECT_EQ(globals::eventTime.back(), row.reentryAt) << where;
        } else {
            EXPECT_EQ(globals::eventCount, 0) << where;
        }
        // Depending on the row, rocket 3 has lit or not by now. Comparing with the value kept here
        // covers both: a marked time must stay and an unmarked one must stay unmarked.
        const globals::int32 third = globals::retro3Time;
        run(task, 30);
        EXPECT_EQ(globals::retro3Time, third) << where << ": nothing fires after the jettison";
        EXPECT_EQ(globals::retroCount, row.burntOut) << where << ": nothing burns on";
    }
}

TEST(RetrofireVelocityChange, SmallerCosineMagnitudeChoosesTheTerm) {
    struct Row {
        double pitch, yaw, expected;
    };
    // The two candidates are -24 times the cosine of the pitch's distance from -34, and -24 times
    // the cosine of the yaw. At (-20, 180) the magnitudes are 0.970 and 1, so the pitch term wins
    // and the result stays negative. At (-34, 180) both are 1 and the tie goes to the yaw term,
    // which turns the result to +24.
    const Row rows[] = {
        {-34, 0, -24.0},
        {-34, 60, -12.0},
        {0, 0, -24 * std::cos(34 * 0.0174533)},
        {-20, 180, -24 * std::cos(14 * 0.0174533)},
        {-34, 180, 24.0},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(retrofireUpdateClass::calcSingleRetroVelChange(row.pitch, row.yaw), row.expected, 1e-4)
            << "pitch=" << row.pitch << " yaw=" << row.yaw;
    }
}

TEST(RetroAttitudeWindow, BoundsAreExclusiveExceptYaw360) {
    struct Row {
        double pitch, yaw, roll;
        bool inside;
    };
    // Pitch must lie between -48 and -20, which is 14 either side of -34, and roll between -30 and
    // 30. Yaw wraps round north, so it passes below 30 or above 330, and 360 itself still counts.
    const Row rows[] = {
        {-34, 0, 0, true},    {-34, 29.9, 0, true}, {-34, 30, 0, false},  {-34, 330, 0, false},
        {-34, 331, 0, true},  {-34, 360, 0, true},  {-48, 0, 0, false},   {-20, 0, 0, false},
        {-34, 0, 30, false},  {-34, 0, -30, false}, {-34, 0, 29.9, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(retroAttitudeCheckClass::insideWindow(row.pitch, row.yaw, row.roll), row.inside)
            << "pitch=" << row.pitch << " yaw=" << row.yaw << " roll=" << row.roll;
    }
}

TEST_F(LoopTest, RetroAttitudeLightChangesOnTransitionsAndGoesOffWhileBypassed) {
    retroAttitudeCheckClass check;
    am::gyroPitch = 10;  // outside
    check.update(0.002);
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "off") << "before the retro sequence";

    // The sequence has started but the attitude is outside, which is also how a new check begins.
    // Nothing has changed, so the light stays off and does not turn red.
    globals::retroSeqTime = 500;
    check.update(0.002);
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "off") << "no transition yet";
    am::gyroPitch = -34;
    am::gyroYaw = 0;
    check.update(0.002);
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "green");
    EXPECT_TRUE(check.attitudeGo);
    am::gyroPitch = 10;
    check.update(0.002);
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "red");

    // A check made from the switch shows the light at once.
    retroAttitudeCheckClass fromSwitch;
    // This check has seen no transition either, yet with viaSwitch set it shows red straight away
    // for the pitch of 10.
    fromSwitch.viaSwitch = true;
    zenora::seq1Panel.retroAttIndStatus = "off";
    fromSwitch.retroAttCheck();
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "red");

    globals::retroAttBypass = true;
    // Set by hand while the pitch is still outside the window. It survives the update, so a
    // bypassed check puts the light out without judging the attitude.
    check.attitudeGo = true;
    check.update(0.002);
    EXPECT_EQ(zenora::seq1Panel.retroAttIndStatus, "off");
    EXPECT_TRUE(check.attitudeGo);
}

// ---- explosion ----------------------------------------------------------------------------

TEST_F(LoopTest, ExplosionWithAReasonScattersTheCapsuleAndEndsTheMissionOnce) {
    linkModel();
    globals::SimulatorMode = "Orbital";
    // The fan is really playing and the static is not. The explosion therefore clears the fan's
    // restore flag and leaves the other one alone.
    services.sound.loop("fanLoopSnd");
    globals::fanLoopSndRestore = true;
    globals::commStaticSndRestore = true;  // not playing: keeps its flag
    explosionUpdateClass task(globals::EndReason::incorrectReentryAttitude);
    task.update(0.25);
    EXPECT_TRUE(explosionVisible);
    EXPECT_DOUBLE_EQ(explosionScale, 1.0);
    EXPECT_FALSE(spacecraftVisible);
    EXPECT_EQ(jettisoned, (std::vector<int>{3, 2, 1, 6, 32, 34, 35, 18, 17, 39, 13, 10}));
    EXPECT_FALSE(globals::fanLoopSndRestore);
    EXPECT_TRUE(globals::commStaticSndRestore);
    EXPECT_EQ(task.State, 1);

    // With the first update, which starts the explosion, this makes 37 calls. The scale has grown
    // from 1 by 6.75 in nine seconds, and the mission is still on; only the next call ends it.
    for (int i = 0; i < 36; ++i) task.update(0.25);  // nine seconds counted off
    EXPECT_EQ(globals::status, "on");
    EXPECT_NEAR(explosionScale, 7.75, 1e-9);
    task.update(0.25);
    EXPECT_EQ(globals::endMissionReason, "Incorrect Reentry Attitude");
    EXPECT_EQ(globals::status, "end");
    EXPECT_FALSE(explosionVisible);
    EXPECT_TRUE(task.finished());
    EXPECT_EQ(task.State, 0);
}

TEST_F(LoopTest, PadExplosionTakesOnlyTheBoosterAndEndsNothing) {
    linkModel();
    globals::SimulatorMode = "Sub-Orbital";
    // Without an end reason the mission goes on. The 60 calls make 15 s, well past the nine
    // seconds after which the other explosion ends the flight.
    explosionUpdateClass task(std::nullopt);
    for (int i = 0; i < 60; ++i) task.update(0.25);
    EXPECT_EQ(jettisoned, (std::vector<int>{15}));
    EXPECT_TRUE(spacecraftVisible);
    EXPECT_EQ(globals::status, "on");
    EXPECT_TRUE(globals::endMissionReason.empty());
    EXPECT_EQ(task.State, 0);
}

// ---- periscope ----------------------------------------------------------------------------

class PeriscopeTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        linkModel();
        globals::eventDataRec = true;
    }
    // Calls of 0.1 s until the task is done: one motion step every second call.
    int callsUntilDone(periscopePositionUpdateClass& task, int limit = 200) {
        int calls = 0;
        // The limit lets a task that never finishes return too. The result then equals the limit,
        // which the test of an unknown direction relies on.
        while (!task.Done && calls < limit) {
            task.update(0.1);
            ++calls;
        }
        return calls;
    }
};

// Sixteen steps at two calls each make 32 calls. The scope ends at 13 * 0.025 = 0.325, thirteen
// moves' worth, and the door also has to go from shape 0 to 2 and vanish.
TEST_F(PeriscopeTest, RetractionFromTheExtendedRestTakesSixteenSteps) {
    parts[34].offset.z = 0.0;
    parts[35].visible = true;
    parts[35].shape = 0;
    periscopePositionUpdateClass task("retract");
    EXPECT_EQ(callsUntilDone(task), 32);
    EXPECT_NEAR(parts[34].offset.z, 13 * 0.025, 1e-9);
    EXPECT_FALSE(parts[35].visible);
    EXPECT_EQ(parts[35].shape, 2);
    EXPECT_EQ(zenora::seq2Panel.retractScopeIndStatus, "green");
    EXPECT_TRUE(globals::periscopeRetracted);
    EXPECT_FALSE(periscopeViewVisible);
    EXPECT_EQ(globals::eventDataTrack.back(), "Periscope Retracted");
    // The sound has to start once for the whole motion and not again with every step.
    EXPECT_EQ(std::count(services.sound.calls.begin(), services.sound.calls.end(), "play:retractScopeSnd"), 1);
    EXPECT_TRUE(task.finished());
}

TEST_F(PeriscopeTest, ExtensionFromTheMissionStartRestTakesFifteenStepsAndWaitsForPower) {
    globals::periscopeRetracted = true;
    parts[34].offset.z = 0.3;
    parts[35].visible = false;
    parts[35].shape = 2;
    periscopePositionUpdateClass task("EXTEND");
    EXPECT_TRUE(parts[35].visible);  // the door shows at once, nearly shut

    for (int i = 0; i < 10; ++i) task.update(0.1);
    // A copy, not a reference, so the check after the power cut compares with the door as it was
    // when the power failed.
    const FakePart door = parts[35];
    const double z = parts[34].offset.z;
    globals::dcStatus = "nogo";
    for (int i = 0; i < 40; ++i) task.update(0.1);
    EXPECT_EQ(parts[35].shape, door.shape);
    EXPECT_EQ(parts[34].offset.z, z);
    globals::dcStatus = "go";
    // Ten calls had run before the cut and the 40 without power must not advance the motion, so 20
    // more are needed: 70 in all, the 30 of an unbroken extension plus the 40 lost.
    EXPECT_EQ(callsUntilDone(task) + 10 + 40, 30 + 40);
    // Repeated steps of 0.025 from 0.3 need not land exactly on zero in floating point, so the end
    // position gets a small margin.
    EXPECT_LT(parts[34].offset.z, 0.005);
    EXPECT_EQ(zenora::seq2Panel.retractScopeIndStatus, "off");
    EXPECT_FALSE(globals::periscopeRetracted);
    EXPECT_TRUE(periscopeViewVisible);
    EXPECT_EQ(globals::eventDataTrack.back(), "Periscope Extended");
}

// An unknown direction neither finishes nor fails: Done stays false however often the task is
// called, so nothing may wait on it.
TEST_F(PeriscopeTest, AnyOtherDirectionNeverMoves) {
    periscopePositionUpdateClass task("sideways");
    EXPECT_EQ(callsUntilDone(task, 100), 100);
    EXPECT_FALSE(task.Done);
    EXPECT_EQ(parts[34].offset.z, 0.0);
}

// ---- gyro caging --------------------------------------------------------------------------

TEST_F(LoopTest, GyroCagingRunsTheGyrosHomeAlignsTheAttitudeOnceAndEnds) {
    am::gyroPitch = 90;
    am::gyroYaw = 180;
    am::gyroRoll = -5;
    am::gyroPitchStop = true;
    am::gyroError = 0.01;
    gyroCageUpdateClass task;
    EXPECT_TRUE(am::ignoreScanners);
    // The direction is chosen in the constructor, before any update. 180 is equally far from home
    // both ways, and the negative step fixes that it runs downwards.
    EXPECT_DOUBLE_EQ(task.yDelta, -10.0);  // 180 runs down to 0
    int calls = 0;
    while (!task.finished() && calls < 1000) {
        task.update(0.25);
        ++calls;
    }
    EXPECT_TRUE(task.pDone && task.yDone && task.rDone);
    EXPECT_FALSE(am::gyroPitchStop);
    // Exact comparisons: at the end the true attitude takes over the gyros' values as they are,
    // which also leaves no gyro error.
    EXPECT_EQ(am::pitch, am::gyroPitch);
    EXPECT_EQ(am::yaw, am::gyroYaw);
    EXPECT_EQ(am::roll, am::gyroRoll);
    EXPECT_EQ(am::gyroError, 0.0);
    EXPECT_EQ(services.sound.calls.back(), "stop:gyroCageLoopSnd");

    // Ended: the attitude and the gyro error move freely again.
    am::pitch = 12.0;
    am::gyroError = 0.005;
    task.update(0.25);
    EXPECT_EQ(am::pitch, 12.0);
    EXPECT_EQ(am::gyroError, 0.005);
}

TEST_F(LoopTest, GyroCagingWithoutPowerMovesNothing) {
    // Must be set before the task is made, since in the test above the constructor already turns
    // ignoreScanners on. Without power that must not happen and no sound may start.
    globals::dcStatus = "nogo";
    am::gyroPitch = 45;
    am::ignoreScanners = false;
    gyroCageUpdateClass task;
    // 25 s of updates, and the task still counts as unfinished, so it is waiting for power and has
    // not given up.
    for (int i = 0; i < 100; ++i) task.update(0.25);
    EXPECT_EQ(am::gyroPitch, 45);
    EXPECT_FALSE(task.finished());
    EXPECT_FALSE(am::ignoreScanners);
    EXPECT_TRUE(services.sound.calls.empty());
}

}  // namespace
