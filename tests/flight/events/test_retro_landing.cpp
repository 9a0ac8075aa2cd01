// Retro sequence, re-entry, parachutes and landing.

#include "tests/flight/events/events_fixture.hpp"

namespace {

using RetroLanding = EventsTest;

// At NORM the sequence starts the clock but leaves the firing to a later table row, so this test
// checks both what happens at once and what is merely scheduled.
TEST_F(RetroLanding, RetroSequenceWithTheDelayAtNorm) {
    armSquibs();
    zenora::warningLightsPanel.retroWarnSwPos = 0;
    globals::currTime = 16316;
    ev::retroSeq();
    EXPECT_EQ(globals::retroSeqTime, 16316);
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "green");
    EXPECT_EQ(zenora::warningLightsPanel.retroWarnStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_EQ(tasks, (std::vector<std::string>{"retroAttitudeCheck"}));
    // The row falls 30 s after the start, 16316 + 30 = 16346. The rows helper gives each row as
    // second/status, so go here means armed.
    EXPECT_EQ(rows("fireRetro"), (std::vector<std::string>{"16346/go"}));
    EXPECT_NEAR(globals::astroStressFactor, 1.1, 1e-12);

    // The scheduled row (or a second press) later finds the sequence started: the light stays
    // green and nothing else happens.
    globals::currTime = 16320;
    ev::retroSeq();
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "green");
    EXPECT_EQ(globals::retroSeqTime, 16316);
    EXPECT_EQ(rows("fireRetro").size(), 1u);
}

// With the delay switch at 1 there is no 30 s wait: retroSeq calls the retrofire itself, which is
// why no fireRetro row exists afterwards.
TEST_F(RetroLanding, InstantRetroWithTheAttitudeCheckBypassed) {
    armSquibs();
    attitudePanel.retroDelaySwPos = 1;
    seq1Panel.retroAttSwPos = 1;
    globals::currTime = 285;
    ev::retroSeq();
    // The order shows the nesting: the retrofire logs from inside retroSeq, before the sequence
    // logs its own start.
    EXPECT_EQ(logged, (std::vector<std::string>{"Retrofire Start", "Retro Sequence Started"}));
    EXPECT_TRUE(rows("fireRetro").empty());
    // Both follow-ups count from the retrofire at 285: the periscope 30 s later at 315, the
    // jettison 60 s later at 345.
    EXPECT_EQ(rows("periscopePosition"), (std::vector<std::string>{"315/go"}));
    EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"345/go"}));
    EXPECT_EQ(tasks, (std::vector<std::string>{"retrofire"}));
    EXPECT_EQ(seq1Panel.retroAttIndStatus, "off");
}

// The first call at 1000 puts the follow-ups at 1030 and 1060. The second, at 1020, must move
// those same rows to 1050 and 1080, so each name still has one row.
TEST_F(RetroLanding, RefiringMovesTheFollowUpsInsteadOfAddingRows) {
    globals::currTime = 1000;
    ev::fireRetro();
    // The fake task fires no rockets, so the test marks the firing times itself. Rocket 3 stays
    // unmarked, which leaves something for the second call to fire.
    globals::retro1Time = 1000;
    globals::retro2Time = 1005;
    // The first retrofire was judged with rocket 3 written off.
    static_cast<FakeTask&>(*globals::rfu).finish();
    // The first task had to finish before this call; while a retrofire is still under way a
    // further call is ignored, as the next test shows.
    globals::currTime = 1020;
    ev::fireRetro();
    EXPECT_EQ(rows("periscopePosition"), (std::vector<std::string>{"1050/go"}));
    EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"1080/go"}));
    // The middle entry shows that a refire stops the old task before it starts the new one.
    EXPECT_EQ(tasks, (std::vector<std::string>{"retrofire", "stopRetrofire", "retrofire"}));

    // All three fired: nothing more.
    globals::retro3Time = 1010;
    // Emptied so that the check below sees just what the third call starts.
    tasks.clear();
    ev::fireRetro();
    EXPECT_TRUE(tasks.empty());
}

// Two rockets have fired and the third is still due, but the task is not finished, so a second
// request must not restart it. This differs from the refiring test in that the task never ends.
TEST_F(RetroLanding, AFireRetroDuringARetrofireUnderWayChangesNothing) {
    globals::currTime = 315;
    ev::fireRetro();
    globals::retro1Time = 315;
    globals::retro2Time = 321;
    globals::currTime = 323;
    // The press and the scheduled handler share one set of expectations. State is not reset
    // between the two passes, so the second pass also proves that the first left nothing behind.
    for (const auto& fire : {ev::fireRetroPressed, ev::fireRetro}) {
        fire();
        EXPECT_EQ(logged, (std::vector<std::string>{"Retrofire Start"}));
        EXPECT_EQ(tasks, (std::vector<std::string>{"retrofire"}));
        // Still 315 + 60 = 375. A restart at 323 would have moved the row to 383.
        EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"375/go"}));
        // An ignored press must not be recorded as the cause of the retrofire already running.
        EXPECT_FALSE(globals::retrofireByPress);
    }
}

// The programmer is consulted when the follow-up is scheduled, and its answer is stored in the
// row. The row is still added, as 1060/nogo, but the pass at 1060 skips it.
TEST_F(RetroLanding, RetrofireWithTheProgrammerOffLeavesItsFollowUpsDisarmed) {
    zenora::communicationsPanel.programrFusePos = 1;
    globals::currTime = 1000;
    ev::fireRetro();
    EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"1060/nogo"}));
    // Automatic jettison and the squibs are enabled so that the row's nogo status is what keeps
    // the pack on, not a missing permission.
    seq1Panel.autoRetroJettSwPos = 0;
    armSquibs();
    runTo(1060);
    EXPECT_FALSE(globals::marked(globals::retroJettTime));
}

// Jettison takes place in all four cases; what varies is whether it ends the mission and how the
// pack leaves. One rocket is too few in orbital mode, two are enough, and the sub-orbital and
// abort cases go on with none fired.
TEST_F(RetroLanding, RetropackJettison) {
    struct Case {
        const char* what;
        const char* mode;
        int rocketsFired;
        bool abort;
        bool ends;
    } cases[] = {
        {"orbital, one rocket", "Orbital", 1, false, true},
        {"orbital, two rockets", "Orbital", 2, false, false},
        {"sub-orbital, none", "Sub-Orbital", 0, false, false},
        {"orbital abort, none", "Orbital", 0, true, false},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, so the loop calls it again for each case;
        // otherwise marks and releases from one case would carry into the next.
        SetUp();
        armSquibs();
        seq1Panel.autoRetroJettSwPos = 0;
        globals::SimulatorMode = c.mode;
        globals::secoTime = 302;
        globals::sepCapsuleTime = 304;
        if (c.abort) seq1Panel.abortIndStatus = "red";
        // The pointers let the loop mark the first rockets in order: two fired gives 100 and 101,
        // while retro3Time keeps its value from SetUp.
        int* marks[] = {&globals::retro1Time, &globals::retro2Time, &globals::retro3Time};
        for (int i = 0; i < c.rocketsFired; ++i) *marks[i] = 100 + i;
        parts[32].visible = true;
        parts[33].visible = true;
        globals::currTime = 200;
        ev::jettRetro();
        EXPECT_EQ(globals::retroJettTime, 200) << c.what;
        EXPECT_EQ(globals::status == "end", c.ends) << c.what;
        if (c.ends) {
            EXPECT_EQ(globals::endMissionReason, "Early Retro Jett");
        }
        // An assertion that stops the test, because the lines below index the first two releases.
        ASSERT_GE(releases.size(), 2u);
        EXPECT_EQ(releases[0].slot, 6);
        // An abort gives slot 6 a shorter life and a much faster fall: 10 and -23 instead of 60
        // and -1.
        EXPECT_EQ(releases[0].lifeTime, c.abort ? 10 : 60) << c.what;
        EXPECT_DOUBLE_EQ(releases[0].velY, c.abort ? -23 : -1.0) << c.what;
        EXPECT_EQ(releases[1].slot, 32);
        EXPECT_FALSE(parts[33].visible);
        EXPECT_EQ(seq2Panel.jettRetroIndStatus, "green");
    }
}

// The press is remembered even though it is refused: once isolStatus is go again, a later call
// jettisons at 400.
TEST_F(RetroLanding, JettisonPermissionAndAPressThatCounts) {
    armSquibs();
    globals::isolStatus = "nogo";
    seq2Panel.retroJettSwPos = 1;  // a refused press still counts
    ev::jettRetro();
    EXPECT_FALSE(globals::marked(globals::retroJettTime));
    globals::isolStatus = "go";
    // As in the table above, sub-orbital mode lets the pack go with no rocket fired and the
    // mission still running.
    globals::SimulatorMode = "Sub-Orbital";
    globals::currTime = 400;
    ev::jettRetro();
    EXPECT_EQ(globals::retroJettTime, 400);

    // Starting afresh also forgets the earlier press, which would otherwise still permit the
    // jettison.
    SetUp();
    armSquibs();
    ev::jettRetro();  // automatic jettison OFF, never pressed
    EXPECT_FALSE(globals::marked(globals::retroJettTime));
    EXPECT_TRUE(releases.empty());
}

// The handler first decides where the periscope belongs, then starts a task just when it is not
// there already. That is why two rows expect no task although the switch and phase are valid.
TEST_F(RetroLanding, PeriscopeFollowsSwitchPhaseAndPower) {
    struct Case {
        const char* what;
        int switchPos;
        const char* phase;
        double altitude;
        bool retracted;
        int sepTime;
        // The retrofire light counts as evidence of a retrofire whether red or green: both rows
        // that have it lit expect a retraction above 3100 m.
        const char* fireRetroLight;
        std::vector<std::string> tasks;
        const char* light;
    } cases[] = {
        {"after separation, retracted", 0, "orbit", 200000, true, 302, "off", {"periscope extend"}, "off"},
        {"after separation, already out", 0, "orbit", 200000, false, 302, "off", {}, "off"},
        {"after retrofire", 0, "orbit", 200000, false, 302, "red", {"periscope retract"}, "off"},
        {"abort descent below 3100 m", 0, "abortDescent", 3000, true, 10, "off", {"periscope extend"}, "off"},
        {"descent above 3100 m", 0, "descent", 5000, false, 302, "green", {"periscope retract"}, "off"},
        {"manual, out", 1, "orbit", 200000, false, 302, "off", {"periscope retract"}, "off"},
        {"manual, already in", 1, "orbit", 200000, true, 302, "off", {}, "off"},
    };
    for (const auto& c : cases) {
        SetUp();
        seq2Panel.retractScopeSwPos = c.switchPos;
        // The table holds the phase as a word, which is converted to the enum value here.
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(c.phase).value();
        traj::altitude = c.altitude;
        globals::periscopeRetracted = c.retracted;
        globals::sepCapsuleTime = c.sepTime;
        seq1Panel.fireRetroIndStatus = c.fireRetroLight;
        ev::periscopePosition();
        EXPECT_EQ(tasks, c.tasks) << c.what;
        EXPECT_EQ(seq2Panel.retractScopeIndStatus, c.light) << c.what;
    }

    // Lack of DC power takes precedence over the programmer: with the programmer alone out the
    // light turns red, but with both out it stays off and nothing moves.
    SetUp();
    globals::programmerStatus = "nogo";
    ev::periscopePosition();
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "red");
    SetUp();
    globals::dcStatus = "nogo";
    globals::programmerStatus = "nogo";
    ev::periscopePosition();
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "off");
    EXPECT_TRUE(tasks.empty());
}

TEST_F(RetroLanding, ReentryStart) {
    traj::altitude = 150000;
    traj::altitudePrev = 151000;
    ev::reentryStart();
    EXPECT_EQ(traj::trajectoryState, "reentry");
    // The previous altitude is overwritten with the current one, so the next step starts from
    // 150000 and not from the stale 151000.
    EXPECT_DOUBLE_EQ(traj::altitudePrev, 150000);
    EXPECT_NEAR(globals::astroStressFactor, 1.1, 1e-12);
}

// Starting the roll also clears the panel of the finished retro phase: the three lights set green
// here must go off while the 0.05 G light comes on.
TEST_F(RetroLanding, TheRollAtPointZeroFiveG) {
    seq1Panel.retroSeqIndStatus = "green";
    seq1Panel.fireRetroIndStatus = "green";
    seq2Panel.jettRetroIndStatus = "green";
    // With the rate switch at 1 the gauge scale must survive the roll, hence the distinctive 2.5
    // checked below.
    seq2Panel.rateIndSwPos = 1;
    zenora::attitudeInstrumentsPanel.rateGaugeScale = 2.5;
    globals::currTime = 16900;
    ev::ascs05GManeuver();
    EXPECT_EQ(seq2Panel.o5GIndStatus, "green");
    EXPECT_EQ(seq1Panel.retroSeqIndStatus, "off");
    EXPECT_EQ(seq1Panel.fireRetroIndStatus, "off");
    EXPECT_EQ(seq2Panel.jettRetroIndStatus, "off");
    EXPECT_EQ(globals::ascs05gTime, 16900);
    EXPECT_TRUE(att::ignoreScanners);
    EXPECT_DOUBLE_EQ(zenora::attitudeInstrumentsPanel.rateGaugeScale, 2.5);
    EXPECT_EQ(logged, (std::vector<std::string>{"ASCS 0.05 G Roll"}));
    EXPECT_NEAR(globals::astroStressFactor, 1.5, 1e-12);
}

// Once a start time is marked, further calls do nothing. The time stays 16900 although the calls
// come at 16910, and neither stress nor log grows.
TEST_F(RetroLanding, AskingForTheRollAgainOnceItStartedChangesNothing) {
    globals::currTime = 16900;
    ev::ascs05GManeuver();
    // Stops the test here if the first roll did not start, since the repeats would then prove
    // nothing.
    ASSERT_EQ(seq2Panel.o5GIndStatus, "green");
    const double stressed = globals::astroStressFactor;
    globals::currTime = 16910;
    ev::ascs05GManeuver();
    ev::ascs05GManeuver();
    EXPECT_EQ(seq2Panel.o5GIndStatus, "green");
    EXPECT_EQ(globals::ascs05gTime, 16900);
    EXPECT_DOUBLE_EQ(globals::astroStressFactor, stressed);
    EXPECT_EQ(logged, (std::vector<std::string>{"ASCS 0.05 G Roll"}));
}

TEST_F(RetroLanding, ARefusedRollShowsRedEveryTimeButStressesOnce) {
    globals::ascs05gFailure = true;
    for (int i = 0; i < 10; ++i) {
        // Put out by hand on each pass, so that red afterwards must come from that call and not
        // from an earlier one.
        seq2Panel.o5GIndStatus = "off";
        ev::ascs05GManeuver();
        EXPECT_EQ(seq2Panel.o5GIndStatus, "red");
    }
    EXPECT_FALSE(globals::marked(globals::ascs05gTime));
    // Ten refusals add 0.5 once. The roll that succeeds later adds its own 0.5, giving 2.0 at the
    // end.
    EXPECT_NEAR(globals::astroStressFactor, 1.5, 1e-12);
    // Cleared by the fuse, the next call rolls.
    globals::ascs05gFailure = false;
    globals::currTime = 7;
    ev::ascs05GManeuver();
    EXPECT_EQ(globals::ascs05gTime, 7);
    EXPECT_NEAR(globals::astroStressFactor, 2.0, 1e-12);
}

// Ascent has its own explosion text, while orbit, pad and reentry share one. Nothing is deployed
// in the landing phase, nor when the status is off.
TEST_F(RetroLanding, ChuteControlsByFlightPhase) {
    struct Case {
        const char* phase;
        const char* status;
        const char* explosion;  // empty: none
    } cases[] = {
        {"ascent", "on", "Chute Deployed During Ascent"},
        {"orbit", "on", "Chute Deployed During Orbit"},
        {"pad", "on", "Chute Deployed During Orbit"},
        {"reentry", "on", "Chute Deployed During Orbit"},
        {"landing", "on", ""},
        {"orbit", "off", ""},
    };
    for (const auto& c : cases) {
        SetUp();
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(c.phase).value();
        globals::status = c.status;
        globals::currTime = 500;
        ev::mainReefedDeploy();
        // Tests the first character, so an empty text selects the branch that expects no
        // explosion.
        if (*c.explosion) {
            EXPECT_EQ(explosions, (std::vector<std::string>{c.explosion})) << c.phase;
            EXPECT_EQ(globals::mainTime, 500);
            // The main chute logs first and the drogue second, both from the single main call.
            EXPECT_EQ(logged, (std::vector<std::string>{"Main Chute Deploy-Reefed", "Drogue Chute Deploy"}));
        } else {
            EXPECT_TRUE(explosions.empty()) << c.phase << " " << c.status;
            EXPECT_FALSE(globals::marked(globals::mainTime)) << c.phase;
        }
    }
}

// Follows one descent from drogue to landing bag. The steps depend on each other: the main chute
// relies on the drogue call made before it, and its own call schedules the full deployment and the
// bag.
TEST_F(RetroLanding, NormalDescentChutes) {
    armSquibs();
    globals::jettTowerTime = 150;
    traj::trajectoryState = globals::FlightPhase::descent;
    parts[2].visible = true;
    globals::currTime = 600;

    traj::altitude = 21000;  // too high for the drogue to open
    ev::drogueDeploy();
    EXPECT_EQ(radio, (std::vector<std::string>{"hf:drogue fail"}));
    EXPECT_FALSE(globals::drogueDeployOkay);
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 0);
    ev::drogueDeploy();  // once only
    EXPECT_EQ(radio.size(), 1u);

    // A drogue that failed to open does not block the main chute; what matters is that it was
    // deployed, as the test without a drogue shows.
    traj::altitude = 3000;
    globals::currTime = 700;
    ev::mainReefedDeploy();
    EXPECT_EQ(globals::ascsStatus, "nogoPower");
    // The area factor grows in two steps: 25 while reefed, then 121 when the row at 710 runs.
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 3.14149 * 25);
    // Both rows count from the main call at 700: 10 s to full deployment, 16 s to the bag.
    EXPECT_EQ(rows("mainFullDeploy"), (std::vector<std::string>{"710/go"}));
    EXPECT_EQ(rows("landingBagDeploy"), (std::vector<std::string>{"716/go"}));
    EXPECT_TRUE(parts[2].jettisoned);
    EXPECT_TRUE(parts[17].jettisoned);
    runTo(710);
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 3.14149 * 121);
    EXPECT_TRUE(globals::mainDeployOkay);
    EXPECT_EQ(seq2Panel.mainIndStatus, "green");

    // The landing-bag switch at OFF lets the row pass; MAN later deploys it.
    seq2Panel.landingBagSwPos = 1;
    runTo(716);
    EXPECT_FALSE(globals::marked(globals::landingBagTime));
    seq2Panel.landingBagSwPos = 2;
    globals::currTime = 720;
    ev::landingBagDeploy();
    EXPECT_EQ(globals::landingBagTime, 720);
    EXPECT_EQ(seq2Panel.landingBagIndStatus, "green");
    // Looks for the entry anywhere in the list, so its place among the other tasks is left open.
    EXPECT_NE(std::find(tasks.begin(), tasks.end(), "fuelDump"), tasks.end());
}

// Same setting as the normal descent but with no drogue call first. The main chute is lost and
// gets no full deployment row, yet the bag row is still added at 700 + 16 = 716.
TEST_F(RetroLanding, MainWithoutADrogueFailsButTheBagIsStillScheduled) {
    armSquibs();
    globals::jettTowerTime = 150;
    traj::trajectoryState = globals::FlightPhase::descent;
    globals::currTime = 700;
    ev::mainReefedDeploy();
    EXPECT_EQ(radio, (std::vector<std::string>{"hf:main fail"}));
    EXPECT_TRUE(parts[18].jettisoned);
    EXPECT_TRUE(rows("mainFullDeploy").empty());
    EXPECT_EQ(rows("landingBagDeploy"), (std::vector<std::string>{"716/go"}));
}

// The second call repeats the whole action, including the log line; the alarm alone is guarded
// against being raised twice.
TEST_F(RetroLanding, SnorkelActsOnEveryCallAndRaisesOneAlarm) {
    armSquibs();
    zenora::warningLightsPanel.o2EmerSwPos = 0;
    ev::snorkelDeploy();
    ev::snorkelDeploy();
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_DOUBLE_EQ(globals::o2Rate, 10);
    EXPECT_EQ(zenora::warningLightsPanel.emergO2SwPos, 1);
    EXPECT_EQ(logged, (std::vector<std::string>{"Snorkel Deploy", "Snorkel Deploy"}));
}

// The outcome depends on surface and speed together. At sea 19.5 is survived and 25 sinks the
// capsule, while on land 8 is survived and 19.5 explodes. For a pad abort, 650 m still counts as
// land and 750 m as water.
TEST_F(RetroLanding, TouchdownOutcomes) {
    struct Case {
        const char* what;
        bool sea;
        bool padLand;
        double range;
        double speed;
        const char* phase;
        const char* endReason;  // the end 120 s later; empty: an explosion ends it
    } cases[] = {
        {"splashdown", true, false, 0, 9, "landing", "Normal"},
        {"splashdown at 19.5", true, false, 0, 19.5, "landing", "Normal"},
        {"sinks", true, false, 0, 25, "landing", "Capsule Sank"},
        {"land at 8", false, false, 0, 8, "landing", "Normal"},
        {"land crash at 19.5", false, false, 0, 19.5, "explosion", ""},
        {"pad abort within 700 m", false, true, 650, 8, "landing", "Normal"},
        {"pad abort beyond 700 m", false, true, 750, 25, "landing", "Capsule Sank"},
    };
    for (const auto& c : cases) {
        SetUp();
        sea = c.sea;
        padLand = c.padLand;
        traj::rangeval = c.range;
        traj::trajectoryState = globals::FlightPhase::descent;
        traj::velocity = c.speed;
        // The vertical speed is negative going down, while velocity holds the magnitude.
        traj::velocityY = -c.speed;
        traj::altitudePrev = 0.01;
        att::pitchRate = 2;
        globals::currTime = 900;
        ev::landingEvent();
        EXPECT_EQ(traj::trajectoryState, c.phase) << c.what;
        EXPECT_EQ(globals::splashdownTime, 900);
        EXPECT_EQ(zenora::attitudePanel.rescueIndStatus, "red");
        if (std::string(c.what) == "sinks") {
            // 300 m under the surface it crossed, whatever the speed of the impact.
            EXPECT_DOUBLE_EQ(traj::altitude, -300);
            EXPECT_DOUBLE_EQ(traj::velocityY, 0);
        }
        if (std::string(c.what) == "land at 8") {
            EXPECT_DOUBLE_EQ(traj::altitude, 1);
            // On land the capsule bounces: the -8 of the impact becomes +8, and the pitch rate is
            // zeroed instead of raised.
            EXPECT_DOUBLE_EQ(traj::velocityY, 8);
            EXPECT_DOUBLE_EQ(att::landingBounce, 3);
            EXPECT_DOUBLE_EQ(att::pitchRate, 0);
        }
        if (c.sea) {
            // A sea impact adds 3.5 to the pitch rate of 2 set above.
            EXPECT_DOUBLE_EQ(att::pitchRate, 5.5) << c.what;
        }
        // The end is scheduled 120 s after touchdown, 900 + 120 = 1020, even in the case that
        // explodes.
        EXPECT_EQ(rows("endMissionEvent"), (std::vector<std::string>{"1020/go"}));
        if (*c.endReason) {
            runTo(1020);
            EXPECT_EQ(globals::status, "end") << c.what;
            // Normal is a label of this table; a normal end leaves the reason empty.
            EXPECT_EQ(globals::endMissionReason, std::string(c.endReason) == "Normal" ? "" : c.endReason) << c.what;
        } else {
            EXPECT_EQ(explosions, (std::vector<std::string>{"Excessive Descent Velocity"}));
        }
    }
}

// On Easy the rescue aids need no press: touchdown at 900 schedules them for 910. Touchdown also
// clears the abort light and its alarm, and drops the main chute.
TEST_F(RetroLanding, RescueAidsOnEasyAfterTouchdown) {
    armSquibs();
    globals::difficulty = "Easy";
    // Part 2 has to be gone before the aids can deploy; the next test leaves this out and gets
    // nothing.
    parts[2].jettisoned = true;
    globals::mainTime = 700;
    globals::mainDeployOkay = true;
    seq1Panel.abortIndStatus = "red";
    globals::alarmCnt = 1;
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::velocity = 9;
    traj::altitudePrev = 0.5;
    traj::velocityY = -9;
    globals::currTime = 900;
    ev::landingEvent();
    EXPECT_TRUE(parts[18].jettisoned);
    EXPECT_EQ(seq1Panel.abortIndStatus, "off");
    EXPECT_EQ(globals::alarmCnt, 0);
    EXPECT_EQ(rows("rescueDeploy"), (std::vector<std::string>{"910/go"}));
    runTo(910);
    EXPECT_EQ(globals::rescueAidsTime, 910);
    EXPECT_EQ(zenora::attitudePanel.rescueIndStatus, "green");
    EXPECT_DOUBLE_EQ(parts[39].velY, 0.25);
    EXPECT_TRUE(parts[39].visible);
    EXPECT_EQ(radio, (std::vector<std::string>{"hf:recoDyeMarker"}));
}

// Squibs and phase are right for a deployment, so the refusal comes from what the test has not set
// up.
TEST_F(RetroLanding, RescueAidsNeedTheFairingGone) {
    armSquibs();
    traj::trajectoryState = globals::FlightPhase::landing;
    ev::rescueDeploy();
    EXPECT_FALSE(globals::marked(globals::rescueAidsTime));
    EXPECT_TRUE(radio.empty());
}

}  // namespace
