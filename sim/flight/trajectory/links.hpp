#pragma once

// What the trajectory reads from and asks of the subsystems around it that sit above it in the
// build (events, attitude, communications, 3D model and scene, recorder, reports, trace log).
// Those subsystems install their handlers into `trajectoryMethods::links` at start-up; a
// handler that is not installed is simply not called (its subsystem does not exist in that
// program or test), and a query that is not installed answers "no" / 0.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/state/state_words.hpp"

namespace trajectoryMethods {

// The capsule's attitude as the trajectory steps read and write it. The loop fills it from
// the attitude module before trajectoryUpdate (after the attitude integration of the same
// sub-step) and copies it back afterwards. Degrees and degrees per second.
struct AttitudeIo {
    double pitch = 90;
    double yaw = 180;
    double roll = 0;
    double pitchRate = 0;
    double yawRate = 0;
    double rollRate = 0;
    double landingBounce = 0;  // bounces left after a touchdown on land
};

struct Links {
    // Trace log line at a level 0..2.
    std::function<void(const std::string& text, int level)> addTrace;
    // Whether a line of `level` would be written; unset: every line is wanted.
    std::function<bool(int level)> traceWanted;
    // Recorder event track ("Roll Program End", "Ballistic Apogee", ...).
    std::function<void(const std::string& name)> eventDataRecorder;

    // The shared state's explosion start: places the explosion and stores the explosion task
    // that ends the mission with `reason`. The trajectory sets the phase "explosion" itself.
    std::function<void(globals::EndReason reason)> explosionStart;

    // Event handlers of the mission timeline.
    std::function<void()> landingEvent;      // must leave "descent"/"abortDescent"
    std::function<void()> ascs05GManeuver;   // sets globals::ascs05gTime when it acts
    std::function<void()> jettTower;         // sets globals::jettTowerTime when it acts

    // Attitude module.
    std::function<void()> attitudeControlModeUpdate;
    // localVerticalEvent := "off", then localVerticalInit(angle, step) or, without an angle,
    // localVerticalInit(step).
    std::function<void(std::optional<double> angle, double step)> localVerticalInit;
    // The local-horizon reference becomes a turn of `angleRad` about the axis (1, 0, 0).
    std::function<void(double angleRad)> setHorizonRef;

    // Communications: the radio status word, and its recomputation from the equipment.
    std::function<void(const std::string& status)> setCommStatus;
    std::function<void()> commStatusUpdate;

    // The retrofire task: true while its rockets burn.
    std::function<bool()> retrofireBurning;
    // The parachute animation task: stop it and clear it (first landing step).
    std::function<void()> stopParachuteTask;

    // Mission report values.
    std::function<void(double apogee, double perigee, double apogeeVelocity, double perigeeVelocity,
                       double period)>
        reportInsertion;
    std::function<void(const std::string& zone, double errorM, const std::string& area)> reportLanding;
    // The landing has been rated against the zones (a zone and its area are known).
    std::function<bool()> landingRated;

    // 3D model part slots (1..53) and scene.
    std::function<bool(int slot)> partVisible;
    std::function<void(int slot, bool visible)> setPartVisible;
    std::function<int(int slot)> partShape;
    std::function<void(int slot, int shape)> setPartShape;
    std::function<void(int slot, double yawRad, double pitchRad)> turnPart;
    std::function<void(int slot, bool ignore)> setPartIgnoreOrientation;
    std::function<double(int slot)> partOffsetY;
    std::function<void(int slot, double y)> setPartOffsetY;
    std::function<double(int slot)> partVelY;
    std::function<void()> resetSky;               // zno3DGlobals.skyDone := false
    std::function<bool()> descentSeaVisible;      // the sea scenery is shown
    // The recovery forces for a landing `distanceM` from the nearest recovery zone `zone`.
    std::function<void(const std::string& zone, double distanceM)> init3dRecovery;
};

inline Links links;

// Helpers that call a link when it is installed.
void trace(const std::string& text, int level);
// True when a trace log listens and wants lines of `level`: the steps build their per-step
// trace texts only then.
inline bool tracing(int level) { return links.addTrace && (!links.traceWanted || links.traceWanted(level)); }
void recordEvent(const std::string& name);
bool partIsVisible(int slot);
int partShapeOf(int slot);
void showPart(int slot, bool visible);
void setShape(int slot, int shape);

}  // namespace trajectoryMethods
