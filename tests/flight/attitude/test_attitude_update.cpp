/*
 * Checks the step that turns rates into angles. Pitch, yaw and roll advance by rate times dt and
 * are wrapped into their ranges. The gyro readings then copy them, stand still while caged, or
 * freeze once a tumble limit is passed. Most tests pass the switch position and the tumble
 * permission in directly, while one uses the form that reads them from the shared state. The last
 * test checks that initialisation undoes everything these steps and the jets can leave behind.
 */
#include <cmath>

#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// Angles are in degrees and rates in degrees per second. The expected value is the angle after one
// step of 0.1 s.
struct WrapCase {
    double start;
    double rate;
    double expected;
};

// Switch position 0 lets the gyros follow, and false forbids tumbling, so the gyro readings must
// equal the angles.
AttitudeUpdateInput following() { return AttitudeUpdateInput{0, false}; }

}  // namespace

TEST_F(AttitudeTest, YawWrapsIntoZeroTo360KeepingTheBound) {
    // 359 + 20 * 0.1 = 361 wraps to 1, while 358 + 2 = 360 stays 360 and 2 - 2 = 0 stays 0. Both
    // bounds belong to the range, so one heading can appear as either number.
    const WrapCase cases[] = {{359, 20, 1}, {1, -20, 359}, {358, 20, 360}, {2, -20, 0}, {10, 0, 10}};
    for (const WrapCase& c : cases) {
        yaw = c.start;
        yawRate = c.rate;
        attitudeUpdate(0.1, following());
        EXPECT_NEAR(yaw, c.expected, 1e-9) << "start=" << c.start << " rate=" << c.rate;
        // Compared exactly, since a following gyro takes over the wrapped angle itself.
        EXPECT_EQ(gyroYaw, yaw);
    }
}

TEST_F(AttitudeTest, PitchAndRollWrapIntoPlusMinus180KeepingTheBounds) {
    // 179 + 2 = 181 becomes -179, but 178 + 2 = 180 keeps its sign, and so does -180.
    const WrapCase cases[] = {{179, 20, -179}, {-179, -20, 179}, {178, 20, 180}, {-178, -20, -180}};
    for (const WrapCase& c : cases) {
        pitch = c.start;
        pitchRate = c.rate;
        roll = c.start;
        rollRate = c.rate;
        attitudeUpdate(0.1, following());
        EXPECT_NEAR(pitch, c.expected, 1e-9) << "start=" << c.start << " rate=" << c.rate;
        EXPECT_NEAR(roll, c.expected, 1e-9) << "start=" << c.start << " rate=" << c.rate;
    }
    // Landing exactly on a bound leaves it there.
    pitch = 170;
    pitchRate = 100;
    attitudeUpdate(0.1, following());
    EXPECT_EQ(pitch, 180.0);
}

TEST_F(AttitudeTest, ARunawayRateStillLeavesTheAnglesInRange) {
    // 5000 * 0.25 = 1250 degrees in one step, so yaw goes from 180 to 1430 and has to lose three
    // whole turns to reach 350. Taking off a single turn would leave it out of range.
    yawRate = 5000;
    pitchRate = -5000;
    attitudeUpdate(0.25, following());
    EXPECT_GE(yaw, 0.0);
    EXPECT_LE(yaw, 360.0);
    EXPECT_GE(pitch, -180.0);
    EXPECT_LE(pitch, 180.0);
    // The wrapped yaw may differ from the unwrapped 1430 by whole turns and nothing else.
    EXPECT_NEAR(std::fmod(yaw - (180.0 + 1250.0), 360.0), 0.0, 1e-9);
}

TEST_F(AttitudeTest, CagedGyrosStandStillButAreWrapped) {
    gyroPitch = 200;
    gyroYaw = -10;
    gyroRoll = 5;
    pitchRate = 10;
    // Position 2 cages the gyros. The capsule still turns by 10 * 0.1 = 1 degree, but the gyro
    // pitch is merely wrapped from 200 to -160 and the gyro yaw from -10 to 350.
    attitudeUpdate(0.1, AttitudeUpdateInput{2, false});
    EXPECT_DOUBLE_EQ(pitch, 1.0);
    EXPECT_DOUBLE_EQ(gyroPitch, -160.0);
    EXPECT_DOUBLE_EQ(gyroYaw, 350.0);
    EXPECT_DOUBLE_EQ(gyroRoll, 5.0);
    // FREE (1) follows like NORM.
    attitudeUpdate(0.1, AttitudeUpdateInput{1, false});
    EXPECT_DOUBLE_EQ(gyroPitch, pitch);
}

TEST_F(AttitudeTest, GyrosMayTumbleOnlyOnDifficultLateInTheMission) {
    struct Case {
        const char* difficulty;
        const char* mode;
        int time;
        bool expected;
    };
    // The time limits are strict: second 360 is too early in an orbital mission and 361 is enough,
    // with 210 and 211 for a sub-orbital one. Letter case is ignored, and a mode that is neither
    // of the two never allows tumbling.
    const Case cases[] = {
        {"Difficult", "Orbital", 360, false},    {"Difficult", "Orbital", 361, true},
        {"DIFFICULT", "orbital", 361, true},     {"Difficult", "Sub-Orbital", 210, false},
        {"Difficult", "Sub-Orbital", 211, true}, {"Average", "Orbital", 5000, false},
        {"Easy", "Sub-Orbital", 5000, false},    {"Difficult", "Ballistic", 5000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gyrosMayTumble(c.difficulty, c.mode, c.time), c.expected)
            << c.difficulty << " " << c.mode << " t=" << c.time;
    }
}

TEST_F(AttitudeTest, GyroTumbleLimitsAreStrict) {
    struct Case {
        double pitch, yaw, roll;
        bool pitchStop, yawStop, rollStop;
    };
    // Pitch trips above 90 or below -130 and roll beyond 80 either way. Yaw is the reverse case:
    // it trips inside the band between 70 and 250, so 180 stops the gyro and 300 does not.
    const Case cases[] = {
        {90, 70, 80, false, false, false},    {-130, 250, -80, false, false, false},
        {90.5, 70.5, 80.5, true, true, true}, {-130.5, 249.5, -80.5, true, true, true},
        {0, 180, 0, false, true, false},      {0, 300, 0, false, false, false},
    };
    for (const Case& c : cases) {
        // Clears the stop flags, so that a stop from one row, such as pitch at -130.5, cannot
        // carry over into the next.
        initVariables();
        pitch = c.pitch;
        yaw = c.yaw;
        roll = c.roll;
        // A step of zero length tests the limits on exactly the angles set above.
        attitudeUpdate(0.0, AttitudeUpdateInput{0, true});
        EXPECT_EQ(gyroPitchStop, c.pitchStop) << "pitch=" << c.pitch;
        EXPECT_EQ(gyroYawStop, c.yawStop) << "yaw=" << c.yaw;
        EXPECT_EQ(gyroRollStop, c.rollStop) << "roll=" << c.roll;
    }
    // Never on an easier difficulty.
    initVariables();
    pitch = 150;
    attitudeUpdate(0.0, AttitudeUpdateInput{0, false});
    EXPECT_FALSE(gyroPitchStop || gyroYawStop || gyroRollStop);
}

TEST_F(AttitudeTest, ATumbledGyroFreezesWhileTheOthersFollow) {
    yaw = 180;
    // Yaw 180 lies inside the tumble band, so this step of no length is enough to stop the yaw
    // gyro before any rate is set.
    attitudeUpdate(0.0, AttitudeUpdateInput{0, true});
    ASSERT_TRUE(gyroYawStop);
    yawRate = 10;
    pitchRate = 5;
    rollRate = -5;
    // Ten steps of 0.1 s make one second: yaw moves on to 190 while its gyro keeps 180.
    for (int i = 0; i < 10; ++i) attitudeUpdate(0.1, AttitudeUpdateInput{0, true});
    EXPECT_DOUBLE_EQ(gyroYaw, 180.0);
    EXPECT_NEAR(yaw, 190.0, 1e-9);
    EXPECT_EQ(gyroPitch, pitch);
    EXPECT_EQ(gyroRoll, roll);
}

TEST_F(AttitudeTest, TheStepReadsTheGyroSwitchAndTheMissionFromTheSharedState) {
    globals::difficulty = "Difficult";
    globals::SimulatorMode = "Orbital";
    globals::currTime = 400;
    yaw = 100;
    zenora::attitudePanel.ascsGyroSwPos = 2;
    attitudeUpdate(0.1);
    EXPECT_EQ(gyroYaw, 0.0);  // caged: not moved, and 0 is outside the tumble band
    zenora::attitudePanel.ascsGyroSwPos = 0;
    // Uncaged, the gyro first takes over yaw 100 and then trips, since 100 lies in the tumble band
    // and second 400 is past the orbital limit. It therefore freezes at 100 and not at the caged
    // 0.
    attitudeUpdate(0.1);
    EXPECT_EQ(gyroYaw, 100.0);
    EXPECT_TRUE(gyroYawStop);
}

TEST_F(AttitudeTest, ResetRestoresTheStartValues) {
    pitch = 12;
    yaw = 34;
    roll = 56;
    pitchRate = yawRate = rollRate = 1;
    gyroPitch = gyroYaw = gyroRoll = 7;
    gyroPitchStop = gyroYawStop = gyroRollStop = true;
    gyroError = 0.01;
    ignoreScanners = true;
    scannerPitch = 3;
    horizonRef = Quaternion::rotation(1.0, 1, 0, 0);
    horizonRefAngle = 9;
    pitchOrientationMode = yawOrientationMode = rollOrientationMode = hiTorqueMode = true;
    pitchThrust = yawThrust = rollThrust = 6;
    sysAEmpty = sysBEmpty = true;
    localVerticalEvent = "done";
    sysAJetFiring.fill(true);
    sysBJetFiring.fill(true);
    // Marks the loop of rollLeftL as sounding, so that the reset has one to stop.
    ThrustSoundsSysA[3].isLooping = true;

    initVariables();
    initState();

    EXPECT_EQ(pitch, 0.0);
    EXPECT_EQ(yaw, 180.0);
    EXPECT_EQ(roll, 0.0);
    EXPECT_EQ(pitchRate + yawRate + rollRate, 0.0);
    EXPECT_EQ(gyroPitch + gyroYaw + gyroRoll + gyroError + scannerPitch + horizonRefAngle, 0.0);
    EXPECT_FALSE(gyroPitchStop || gyroYawStop || gyroRollStop || ignoreScanners);
    EXPECT_FALSE(pitchOrientationMode || yawOrientationMode || rollOrientationMode || hiTorqueMode);
    EXPECT_EQ(pitchThrust + yawThrust + rollThrust, 0.0);
    EXPECT_FALSE(sysAEmpty || sysBEmpty);
    EXPECT_EQ(horizonRef, Quaternion{});
    EXPECT_EQ(localVerticalEvent, "Off");
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(ThrustSoundsSysA, newThrustSoundsSysA());
    // The loop that sounded for the dropped table is stopped.
    EXPECT_EQ(services.sound.calls, std::vector<std::string>{"stop:thrustHiLoopSnd@rollLeftL"});
}
