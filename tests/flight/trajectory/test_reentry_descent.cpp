/*
 * Flies the trajectory model through re-entry, parachute descent and touchdown, and checks the
 * speeds, events, sounds and glow that result. A test writes its starting state straight into the
 * traj and globals variables, runs one or more update steps, then reads back those variables and
 * the calls the fixture recorded. This state is shared, so tests that fly separate cases in a loop
 * call SetUp before each one and set the case up anew. The phase is set in trajectoryState before
 * the first step, and some tests watch it change from re-entry to descent or from descent to
 * landing.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "sim/flight/trajectory/thresholds.hpp"
#include "tests/flight/trajectory/fixture.hpp"

namespace {

using ReentryTest = TrajectoryTest;

// Expected error when one axis alone is off by this many degrees: 0 at 0, 10 at 90 and 20 at 180.
// The factor converts degrees to radians and is rounded, so the results are compared with a
// tolerance.
double oneAxis(double deg) { return 10 * (1 - std::cos(deg * 0.0174533)); }

TEST_F(ReentryTest, AttitudeErrorTable) {
    struct Row {
        double pitch, yaw, offset, expected;
    };
    // The offset is added to the pitch: 40 with -40 gives no error, while 0 with -40 counts as 40
    // degrees off. Ten degrees on both axes gives the same figure as ten on one, so the two are
    // not summed, and a yaw of 360 counts as no error.
    const Row rows[] = {
        {0, 0, 0, 0},           {0, 360, 0, 0},          {23, 0, 0, oneAxis(23)}, {25, 0, 0, oneAxis(25)},
        {-25, 0, 0, oneAxis(25)}, {10, 10, 0, oneAxis(10)}, {0, 180, 0, 20},        {0, 90, 0, 10},
        {90, 0, 0, 10},         {40, 0, -40, 0},         {0, 0, -40, oneAxis(40)}, {15, 0, 0, oneAxis(15)},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(traj::reentryAngleError(row.pitch, row.yaw, row.offset), row.expected, 1e-4)
            << "pitch=" << row.pitch << " yaw=" << row.yaw << " offset=" << row.offset;
    }
    // The limit of 0.8 lies between 23 degrees (about 0.795) and 25 degrees (about 0.937), which
    // is why 25 serves as the wrong attitude in the explosion test below.
    EXPECT_LT(oneAxis(23), 0.8);
    EXPECT_GT(oneAxis(25), 0.8);
    EXPECT_NEAR(oneAxis(40), 2.34, 0.01);
}

// A capsule in re-entry, braking hard enough for the 0.05 g event from the first step.
void reentering() {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::reentry;
    traj::vehicleMass = 1100;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    // Each value is set together with its Prev twin, so that the first step does not mix this
    // state with an older one.
    traj::altitude = traj::altitudePrev = 60000;
    traj::velocityX = traj::velocityXPrev = 7000;
    traj::velocityY = traj::velocityYPrev = -200;
}

TEST_F(ReentryTest, BlackoutAndTheManoeuvreOnce) {
    reentering();
    globals::currTime = 16900;
    attitude.pitch = 0;
    attitude.yaw = 0;
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_LT(traj::acceleration, -traj::kReentryMarkG);
    EXPECT_EQ(commStatus, "nogo");
    EXPECT_EQ(ascs05gCalls, 1);
    EXPECT_EQ(globals::ascs05gTime, 16900);
    // Put back by hand, so that a second blackout report would show up as a return to "nogo".
    commStatus = "go";
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(commStatus, "go");
    EXPECT_EQ(ascs05gCalls, 1);

    // With the 0.05 g failure the mark does not come: the blackout is held and the manoeuvre
    // is asked for on every step; once the failure is cleared the next step rolls.
    SetUp();
    // SetUp has cleared the marked event and the call count, so the ten calls counted below belong
    // to this case alone.
    reentering();
    ascs05gFailure = true;
    attitude.pitch = 0;
    attitude.yaw = 0;
    globals::currTime = 16950;
    for (int i = 0; i < 10; ++i) traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(ascs05gCalls, 10);
    EXPECT_FALSE(globals::marked(globals::ascs05gTime));
    EXPECT_EQ(commStatus, "nogo");
    // The eleventh request goes through and marks the event. The steps do not advance currTime, so
    // the mark is still 16950.
    ascs05gFailure = false;
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(globals::ascs05gTime, 16950);
    EXPECT_EQ(ascs05gCalls, 11);
}

TEST_F(ReentryTest, WrongAttitudeAndLandingBagExplosions) {
    struct Row {
        double pitch;
        bool bagOut;
        std::vector<std::string> reasons;
    };
    // By oneAxis the errors are about 0.94 at 25 degrees, 0.34 at 15 and 0.04 at 5. An extended
    // landing bag lowers the error the capsule survives: 15 degrees is fatal with the bag out and
    // harmless with it stowed, and 5 degrees is harmless even with it out.
    const Row rows[] = {
        {25, false, {"Incorrect Reentry Attitude"}},
        {15, true, {"Landing Bag Deployed During Reentry"}},
        {15, false, {}},
        {5, true, {}},
    };
    for (const Row& row : rows) {
        // Without a fresh state, the explosions of one row would still be listed in the next.
        SetUp();
        reentering();
        attitude.pitch = row.pitch;
        attitude.yaw = 0;
        if (row.bagOut) {
            globals::landingBagTime = 100;
            globals::retroJettTime = 90;
        }
        traj::trajectoryUpdate(0.002, attitude);
        EXPECT_EQ(explosions, row.reasons) << "pitch=" << row.pitch;
    }
}

TEST_F(ReentryTest, GlowBandsAndThrottle) {
    struct Row {
        double reading;
        int outer, cabin;
        bool visible;
    };
    // The rows run in order on the same two parts, and the last one depends on that: at -0.01 the
    // glow is hidden, but the shapes stay at the 3 and 4 which the -4.5 row left. The outer glow
    // stops at shape 3 while the cabin glow goes on to 4.
    const Row rows[] = {
        {-0.5, 0, 0, true}, {-1.5, 1, 1, true}, {-2.5, 2, 2, true}, {-3.5, 3, 3, true},
        {-4.5, 3, 4, true}, {-0.01, 3, 4, false},
    };
    for (const Row& row : rows) {
        // A zero timer lets the update through its 0.05 s throttle. The pitch rate is set off zero
        // so that the check after the loop can tell that the update cleared it.
        traj::ignitionUpdateRate = 0;
        traj::orbitalPitchRate = 0.07;
        traj::reentryFlameUpdate(row.reading, 0.002);
        EXPECT_EQ(parts[37].shape, row.outer) << "reading=" << row.reading;
        EXPECT_EQ(parts[38].shape, row.cabin) << "reading=" << row.reading;
        EXPECT_EQ(parts[37].visible, row.visible) << "reading=" << row.reading;
        EXPECT_EQ(parts[38].visible, row.visible) << "reading=" << row.reading;
    }
    EXPECT_EQ(traj::orbitalPitchRate, 0);
    EXPECT_TRUE(parts[37].ignoreOrientation);

    // A second call within 0.05 s only counts the timer down.
    traj::ignitionUpdateRate = 0;
    // This call restarts the timer at 0.05. The next one takes 0.002 off, leaving 0.048, and skips
    // its own reading, so the cabin glow keeps shape 0 instead of going to 2.
    traj::reentryFlameUpdate(-0.5, 0.002);
    traj::reentryFlameUpdate(-2.5, 0.002);
    EXPECT_EQ(parts[38].shape, 0);
    EXPECT_NEAR(traj::ignitionUpdateRate, 0.048, 1e-12);

    // A glow hidden at the hand-over does not come back in the stronger bands.
    parts[37].visible = parts[38].visible = false;
    // With time left on the timer the call would only count down, and the glow would stay hidden
    // without the band having been tried.
    traj::ignitionUpdateRate = 0;
    traj::reentryFlameUpdate(-2.5, 0.002);
    EXPECT_FALSE(parts[37].visible);
}

TEST_F(ReentryTest, SoundsAndHandOverToDescent) {
    reentering();
    attitude.pitch = 0;
    attitude.yaw = 0;
    // Falling at about 150 m/s, the first step of 0.001 s loses 0.15 m and ends near 35000.05 m,
    // just above the limit. The second, of 0.002 s, loses about 0.3 m and ends below it.
    traj::altitude = traj::altitudePrev = 35000.2;
    traj::velocityY = traj::velocityYPrev = -150;
    traj::velocityX = traj::velocityXPrev = 5000;
    bool skyReset = false;
    traj::links.resetSky = [&] { skyReset = true; };
    traj::trajectoryUpdate(0.001, attitude);  // above 35000 m: sounds start, no hand-over
    EXPECT_LT(traj::acceleration, -1.3);
    EXPECT_EQ(countCalls("play:reentryFadeInSnd"), 1);
    EXPECT_TRUE(traj::reentrySndOn);
    // The loop follows the end of the fade-in, so the sound service is told that the fade-in has
    // finished.
    services.sound.finish("reentryFadeInSnd");
    traj::trajectoryUpdate(0.002, attitude);  // below: loop starts, then the hand-over
    EXPECT_EQ(countCalls("loop:reentrySnd"), 1);
    EXPECT_EQ(traj::trajectoryState, "descent");
    EXPECT_TRUE(traj::reentryEnd);
    // At the hand-over velocity holds the signed vertical speed, negative while falling, and
    // velocityYPrev takes the same value so that the descent carries on from it.
    EXPECT_LT(traj::velocity, 0);
    EXPECT_DOUBLE_EQ(traj::velocityYPrev, traj::velocity);
    EXPECT_EQ(countCalls("stop:reentrySnd"), 1);
    EXPECT_EQ(countCalls("play:reentryFadeOutSnd"), 1);
    EXPECT_EQ(countCalls("loop:airSnd"), 1);
    EXPECT_TRUE(skyReset);
    EXPECT_EQ(commStatus, "go");
    ASSERT_EQ(localVerticalCalls.size(), 1u);
    EXPECT_EQ(localVerticalCalls[0].second, 0.005);

    // A re-entry step with the re-entry already over makes no second hand-over.
    traj::trajectoryState = globals::FlightPhase::reentry;
    // Only the phase was put back; reentryEnd is still true, and that is what holds off a second
    // hand-over.
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(traj::trajectoryState, "reentry");
}

TEST_F(ReentryTest, SoundEffectsOffStillEndsARunningLoop) {
    reentering();
    attitude.pitch = 0;
    attitude.yaw = 0;
    globals::enableSndFx = false;
    // Marks the loop as already running. At 34000 m the first step ends the re-entry, which must
    // still fade that loop out although no new sound may start.
    traj::reentrySndOn = true;
    traj::altitude = traj::altitudePrev = 34000;
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(countCalls("play:reentryFadeInSnd"), 0);
    EXPECT_EQ(countCalls("play:reentryFadeOutSnd"), 1);
    EXPECT_EQ(countCalls("loop:airSnd"), 0);
}

using DescentTest = TrajectoryTest;

TEST_F(DescentTest, SettlesAtTerminalSpeedAndLandsOnce) {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::vehicleMass = 1100;
    traj::vehicleCd = 1.5;
    traj::vehicleArea = 3.14149 * 121;
    traj::altitude = traj::altitudePrev = 1000;
    traj::velocityY = traj::velocityYPrev = -30;
    traj::accelerationX = -1;
    traj::velocityX = traj::velocityXPrev = 100;
    int steps = 0;
    // The step limit, 2000 s of flight, ends the loop if the capsule never lands.
    while (traj::trajectoryState == "descent" && steps < 1000000) {
        traj::trajectoryUpdate(0.002, attitude);
        ++steps;
    }
    EXPECT_EQ(landingEvents, 1);
    const double rho = 0.5;  // near the ground
    // The speed at which drag equals weight: 10780 N over about 142.5 gives 75.6, whose root is
    // about 8.7 m/s. The fall starts at 30 m/s, so the chute has to slow it.
    const double terminal = std::sqrt(1100 * 9.8 / (0.5 * rho * 1.5 * 3.14149 * 121));
    EXPECT_NEAR(std::fabs(traj::velocityY), terminal, 0.05);
    EXPECT_NEAR(traj::velocity, std::fabs(traj::velocityY), 1e-12);
    EXPECT_GT(globals::accelerationDescentMax, 0);  // the chute braked the fall
    EXPECT_LT(traj::velocityX, 100);                // the last re-entry deceleration carries on
}

// The descent carries the re-entry's last horizontal acceleration: at any size an opened file
// gives it, the speed it makes is held within the fastest the vehicle flies before the range
// sums it, at 50 ms and at 2 ms steps alike.
TEST_F(DescentTest, ACarriedAccelerationOfAnySizeMovesTheRangeNoFasterThanTheFastestSpeed) {
    for (const double dt : {0.05, 0.002}) {
        for (const double acceleration : {1e100, -1e100}) {
            SetUp();
            globals::SimulatorMode = "Orbital";
            traj::trajectoryState = globals::FlightPhase::descent;
            traj::vehicleMass = 1100;
            traj::vehicleCd = 1.5;
            traj::vehicleArea = 2.7;
            // So high that 200 steps, 10 s at most, cannot reach the ground, and the descent lasts
            // for the whole loop.
            traj::altitude = traj::altitudePrev = 1e6;
            traj::velocityY = traj::velocityYPrev = -100;
            traj::accelerationX = acceleration;
            traj::velocityX = traj::velocityXPrev = 200;
            for (int i = 0; i < 200 && traj::trajectoryState == "descent"; ++i) {
                const double rangeBefore = traj::rangeval;
                traj::trajectoryUpdate(dt, attitude);
                ASSERT_LE(std::fabs(traj::velocityX), traj::kFastestMps) << "dt=" << dt << " a=" << acceleration;
                // In one step the range may change by no more than the top speed times dt; the
                // tiny factor allows for rounding.
                ASSERT_LE(std::fabs(traj::rangeval - rangeBefore), traj::kFastestMps * dt * (1 + 1e-12))
                    << "dt=" << dt << " a=" << acceleration << " step " << i;
            }
        }
    }
}

// The parachutes of an orbital descent as the barostats and chute events open them (drogue
// below 6510 m, reefed main below 3100 m, full main ten seconds later), flown at a 2 ms and a
// 50 ms loop: the largest load is that of the canopies filling, a few g, and the same at both.
TEST_F(DescentTest, ParachuteOpeningLoadsAreAFewGAndTheSameAtAnyStep) {
    constexpr double kPi = 3.14149;
    std::vector<double> peaks;
    for (double dt : {0.002, 0.05}) {
        SetUp();
        // This is a running maximum, so it is cleared to make the peak belong to this flight
        // alone.
        globals::accelerationDescentMax = 0;
        globals::SimulatorMode = "Orbital";
        traj::trajectoryState = globals::FlightPhase::descent;
        traj::vehicleMass = 1150;
        traj::vehicleCd = 1.0;
        traj::vehicleArea = kPi * 0.93 * 0.93;
        traj::altitude = traj::altitudePrev = 8000;
        traj::velocityY = traj::velocityYPrev = -170;
        double t = 0;
        double mainOpenedS = -1;
        bool drogue = false;
        while (traj::trajectoryState == "descent" && t < 2000) {
            // The chutes are opened here, between steps, from the altitude the last step left. A
            // longer step therefore opens them up to one step's fall lower, which is part of the
            // difference the 3% tolerance below has to cover.
            if (!drogue && traj::altitude < 6510) {
                drogue = true;
                traj::vehicleArea = kPi;
                traj::vehicleCd = 1.5;
            }
            if (mainOpenedS < 0 && traj::altitude < 3100) {
                mainOpenedS = t;
                // Only the area changes; the drag coefficient of 1.5 set with the drogue stays in
                // force.
                traj::vehicleArea = kPi * 25;
            }
            if (mainOpenedS >= 0 && t >= mainOpenedS + 10) traj::vehicleArea = kPi * 121;
            traj::trajectoryUpdate(dt, attitude);
            t += dt;
        }
        EXPECT_EQ(landingEvents, 1) << "dt=" << dt;
        EXPECT_LT(std::fabs(traj::velocityY), 10.0) << "dt=" << dt << ": down under the full main";
        peaks.push_back(globals::accelerationDescentMax);
        std::printf("descent dt=%g peak_g=%.2f\n", dt, globals::accelerationDescentMax);
    }
    EXPECT_GT(peaks[0], 2.0) << "the main chute brakes the fall";
    EXPECT_LT(peaks[0], 6.0) << "an opening load a man survives";
    EXPECT_NEAR(peaks[1], peaks[0], 0.03 * peaks[0]);
}

TEST_F(DescentTest, SubOrbitalReentryPartEndsAboveMinusTwoG) {
    globals::SimulatorMode = "Sub-Orbital";
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::vehicleMass = 1290;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    // The sub-orbital error is taken with an offset of -40, so a pitch of 40 is the correct
    // attitude.
    attitude.pitch = 40;
    attitude.yaw = 0;
    traj::altitude = traj::altitudePrev = 34000;
    traj::velocityY = traj::velocityYPrev = -1500;
    traj::rangeval = traj::rangePrev = 400000;
    traj::velocityX = 1000;
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_LT(traj::acceleration, -2.0);  // braking hard below 35000 m: the re-entry goes on
    EXPECT_FALSE(traj::reentryEnd);
    EXPECT_GT(globals::externalHeatInput, -1);
    EXPECT_EQ(ascs05gCalls, 1);
    EXPECT_EQ(commStatus, "go");  // no blackout in a sub-orbital flight
    while (!traj::reentryEnd && traj::altitude > 0) traj::trajectoryUpdate(0.002, attitude);
    EXPECT_TRUE(traj::reentryEnd);
    EXPECT_GT(traj::acceleration, -2.0);
    EXPECT_EQ(traj::trajectoryState, "descent");
    // This part of the flight is vertical only: the range and the horizontal speed are still those
    // set before the first step.
    EXPECT_DOUBLE_EQ(traj::rangeval, 400000);
    EXPECT_DOUBLE_EQ(traj::velocityX, 1000);
    EXPECT_EQ(parts[37].visible, false);
}

TEST_F(DescentTest, SubOrbitalHeatIsPerStep) {
    globals::SimulatorMode = "Sub-Orbital";
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::vehicleMass = 1290;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    attitude.pitch = 45;
    attitude.yaw = 0;
    traj::altitude = traj::altitudePrev = 30000;
    traj::velocityY = traj::velocityYPrev = -1500;
    traj::trajectoryUpdate(0.002, attitude);
    // Pitch 45 with the offset of -40 is 5 degrees off, an error of about 0.038. At 2 g, one step
    // of 0.002 s would then add about 0.00015.
    const double err = traj::reentryAngleError(45, 0, -40);
    EXPECT_NEAR(globals::externalHeatInput, std::fabs(traj::acceleration) * err * 0.002, 1e-12);
}

TEST_F(DescentTest, LandingOnLandBouncesThreeTimesThenRests) {
    sea = false;
    traj::trajectoryState = globals::FlightPhase::landing;
    traj::altitude = 1;
    traj::velocityY = 8;
    attitude.landingBounce = 3;
    bool stopped = false;
    traj::links.stopParachuteTask = [&] { stopped = true; };
    double lowest = 10;
    for (int i = 0; i < 20000; ++i) {
        traj::landingUpdate(0.002, attitude);
        lowest = std::min(lowest, traj::altitude);
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(attitude.landingBounce, 0);
    // Three bounces make four contacts with the ground, each with its sound.
    EXPECT_EQ(countCalls("play:landingSnd"), 4);
    EXPECT_EQ(traj::altitude, 1);
    EXPECT_EQ(traj::velocityY, 0);
    // An exact match, because the dip is held at a floor of 0.85 and does not depend on where a
    // step happens to end.
    EXPECT_EQ(lowest, 0.85);
}

TEST_F(DescentTest, LandingOnWaterBobs) {
    traj::trajectoryState = globals::FlightPhase::landing;
    traj::altitudePrev = -0.5;
    traj::velocityY = -8;
    double lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        traj::landingUpdate(0.002, attitude);
        // The first 4 s or so are left out, so that the plunge at 8 m/s can die down to the steady
        // bobbing measured here.
        if (i > 2000) {
            lo = std::min(lo, traj::altitude);
            hi = std::max(hi, traj::altitude);
        }
    }
    EXPECT_GT(lo, 0.39);
    EXPECT_LT(hi, 0.91);
    EXPECT_LE(std::fabs(traj::velocityY), 0.25);
    EXPECT_EQ(countCalls("play:landingSnd"), 0);
}

TEST_F(DescentTest, AntennaRisesWhileShown) {
    traj::trajectoryState = globals::FlightPhase::landing;
    parts[39].visible = true;
    parts[39].velY = 0.25;
    // Ten seconds in all; at 0.25 per second a rise of 1.4 takes 5.6 s, so the antenna has time to
    // reach its stop.
    for (int i = 0; i < 5000; ++i) traj::landingUpdate(0.002, attitude);
    EXPECT_GE(parts[39].offsetY, 1.4);
    // The rise ends with the first step at or past 1.4, so it can overshoot by at most one step,
    // 0.0005.
    EXPECT_LT(parts[39].offsetY, 1.4 + 0.25 * 0.002 + 1e-9);
}

}  // namespace
