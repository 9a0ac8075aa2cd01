// Hands-off nominal flights with the default vehicles, flown at a fixed dt of 0.002 s through
// the trajectory's own steps. The flight events (staging, chutes, landing) are driven here the
// way the event timeline would drive them, at its times and conditions, until that timeline
// exists; the capsule's attitude is held where the automatic control system holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace traj = trajectoryMethods;

namespace {

constexpr double kDt = 0.002;
constexpr double kPi = 3.14149;

class Flight {
public:
    explicit Flight(const char* mode) {
        globals::resetSharedState();
        traj::resetState();
        traj::links = traj::Links{};
        missionSetup::missionDefaults();
        globals::SimulatorMode = mode;
        // The setup window's opening handler sums the vehicle again with the spacecraft; a
        // change of mode takes that mode's vehicle and spacecraft.
        missionSetup::boosterInitDefaults();
        missionSetup::capsuleInitDefaults();
        missionSetup::boosterInitDefaults();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        traj::loadRecoveryZones();
        globals::difficulty = "Average";
        globals::externalHeatInputFactor = 1.0;
        globals::enableSndFx = true;
        globals::status = "on";
        globals::currTime = -10;
        internalTime_ = -10.0;

        // Run start on the pad.
        traj::vehicleYLoc = traj::kEarthRadiusM;
        traj::vehicleMass = traj::boosterEmptyMass + traj::sustainerEmptyMass + traj::capsuleMass + traj::towerMass +
                          traj::vehicleFuelMass;
        attitude.pitch = 90;
        attitude.yaw = 180;
        attitude.roll = orbital() ? 30 : 0;

        traj::links.explosionStart = [this](const std::string& reason) { explosions.push_back(reason); };
        traj::links.eventDataRecorder = [this](const std::string& name) { recorded.push_back(name); };
        traj::links.ascs05GManeuver = [] { globals::ascs05gTime = globals::currTime; };
        traj::links.descentSeaVisible = [] { return true; };
        traj::links.landingEvent = [this] { splashdown(); };
        traj::links.reportLanding = [this](const std::string& zone, double error, const std::string&) {
            landingZone = zone;
            landingErrorM = error;
        };
    }

    bool orbital() const { return zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital"); }

    void at(int second, std::function<void()> handler) { events_.push_back({second, std::move(handler), false}); }

    // One loop sub-step followed by the loop's per-second block when the clock advances.
    void step() {
        // Stand-in for the attitude integration: the programme rates turn the vehicle.
        attitude.pitch += attitude.pitchRate * kDt;
        attitude.roll += attitude.rollRate * kDt;
        traj::trajectoryUpdate(kDt, attitude);
        notePhase();
        barostats();
        internalTime_ += kDt;
        const auto n = zenora::toInt32(internalTime_);
        if (globals::currTime < n) {
            globals::currTime = n;
            // Handlers may queue further events: index the table, it can grow meanwhile.
            for (std::size_t i = 0; i < events_.size(); ++i) {
                if (!events_[i].done && events_[i].second <= globals::currTime) {
                    events_[i].done = true;
                    auto run = events_[i].run;
                    run();
                    notePhase();
                }
            }
            traj::coordinateUpdate();
            traj::orbitalPassUpdate();
        }
    }

    void runUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = internalTime_ + maxSeconds;
        while (!done() && internalTime_ < end) step();
    }

    traj::AttitudeIo attitude;
    std::vector<std::string> phases;
    std::vector<std::string> recorded;
    std::vector<std::string> explosions;
    double maxSpeed = 0;
    bool chutesEnabled = false;
    std::string landingZone;
    double landingErrorM = -1;

private:
    struct Event {
        int second;
        std::function<void()> run;
        bool done;
    };

    void notePhase() {
        if (phases.empty() || phases.back() != traj::trajectoryState) phases.push_back(traj::trajectoryState);
        if (traj::velocity > maxSpeed) maxSpeed = traj::velocity;
    }

    // The barostat task, once the chutes are enabled: drogue below 6510 m, main below 3100 m
    // (reefed, full 10 s later), with the landing evaluation at the main chute.
    void barostats() {
        if (!chutesEnabled) return;
        if (!drogueDone_ && traj::altitude < 6510) {
            drogueDone_ = true;
            globals::drogueTime = globals::currTime;
            if (traj::altitude < 20000) {
                traj::vehicleArea = kPi * 1 * 1;
                traj::vehicleCd = 1.5;
            }
        }
        if (!mainDone_ && traj::altitude < 3100) {
            mainDone_ = true;
            globals::mainTime = globals::currTime;
            traj::vehicleArea = kPi * 5 * 5;
            traj::vehicleCd = 1.5;
            at(globals::currTime + 10, [] { traj::vehicleArea = kPi * 11 * 11; });
            traj::evaluateLandingAccuracy(traj::longitude, traj::latitude);
        }
    }

    // The water landing of the landing event.
    void splashdown() {
        globals::splashdownVelocity = traj::velocity;
        globals::splashdownTime = globals::currTime;
        traj::altitude = traj::altitudePrev - std::fabs(traj::velocityY);
        traj::trajectoryState = "landing";
        recorded.push_back("Splashdown");
    }

    std::vector<Event> events_;
    double internalTime_ = 0;
    bool drogueDone_ = false;
    bool mainDone_ = false;
};

// Tower jettison and the chutes it enables two seconds later.
void jettTower(Flight& f) {
    traj::vehicleMass -= traj::towerMass;
    globals::jettTowerTime = globals::currTime;
    f.at(globals::currTime + 2, [&f] { f.chutesEnabled = true; });
}

void sepCapsule() {
    globals::sepCapsuleTime = globals::currTime;
    traj::vehicleMass = traj::capsuleMass;
    traj::vehicleArea = kPi * 0.93 * 0.93;
    traj::vehicleCd = 1.0;
}

void zeroAccelerations() {
    traj::acceleration = 0;
    traj::accelerationX = 0;
    traj::accelerationXPrev = 0;
    traj::accelerationY = 0;
    traj::accelerationYPrev = 0;
}

std::vector<std::string> orderedSubset(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& p : seen)
        for (const auto& w : wanted)
            if (p == w) out.push_back(p);
    return out;
}

TEST(NominalFlights, SubOrbitalLaunchToSplashdown) {
    testing_support::FakeServices services;
    Flight f("Sub-Orbital");
    EXPECT_DOUBLE_EQ(traj::towerMass, 580.0);
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3508 + 1290 + 580 + 150 * 163.3);

    f.at(-3, [] { traj::trajectoryState = "ignition"; });
    f.at(0, [] { traj::trajectoryState = "ascent"; });
    f.at(16, [&f] { f.attitude.pitchRate = -0.355; });
    const int beco = traj::boosterCutoffTime;
    f.at(beco, [&f] {
        traj::boosterThrust = 0;
        traj::vehicleFuelRate = 0;
        f.attitude.pitchRate = 0;
        zeroAccelerations();
        globals::becoTime = globals::currTime;
    });
    f.at(beco + 2, [&f] { jettTower(f); });
    f.at(beco + 4, [] { sepCapsule(); });
    // Rate damping ends 5 s after separation; the automatic system turns the capsule round to
    // the retro attitude, and after the retropack jettison (retro sequence 285 s, jettison
    // 90 s later) holds the sub-orbital re-entry attitude.
    f.at(beco + 9, [&f] {
        f.attitude.yaw = 0;
        f.attitude.pitch = -34;
    });
    f.at(285 + 90, [&f] {
        globals::retroJettTime = globals::currTime;
        f.attitude.pitch = 40;
        f.attitude.yaw = 0;
    });

    f.runUntil([] { return zenora::equalsIgnoreCase(traj::trajectoryState, "landing") ||
                           zenora::equalsIgnoreCase(traj::trajectoryState, "explosion"); },
               3000);

    EXPECT_TRUE(f.explosions.empty()) << (f.explosions.empty() ? "" : f.explosions.front());
    const std::vector<std::string> expected{"pad", "ignition", "ascent", "descent", "landing"};
    EXPECT_EQ(f.phases, expected);
    EXPECT_GT(globals::peakTime, 0);
    EXPECT_NE(globals::ascs05gTime, 0);
    EXPECT_TRUE(traj::reentryEnd);
    EXPECT_NE(globals::splashdownTime, 0);
    EXPECT_LT(globals::splashdownVelocity, 19.5);
    // The main chute's barostat rated the landing against the planned landing area.
    EXPECT_EQ(f.landingZone, "D");
    EXPECT_LT(f.landingErrorM, 30000);

    std::printf("suborbital apogee_km=%s range_km=%s max_speed_ms=%s flight_s=%d\n",
                zenora::formatDouble(std::round(globals::peakAltitude / 10.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(traj::rangeval / 10.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(f.maxSpeed * 10.0) / 10.0).c_str(), globals::splashdownTime);
}

TEST(NominalFlights, OrbitalLaunchThroughInsertion) {
    testing_support::FakeServices services;
    Flight f("Orbital");
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3050 + 2347 + 1355 + 580 + (130 * 687 + 172 * 135.36));

    f.at(-5, [] { traj::trajectoryState = "ignition"; });
    f.at(0, [] { traj::trajectoryState = "ascent"; });
    f.at(2, [&f] { f.attitude.rollRate = -3.0; });
    f.at(16, [&f] { f.attitude.pitchRate = -0.5835; });
    const int beco = traj::boosterCutoffTime;
    const int seco = traj::sustainerCutoffTime;
    f.at(beco, [] {
        traj::vehicleFuelRate = traj::sustainerFuelRate;
        traj::boosterThrust = 0;
        traj::vehicleMass -= traj::boosterEmptyMass;
        globals::becoTime = globals::currTime;
    });
    f.at(beco + 20, [&f] { jettTower(f); });
    double cutoffAltitude = 0;
    double cutoffSpeed = 0;
    f.at(seco, [&] {
        traj::sustainerThrust = 0;
        traj::boosterThrust = 0;
        zeroAccelerations();
        traj::vehicleFuelRate = 0;
        globals::secoTime = globals::currTime;
        cutoffAltitude = traj::altitude;
        cutoffSpeed = traj::velocity;
        if (traj::calcOrbit(traj::altitude, traj::velocity)) {
            traj::trajectoryState = "orbit";
            traj::orbitGo = true;
        } else {
            traj::altitudePrev = traj::altitude;
            traj::trajectoryState = "reentry";
            traj::orbitGo = false;
        }
    });
    f.at(seco + 2, [] { sepCapsule(); });

    f.runUntil([] { return globals::currTime >= 400 || zenora::equalsIgnoreCase(traj::trajectoryState, "explosion"); },
               1000);

    EXPECT_TRUE(f.explosions.empty()) << (f.explosions.empty() ? "" : f.explosions.front());
    const std::vector<std::string> expected{"pad", "ignition", "ascent", "orbit"};
    EXPECT_EQ(f.phases, expected);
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
                zenora::formatDouble(std::round(cutoffAltitude / 10.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(cutoffSpeed * 10.0) / 10.0).c_str(),
                zenora::formatDouble(std::round(traj::perigee / 10.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(traj::apogee / 10.0) / 100.0).c_str(),
                zenora::formatDouble(std::round(traj::period / 6.0) / 10.0).c_str(), traj::orbitGo ? "true" : "false");
}

}  // namespace
