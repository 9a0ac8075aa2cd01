/*
 * Runs the trajectory step one call at a time and checks which phases move the vehicle, what the
 * ascent step computes, when it changes phase, and what a reset leaves behind. The simulation's
 * state lives in the globals of traj and globals, so a test writes its inputs there, steps with a
 * time in seconds and the fixture's attitude, and reads the results from the same globals. The
 * fixture also holds the recorded events, the explosions and the part shapes. Tests that loop over
 * modes or rows call SetUp again before they set inputs, so one round leaves nothing to the next.
 */
#include <algorithm>
#include <cmath>

#include "tests/flight/trajectory/fixture.hpp"

namespace {

// A vehicle in flight with every integrator's inputs set, so any step would move it.
void flyingVehicle() {
    // Current and previous values are set alike, so the vehicle's history agrees with its present
    // and a change after one step comes from that step.
    traj::altitude = traj::altitudePrev = 40000;
    traj::velocityX = traj::velocityXPrev = 1500;
    traj::velocityY = traj::velocityYPrev = 800;
    traj::rangeval = traj::rangePrev = 50000;
    traj::vehicleMass = 20000;
    traj::vehicleCd = 0.8;
    traj::vehicleArea = 7.3;
    traj::boosterThrust = 500000;
    // These elements put the orbit well away from the 40000 m set above: at angle 0 the radius is
    // 6.6e6 / 1.01, about 6534650 m, or some 156500 m over an Earth radius of 6378150 m. An orbit
    // step therefore has to change the altitude.
    traj::orbitalSemiLatus = 6.6e6;
    traj::orbitalEcc = 0.01;
    traj::orbitalDeltaAngle = 0.067;
    traj::perigeeVelocity = 7840;
    traj::orbitalVelocityFactor = 1;
}

using DispatchTest = TrajectoryTest;

TEST_F(DispatchTest, PhaseTableByMode) {
    struct Row {
        const char* mode;
        const char* phase;
        bool moves;
    };
    // The modes differ in orbit, reentry and abortReentry, which move the vehicle in Orbital mode
    // and leave it still in Sub-Orbital mode. The row "orbital" with "ASCENT" shows that letter
    // case matters in neither name.
    const Row rows[] = {
        {"Orbital", "pad", false},         {"Orbital", "explosion", false},    {"Orbital", "ascent", true},
        {"Orbital", "orbit", true},        {"Orbital", "reentry", true},       {"Orbital", "descent", true},
        {"Orbital", "abortAscent", true},  {"Orbital", "abortReentry", true},  {"Orbital", "abortDescent", true},
        {"orbital", "ASCENT", true},       {"Sub-Orbital", "orbit", false},    {"Sub-Orbital", "reentry", false},
        {"Sub-Orbital", "abortReentry", false}, {"Sub-Orbital", "ascent", true}, {"Sub-Orbital", "descent", true},
        {"Sub-Orbital", "abortAscent", true},   {"Sub-Orbital", "abortDescent", true}, {"", "orbit", false},
        {"", "Descent", true},
    };
    for (const Row& row : rows) {
        // GoogleTest calls SetUp once per test, not once per row, so the loop calls it itself; the
        // inputs must come after it.
        SetUp();
        globals::SimulatorMode = row.mode;
        ASSERT_TRUE(traj::trajectoryState.setNamed(row.phase)) << row.phase;  // as a restore may spell it
        attitude.pitch = 0;
        attitude.yaw = 0;
        flyingVehicle();
        const double before = traj::altitude;
        traj::trajectoryUpdate(0.25, attitude);
        // An exact comparison is enough: a phase without an integrator leaves the altitude
        // untouched to the last bit, while at 800 m/s upward an ascent step of 0.25 s covers about
        // 200 m.
        EXPECT_EQ(traj::altitude != before, row.moves) << "mode=" << row.mode << " phase=" << row.phase;
    }
}

TEST_F(DispatchTest, IgnitionAnimatesTheModesFlamesOnly) {
    traj::trajectoryState = globals::FlightPhase::ignition;
    globals::SimulatorMode = "Orbital";
    flyingVehicle();
    // A frame, then 0.05 s of countdown: with steps of 0.06 s every other step draws. The four
    // flames cycle 0, 1, 2, 3.
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        traj::trajectoryUpdate(0.06, attitude);
        frames.push_back(parts[11].shape);
    }
    // Steps 1, 3, 5, 7 and 9 draw, giving 1, 2, 3, 0, 1; the steps between them repeat the last
    // shape while the countdown runs out.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 3, 3, 0, 0, 1, 1}));
    EXPECT_EQ(parts[40].shape, 1);
    EXPECT_EQ(parts[16].shape, 0);
    // Ignition only animates: even with thrust and speed set, the altitude stays exactly where it
    // was.
    EXPECT_EQ(traj::altitude, 40000);

    // The second half needs a fresh fixture: parts[11] ended the first half at shape 1 and must
    // read 0 at the end.
    SetUp();
    traj::trajectoryState = globals::FlightPhase::ignition;
    globals::SimulatorMode = "Sub-Orbital";
    frames.clear();
    for (int i = 0; i < 6; ++i) {
        traj::trajectoryUpdate(0.06, attitude);
        frames.push_back(parts[16].shape);
    }
    // This flame has two shapes, so the three draws in six steps give 1, 0, 1.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(parts[11].shape, 0);
}

// The expected values are worked out by hand from the state before the step. Drag is 0.5 x 1.098 x
// 0.8 x 7 x 100 x 100 = 30744 N, which leaves a net 1719256 N along the thrust line, 10 degrees
// off the vertical. That gives about 7.13 m/s2 upward after gravity and 2.99 m/s2 sideways.
TEST_F(DispatchTest, AscentStepFollowsTheSemiImplicitScheme) {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    traj::vehicleMass = 100000;
    traj::vehicleCd = 0.8;
    traj::vehicleArea = 7;
    traj::boosterThrust = 1.5e6;
    traj::sustainerThrust = 2.5e5;
    traj::vehicleFuelRate = 600;
    traj::velocityYPrev = traj::velocityY = 100;
    traj::altitudePrev = traj::altitude = 1000;
    attitude.pitch = 80;
    attitude.roll = 10;
    const double dt = 0.1;
    // At 1000 m the density has dropped by one factor of 0.9, to 1.098.
    const double rho = 1.22 * std::pow(0.9, 1.0);
    const double net = 1.75e6 - 0.5 * rho * 0.8 * 7 * 100 * 100;
    // The rounded degree factor 0.0174533 has to match the step's own, since EXPECT_DOUBLE_EQ
    // allows a difference of only a few last bits. The mass is the one before this step's burn.
    const double ay = (net * std::cos(10 * 0.0174533) - 100000 * 9.8) / 100000;
    const double ax = net * std::sin(10 * 0.0174533) / 100000;
    traj::trajectoryUpdate(dt, attitude);
    EXPECT_DOUBLE_EQ(traj::accelerationY, ay);
    EXPECT_DOUBLE_EQ(traj::velocityY, 100 + ay * dt);
    // The altitude moves with the new speed, not the old one: about 100.713 m/s for 0.1 s gives
    // 1010.07 m, where the old speed would give 1010 m. This order is what makes the scheme
    // semi-implicit.
    EXPECT_DOUBLE_EQ(traj::altitude, 1000 + (100 + ay * dt) * dt);
    EXPECT_DOUBLE_EQ(traj::velocityX, ax * dt);
    EXPECT_DOUBLE_EQ(traj::acceleration, std::hypot(ax, ay) * 0.068);
    EXPECT_DOUBLE_EQ(globals::accelerationMax, traj::acceleration);
    // A flow of 600 a second for 0.1 s takes 60 off the mass, after the accelerations have been
    // computed.
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 100000 - 60);
    EXPECT_DOUBLE_EQ(traj::vehicleYLoc, traj::altitude + traj::kEarthRadiusM);
}

TEST_F(DispatchTest, PropellantFlowHasNoLowerLimit) {
    globals::SimulatorMode = "Sub-Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    traj::vehicleMass = 5000;
    traj::vehicleFuelMass = 1;
    traj::vehicleFuelRate = 100;
    traj::boosterThrust = 100000;
    traj::subAscentUpdate(0.25, attitude);
    // The flow takes 100 x 0.25 = 25 from a remaining 1, so the figure goes to -24 instead of
    // stopping at 0.
    EXPECT_DOUBLE_EQ(traj::vehicleFuelMass, 1 - 25);
}

// The steps divide by the vehicle's mass: a burn never takes it below the lightest vehicle, and
// the thrust's growth with the thinning air stops at the strongest thrust.
TEST_F(DispatchTest, TheBurnKeepsTheLightestVehicleAndTheThrustGrowsToTheStrongest) {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    // The step would burn 1000 x 0.1 = 100 kg with only 10 kg to spare, so the mass has to stop at
    // the limit. The booster starts 1 N under its own limit and must be held on crossing it; the
    // sustainer starts on the limit and must not leave it.
    traj::vehicleMass = traj::kLightestVehicleKg + 10;
    traj::vehicleFuelRate = 1000;
    traj::boosterThrust = traj::kStrongestThrustN - 1;
    traj::boosterThrustIncrease = 1000;
    traj::sustainerThrust = traj::kStrongestThrustN;
    traj::sustainerThrustIncrease = 1000;
    traj::altitudePrev = traj::altitude = 1000;
    traj::trajectoryUpdate(0.1, attitude);
    EXPECT_EQ(traj::vehicleMass, traj::kLightestVehicleKg);
    EXPECT_EQ(traj::boosterThrust, traj::kStrongestThrustN);
    EXPECT_EQ(traj::sustainerThrust, traj::kStrongestThrustN);
    EXPECT_TRUE(std::isfinite(traj::velocityY));
}

TEST_F(DispatchTest, ThrustByEngineStatus) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        for (const char* status : {"go", "nogo"}) {
            SetUp();
            globals::SimulatorMode = mode;
            traj::trajectoryState = globals::FlightPhase::ascent;
            traj::boosterEngineStatus = status;
            traj::vehicleMass = 10000;
            traj::boosterThrust = 200000;
            traj::sustainerThrust = 50000;
            // With the pitch at 90 the whole thrust points up, so the vertical acceleration alone
            // shows the thrust used.
            attitude.pitch = 90;
            traj::trajectoryUpdate(0.01, attitude);
            const bool orbital = std::string(mode) == "Orbital";
            const bool go = std::string(status) == "go";
            // A failed booster keeps 0.6 of its thrust in Orbital mode and 0.8 in Sub-Orbital
            // mode, and the sustainer counts only in Orbital mode. The four accelerations are 15.2
            // and 7.2 m/s2 for Orbital, 10.2 and 6.2 m/s2 for Sub-Orbital, go before nogo.
            const double thrust = orbital ? 50000 + (go ? 1.0 : 0.6) * 200000 : (go ? 1.0 : 0.8) * 200000;
            EXPECT_NEAR(traj::accelerationY, (thrust - 10000 * 9.8) / 10000, 1e-9) << mode << " " << status;
        }
    }
}

TEST_F(DispatchTest, ProgrammeEndsUnlessFailedRates) {
    struct Row {
        double roll, rollRate, pitch, pitchRate;
        bool rollEnds, pitchEnds;
    };
    // A programme ends once its angle has passed zero, unless the rate is a failed one (-4 for
    // roll, -2 for pitch). The last row shows the exception: at the failed pitch rate the
    // programme still ends when the pitch has reached -81.
    const Row rows[] = {
        {-0.01, -3, 10, -0.5835, true, false},
        {-0.01, -4, 10, -0.5835, false, false},
        {5, -3, -0.01, -0.5835, false, true},
        {5, -3, -0.01, -2, false, false},
        {5, -3, -81, -2, false, true},
    };
    for (const Row& row : rows) {
        SetUp();
        globals::SimulatorMode = "Orbital";
        traj::trajectoryState = globals::FlightPhase::ascent;
        traj::vehicleMass = 10000;
        traj::boosterThrust = 200000;
        traj::altitude = traj::altitudePrev = 1000;
        attitude = {};
        attitude.roll = row.roll;
        attitude.rollRate = row.rollRate;
        attitude.pitch = row.pitch;
        attitude.pitchRate = row.pitchRate;
        traj::trajectoryUpdate(0.002, attitude);
        // Ending a programme zeroes both the angle and its rate, so both are tested together; a
        // running programme keeps at least one of them nonzero.
        EXPECT_EQ(attitude.rollRate == 0 && attitude.roll == 0, row.rollEnds) << "roll=" << row.roll;
        EXPECT_EQ(attitude.pitchRate == 0 && attitude.pitch == 0, row.pitchEnds) << "pitch=" << row.pitch;
        const bool rollRecorded = std::find(recorded.begin(), recorded.end(), "Roll Program End") != recorded.end();
        EXPECT_EQ(rollRecorded, row.rollEnds);
    }
}

TEST_F(DispatchTest, VehicleThatCannotLiftExplodesAtTheFloor) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        SetUp();
        globals::SimulatorMode = mode;
        traj::trajectoryState = globals::FlightPhase::ascent;
        traj::vehicleMass = 10000;
        traj::boosterThrust = 1000;
        double lowest = 0;
        // Weight is 98000 N against 1000 N of thrust, so the vehicle sinks at about 9.7 m/s2 and
        // needs some 2 s, or 1000 steps, to fall 20 m. The limit of 5000 steps ends the loop even
        // if no explosion comes.
        for (int i = 0; i < 5000 && traj::trajectoryState == "ascent"; ++i) {
            traj::trajectoryUpdate(0.002, attitude);
            lowest = traj::altitude;
        }
        ASSERT_EQ(explosions, (std::vector<std::string>{"Incorrect Ascent Flight Path"})) << mode;
        EXPECT_EQ(traj::trajectoryState, "explosion");
        const double floorM = std::string(mode) == "Orbital" ? -20 : -10;
        EXPECT_LE(lowest, floorM);
        // At about 20 m/s a step of 0.002 s covers only 0.04 m, so the explosion must come within
        // a metre below the floor.
        EXPECT_GT(lowest, floorM - 1);
    }
}

TEST_F(DispatchTest, SubOrbitalHandOffAndApogeeOnce) {
    globals::SimulatorMode = "Sub-Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    globals::becoTime = 150;
    globals::currTime = 300;
    traj::vehicleMass = 1300;
    traj::boosterThrust = 0;
    traj::altitude = traj::altitudePrev = 140000;
    // Without thrust each step of 0.1 s takes 0.98 m/s off the climb: 1.5 becomes 0.52 and then
    // -0.46, so the second step is the first to fall.
    traj::velocityY = traj::velocityYPrev = 1.5;
    traj::velocityX = traj::velocityXPrev = 2000;
    bool skyReset = false;
    traj::links.resetSky = [&] { skyReset = true; };
    traj::trajectoryUpdate(0.1, attitude);  // still climbing
    EXPECT_FALSE(globals::marked(globals::peakTime));
    traj::trajectoryUpdate(0.1, attitude);  // the first falling step: apogee, above 135 km
    EXPECT_EQ(globals::peakTime, 300);
    EXPECT_EQ(traj::trajectoryState, "ascent");
    const double peak = globals::peakAltitude;
    // The clock moves on so that a second apogee record would show up as 301.
    globals::currTime = 301;
    traj::trajectoryUpdate(0.1, attitude);
    EXPECT_EQ(globals::peakTime, 300);
    EXPECT_EQ(globals::peakAltitude, peak);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "Ballistic Apogee"), 1);

    traj::altitude = traj::altitudePrev = 134000;
    const double vx = traj::velocityX;
    traj::trajectoryUpdate(0.1, attitude);
    EXPECT_EQ(traj::trajectoryState, "descent");
    EXPECT_TRUE(skyReset);
    // The hand-off builds the descent speeds from the horizontal speed: with vx near 2000 m/s the
    // vertical speed becomes about -2000 and the horizontal one 2400. The previous vertical speed
    // must take the new value as well, or the two would disagree when the descent begins.
    EXPECT_LT(traj::velocityY, -vx * 0.99);
    EXPECT_NEAR(traj::velocityX, 1.2 * vx, 1e-6 * vx);
    EXPECT_DOUBLE_EQ(traj::velocityYPrev, traj::velocityY);
}

TEST_F(DispatchTest, SubOrbitalAccelerometerAfterCutoffReadsTheRetrofireBurn) {
    globals::SimulatorMode = "Sub-Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    globals::becoTime = 150;
    traj::vehicleMass = 1300;
    traj::altitude = traj::altitudePrev = 150000;
    traj::velocityY = traj::velocityYPrev = 300;
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(traj::acceleration, 0.0);
    bool burning = true;
    // The lambda reads burning by reference, so changing the variable later changes what the next
    // step sees.
    traj::links.retrofireBurning = [&] { return burning; };
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(traj::acceleration, 1.0);
    // A retro sound still playing after the burn changes nothing.
    burning = false;
    services.sound.play("retro1LoopSnd");
    traj::trajectoryUpdate(0.002, attitude);
    EXPECT_EQ(traj::acceleration, 0.0);
}

}  // namespace

namespace {

using ResetTest = TrajectoryTest;

TEST_F(ResetTest, ResetGivesThePadStateAndKeepsTheVehicle) {
    // Every figure gets the same nonzero value first, so one that the reset skips cannot pass for
    // a cleared one.
    for (double* p : {&traj::Rho, &traj::accelerationY, &traj::accelerationYPrev, &traj::accelerationX,
                      &traj::accelerationXPrev, &traj::acceleration, &traj::accelerationTerminal, &traj::apogee,
                      &traj::perigee, &traj::period, &traj::altitude, &traj::altitudePrev, &traj::rangeval,
                      &traj::rangePrev, &traj::velocityY, &traj::velocityYPrev, &traj::velocityX,
                      &traj::velocityXPrev, &traj::velocity, &traj::currOrbitalAngle, &traj::currOrbitalRadius,
                      &traj::orbitalEcc, &traj::orbitalSemiLatus, &traj::orbitalDeltaAngle,
                      &traj::orbitalInclination, &traj::orbitalPitchRate, &traj::vehicleXLoc, &traj::vehicleYLoc,
                      &traj::vehicleZLoc, &traj::latitude, &traj::longitude, &globals::accelerationMax,
                      &globals::accelerationMin, &globals::accelerationDescentMax, &globals::accelerationDescentMin,
                      &traj::vehicleMass, &traj::boosterThrust, &traj::perigeeVelocity, &traj::vehicleZLocPrev}) {
        *p = 12345;
    }
    traj::trajectoryState = globals::FlightPhase::orbit;
    traj::orbitalPasses = 3;
    traj::recoZoneIndex = 9;
    traj::reentryEnd = true;
    traj::abortApogeeRecorded = true;
    traj::towerJettisonTrySecond = 5;
    traj::recoID = {"", "kept"};

    traj::resetState();
    EXPECT_EQ(traj::trajectoryState, "pad");
    // The list copies the values when it is built, so it has to stand after resetState.
    for (double v : {traj::Rho, traj::accelerationY, traj::accelerationYPrev, traj::accelerationX,
                     traj::accelerationXPrev, traj::apogee, traj::perigee, traj::period, traj::altitude,
                     traj::altitudePrev, traj::rangeval, traj::rangePrev, traj::velocityY, traj::velocityYPrev,
                     traj::velocityX, traj::velocityXPrev, traj::velocity, traj::currOrbitalAngle,
                     traj::currOrbitalRadius, traj::orbitalEcc, traj::orbitalSemiLatus, traj::orbitalDeltaAngle,
                     traj::orbitalPitchRate, traj::vehicleXLoc, traj::vehicleYLoc, traj::vehicleZLoc,
                     traj::vehicleZLocPrev, globals::accelerationMax, globals::accelerationMin, globals::accelerationDescentMax,
                     globals::accelerationDescentMin}) {
        EXPECT_EQ(v, 0.0);
    }
    // These figures start from values other than zero, so they are checked apart from the loop
    // above.
    EXPECT_EQ(traj::acceleration, 0.1);
    EXPECT_EQ(traj::accelerationTerminal, -9.8);
    EXPECT_EQ(traj::orbitalInclination, 32.5);
    EXPECT_EQ(traj::latitude, 28.6);
    EXPECT_EQ(traj::longitude, -80.6);
    EXPECT_EQ(traj::orbitalPasses, 0);
    // Recovery zones 1 and 2 take no part in the search, so the index starts at 3.
    EXPECT_EQ(traj::recoZoneIndex, 3);
    EXPECT_FALSE(traj::reentryEnd);
    EXPECT_FALSE(traj::abortApogeeRecorded);
    // The vehicle set up for the mission, the zone table and the speeds at the apsides stay.
    EXPECT_EQ(traj::vehicleMass, 12345);
    EXPECT_EQ(traj::boosterThrust, 12345);
    EXPECT_EQ(traj::perigeeVelocity, 12345);
    EXPECT_EQ(traj::recoID.size(), 2u);
}

}  // namespace
