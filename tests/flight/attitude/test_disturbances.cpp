/*
 * Checks what turns the capsule besides its jets. Once a second attitudeDynamics judges the flight
 * phase, reverses or damps the rates, and sets the amplitude and the updateDynamics flag. On each
 * sub-step attitudeDynamicsUpdate reads those two and grows the rates between the seconds.
 * nonZeroAttitudeRates and induceCapSepRates give random kicks in orbit and at separation. These
 * tests reseed the shared random source to compare draws.
 */
#include <cmath>

#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// The phase, a deployment time and a good deployment together describe a capsule hanging under the
// main parachute.
DynamicsInput descentUnderMain() {
    DynamicsInput in;
    in.phase = "descent";
    in.mainTime = 500;
    in.mainDeployOkay = true;
    in.reentryAmplitudeFactor = 0.02;
    in.rhoKgM3 = 1.0;
    return in;
}

}  // namespace

TEST_F(AttitudeTest, UnderTheMainChuteRatesReverseAndShrinkEveryOtherSecond) {
    pitchRate = 3;
    rollRate = 3;
    reentryAmplitude = 0.02;
    // Each call reverses pitch, and every other call takes 0.5 off its size: 3 becomes -2.5, then
    // 2.5, then -2.0. The size stops falling at 1.0 while the reversals go on.
    const double expectedPitch[] = {-2.5, 2.5, -2.0, 2.0, -1.5, 1.5, -1.0, 1.0, -1.0, 1.0};
    // Roll keeps its sign and loses 0.25 a call until it reaches 2.0, where it stays.
    const double expectedRoll[] = {2.75, 2.5, 2.25, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
    for (int s = 0; s < 10; ++s) {
        attitudeDynamics(descentUnderMain());
        EXPECT_DOUBLE_EQ(pitchRate, expectedPitch[s]) << "second " << s + 1;
        EXPECT_DOUBLE_EQ(rollRate, expectedRoll[s]) << "second " << s + 1;
    }
    EXPECT_TRUE(updateDynamics);
    // With the amplitude at zero the sub-steps between two seconds add no growth, although the
    // dynamics flag is on.
    EXPECT_EQ(reentryAmplitude, 0.0);
}

TEST_F(AttitudeTest, OscillationGrowthByPhase) {
    struct Case {
        const char* name;
        DynamicsInput in;
        bool dynamics;
        double amplitude;
        double pitchAfter;  // from pitch rate 3
    };
    // Each input below copies an earlier one and changes one or two fields, so the difference
    // between two rows points to its cause.
    DynamicsInput drogueThin;
    drogueThin.phase = "abortDescent";
    drogueThin.drogueTime = 400;
    drogueThin.drogueDeployOkay = true;
    // In air this thin the amplitude comes out as 0.005 although the factor is 0.02. At a density
    // of 0.1 the full factor is used.
    drogueThin.rhoKgM3 = 0.001;
    drogueThin.reentryAmplitudeFactor = 0.02;
    DynamicsInput drogueThick = drogueThin;
    drogueThick.rhoKgM3 = 0.1;
    DynamicsInput freeFall = drogueThick;
    // Without a good drogue the rate still reverses, but it loses nothing: 3 becomes -3 and not
    // -2.8.
    freeFall.drogueDeployOkay = false;
    DynamicsInput hardReentry = drogueThick;
    hardReentry.phase = "reentry";
    // The acceleration is negative while the capsule slows, so the limit of 1 g concerns its size:
    // -1.1 starts the oscillation and -0.9 does not.
    hardReentry.acceleration = -1.1;
    DynamicsInput softReentry = hardReentry;
    softReentry.acceleration = -0.9;
    DynamicsInput orbit;
    orbit.phase = "orbit";
    DynamicsInput onLand;
    onLand.phase = "landing";
    // Short of the 2000 m that the water test uses, so this landing is on dry ground and the
    // capsule does not rock.
    onLand.rangeM = 1500;
    const Case cases[] = {
        {"drogue, thin air", drogueThin, true, 0.005, -2.8},
        {"drogue, thick air", drogueThick, true, 0.02, -2.8},
        {"free fall", freeFall, true, 0.02, -3},
        {"re-entry above 1 g", hardReentry, true, 0.02, -3},
        {"re-entry below 1 g", softReentry, false, 0.7, 3},
        {"orbit", orbit, false, 0.7, 3},
        {"on land near the pad", onLand, true, 0.7, 3},
    };
    for (const Case& c : cases) {
        pitchRate = 3;
        updateDynamics = true;
        // 0.7 matches none of the amplitudes the inputs can give, so finding it afterwards proves
        // that the value was left alone.
        reentryAmplitude = 0.7;
        attitudeDynamics(c.in);
        EXPECT_EQ(updateDynamics, c.dynamics) << c.name;
        EXPECT_DOUBLE_EQ(reentryAmplitude, c.amplitude) << c.name;
        EXPECT_DOUBLE_EQ(pitchRate, c.pitchAfter) << c.name;
    }
}

TEST_F(AttitudeTest, OnTheWaterTheCapsuleRocksAndTheDyeMarkerGrowsToTen) {
    DynamicsInput in;
    in.phase = "landing";
    in.seaVisible = true;
    in.dyeMarkerVisible = true;
    // Just below ten, so one more step of 0.025 is still added and the scale ends at 10.015. The
    // next call finds it above ten and leaves it there.
    in.dyeMarkerScale = 9.99;
    yawRate = 1;
    DynamicsResult r = attitudeDynamics(in);
    EXPECT_DOUBLE_EQ(r.dyeMarkerScale, 9.99 + 0.025);
    EXPECT_EQ(yawRate, -1.0);
    EXPECT_TRUE(updateDynamics);
    in.dyeMarkerScale = r.dyeMarkerScale;
    r = attitudeDynamics(in);
    EXPECT_EQ(r.dyeMarkerScale, in.dyeMarkerScale);
    // Far downrange on land counts as the water.
    in.seaVisible = false;
    // The second call turned the yaw rate back to 1, so the -1 expected below needs a third
    // reversal, this time caused by the range alone.
    in.rangeM = 2000;
    attitudeDynamics(in);
    EXPECT_EQ(yawRate, -1.0);
}

TEST_F(AttitudeTest, PerSubStepGrowth) {
    updateDynamics = true;
    reentryAmplitude = 0.02;
    // A resting pitch is pushed to the negative side, and a positive yaw rate grows away from
    // zero. Roll is drawn towards a middle rate instead: 0.6 falls to 0.58, 0.2 rises to 0.22, and
    // 0.49 stays, since a full 0.02 would carry it past 0.5.
    pitchRate = 0;
    yawRate = 0.1;
    rollRate = 0.49;
    // Over this step length the rates change by exactly one amplitude.
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_DOUBLE_EQ(pitchRate, -0.02);
    EXPECT_DOUBLE_EQ(yawRate, 0.12);
    EXPECT_DOUBLE_EQ(rollRate, 0.49);
    rollRate = 0.6;
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_DOUBLE_EQ(rollRate, 0.58);
    rollRate = 0.2;
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_DOUBLE_EQ(rollRate, 0.22);
    // With the flag off the amplitude is ignored, even though it still holds 0.02.
    updateDynamics = false;
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_DOUBLE_EQ(rollRate, 0.22);
}

// An amplitude of any size an opened file gives, grown for a second of 50 ms sub-steps before
// the once-a-second oscillation makes it afresh: every rate stays within the fastest the
// oscillation turns the capsule.
TEST_F(AttitudeTest, AnAmplitudeOfAnySizeGrowsTheRatesNoFasterThanTheFastestOscillation) {
    for (const double amplitude : {1e100, -1e100, 1e30}) {
        // A resting start, one above roll's middle rate and a negative one reach the different
        // directions of growth.
        for (const double start : {0.0, 0.6, -3.0}) {
            updateDynamics = true;
            reentryAmplitude = amplitude;
            pitchRate = yawRate = rollRate = start;
            // 20 sub-steps of 50 ms fill the second in which the amplitude is not made afresh. The
            // bound is checked after each of them and not just at the end.
            for (int i = 0; i < 20; ++i) {
                attitudeDynamicsUpdate(kAmplitudeStepS);
                for (const double rate : {pitchRate, yawRate, rollRate}) {
                    ASSERT_LE(std::fabs(rate), kFastestOscillationDegS)
                        << "amplitude=" << amplitude << " start=" << start << " step " << i;
                }
            }
        }
    }
}

TEST_F(AttitudeTest, TheGrowthFollowsFlightTimeNotTheNumberOfSubSteps) {
    // 0.05 s of flight grows the rates by the amplitude whether flown in one step or in 25.
    for (const double dt : {0.05, 0.01, 0.002}) {
        updateDynamics = true;
        reentryAmplitude = 0.02;
        pitchRate = 0.1;
        yawRate = -0.1;
        rollRate = 0.0;
        // Adding 0.5 before the cast rounds to the nearest count. Otherwise 0.05 / 0.002 could
        // land a hair under 25 and lose a step. Each of the 25 steps then adds 0.02 / 25 = 0.0008.
        for (int i = 0; i < static_cast<int>(kAmplitudeStepS / dt + 0.5); ++i) attitudeDynamicsUpdate(dt);
        EXPECT_NEAR(pitchRate, 0.12, 1e-12) << dt;
        EXPECT_NEAR(yawRate, -0.12, 1e-12) << dt;
        EXPECT_NEAR(rollRate, 0.02, 1e-12) << dt;
    }
}

TEST_F(AttitudeTest, TheOrbitKickGivesRestingAxesOneSharedRate) {
    yawRate = 0;
    // Nearly at rest is not at rest: a roll rate of 0.001 must come through the kick unchanged.
    rollRate = 0.001;
    pitchRate = 0;
    nonZeroAttitudeRates("orbit", "Difficult");
    // The sign is drawn at random, so the size is compared. Average gives half of it, 0.3125.
    EXPECT_EQ(std::abs(yawRate), 0.625);
    EXPECT_EQ(pitchRate, yawRate);
    EXPECT_EQ(rollRate, 0.001);

    pitchRate = yawRate = rollRate = 0;
    nonZeroAttitudeRates("Orbit", "average");
    EXPECT_EQ(std::abs(rollRate), 0.3125);

    // Easy: a draw is taken, nothing changes. Outside orbit: no draw at all.
    pitchRate = yawRate = rollRate = 0;
    zenora::random().seed(7);
    nonZeroAttitudeRates("orbit", "Easy");
    const double afterEasy = zenora::random().uniform();
    zenora::random().seed(7);
    nonZeroAttitudeRates("reentry", "Difficult");
    const double afterReentry = zenora::random().uniform();
    // The draws are counted by comparing positions in one seeded sequence. After Easy the next
    // number must be the second of the sequence, and after the re-entry call it must still be the
    // first.
    zenora::random().seed(7);
    zenora::random().uniform();
    EXPECT_EQ(afterEasy, zenora::random().uniform());
    zenora::random().seed(7);
    EXPECT_EQ(afterReentry, zenora::random().uniform());
    EXPECT_EQ(pitchRate + yawRate + rollRate, 0.0);
}

TEST_F(AttitudeTest, SeparationRatesByDifficulty) {
    bool sawPositiveYaw = false;
    bool sawNegativeYaw = false;
    // Forty seeds test the ranges on many draws and give both yaw directions a chance to appear.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        zenora::random().seed(seed);
        pitchRate = yawRate = rollRate = 0;
        induceCapSepRates("Average");
        // A negative product means that yaw and roll turn in opposite directions on Average. On
        // Difficult they must share one sign.
        EXPECT_LT(yawRate * rollRate, 0.0) << "seed " << seed;
        EXPECT_GE(std::abs(yawRate), 0.05);
        EXPECT_LE(std::abs(yawRate), 0.1);
        EXPECT_GE(std::abs(rollRate), 0.05);
        EXPECT_LE(std::abs(rollRate), 0.1);
        // Pitch has a fixed direction: the separation always tips it negative, by 0.05 to 0.1 on
        // Average and at least 0.1 on Difficult.
        EXPECT_GE(pitchRate, -0.1);
        EXPECT_LE(pitchRate, -0.05);
        (yawRate > 0 ? sawPositiveYaw : sawNegativeYaw) = true;

        pitchRate = yawRate = rollRate = 0;
        induceCapSepRates("DIFFICULT");
        EXPECT_GT(yawRate * rollRate, 0.0);
        EXPECT_LE(pitchRate, -0.1);

        pitchRate = yawRate = rollRate = 0;
        induceCapSepRates("easy");
        // Easy leaves roll at rest and halves Average's yaw range.
        EXPECT_EQ(rollRate, 0.0);
        EXPECT_GE(std::abs(yawRate), 0.025);
        EXPECT_LE(std::abs(yawRate), 0.05);
    }
    EXPECT_TRUE(sawPositiveYaw && sawNegativeYaw);
    // The same seed gives the same rates; an unknown difficulty only takes the sign draw.
    zenora::random().seed(3);
    pitchRate = yawRate = rollRate = 0;
    induceCapSepRates("Average");
    const double yawFirst = yawRate;
    zenora::random().seed(3);
    pitchRate = yawRate = rollRate = 0;
    induceCapSepRates("Average");
    EXPECT_EQ(yawRate, yawFirst);
    pitchRate = yawRate = rollRate = 0;
    induceCapSepRates("Heroic");
    EXPECT_EQ(pitchRate + yawRate + rollRate, 0.0);
    // The separation event's form reads the shared difficulty.
    globals::difficulty = "Difficult";
    // The rates are still zero from the unknown difficulty above, so the pitch rate below comes
    // from this call alone.
    induceCapSepRates();
    EXPECT_LE(pitchRate, -0.1);
}
