#include <algorithm>
#include <cmath>

#include "sim/flight/trajectory/thresholds.hpp"
#include "tests/flight/trajectory/fixture.hpp"

namespace {

using AbortTest = TrajectoryTest;

// The capsule with its tower on the pad, the escape rocket burning (80000 lbf).
void padAbort(const char* mode) {
    globals::SimulatorMode = mode;
    traj::trajectoryState = globals::FlightPhase::abortAscent;
    traj::vehicleMass = 1290 + 580;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    traj::boosterThrust = 352000;
    globals::abortTime = 1;
}

// Steps until the phase changes or the limit passes; the clock follows the step time.
void flyUntilPhaseChanges(traj::AttitudeIo& attitude, double dt, int limit) {
    const std::string start = traj::trajectoryState;
    double t = 0;
    for (int i = 0; i < limit && traj::trajectoryState == start; ++i) {
        traj::trajectoryUpdate(dt, attitude);
        t += dt;
        globals::currTime = static_cast<int>(t);
        if (t > 2) traj::boosterThrust = 0;  // the escape rocket's cut-off
    }
}

TEST_F(AbortTest, PadAbortReachesApogeeJettisonsAndDescends) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        SetUp();
        padAbort(mode);
        attitude.pitch = 90;
        attitude.pitchRate = 0.3;
        flyUntilPhaseChanges(attitude, 0.002, 100000);
        EXPECT_EQ(traj::trajectoryState, "abortDescent") << mode;
        EXPECT_EQ(recorded, (std::vector<std::string>{"Ballistic Apogee"})) << mode;
        EXPECT_EQ(jettTowerCalls, 1) << mode;
        EXPECT_GT(traj::velocityY, 0) << mode;  // the speed at apogee, not negated
        EXPECT_EQ(attitude.pitchRate, 0) << mode;
        EXPECT_GT(globals::accelerationMax, 0) << mode;
        ASSERT_EQ(localVerticalCalls.size(), 1u) << mode;
        if (std::string(mode) == "Orbital") EXPECT_EQ(localVerticalCalls[0].first, 0.0);
        else EXPECT_NEAR(localVerticalCalls[0].first, 45 * traj::Rho, 1e-12);
        EXPECT_EQ(localVerticalCalls[0].second, 0.05);
    }
}

TEST_F(AbortTest, TowerThatWillNotGoIsRetriedOnceASecond) {
    padAbort("Sub-Orbital");
    towerJettisons = false;
    attitude.pitch = 90;
    traj::altitude = traj::altitudePrev = 200000;
    traj::velocityY = traj::velocityYPrev = 5;
    traj::boosterThrust = 0;
    // Falling through 4 seconds of mission time above 135 km.
    for (int i = 0; i < 2000; ++i) {
        globals::currTime = 100 + i / 500;
        traj::trajectoryUpdate(0.002, attitude);
    }
    EXPECT_EQ(traj::trajectoryState, "abortAscent");
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "Ballistic Apogee"), 1);
    EXPECT_EQ(jettTowerCalls, 4);
}

TEST_F(AbortTest, OrbitalPostStagingAbortReentersBelow135Km) {
    globals::SimulatorMode = "Orbital";
    globals::postStagingAbort = true;
    traj::trajectoryState = globals::FlightPhase::abortAscent;
    traj::vehicleMass = 1355;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    attitude.pitch = 0;
    attitude.yaw = 0;
    traj::altitude = traj::altitudePrev = 150000;
    traj::velocityY = traj::velocityYPrev = 300;
    traj::velocityX = traj::velocityXPrev = 4000;
    bool modeUpdated = false;
    traj::links.attitudeControlModeUpdate = [&] { modeUpdated = true; };
    traj::trajectoryUpdate(0.1, attitude);
    EXPECT_EQ(traj::trajectoryState, "abortAscent");
    // Over the top and down through 135 km.
    flyUntilPhaseChanges(attitude, 0.1, 100000);
    EXPECT_EQ(traj::trajectoryState, "abortReentry");
    EXPECT_LT(traj::altitude, traj::kDescentStartAltitudeM);
    EXPECT_EQ(recorded, (std::vector<std::string>{"Orbital Ballistic Apogee"}));
    EXPECT_TRUE(modeUpdated);
    EXPECT_EQ(jettTowerCalls, 0);

    // The abort re-entry: no blackout, fixed readout factor, then the abort descent.
    const double minBefore = globals::accelerationMin;
    flyUntilPhaseChanges(attitude, 0.002, 10000000);
    EXPECT_EQ(traj::trajectoryState, "abortDescent");
    EXPECT_TRUE(traj::reentryEnd);
    EXPECT_EQ(commStatus, "go");
    EXPECT_LT(globals::accelerationMin, minBefore);
    EXPECT_LT(traj::velocityYPrev, 0);
    EXPECT_EQ(ascs05gCalls, 1);

    flyUntilPhaseChanges(attitude, 0.002, 10000000);
    EXPECT_EQ(traj::trajectoryState, "landing");
    EXPECT_EQ(landingEvents, 1);
    EXPECT_TRUE(explosions.empty());
}

TEST_F(AbortTest, AbortReentryReadoutDoesNotScaleWithTheStep) {
    for (double dt : {0.002, 0.25}) {
        SetUp();
        globals::SimulatorMode = "Orbital";
        traj::trajectoryState = globals::FlightPhase::abortReentry;
        traj::vehicleMass = 1355;
        traj::vehicleCd = 1.0;
        traj::vehicleArea = 2.7;
        attitude.pitch = 0;
        attitude.yaw = 0;
        traj::altitude = traj::altitudePrev = 60000;
        traj::velocityX = traj::velocityXPrev = 3000;
        traj::velocityY = traj::velocityYPrev = -500;
        traj::trajectoryUpdate(dt, attitude);
        EXPECT_NEAR(traj::acceleration,
                    -0.098 * std::hypot(traj::accelerationX, traj::accelerationY), 1e-12)
            << "dt=" << dt;
        EXPECT_EQ(traj::accelerationYPrev, 0.0);
        EXPECT_EQ(globals::accelerationMax, 0.0);
    }
}

TEST_F(AbortTest, AbortDescentReadoutAndSubOrbitalManoeuvre) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        SetUp();
        globals::SimulatorMode = mode;
        traj::trajectoryState = globals::FlightPhase::abortDescent;
        traj::vehicleMass = 1290;
        traj::vehicleCd = 1.0;
        traj::vehicleArea = 2.7;
        traj::altitude = traj::altitudePrev = 3000;
        traj::velocityY = traj::velocityYPrev = 10;
        traj::velocityX = traj::velocityXPrev = 50;
        traj::rangeval = traj::rangePrev = 1000;
        traj::trajectoryUpdate(0.25, attitude);
        EXPECT_NEAR(traj::acceleration, traj::accelerationTerminal * 0.098, 1e-12) << mode;
        EXPECT_LT(traj::altitude, 3000) << mode;  // always down, even with an upward speed
        EXPECT_EQ(traj::rangeval, 1000) << mode;
        EXPECT_EQ(traj::velocityX, 50) << mode;
        EXPECT_EQ(ascs05gCalls, 0) << mode << ": falling freely is no 0.05 g of braking";
    }
}

// The 0.05 g mark of the abort descent reads the g readout, as the re-entry and the sub-orbital
// descent do: braking of 0.05 g beyond the weight, not the fall itself (whose acceleration is
// -9.8 m/s^2). Only a sub-orbital abort asks for the manoeuvre here.
TEST_F(AbortTest, AbortDescentMarksPointZeroFiveGOnlyWhenTheAirBrakesTheFall) {
    struct Case {
        const char* mode;
        double area;        // m^2, with Cd 1.5: the capsule alone, or a canopy
        double velocityYMs;
        bool marks;
    };
    const Case cases[] = {
        {"Sub-Orbital", 2.7, 10, false},     // just past the top: the fall and the drag both point down
        {"Sub-Orbital", 2.7, -60, false},    // still gathering speed
        {"Sub-Orbital", 78.5, -60, true},    // a canopy at 60 m/s brakes far beyond the weight
        {"Sub-Orbital", 78.5, -24, false},   // about its terminal speed
        {"Orbital", 78.5, -60, false},       // an orbital abort had its mark in the re-entry
    };
    for (const Case& c : cases) {
        SetUp();
        globals::SimulatorMode = c.mode;
        traj::trajectoryState = globals::FlightPhase::abortDescent;
        traj::vehicleMass = 1290;
        traj::vehicleCd = 1.5;
        traj::vehicleArea = c.area;
        traj::altitude = traj::altitudePrev = 3000;
        traj::velocityY = traj::velocityYPrev = c.velocityYMs;
        traj::trajectoryUpdate(0.002, attitude);
        const std::string what = std::string(c.mode) + " area " + std::to_string(c.area) + " v " +
                                 std::to_string(c.velocityYMs) + " g=" + std::to_string(traj::acceleration);
        EXPECT_EQ(ascs05gCalls, c.marks ? 1 : 0) << what;
    }
}

TEST_F(AbortTest, FallingIntoTheGroundExplodes) {
    padAbort("Sub-Orbital");
    globals::jettTowerTime = 5;  // nothing to jettison
    traj::boosterThrust = 0;
    attitude.pitch = 0;
    traj::altitude = traj::altitudePrev = -27.9;
    traj::velocityY = traj::velocityYPrev = -1;
    traj::velocityX = traj::velocityXPrev = 0;
    traj::trajectoryUpdate(0.2, attitude);
    // Below 135 km and falling: the hand-over to the descent comes in the same step.
    EXPECT_EQ(explosions, (std::vector<std::string>{"Incorrect Ascent Flight Path"}));
}

}  // namespace
