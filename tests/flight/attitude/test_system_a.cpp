/*
 * Checks System A from both ends: the control laws that choose jets, and sysAThrust, which fires
 * or stops them. runSysALaw takes a mode, the gyro angles, the rates and the slew flags, and calls
 * the jets axis by axis. attitudeCtlSysAUpdate does the same with the mode and status from the
 * shared state, and can move on to the next mode. A jet call changes the thrust, fuel, rate,
 * firing flags and sounds. Lit jets and slew flags outlast a call, so several tests prepare them
 * first.
 */
#include <algorithm>

#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// The fields not set here keep defaults under which the automatic laws run and no handle is
// pulled.
SysALawInput law(const char* mode, bool orbital = true) {
    SysALawInput in;
    in.mode = mode;
    in.orbitalMission = orbital;
    return in;
}

// Lights a System A jet without moving the capsule.
void light(Axis axis, bool high, int direction) { sysAThrust(0.0, high, direction, true, axis); }

// One axis before and after a single law step: its gyro angle, rate and slew flag go in, and the
// lit jets, change of rate and new flag come out.
struct ZoneCase {
    const char* mode;
    bool orbital;
    Axis axis;
    double gyro;
    double rate;
    bool slewing;
    const char* firing;     // jets firing afterwards
    double rateChange;      // over dt 0.1
    bool slewingAfter;
};

}  // namespace

// A hold treats an axis by zone. In the far zone the high jet drives it back, up to 6 degrees per
// second, and the slew flag goes up. In the near zone a raised flag means braking with the
// opposite high jet until the rate is down to 0.5, when the flag is lowered. Without the flag a
// low jet nudges the axis unless it already drifts back at 0.05. In the dead band nothing fires.
TEST_F(AttitudeTest, AttitudeHoldZonesAndSlewFlags) {
    const char* retro = "ASCS-Retro Attitude Hold";
    const char* reentry = "ASCS-Reentry Attitude Hold";
    // Over 0.1 s a high jet changes the rate by 6 * 0.1 = 0.6 and a low jet by 0.25 * 0.1 = 0.025.
    // At pitch -42, which still counts as near, a slewing axis at rate 1 gets pitchDownH, while
    // the same axis at rest and without the flag gets pitchUpL. For re-entry, 43 + 9 = 52 still
    // gets a low jet, and 27.9, which is 9.1 below 37, a high one.
    const ZoneCase cases[] = {
        // retro pitch: far < -42 <= near < -37 <= dead <= -31 < near <= -22 < far
        {retro, true, Axis::Pitch, -37, 0, false, "", 0, false},
        {retro, true, Axis::Pitch, -31, 0, false, "", 0, false},
        {retro, true, Axis::Pitch, -42, 0, false, "pitchUpL", 0.025, false},
        {retro, true, Axis::Pitch, -42, 0.05, false, "", 0, false},
        {retro, true, Axis::Pitch, -42, 1, true, "pitchDownH", -0.6, true},
        {retro, true, Axis::Pitch, -42, 0.5, true, "", 0, false},
        {retro, true, Axis::Pitch, -43, 0, false, "pitchUpH", 0.6, true},
        {retro, true, Axis::Pitch, -43, 6, false, "", 0, true},
        {retro, true, Axis::Pitch, -22, 0, false, "pitchDownL", -0.025, false},
        {retro, true, Axis::Pitch, -22, -0.05, false, "", 0, false},
        {retro, true, Axis::Pitch, -30, -1, true, "pitchUpH", 0.6, true},
        {retro, true, Axis::Pitch, -30, -0.5, true, "", 0, false},
        {retro, true, Axis::Pitch, -21.9, 0, false, "pitchDownH", -0.6, true},
        {retro, true, Axis::Pitch, -21.9, -6, false, "", 0, true},
        // yaw held on 0 across the seam; the far zones meet at 180
        {retro, true, Axis::Yaw, 357, 0, false, "", 0, false},
        {retro, true, Axis::Yaw, 3, 0, false, "", 0, false},
        {retro, true, Axis::Yaw, 330, 0, false, "yawLeftL", 0.025, false},
        {retro, true, Axis::Yaw, 329.9, 0, false, "yawLeftH", 0.6, true},
        {retro, true, Axis::Yaw, 181, 0, false, "yawLeftH", 0.6, true},
        {retro, true, Axis::Yaw, 180, 0, false, "yawRightH", -0.6, true},
        {retro, true, Axis::Yaw, 30, 0, false, "yawRightL", -0.025, false},
        {retro, true, Axis::Yaw, 30.1, 0, false, "yawRightH", -0.6, true},
        // roll
        {retro, true, Axis::Roll, -3, 0, false, "", 0, false},
        {retro, true, Axis::Roll, -30, 0, false, "rollRightL", 0.025, false},
        {retro, true, Axis::Roll, -30.1, 0, false, "rollRightH", 0.6, true},
        {retro, true, Axis::Roll, -29, 0.6, true, "rollLeftH", -0.6, true},
        {retro, true, Axis::Roll, 30, 0, false, "rollLeftL", -0.025, false},
        // re-entry pitch windows: orbital -2.5..4.5, otherwise 37..43
        {reentry, true, Axis::Pitch, -2.5, 0, false, "", 0, false},
        {reentry, true, Axis::Pitch, 4.5, 0, false, "", 0, false},
        {reentry, true, Axis::Pitch, -2.6, 0, false, "pitchUpL", 0.025, false},
        {reentry, true, Axis::Pitch, -11.6, 0, false, "pitchUpH", 0.6, true},
        {reentry, true, Axis::Pitch, 13.6, 0, false, "pitchDownH", -0.6, true},
        {reentry, false, Axis::Pitch, 37, 0, false, "", 0, false},
        {reentry, false, Axis::Pitch, 43, 0, false, "", 0, false},
        {reentry, false, Axis::Pitch, 36.9, 0, false, "pitchUpL", 0.025, false},
        {reentry, false, Axis::Pitch, 52, 0, false, "pitchDownL", -0.025, false},
        {reentry, false, Axis::Pitch, 27.9, 0, false, "pitchUpH", 0.6, true},
    };
    for (const ZoneCase& c : cases) {
        // Jets stay lit and flags stay raised from one law step to the next, so each row needs a
        // fresh start.
        SetUp();
        // The other axes sit in their dead bands (retro pitch -34, yaw 0, roll 0).
        gyroPitch = std::string_view(c.mode) == retro ? -34.0 : (c.orbital ? 0.0 : 40.0);
        // Must follow the line that parks pitch, because a pitch row overwrites the parked angle
        // with its own.
        gyroOf(c.axis) = c.gyro;
        rateOf(c.axis) = c.rate;
        slewFlagOf(c.axis) = c.slewing;
        runSysALaw(0.1, law(c.mode, c.orbital));
        const auto where = ::testing::Message() << c.mode << " axis=" << static_cast<int>(c.axis) << " G=" << c.gyro
                                                << " R=" << c.rate << " F=" << c.slewing;
        // The text covers all three axes, so a jet of a parked axis would fail the row too.
        EXPECT_EQ(firingA(), c.firing) << where;
        EXPECT_NEAR(rateOf(c.axis) - c.rate, c.rateChange, 1e-12) << where;
        EXPECT_EQ(slewFlagOf(c.axis), c.slewingAfter) << where;
    }
}

TEST_F(AttitudeTest, ADeadBandStopsTheLowJets) {
    light(Axis::Pitch, false, 1);
    light(Axis::Pitch, true, 1);
    gyroPitch = -34;
    // At -34 with no slew flag the law stops the low size alone. A high jet that was lit by hand
    // therefore remains.
    runSysALaw(0.1, law("ASCS-Retro Attitude Hold"));
    EXPECT_EQ(firingA(), "pitchUpH");
}

TEST_F(AttitudeTest, ARetroHoldSlewFromFarOffBrakesThenDriftsIntoTheDeadBand) {
    pitch = -60;
    yaw = 0;
    const double dt = 0.01;
    double maxRate = 0;
    bool clearedInNearWindow = false;
    bool wasSlewing = false;
    for (int i = 0; i < 6000; ++i) {
        // The angles move first, so the law judges the gyro reading of the same step. The 6000
        // steps of 0.01 s cover one minute.
        attitudeUpdate(dt, AttitudeUpdateInput{});
        runSysALaw(dt, law("ASCS-Retro Attitude Hold"));
        if (i == 0) {
            EXPECT_TRUE(pitchOrientationMode);
        }
        maxRate = std::max(maxRate, pitchRate);
        // The flag's fall shows only against its value in the step before. At that moment pitch
        // has to be in the near zone on the lower side, with the rate already braked to 0.5.
        if (wasSlewing && !pitchOrientationMode) {
            clearedInNearWindow = gyroPitch >= -42 && gyroPitch < -37 && pitchRate <= 0.5;
        }
        wasSlewing = pitchOrientationMode;
    }
    // The law tests the rate before it fires, so the last firing may start just under 6 and add
    // one step: 6 + 6 * 0.01 = 6.06.
    EXPECT_LE(maxRate, 6.0 + 6.0 * dt);
    EXPECT_GT(maxRate, 5.9);
    EXPECT_TRUE(clearedInNearWindow);
    EXPECT_FALSE(pitchOrientationMode);
    EXPECT_GE(pitch, -42.0);
    EXPECT_LE(pitch, -22.0);
    EXPECT_LT(std::abs(pitchRate), 0.6);
    EXPECT_LT(globals::autoFuelQuan, 14.4);
}

TEST_F(AttitudeTest, AutomaticLawsNeedTheAscsButFlyByWireDoesNot) {
    globals::ascsStatus = "nogoPower";
    // Far off the hold angle and turning at 3, the capsule gives the hold and damping laws
    // something to correct, so an unchanged rate shows that they really stood back.
    gyroPitch = -60;
    pitchRate = 3;
    for (const char* mode : {"ASCS-Retro Attitude Hold", "ASCS-Sub-orbital", "ASCS-Turnaround", "ASCS-Rate Damping",
                             "ASCS-Reentry Attitude Hold", "ASCS-Reentry Rate Damping",
                             "ASCS-Retro Attitude Hold-Hi Torque", "", "nonsense"}) {
        SysALawInput in = law(mode);
        in.ascsGo = false;
        runSysALaw(0.1, in);
        EXPECT_EQ(pitchRate, 3.0) << mode;
        EXPECT_FALSE(pitchOrientationMode) << mode;
    }
    // Through the loop's step, with the status of the shared module.
    ASSERT_TRUE(globals::attitudeControlSysAMode.setNamed("fbw"));  // as a saved file may spell it
    // A stick at 1.0 is past the threshold of the high jets: 3 + 6 * 0.1 = 3.6, even though the
    // shared ASCS status is not go.
    attitudeCtlSysAUpdate(0.1, HandController{1.0, 0, 0, 0.01});
    EXPECT_DOUBLE_EQ(pitchRate, 3.6);
    // Back in an automatic mode, the same status keeps the damping law away from a rate of 3.6.
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsRateDamping;
    attitudeCtlSysAUpdate(0.1, HandController{});
    EXPECT_DOUBLE_EQ(pitchRate, 3.6);
}

TEST_F(AttitudeTest, AnUnknownModeLeavesLitJetsAsTheyAre) {
    light(Axis::Yaw, true, 1);
    // A mode without a law neither fires nor stops anything, so the yaw jet lit above goes on
    // burning.
    runSysALaw(0.1, law(""));
    runSysALaw(0.1, law("ASCS-Something"));
    EXPECT_EQ(firingA(), "yawLeftH");
}

TEST_F(AttitudeTest, APulledHandleTakesItsAxisOutOfTheAutomaticLaws) {
    light(Axis::Pitch, false, 1);
    // The jet routine reads the handle from the panel and the law reads it from its input, so both
    // are set to agree.
    zenora::seq2Panel.pitchSwPos = 1;
    SysALawInput in = law("ASCS-Retro Attitude Hold");
    in.handles = {1, 0, 0};
    gyroPitch = -60;
    gyroYaw = 100;
    runSysALaw(0.1, in);
    EXPECT_FALSE(pitchOrientationMode);
    EXPECT_TRUE(yawOrientationMode);
    // The low pitch jet shows that the hold skips a pulled axis completely and does not even stop
    // what burns there. Yaw at 100 is far off and is driven as usual.
    EXPECT_EQ(firingA(), "pitchUpL yawRightH");
    EXPECT_EQ(pitchRate, 0.0);
}

TEST_F(AttitudeTest, ReentryRateDampingSpinsRollAndStillStopsAPulledAxis) {
    struct Case {
        double roll;
        const char* firing;
    };
    // This law keeps the capsule rolling instead of stopping it: 12.5 is braked and 8.5 is sped
    // up, while 9 and 10 are left as they are.
    for (const Case& c : {Case{12.5, "rollLeftH"}, Case{8.5, "rollRightH"}, Case{10, ""}, Case{9, ""}}) {
        SetUp();
        rollRate = c.roll;
        runSysALaw(0.1, law("ASCS-Reentry Rate Damping"));
        EXPECT_EQ(firingA(), c.firing) << "roll rate " << c.roll;
    }
    SetUp();
    light(Axis::Roll, true, 1);
    zenora::seq2Panel.rollSwPos = 1;
    SysALawInput in = law("ASCS-Reentry Rate Damping");
    in.handles = {0, 0, 1};
    // A rate of 10 needs no jet, so the law asks for a stop. A pulled handle does not block that,
    // and the jet lit above goes out.
    rollRate = 10;
    runSysALaw(0.1, in);
    EXPECT_EQ(firingA(), "");
}

TEST_F(AttitudeTest, RateDampingFiresBothJetsWhenOneStepCrossesTheBand) {
    pitchRate = 0.6;
    // The limits on the two sides are tested one after the other, and the second test reads the
    // rate that the first jet has just changed. A step this long jumps right across the band, so
    // the opposite jet fires in the same call and both remain lit.
    runSysALaw(0.25, law("ASCS-Rate Damping"));  // 0.6 - 1.5 = -0.9, then +1.5
    EXPECT_EQ(firingA(), "pitchUpH pitchDownH");
    EXPECT_DOUBLE_EQ(pitchRate, 0.6);
}

TEST_F(AttitudeTest, HighTorqueHoldUsesTheNarrowBandAndRateLimit) {
    struct Case {
        Axis axis;
        double gyro, rate;
        const char* firing;
    };
    // The hold angle is -34 with one degree to either side: -32.9 and -35.1 fire, while -34 is
    // left alone. An axis that already returns at 0.5 gets no more push. Yaw chooses its side at
    // 180, which still goes right, while 180.1 goes left.
    const Case cases[] = {
        {Axis::Pitch, -32.9, 0, "pitchDownH"}, {Axis::Pitch, -32.9, -0.5, ""}, {Axis::Pitch, -35.1, 0, "pitchUpH"},
        {Axis::Pitch, -34, 0, ""},             {Axis::Yaw, 1.1, 0, "yawRightH"},  {Axis::Yaw, 180, 0, "yawRightH"},
        {Axis::Yaw, 180.1, 0, "yawLeftH"},     {Axis::Yaw, 359, 0, ""},           {Axis::Yaw, 358.9, 0.5, ""},
        {Axis::Roll, 1.1, 0, "rollLeftH"},     {Axis::Roll, -1.1, 0, "rollRightH"}, {Axis::Roll, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        gyroPitch = -34;
        gyroOf(c.axis) = c.gyro;
        rateOf(c.axis) = c.rate;
        runSysALaw(0.01, law("ASCS-Retro Attitude Hold-Hi Torque"));
        EXPECT_EQ(firingA(), c.firing) << "axis " << static_cast<int>(c.axis) << " G=" << c.gyro << " R=" << c.rate;
    }
}

TEST_F(AttitudeTest, FlyByWireThresholds) {
    struct Case {
        double position;
        const char* firing;
    };
    // Before each row the low pitch-up and the high pitch-down jets are lit.
    const Case cases[] = {
        {0.01, ""},
        {-0.01, ""},
        {0.65, "pitchUpL"},
        {0.66, "pitchUpH pitchDownH"},
        {-0.65, "pitchUpL pitchDownL"},
        {-0.66, "pitchDownH"},
    };
    for (const Case& c : cases) {
        SetUp();
        light(Axis::Pitch, false, 1);
        light(Axis::Pitch, true, -1);
        SysALawInput in = law("FBW");
        in.stick.pitchPos = c.position;
        in.stick.deviceNull = 0.01;
        // Firing one size stops the other size in both directions but leaves the opposite jet of
        // its own size lit. At 0.66 pitchUpH fires and the low jet goes out, while pitchDownH
        // burns on. At -0.65 pitchDownL joins the lit pitchUpL and the high jet goes out. Within
        // the null of 0.01 both sizes stop.
        runSysALaw(0.1, in);
        EXPECT_EQ(firingA(), c.firing) << "position " << c.position;
    }
}

TEST_F(AttitudeTest, SubOrbitalAlignmentHandsOverToTheTurnaround) {
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsSubOrbital;
    gyroPitch = 2;
    pitch = 2;
    // With pitch at 2 and at rest the mode stays. The next call has the same angle with a pitch
    // rate of 0.3, and that one hands over without touching the rate.
    attitudeCtlSysAUpdate(0.01, HandController{});
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Sub-orbital");
    EXPECT_EQ(firingA(), "");

    pitchRate = 0.3;
    yawRate = 2;  // yaw still damped in the same call, after the hand-over
    attitudeCtlSysAUpdate(0.01, HandController{});
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Turnaround");
    EXPECT_EQ(firingA(), "yawRightH");
    EXPECT_DOUBLE_EQ(pitchRate, 0.3);
}

TEST_F(AttitudeTest, ASettledTurnaroundChoosesTheNextModes) {
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsTurnaround;
    globals::sepCapsuleTime = 100;
    globals::currTime = 150;
    yawOrientationMode = true;
    gyroYaw = 358;
    yawRate = -0.3;
    rollRate = 2;
    // Yaw at 358 with a rate of -0.3 counts as settled, so the modes are chosen anew. 50 s after
    // separation that gives the retro hold. Roll is still damped within the same call.
    attitudeCtlSysAUpdate(0.01, HandController{});
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Retro Attitude Hold");
    EXPECT_FALSE(yawOrientationMode);
    EXPECT_EQ(firingA(), "rollLeftH");

    // Far round: the shorter way.
    SetUp();
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsTurnaround;
    // From 200 it is 160 degrees on to 360 but 200 back to 0, so the left jet fires.
    gyroYaw = 200;
    attitudeCtlSysAUpdate(0.01, HandController{});
    EXPECT_EQ(firingA(), "yawLeftH");
    // Exactly half way round, the turn goes right. The left jet from the call before is not
    // stopped, so both names appear.
    gyroYaw = 180;
    attitudeCtlSysAUpdate(0.01, HandController{});
    EXPECT_EQ(firingA(), "yawRightH yawLeftH");
}

// ---- jets ---------------------------------------------------------------------------------

TEST_F(AttitudeTest, AHighJetFiresForItsStepAndStaysLit) {
    // 6 * 0.002 = 0.012 of rate and 0.1 * 0.002 = 0.0002 of fuel. The letters for size, state and
    // axis are accepted in either case.
    sysAThrust(0.002, "h", 1, "on", "p");
    EXPECT_EQ(pitchThrust, 6.0);
    EXPECT_DOUBLE_EQ(pitchRate, 0.012);
    EXPECT_DOUBLE_EQ(globals::autoFuelQuan, 14.4 - 0.0002);
    EXPECT_EQ(firingA(), "pitchUpH");
    EXPECT_EQ(sysAJets[static_cast<int>(SysAJet::pitchUpH)].flameSlot, 24);
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"play:thrustStartSnd", "loop:thrustHiLoopSnd@pitchUpH"}));
    // With the first call this makes ten steps, 0.02 s of firing. The jet is already lit, so rate
    // and fuel go on changing but no further sound is asked for.
    for (int i = 0; i < 9; ++i) sysAThrust(0.002, "H", 1, "ON", "P");
    EXPECT_NEAR(pitchRate, 0.12, 1e-12);
    EXPECT_NEAR(globals::autoFuelQuan, 14.4 - 0.002, 1e-12);
    EXPECT_EQ(services.sound.calls.size(), 2u);
}

TEST_F(AttitudeTest, ALowJetOfTheMinusDirection) {
    // A low jet gives 0.25 and burns 0.01 a second, a tenth of a high jet's use. Over 0.25 s that
    // is 0.0625 of rate and 0.0025 of fuel.
    sysAThrust(0.25, "l", -1, "on", "y");
    EXPECT_EQ(yawThrust, -0.25);
    EXPECT_DOUBLE_EQ(yawRate, -0.0625);
    EXPECT_DOUBLE_EQ(globals::autoFuelQuan, 14.4 - 0.0025);
    EXPECT_EQ(firingA(), "yawRightL");
    EXPECT_EQ(sysAJets[static_cast<int>(SysAJet::yawRightL)].flameSlot, 28);
}

TEST_F(AttitudeTest, OffStopsOneSizeOfOneAxis) {
    light(Axis::Pitch, true, 1);
    light(Axis::Pitch, true, -1);
    light(Axis::Pitch, false, 1);
    light(Axis::Yaw, true, 1);
    // The direction does not matter for a stop: both high pitch jets go out, while the low one and
    // the yaw jet burn on.
    sysAThrust(0.1, "h", -1, "off", "p");
    EXPECT_EQ(pitchThrust, 0.0);
    EXPECT_EQ(firingA(), "pitchUpL yawLeftH");
}

TEST_F(AttitudeTest, APulledHandleRefusesFiringButStillStops) {
    light(Axis::Roll, true, 1);
    light(Axis::Roll, false, -1);
    zenora::seq2Panel.rollSwPos = 1;
    sysAThrust(0.1, "h", 1, "on", "r");
    EXPECT_EQ(rollRate, 0.0);
    EXPECT_EQ(globals::autoFuelQuan, 14.4);
    // What the sequence panel does when the handle is pulled.
    sysAThrust(0.25, "l", 1, "off", "r");
    sysAThrust(0.25, "h", 1, "off", "r");
    EXPECT_EQ(rollThrust, 0.0);
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@rollRightH");
}

TEST_F(AttitudeTest, TheFuelQuanLightComesOnOnceBelowATenth) {
    // A tenth of 14.4 is 1.44. The first firing leaves 1.4401, which is not yet below it, and the
    // second leaves 1.4399.
    globals::autoFuelQuan = 1.4402;
    sysAThrust(0.001, "h", 1, "on", "p");
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus, "off");
    sysAThrust(0.002, "h", 1, "on", "p");
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 0) << "tone switch at OFF: lit silently";
    // With the tone switch at ON the light raises one request, once.
    zenora::warningLightsPanel.fuelQuanStatus = "off";
    // Position 0 is the tone switch's ON. The second firing finds the light already lit and must
    // not raise another alarm.
    zenora::warningLightsPanel.fuelQuanSwPos = 0;
    sysAThrust(0.002, "h", 1, "on", "p");
    sysAThrust(0.002, "h", 1, "on", "p");
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 1);
    // A full tank feeds a high jet for 144 s and a low jet for 1440 s of firing.
    globals::autoFuelQuan = 14.4;
    // 143.9 s at 0.1 a second burns 14.39 and leaves 0.01. The low jet below burns 14.41 in 1441 s
    // and ends under zero.
    for (int i = 0; i < 1439; ++i) sysAThrust(0.1, true, 1, true, Axis::Yaw);
    EXPECT_GT(globals::autoFuelQuan, 0.0);
    globals::autoFuelQuan = 14.4;
    for (int i = 0; i < 1441; ++i) sysAThrust(1.0, false, 1, true, Axis::Yaw);
    EXPECT_LT(globals::autoFuelQuan, 0.0);
}

TEST_F(AttitudeTest, TheEmptyTankShutsEverythingOffOnce) {
    globals::autoFuelQuan = 0.005;
    light(Axis::Yaw, false, 1);
    sysBThrust(0.0, 1.0, true, Axis::Roll);
    // The tank is tested before a firing and not after it, so this one still runs in full and
    // takes the quantity to 0.005 - 0.025 = -0.02.
    sysAThrust(0.25, "h", 1, "on", "p");
    EXPECT_NEAR(globals::autoFuelQuan, -0.02, 1e-12);
    EXPECT_EQ(firingA(), "yawLeftL pitchUpH");
    pitchThrust = 6;

    // Any call that finds the tank empty shuts everything down, even a stop meant for another
    // axis. It also puts out System B's jet, whose loop is the last to be stopped.
    sysAThrust(0.25, "l", 1, "off", "y");
    EXPECT_TRUE(sysAEmpty);
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(pitchThrust, 0.0);
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@rollRight");
    const auto calls = services.sound.calls.size();
    const double rate = pitchRate;
    sysAThrust(0.25, "h", 1, "on", "p");
    sysAThrust(0.25, "h", 1, "off", "p");
    EXPECT_EQ(services.sound.calls.size(), calls);
    EXPECT_EQ(pitchRate, rate);
    // The latch does not block a tank that holds fuel again.
    globals::autoFuelQuan = 1;
    sysAThrust(0.25, "h", 1, "on", "p");
    EXPECT_EQ(firingA(), "pitchUpH");
}

TEST_F(AttitudeTest, AFailedSystemADarkensItsJetsAndThenDoesNothing) {
    light(Axis::Pitch, true, 1);
    sysBThrust(0.0, -1.0, true, Axis::Yaw);
    pitchThrust = 6;
    globals::sysAStatus = "nogo";
    // Less than a tenth is left, yet the fuel light must stay off: a failed system darkens its
    // jets and returns before the fuel is looked at.
    globals::autoFuelQuan = 1.0;
    sysAThrust(0.1, "h", 1, "on", "y");
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "yawRight");  // System B's jets are not System A's business
    EXPECT_EQ(pitchThrust, 0.0);
    EXPECT_EQ(yawRate, 0.0);
    EXPECT_EQ(globals::autoFuelQuan, 1.0);
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanStatus, "off");
    EXPECT_FALSE(ThrustSoundsSysA[static_cast<int>(SysAJet::pitchUpH)].isLooping);
}

TEST_F(AttitudeTest, AFailureInsideAJetIsRecordedAndTheLawGoesOn) {
    platform::installServices(platform::Services{});  // no sound service: the jet sound fails
    SysALawInput in = law("ASCS-Rate Damping");
    pitchRate = 2;
    yawRate = 2;
    runSysALaw(0.1, in);
    // Each jet call failed after its thrust and fuel, before its rate change; both axes ran.
    EXPECT_EQ(pitchRate, 2.0);
    EXPECT_EQ(yawThrust, -6.0);
    // Both failures are counted, but being of one kind they yield a single message. Taking it uses
    // it up, and the second run does not bring it back.
    EXPECT_EQ(failures.count[static_cast<int>(FailureKind::Other)], 2);
    EXPECT_EQ(takeFailureMessages(), std::vector<std::string>{"Other Problem"});
    runSysALaw(0.1, in);
    EXPECT_TRUE(takeFailureMessages().empty());
}
