#pragma once

// A clean trajectory and shared state for each test, the sound fakes, and a recording stand-in
// for the 3D parts and the event handlers the trajectory calls.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace traj = trajectoryMethods;

// State of one part slot as the links see it. No link writes velY, so a test must set it itself;
// turns counts the calls to turnPart and drops their angles.
struct FakePart {
    bool visible = false;
    int shape = 0;
    bool ignoreOrientation = false;
    double offsetY = 0;
    double velY = 0;
    int turns = 0;
};

class TrajectoryTest : public ::testing::Test {
protected:
    // Since this also resets the globals, each row of a case table has to set its mode, phase and
    // vehicle again after the call.
    void SetUp() override {
        // Tables of cases call SetUp again for each row: start every record afresh.
        attitude = traj::AttitudeIo{};
        parts.clear();
        explosions.clear();
        recorded.clear();
        localVerticalCalls.clear();
        commStatus = "go";
        ascs05gCalls = 0;
        ascs05gFailure = false;
        landingEvents = 0;
        jettTowerCalls = 0;
        towerJettisons = true;
        sea = true;
        services.sound.stopAll();
        // Cleared after stopAll, so anything that call logs is dropped as well.
        services.sound.calls.clear();
        // Both resets must precede the assignments below, or they could overwrite them.
        globals::resetSharedState();
        traj::resetState();
        // What resetState leaves as it is, at its start value: the vehicle the mission setup
        // writes and the orbit's speeds. A test that flies gives its own.
        traj::boosterEngineStatus = "go";
        traj::orbitGo = false;
        traj::capsuleMass = traj::towerMass = traj::boosterEmptyMass = traj::sustainerEmptyMass = 0;
        traj::vehicleMass = traj::vehicleFuelMass = traj::vehicleFuelRate = 0;
        traj::BoosterFuelRate = traj::sustainerFuelRate = 0;
        traj::boosterThrust = traj::sustainerThrust = traj::boosterThrustIncrease = traj::sustainerThrustIncrease = 0;
        traj::boosterCutoffTime = traj::sustainerCutoffTime = 0;
        traj::vehicleCd = traj::vehicleArea = 0;
        traj::apogeeVelocity = traj::perigeeVelocity = traj::orbitalVelocityFactor = 0;
        traj::orbitalPitchRateConstant = 0;
        traj::earthRotationalOffset = 0;
        traj::reentryAmplitudeFactor = 0.02;
        traj::maxReentryAttitudeError = 0;
        traj::links = traj::Links{};
        // The five recovery vectors keep the same length, one entry each, so an index valid in one
        // is valid in all.
        traj::recoID = {""};
        traj::recoLat = {0.0};
        traj::recoLon = {0.0};
        traj::recoPass = {""};
        traj::recoTime = {0};
        traj::ignitionUpdateRate = 0;
        traj::reentrySndOn = false;
        globals::status = "on";
        globals::enableSndFx = true;
        globals::externalHeatInputFactor = 1.0;
        auto& l = traj::links;
        l.explosionStart = [this](globals::EndReason r) { explosions.emplace_back(globals::wordText(r)); };
        l.eventDataRecorder = [this](const std::string& n) { recorded.push_back(n); };
        // The call is counted even when it is set to fail, but the time mark is written only on
        // success.
        l.ascs05GManeuver = [this] {
            ++ascs05gCalls;
            if (!ascs05gFailure) globals::ascs05gTime = globals::currTime;
        };
        // Changes the phase as well as counting, so a loop that steps until the phase changes ends
        // here.
        l.landingEvent = [this] {
            ++landingEvents;
            traj::trajectoryState = globals::FlightPhase::landing;
        };
        // With towerJettisons false the time stays unmarked and the trajectory asks again: the
        // abort test sees 4 calls over seconds 100 to 103.
        l.jettTower = [this] {
            ++jettTowerCalls;
            if (towerJettisons) globals::jettTowerTime = globals::currTime;
        };
        l.setCommStatus = [this](const std::string& s) { commStatus = s; };
        l.commStatusUpdate = [this] { commStatus = "go"; };
        l.localVerticalInit = [this](std::optional<double> angle, double step) {
            // Stores -999 when no angle was given, which keeps that case apart from a real angle
            // of 0.
            localVerticalCalls.push_back({angle.value_or(-999), step});
        };
        // Indexing the map creates a missing slot with FakePart's defaults, so reading an
        // untouched part gives false or 0.
        l.partVisible = [this](int s) { return parts[s].visible; };
        l.setPartVisible = [this](int s, bool v) { parts[s].visible = v; };
        l.partShape = [this](int s) { return parts[s].shape; };
        l.setPartShape = [this](int s, int v) { parts[s].shape = v; };
        l.turnPart = [this](int s, double, double) { ++parts[s].turns; };
        l.setPartIgnoreOrientation = [this](int s, bool v) { parts[s].ignoreOrientation = v; };
        l.partOffsetY = [this](int s) { return parts[s].offsetY; };
        l.setPartOffsetY = [this](int s, double y) { parts[s].offsetY = y; };
        l.partVelY = [this](int s) { return parts[s].velY; };
        l.descentSeaVisible = [this] { return sea; };
    }

    // Counts only entries equal to the whole string; a partial match does not count.
    int countCalls(const std::string& call) const {
        int n = 0;
        for (const auto& c : services.sound.calls) n += c == call ? 1 : 0;
        return n;
    }

    testing_support::FakeServices services;
    traj::AttitudeIo attitude;
    std::map<int, FakePart> parts;
    std::vector<std::string> explosions;
    std::vector<std::string> recorded;
    std::vector<std::pair<double, double>> localVerticalCalls;
    std::string commStatus = "go";
    int ascs05gCalls = 0;
    bool ascs05gFailure = false;
    int landingEvents = 0;
    int jettTowerCalls = 0;
    bool towerJettisons = true;
    bool sea = true;
};
