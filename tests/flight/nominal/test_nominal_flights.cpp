// Hands-off nominal flights with the default vehicles, flown at a fixed dt of 0.002 s through
// the trajectory's own steps and the mission event timeline's own dispatch: the sub-orbital
// mission from the countdown to its recovery, the orbital mission from launch through
// retrofire to splashdown.
//
// The test plays the loop's part in the loop's order: each sub-step it integrates the attitude,
// steps the trajectory and the timed tasks (the loop's own task objects: spoken checklist,
// periscope, fuel dump, retrofire, parachutes, barostats, retro-attitude check); each new whole
// second it dispatches the events, samples the attitude tests and updates the ground track.
// One stand-in remains: the automatic attitude control holds the attitude each flight phase
// asks for (rate damping, the retro attitude after the turnaround, the re-entry attitude after
// the retropack jettison), with gyros and horizon scanner reading the true attitude.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "tests/flight/nominal/nominal_flight.hpp"
#include "tests/support/fake_services.hpp"

namespace traj = trajectoryMethods;

namespace {

using nominal::Flight;

std::vector<std::string> orderedSubset(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& p : seen)
        for (const auto& w : wanted)
            if (p == w) out.push_back(p);
    return out;
}

std::string km(double metres) { return zenora::formatDouble(std::round(metres / 10.0) / 100.0); }

TEST(NominalFlights, SubOrbitalCountdownToRecovery) {
    testing_support::FakeServices services;
    Flight f("Sub-Orbital", "Countdown");
    EXPECT_DOUBLE_EQ(traj::towerMass, 580.0);
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3508 + 1290 + 580 + 150 * 163.3);
    EXPECT_EQ(globals::currTime, -900);

    f.runUntil([] { return zenora::equalsIgnoreCase(globals::status, "end"); }, 3000);

    EXPECT_TRUE(f.explosions.empty()) << (f.explosions.empty() ? "" : f.explosions.front());
    const std::vector<std::string> expected{"pad", "ignition", "ascent", "descent", "landing"};
    EXPECT_EQ(f.phases, expected);
    EXPECT_GT(globals::peakTime, 0);
    EXPECT_TRUE(globals::marked(globals::ascs05gTime));
    EXPECT_TRUE(traj::reentryEnd);
    EXPECT_TRUE(globals::marked(globals::splashdownTime));
    EXPECT_LT(globals::splashdownVelocity, 19.5);
    EXPECT_EQ(globals::endMissionReason, "");
    // The flight switches set the retro delay to INST: the retrofire starts with the sequence.
    EXPECT_EQ(globals::retroSeqTime, 285);
    EXPECT_EQ(globals::retro3Time, 296);
    EXPECT_EQ(globals::retroJettTime, 345);
    EXPECT_TRUE(globals::mainDeployOkay);
    EXPECT_TRUE(globals::marked(globals::landingBagTime));
    // The main chute's barostat rated the landing against the planned landing area.
    EXPECT_EQ(f.landingZone, "D");
    EXPECT_LT(f.landingErrorM, 30000);
    const std::vector<std::string> milestones{"Ignition", "Liftoff", "BECO", "Jett Tower", "Sep Capsule",
                                              "Retrofire Start", "Retro Sequence Started", "Jett Retro",
                                              "ASCS 0.05 G Roll", "Drogue Chute Deploy", "Main Chute Deploy-Reefed",
                                              "Main Chute Deploy-Full", "Landing Bag Deploy", "Splashdown"};
    EXPECT_EQ(orderedSubset(f.recorded, milestones), milestones);
    const std::vector<std::string> calls{"countStartStatus", "count2MinStatus", "countFinalStatus", "liftoff",
                                         "beco go", "drogue open", "main open"};
    EXPECT_EQ(orderedSubset(f.phrases, calls), calls);

    std::printf("suborbital apogee_km=%s range_km=%s max_speed_ms=%s flight_s=%d\n", km(globals::peakAltitude).c_str(),
                km(traj::rangeval).c_str(), zenora::formatDouble(std::round(f.maxSpeed * 10.0) / 10.0).c_str(),
                globals::splashdownTime);
}

TEST(NominalFlights, OrbitalLaunchThroughRetrofireToSplashdown) {
    testing_support::FakeServices services;
    Flight f("Orbital", "Launch");
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3050 + 2347 + 1355 + 580 + (130 * 687 + 172 * 135.36));

    double cutoffAltitude = 0;
    double cutoffSpeed = 0;
    f.runUntil([] { return globals::marked(globals::secoTime); }, 1000);
    cutoffAltitude = traj::altitude;
    cutoffSpeed = traj::velocity;
    f.runUntil([] { return globals::currTime >= 400 || zenora::equalsIgnoreCase(traj::trajectoryState, "explosion"); },
               1000);

    EXPECT_TRUE(f.explosions.empty()) << (f.explosions.empty() ? "" : f.explosions.front());
    const std::vector<std::string> ascent{"pad", "ignition", "ascent", "orbit"};
    EXPECT_EQ(f.phases, ascent);
    EXPECT_TRUE(traj::orbitGo);
    const std::vector<std::string> programmeEnds{"Roll Program End", "Pitch Program End"};
    EXPECT_EQ(orderedSubset(f.recorded, programmeEnds), programmeEnds);
    EXPECT_EQ(traj::orbitalPasses, 1);
    // Every zone from the third on has its retrofire time, in the order the track reaches them.
    for (std::size_t i = 4; i < traj::recoTime.size(); ++i) EXPECT_GT(traj::recoTime[i], traj::recoTime[i - 1]);
    EXPECT_GT(traj::recoTime.back(), 16000);
    // On orbit the track has left the ascent's straight line and the altitude follows the conic.
    EXPECT_GT(traj::altitude, traj::perigee - 1.0);
    EXPECT_LT(traj::altitude, traj::apogee + 1.0);

    std::printf("orbital cutoff_alt_km=%s cutoff_speed_ms=%s perigee_km=%s apogee_km=%s period_min=%s orbit_go=%s\n",
                km(cutoffAltitude).c_str(), zenora::formatDouble(std::round(cutoffSpeed * 10.0) / 10.0).c_str(),
                km(traj::perigee).c_str(), km(traj::apogee).c_str(),
                zenora::formatDouble(std::round(traj::period / 6.0) / 10.0).c_str(), traj::orbitGo ? "true" : "false");

    // On through the retro sequence to splashdown.
    f.runUntil([] { return globals::marked(globals::splashdownTime) || zenora::equalsIgnoreCase(traj::trajectoryState, "explosion"); },
               20000);
    EXPECT_TRUE(f.explosions.empty()) << (f.explosions.empty() ? "" : f.explosions.front());
    const std::vector<std::string> flight{"pad", "ignition", "ascent", "orbit", "reentry", "descent", "landing"};
    EXPECT_EQ(f.phases, flight);
    EXPECT_EQ(globals::retroSeqTime, 16316);
    // Retro delay at INST (the flight switches of a launch start): retrofire with the sequence.
    EXPECT_EQ(f.retrofireSecond, 16316);
    EXPECT_EQ(globals::retroJettTime, 16376);
    EXPECT_EQ(zenora::epiClockPanel.fiveMinIndStatus, "on");
    EXPECT_EQ(f.orbitsAtRetrofire, 3);
    EXPECT_TRUE(globals::marked(globals::ascs05gTime));
    EXPECT_LT(globals::splashdownVelocity, 19.5);
    // Rated against the end-of-mission area: the flight plan's retro time (04:31:56, fired at
    // once with the retro delay at INST) brings the capsule down in the planned area.
    EXPECT_EQ(f.landingZone, "3A");
    EXPECT_GE(f.landingErrorM, 0);
    EXPECT_LT(f.landingErrorM, 30000);
    const double splashLat = traj::latitude;
    const double splashLon = traj::longitude;

    // Recovery: the mission ends normally two minutes after splashdown.
    f.runUntil([] { return zenora::equalsIgnoreCase(globals::status, "end"); }, 200);
    EXPECT_EQ(globals::status, "end");
    EXPECT_EQ(globals::endMissionReason, "");

    std::printf("orbital orbits=%d retrofire_met_s=%d splash_lat=%s splash_lon=%s landing_error_km=%s flight_s=%d\n",
                f.orbitsAtRetrofire, f.retrofireSecond, zenora::formatDouble(std::round(splashLat * 100.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(splashLon * 100.0) / 100.0).c_str(), km(f.landingErrorM).c_str(),
                globals::splashdownTime);
}

}  // namespace
