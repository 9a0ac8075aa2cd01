// Powered flight, capsule separation and the abort.

#include <algorithm>

#include "sim/flight/attitude/control_modes.hpp"
#include "sim/state/part_slots.hpp"
#include "tests/flight/events/events_fixture.hpp"

namespace {

using LaunchAbort = EventsTest;

// Gives the masses and thrusts the abort and separation code works with. Call it after SetUp,
// which the loops run again for each case. Both engines are burning afterwards, so a test of a
// normal separation has to set the thrusts to 0 itself.
void atlasOnTheStand() {
    traj::capsuleMass = 1355;
    traj::towerMass = 580;
    traj::boosterEmptyMass = 3050;
    traj::sustainerFuelRate = 135.36;
    traj::vehicleMass = 100000;
    traj::boosterThrust = 1.5e6;
    traj::sustainerThrust = 3.6e5;
}

// In orbital mode, the fixture's default, the cut-off takes the empty booster's 3050 off the mass
// at once, leaves the sustainer's fuel rate, lets the pitch program run on and queues the jettison
// 4 seconds later, at 134.
TEST_F(LaunchAbort, BecoDiffersByMode) {
    atlasOnTheStand();
    globals::currTime = 130;
    att::pitchRate = -0.5835;
    ev::beco();
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000 - 3050);
    EXPECT_DOUBLE_EQ(traj::vehicleFuelRate, 135.36);
    EXPECT_DOUBLE_EQ(att::pitchRate, -0.5835);
    EXPECT_EQ(rows("jettBooster"), (std::vector<std::string>{"134/go"}));
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "red");
    EXPECT_EQ(globals::becoTime, 130);

    SetUp();
    globals::SimulatorMode = "Sub-Orbital";
    atlasOnTheStand();
    globals::currTime = 142;
    att::pitchRate = -0.355;
    ev::beco();
    // The Redstone has no stage to drop: the mass stays whole, no jettison is queued and the pitch
    // program ends with the engine.
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000);
    EXPECT_DOUBLE_EQ(att::pitchRate, 0);
    EXPECT_TRUE(rows("jettBooster").empty());
    EXPECT_EQ(logged, (std::vector<std::string>{"Pitch Program End", "BECO"}));
    EXPECT_EQ(radio, (std::vector<std::string>{"uhf:beco go"}));
}

TEST_F(LaunchAbort, BecoDuringAnAbortDropsTheBoosterAtOnce) {
    atlasOnTheStand();
    // The red ABORT light is what tells beco that an abort is under way. The booster in slot 13 is
    // then released in the same call instead of through a row 4 seconds later.
    seq1Panel.abortIndStatus = "red";
    ev::beco();
    EXPECT_TRUE(rows("jettBooster").empty());
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.back().slot, 13);
    EXPECT_EQ(releases.back().lifeTime, 60);
}

TEST_F(LaunchAbort, SecoDecidesTheOrbitOnlyOutsideAnAbort) {
    traj::trajectoryState = globals::FlightPhase::ascent;
    traj::altitude = 100000;  // far below 70 nautical miles of perigee
    traj::velocity = 7000;
    ev::seco();
    // With a perigee this low the cut-off can't give an orbit, so the flight goes straight to
    // reentry. The altitude is also kept as the previous one.
    EXPECT_EQ(traj::trajectoryState, "reentry");
    EXPECT_FALSE(traj::orbitGo);
    EXPECT_DOUBLE_EQ(traj::altitudePrev, 100000);
    EXPECT_EQ(radio, (std::vector<std::string>{"statusReport"}));

    SetUp();
    traj::trajectoryState = globals::FlightPhase::abortAscent;
    // With the light red, the cut-off must leave the phase to the abort and make no status report.
    seq1Panel.abortIndStatus = "red";
    // Drops the sounds from the first half, so the one stop expected below can only come from this
    // cut-off.
    services.sound.calls.clear();
    globals::enableSndFx = false;
    ev::seco();
    EXPECT_EQ(traj::trajectoryState, "abortAscent");
    EXPECT_TRUE(radio.empty());
    // The sustainer loop stops even with sound effects off.
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"stop:sustainerLoopSnd"}));
}

TEST_F(LaunchAbort, TowerJettisonNeedsItsGuardsAndHappensOnce) {
    atlasOnTheStand();
    globals::currTime = 150;
    // The command is logged even when the guard refuses it, but neither the mass nor the time
    // changes and no arming of the chutes is queued.
    ev::jettTower();  // squib bus not armed
    EXPECT_FALSE(globals::marked(globals::jettTowerTime));
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000);
    EXPECT_EQ(logged, (std::vector<std::string>{"Jett Tower"}));
    EXPECT_TRUE(rows("enableChutes").empty());

    armSquibs();
    ev::jettTower();
    EXPECT_EQ(globals::jettTowerTime, 150);
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000 - 580);
    // The chutes are armed 2 seconds after the tower has gone: 150 + 2 = 152.
    EXPECT_EQ(rows("enableChutes"), (std::vector<std::string>{"152/go"}));
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "green");

    globals::currTime = 160;
    // A repeated command finds the tower's time already marked. Without that check another 580
    // would come off the mass.
    ev::jettTower();
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000 - 580);
    EXPECT_EQ(globals::jettTowerTime, 150);
}

// Firing changes the pitch rate by 1 against its sign, so -2 becomes -1 and 0.5 becomes -0.5, and
// a rate of 0 becomes -1. The cut-off 2 seconds later adds 1 whatever the rate was before, so the
// old rate isn't restored in the first case.
TEST_F(LaunchAbort, EscapeRocketPitchRates) {
    struct Case {
        double before, after;
    } cases[] = {{-2.0, -1.0}, {0.5, -0.5}, {0.0, -1.0}};
    for (const auto& c : cases) {
        SetUp();
        att::pitchRate = c.before;
        globals::currTime = 20;
        ev::fireTower();
        EXPECT_DOUBLE_EQ(att::pitchRate, c.after) << "before " << c.before;
        // The escape rocket's thrust is kept in the booster's variable, which the cut-off sets
        // back to 0.
        EXPECT_DOUBLE_EQ(traj::boosterThrust, 352000);
        runTo(22);
        EXPECT_DOUBLE_EQ(att::pitchRate, c.after + 1.0);
        EXPECT_DOUBLE_EQ(traj::boosterThrust, 0);
    }
}

TEST_F(LaunchAbort, OrbitalSeparationAfterSustainerCutOff) {
    atlasOnTheStand();
    armSquibs();
    // With both thrusts at 0 the separation is a normal one; under thrust it would end in a
    // collision, as the next test shows.
    traj::boosterThrust = 0;
    traj::sustainerThrust = 0;
    globals::secoRange = 500000;
    globals::currTime = 302;
    ev::sepCapsule();
    EXPECT_EQ(globals::sepCapsuleTime, 302);
    // A normal separation is placed 1610 beyond the range of the sustainer's cut-off: 500000 +
    // 1610 = 501610. Aborts don't add this distance.
    EXPECT_DOUBLE_EQ(globals::sepCapsuleRange, 501610);
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 3.14149 * 0.93 * 0.93);
    EXPECT_DOUBLE_EQ(traj::vehicleCd, 1.0);
    // The mass becomes the capsule's own 1355, whatever the vehicle weighed before.
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 1355);
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Rate Damping");
    EXPECT_EQ(rows("rateDampOff"), (std::vector<std::string>{"307/go"}));
    EXPECT_EQ(seq1Panel.sepCapsuleIndStatus, "green");

    // A second command changes nothing.
    globals::currTime = 310;
    ev::sepCapsule();
    EXPECT_EQ(globals::sepCapsuleTime, 302);
    EXPECT_EQ(rows("rateDampOff").size(), 1u);

    // Five seconds on the turnaround is chosen; with the mode switch off NORM the mode stays.
    globals::currTime = 306;
    runTo(307);
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Turnaround");
    EXPECT_EQ(rows("postTurnaroundAlignmentEvent"), (std::vector<std::string>{"352/go"}));
    EXPECT_EQ(seq1Panel.sepCapsuleIndStatus, "off");
}

TEST_F(LaunchAbort, SeparatingUnderThrustIsACollision) {
    atlasOnTheStand();
    armSquibs();
    // Both engines still burn here. The separation itself takes place and its light turns green,
    // but the collision ends the flight, so no end of the rate damping is queued.
    ev::sepCapsule();
    EXPECT_EQ(explosions, (std::vector<std::string>{"Booster/Capsule Collision"}));
    EXPECT_EQ(traj::trajectoryState, "explosion");
    EXPECT_TRUE(rows("rateDampOff").empty());
    EXPECT_EQ(seq1Panel.sepCapsuleIndStatus, "green");
}

// In the tested rows, mode select 2 gives FBW whatever the other two switches say. Otherwise the
// rate command takes the mode from system A and gives system B rate control, or MP when the manual
// switch is on. Without it, select 0 leads to the turnaround and select 1 keeps the rate damping.
TEST_F(LaunchAbort, AtTheEndOfRateDampingTheModesFollowTheSwitches) {
    // The switches as set during the ascent (each move derives the modes, as a click does),
    // then a normal orbital separation and its five seconds of rate damping.
    struct Case {
        int modeSel, rateCmd, manual;
        const char* sysA;
        const char* sysB;
    } cases[] = {
        {0, 0, 0, "ASCS-Turnaround", ""},
        {0, 0, 1, "ASCS-Turnaround", "MP"},
        {1, 0, 0, "ASCS-Rate Damping", ""},
        {2, 0, 0, "FBW", ""},
        {2, 0, 1, "FBW", ""},
        {2, 1, 0, "FBW", ""},
        {0, 1, 0, "", "RSCS-Rate Control"},
        {0, 1, 1, "", "MP"},
        {1, 1, 0, "", "RSCS-Rate Control"},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::string label = "mode select " + std::to_string(c.modeSel) + ", rate command " +
                                  std::to_string(c.rateCmd) + ", manual " + std::to_string(c.manual);
        atlasOnTheStand();
        armSquibs();
        traj::boosterThrust = 0;
        traj::sustainerThrust = 0;
        attitudePanel.ascsModeSelSwPos = c.modeSel;
        attitudePanel.rateCmdSwPos = c.rateCmd;
        zenora::seq2Panel.manualSwPos = c.manual;
        // Setting the positions directly doesn't derive the modes, so the update has to be called
        // by hand before the separation.
        att::attitudeControlModeUpdate();
        globals::currTime = 300;
        ev::sepCapsule();
        // The separation puts system A on rate damping whatever the switches say; they count again
        // only when the five seconds are over.
        EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Rate Damping") << label;
        runTo(305);
        EXPECT_EQ(globals::attitudeControlSysAMode, c.sysA) << label;
        EXPECT_EQ(globals::attitudeControlSysBMode, c.sysB) << label;
        // The alignment is queued in all cases, even when the switches keep the turnaround from
        // being chosen: 305 + 45 = 350.
        EXPECT_EQ(rows("postTurnaroundAlignmentEvent"), (std::vector<std::string>{"350/go"})) << label;
    }
}

// On "Easy" and "Average" pitch and gyro are both set to the scanner's -34. On "Difficult" they
// keep their different errors, and correcting them is left to the player.
TEST_F(LaunchAbort, AlignmentAfterTheTurnaroundDependsOnTheDifficulty) {
    for (const char* level : {"Easy", "Average", "Difficult"}) {
        SetUp();
        globals::difficulty = level;
        att::scannerPitch = -34;
        att::pitch = -30;
        att::gyroPitch = -31;
        ev::postTurnaroundAlignmentEvent();
        const bool aligned = std::string(level) != "Difficult";
        EXPECT_DOUBLE_EQ(att::pitch, aligned ? -34 : -30) << level;
        EXPECT_DOUBLE_EQ(att::gyroPitch, aligned ? -34 : -31) << level;
    }
}

TEST_F(LaunchAbort, AbortIsRefusedWhenItCannotApply) {
    struct Case {
        const char* what;
        void (*prepare)();
    } cases[] = {
        {"paused", [] { globals::status = "pause"; }},
        {"off", [] { globals::status = "off"; }},
        {"separated", [] { globals::sepCapsuleTime = 300; }},
        {"no acceleration", [] { traj::acceleration = 0; }},
        {"abort light test", [] { seq1Panel.abortIndStatus = "red"; }},
    };
    for (const auto& c : cases) {
        SetUp();
        // Sets up a situation in which an abort would be accepted. prepare() then puts a single
        // obstacle in the way, so a refusal can only come from that one.
        globals::currTime = 50;
        traj::acceleration = 2;
        ev::appendEvent(130, "beco", "go");
        c.prepare();
        // Read after prepare(), because the light-test case turns the light red itself. What
        // counts is that the refused abort doesn't change it.
        const std::string light = seq1Panel.abortIndStatus;
        ev::abortInitiate(globals::eventCount);
        EXPECT_FALSE(globals::marked(globals::abortTime)) << c.what;
        EXPECT_EQ(rows("beco"), (std::vector<std::string>{"130/go"})) << c.what;
        EXPECT_EQ(seq1Panel.abortIndStatus, light) << c.what;
    }
}

TEST_F(LaunchAbort, AbortOnThePadBlowsTheBoosterAndFiresTheEscapeRocket) {
    atlasOnTheStand();
    armSquibs();
    // The abort silences a running checklist, so there has to be one for the "silenceChecklist"
    // entry to appear.
    globals::clu = std::make_unique<FakeTask>("checklist");
    globals::currTime = -2;
    // An acceleration of exactly 0 would make the abort be refused, even on the pad.
    traj::acceleration = 0.1;
    traj::altitude = 12.7;
    ev::appendEvent(0, "launch", "go");
    ev::appendEvent(130, "beco", "go");
    ev::abortInitiate(globals::eventCount);
    // The altitude is cut to a whole number, 12.7 to 12.
    EXPECT_EQ(globals::abortAltitude, 12);
    EXPECT_FALSE(globals::postStagingAbort);
    EXPECT_EQ(traj::trajectoryState, "abortAscent");
    EXPECT_EQ(rows("launch"), (std::vector<std::string>{"-10000/go"}));
    // The escape rocket burns for 2 seconds, and the times before launch are negative: -2 + 2 = 0.
    EXPECT_EQ(rows("fireTowerCutOff"), (std::vector<std::string>{"0/go"}));
    EXPECT_EQ(tasks, (std::vector<std::string>{"silenceChecklist"}));
    EXPECT_EQ(explosions, (std::vector<std::string>{""}));  // the booster; the mission goes on
    // On the pad the booster is blown up rather than cut off, so no cut-off time may be marked. An
    // abort in flight marks both cut-offs, as the next test shows.
    EXPECT_FALSE(globals::marked(globals::becoTime));
    EXPECT_EQ(globals::sepCapsuleTime, -2);
    EXPECT_DOUBLE_EQ(globals::sepCapsuleRange, 0) << "where the abort left it: on the pad";
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 1355 + 580);  // the tower rides with the capsule
    EXPECT_TRUE(rows("rateDampOff").empty());
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_EQ(radio, (std::vector<std::string>{"clear", "UHF:abort"}));
    for (int slot : {10, 13, 15}) EXPECT_FALSE(parts[slot].visible);
}

TEST_F(LaunchAbort, OrbitalAbortInPoweredFlightWithTheTowerOn) {
    atlasOnTheStand();
    armSquibs();
    globals::currTime = 60;
    traj::acceleration = 2.5;
    traj::rangeval = 4321.5;
    ev::abortInitiate(globals::eventCount);
    // The abort cuts both engines before it separates the capsule, all in the same second. That
    // order is why the separation causes no collision although the engines were burning when the
    // abort was given.
    EXPECT_EQ(globals::becoTime, 60);
    EXPECT_EQ(globals::secoTime, 60);
    EXPECT_EQ(globals::sepCapsuleTime, 60);
    // Where the abort left the capsule, not a nominal separation's distance beyond the cut-off.
    EXPECT_DOUBLE_EQ(globals::sepCapsuleRange, 4321.5);
    EXPECT_DOUBLE_EQ(globals::sepCapsuleRange, globals::abortRange);
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "red");
    EXPECT_EQ(seq1Panel.sepCapsuleIndStatus, "green");  // the separation lit it
    EXPECT_TRUE(explosions.empty());
    EXPECT_EQ(rows("fireTowerCutOff"), (std::vector<std::string>{"62/go"}));
}

TEST_F(LaunchAbort, OrbitalAbortAfterTheTowerJettison) {
    atlasOnTheStand();
    armSquibs();
    seq1Panel.autoRetroJettSwPos = 0;
    // A marked tower time is what turns this into an abort after staging: there is no escape
    // rocket left to fire, and the retro pack is jettisoned in the same second.
    globals::jettTowerTime = 150;
    globals::currTime = 200;
    traj::acceleration = 3;
    traj::altitude = 99999.9;
    traj::rangeval = 250000;
    ev::abortInitiate(globals::eventCount);
    EXPECT_TRUE(globals::postStagingAbort);
    EXPECT_EQ(globals::abortAltitude, 99999);
    EXPECT_EQ(globals::secoTime, 200);
    EXPECT_EQ(globals::sepCapsuleTime, 200);
    EXPECT_DOUBLE_EQ(globals::sepCapsuleRange, 250000);
    EXPECT_EQ(globals::retroJettTime, 200);
    // As after a normal separation, the rate damping lasts 5 seconds. Its end then chooses the
    // reentry attitude and not the turnaround, so no alignment may be queued either.
    EXPECT_EQ(rows("rateDampOff"), (std::vector<std::string>{"205/go"}));
    EXPECT_TRUE(globals::status != "end");  // an abort's jettison ends nothing
    runTo(205);
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Reentry Attitude Hold");
    EXPECT_TRUE(rows("postTurnaroundAlignmentEvent").empty());
}

// The ring pulled by hand in the Redstone's climb, then the ABORT key: the abort cuts the engine
// still burning before the capsule leaves it, so the abort's climb is a coast and the cut-off is
// marked at the abort's second. An engine already cut off is not cut again: its marks stay.
TEST_F(LaunchAbort, SubOrbitalAbortAfterTheTowerJettisonLeavesNoEngineBurning) {
    struct Case {
        const char* what;
        int becoAt;  // 0: the engine still burns at the abort
        int becoExpected;
    } cases[] = {{"engine burning", 0, 62}, {"engine already cut off", 55, 55}};
    for (const auto& c : cases) {
        SetUp();
        globals::SimulatorMode = "Sub-Orbital";
        atlasOnTheStand();
        armSquibs();
        traj::vehicleFuelRate = 163.3;
        // The second case comes to the abort with the engine already out, having stopped at 4000
        // while the abort is given at 9000. The altitude afterwards tells which of the two
        // cut-offs left its mark.
        if (c.becoAt != 0) {
            globals::becoTime = c.becoAt;
            globals::becoAltitude = 4000;
            traj::boosterThrust = 0;
            traj::vehicleFuelRate = 0;
        }
        parts[zno3DGlobals::part::redstoneFlame].visible = c.becoAt == 0;
        globals::jettTowerTime = 60;
        globals::currTime = 62;
        traj::acceleration = 3;
        traj::altitude = 9000;
        ev::abortInitiate(globals::eventCount);
        EXPECT_TRUE(globals::postStagingAbort) << c.what;
        EXPECT_DOUBLE_EQ(traj::boosterThrust, 0) << c.what;
        EXPECT_DOUBLE_EQ(traj::vehicleFuelRate, 0) << c.what;
        EXPECT_FALSE(parts[zno3DGlobals::part::redstoneFlame].visible) << c.what;
        EXPECT_EQ(globals::becoTime, c.becoExpected) << c.what;
        EXPECT_DOUBLE_EQ(globals::becoAltitude, c.becoAt == 0 ? 9000 : 4000) << c.what;
        EXPECT_EQ(globals::sepCapsuleTime, 62) << c.what;
        EXPECT_TRUE(explosions.empty()) << c.what;
        // The tower went at second 60, so only the capsule's 1355 is left, without the 580 an
        // abort with the tower on would add.
        EXPECT_DOUBLE_EQ(traj::vehicleMass, 1355) << c.what;
    }
}

// The tower goes at 150 s and queues the chutes' arming for 152 s; the ABORT key at each second
// from the jettison to the arming (given after that second's rows, as the loop takes a key): the
// abort stops the rest of the timeline, but the chutes are armed at 152 s, once. On the Redstone
// the abort is refused once its engine is out, so only a tower jettisoned by hand in the climb
// leaves it these seconds.
TEST_F(LaunchAbort, AnAbortAfterTheTowerJettisonLeavesTheChutesArmed) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        // At 150 and 151 the arming is still queued when the abort stops the timeline, and must be
        // spared. At 152 it has already run and must not be carried out again.
        for (int abortAt : {150, 151, 152}) {
            const std::string label = std::string(mode) + ", abort at " + std::to_string(abortAt);
            SetUp();
            globals::SimulatorMode = mode;
            atlasOnTheStand();
            armSquibs();
            globals::currTime = 149;
            // Only the jettison comes due before the abort. The other two rows lie far behind it
            // and show that the abort really does cancel what is left.
            ev::appendEvent(150, "jettTower", "go");
            ev::appendEvent(300, "sepCapsule", "go");
            ev::appendEvent(400, "retroSeq", "go");
            runTo(abortAt);
            ASSERT_EQ(globals::jettTowerTime, 150) << label;
            // Set just before the key, because without acceleration the abort would be refused and
            // the test would check nothing.
            traj::acceleration = 3;
            ev::abortInitiate(globals::eventCount);
            ASSERT_TRUE(globals::postStagingAbort) << label;
            // Runs well past 152, so an arming that was lost, late or doubled would show in the
            // task counts.
            runTo(160);
            EXPECT_EQ(rows("enableChutes"), (std::vector<std::string>{"152/go"})) << label;
            EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "barostats"), 1) << label;
            EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "parachutes"), 1) << label;
            // The rest of the timeline stays stopped.
            EXPECT_EQ(rows("sepCapsule"), (std::vector<std::string>{"-10000/go"})) << label;
            EXPECT_EQ(rows("retroSeq"), (std::vector<std::string>{"-10000/go"})) << label;
        }
    }
}

// The red light stands for the 10 seconds between the two rows. That an abort is refused while it
// is red is checked in AbortIsRefusedWhenItCannotApply; here it is the window itself, opened at
// -600 and closed at -590.
TEST_F(LaunchAbort, AbortLightTestRefusesAnAbortInItsWindow) {
    globals::currTime = -601;
    ev::appendEvent(-600, "countAbortIndTestStart", "go");
    ev::appendEvent(-590, "countAbortIndTestStop", "go");
    runTo(-600);
    EXPECT_EQ(seq1Panel.abortIndStatus, "red");
    EXPECT_EQ(radio, (std::vector<std::string>{"intercom:countVerifyAbort"}));
    runTo(-590);
    EXPECT_EQ(seq1Panel.abortIndStatus, "off");
}

}  // namespace
