#pragma once

// A hands-off flight with the default vehicles, flown at a fixed dt of 0.002 s through the
// trajectory's own steps and the mission event timeline's own dispatch.
//
// The flight plays the loop's part in the loop's order: each sub-step it integrates the
// attitude, steps the trajectory and the timed tasks (the loop's own task objects: spoken
// checklist, periscope, fuel dump, retrofire, parachutes, barostats, retro-attitude check);
// each new whole second it dispatches the events, samples the attitude tests and updates the
// ground track. One stand-in remains: the automatic attitude control holds the attitude each
// flight phase asks for (rate damping, the retro attitude after the turnaround, the re-entry
// attitude after the retropack jettison), with gyros and horizon scanner reading the true
// attitude.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/app/event_wiring.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/switch_setup.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace nominal {

namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
namespace ev = eventMethods;

constexpr double kDt = 0.002;

class Task final : public zenora::TimedTask {
public:
    void update(double) override {}
};

class Flight {
public:
    Flight(const char* mode, const char* startPoint) {
        globals::cancelPendingWaits();
        globals::clearTaskSlots();
        globals::resetSharedState();
        traj::resetState();
        traj::links = traj::Links{};
        att::initVariables();
        att::initState();
        zenora::resetAllPanels();
        ev::resetFlightState();
        missionSetup::missionDefaults();
        globals::SimulatorMode = mode;
        globals::simStartPoint = startPoint;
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
        installLinks();

        // Simulation > Run: the switches of the start point, then the event table.
        globals::setupSwitches();
        globals::status = "on";
        startupCode::initCountdownEvents(orbital() ? ev::kOrbitalCountEventsFile : ev::kSubOrbitalCountEventsFile);
        globals::initFlightEvents(traj::boosterCutoffTime, traj::sustainerCutoffTime);
        globals::initFailureEvents();
        experimentMethods::initExperiments(orbital() ? ev::kOrbitalExperimentsFile : ev::kSubOrbitalExperimentsFile);
        const bool countdown = zenora::equalsIgnoreCase(startPoint, "Countdown");
        globals::currTime = countdown ? startupCode::countStartTime : -10;
        // A start at the countdown gets the spoken-checklist task.
        if (countdown) globals::clu = std::make_unique<ChecklistUpdateClass>();
        internalTime_ = globals::currTime;

        // On the pad.
        traj::vehicleYLoc = traj::kEarthRadiusM;
        traj::vehicleMass = traj::boosterEmptyMass + traj::sustainerEmptyMass + traj::capsuleMass + traj::towerMass +
                          traj::vehicleFuelMass;
        att::pitch = 90;
        att::yaw = 180;
        att::roll = orbital() ? 30 : 0;
    }

    ~Flight() {
        globals::installHelperHosts(globals::HelperHosts{});
        ev::links = ev::Links{};
        traj::links = traj::Links{};
        globals::clearTaskSlots();
    }

    bool orbital() const { return zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital"); }

    // One loop sub-step followed by the loop's per-second block when the clock advances.
    void step() {
        if (globals::clu) globals::clu->update(kDt);
        holdAttitude();
        att::pitch += att::pitchRate * kDt;
        att::yaw += att::yawRate * kDt;
        att::roll += att::rollRate * kDt;
        traj::AttitudeIo io{att::pitch, att::yaw, att::roll, att::pitchRate, att::yawRate, att::rollRate,
                            att::landingBounce};
        const traj::AttitudeIo before = io;
        traj::trajectoryUpdate(kDt, io);
        // Only what the trajectory changed goes back: the handlers it called may have set the
        // module's rates themselves (the touchdown does).
        copyIfChanged(before.pitch, io.pitch, att::pitch);
        copyIfChanged(before.yaw, io.yaw, att::yaw);
        copyIfChanged(before.roll, io.roll, att::roll);
        copyIfChanged(before.pitchRate, io.pitchRate, att::pitchRate);
        copyIfChanged(before.yawRate, io.yawRate, att::yawRate);
        copyIfChanged(before.rollRate, io.rollRate, att::rollRate);
        copyIfChanged(before.landingBounce, io.landingBounce, att::landingBounce);
        notePhase();
        // The loop's task block, in the loop's order.
        for (auto* slot : {&globals::ppu, &globals::fdu, &globals::eu, &globals::rfu, &globals::pu, &globals::bfu,
                           &globals::bu, &globals::rac}) {
            if (*slot) (*slot)->update(kDt);
        }
        internalTime_ += kDt;
        // The loop's clock: the whole part of the loop time (toward zero, as the loop takes it).
        const auto n = zenora::toInt32(internalTime_);
        if (globals::currTime < n) {
            globals::currTime = n;
            ev::updateEvents(globals::eventCount);
            experimentMethods::attitudeTestUpdate(experimentMethods::attTestOn);
            traj::coordinateUpdate();
            traj::orbitalPassUpdate();
            notePhase();
        }
    }

    void runUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = internalTime_ + maxSeconds;
        while (!done() && internalTime_ < end) step();
    }

    std::vector<std::string> phases;
    std::vector<std::string> recorded;
    std::vector<std::string> explosions;
    std::vector<std::string> phrases;
    double maxSpeed = 0;
    std::string landingZone;
    double landingErrorM = -1;
    int retrofireSecond = 0;
    int orbitsAtRetrofire = 0;

private:
    static void copyIfChanged(double before, double after, double& target) {
        if (after != before) target = after;
    }

    void installLinks() {
        ev::installLinks();
        loopLinks::installTaskLinks();
        traj::links.eventDataRecorder = [this](const std::string& name) { recorded.push_back(name); };
        traj::links.descentSeaVisible = [] { return true; };
        traj::links.reportLanding = [this](const std::string& zone, double error, const std::string&) {
            landingZone = zone;
            landingErrorM = error;
        };

        // What the test watches instead of the recorder and the radio, and the scenery of a
        // descent over the sea.
        auto& l = ev::links;
        l.eventDataRecorder = [this](const std::string& name) { recorded.push_back(name); };
        l.recvMsg = [this](const std::string& phrase, const std::string&) { phrases.push_back(phrase); };
        l.recvIntercomMsg = [this](const std::string& phrase) { phrases.push_back(phrase); };
        l.statusReport = [this] { phrases.push_back("(status report)"); };
        l.descentSeaVisible = [] { return true; };
        l.ascentLandVisible = [] { return false; };
        const auto startRetrofire = l.startRetrofire;
        l.startRetrofire = [this, startRetrofire] {
            if (retrofireSecond == 0) {
                retrofireSecond = globals::currTime;
                orbitsAtRetrofire = traj::orbitalPasses - 1;
            }
            startRetrofire();
        };

        globals::HelperHosts hosts;
        hosts.links.trajectoryState = &traj::trajectoryState;
        hosts.links.placeExplosionAtOrigin = [] {};
        hosts.links.newExplosionTask =
            [this](std::optional<globals::EndReason> given) -> std::unique_ptr<zenora::TimedTask> {
            const std::string reason(given ? globals::wordText(*given) : "");
            explosions.push_back(reason);
            return std::make_unique<Task>();
        };
        globals::installHelperHosts(hosts);
    }

    void notePhase() {
        if (phases.empty() || phases.back() != traj::trajectoryState) phases.push_back(traj::trajectoryState);
        if (traj::velocity > maxSpeed) maxSpeed = traj::velocity;
    }

    // The automatic attitude control: rate damping after separation, the turnaround to the
    // retro attitude, and after the retropack jettison the re-entry attitude.
    void holdAttitude() {
        if (!globals::marked(globals::sepCapsuleTime)) return;
        att::pitchRate = att::yawRate = att::rollRate = 0;
        if (globals::currTime < globals::sepCapsuleTime + 5) return;
        if (!globals::marked(globals::retroJettTime)) {
            att::pitch = -34;
            att::yaw = 0;
        } else {
            att::pitch = orbital() ? 0 : 40;
            att::yaw = 0;
        }
        att::roll = 0;
        att::gyroPitch = att::scannerPitch = att::pitch;
        att::gyroYaw = att::yaw;
        att::gyroRoll = att::roll;
    }

    double internalTime_ = 0;
};

}  // namespace nominal
