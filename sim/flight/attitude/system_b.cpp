/*
 * Turns hand-controller deflections into thrust, rate changes and fuel burn on the three axes, one
 * step of dt at a time. A mode word picks a rate-seeking or a proportional law, and both laws end
 * in jet(), as does the entry that takes words. The fuel test is repeated for each jet command, so
 * a tank that runs dry on one axis already blocks the next axis of the same step. The firing flags
 * record which jets a later stop has to silence.
 */
#include "sim/flight/attitude/system_b.hpp"

#include <cmath>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

using zenora::equalsIgnoreCase;

constexpr double fullAccel = 6.0;     // deg/s^2 at full thrust
// Scales with the thrust fraction: half thrust for 0.1 s burns 0.1 x 0.5 x 0.1 = 0.005.
constexpr double fuelPerS = 0.1;      // at full thrust
constexpr double maxCommandRate = 15.0;  // deg/s at full deflection

bool systemGo() { return equalsIgnoreCase(globals::sysBStatus, "go"); }
bool canFire(bool go) { return go && globals::manFuelQuan > 0.0; }

// The empty tank is tested first and latched in sysBEmpty, because allThrustOff also stops System
// A: repeated on every call, it would keep cutting that system's thrust.
void cannotFire(bool go) {
    if (globals::manFuelQuan <= 0.0 && !sysBEmpty) {
        // The latch is set only after the shut-off, so a shut-off that throws is tried again on
        // the next command.
        allThrustOff();
        sysBEmpty = true;
    } else if (!go) {
        // System B has failed: its jets fall silent and dark, then nothing more happens.
        sysBJetsOff();
    }
}

// The axis's two jets in the order they are stopped: pitch up then down, yaw right then left,
// roll right then left.
std::array<SysBJet, 2> jetsToStop(Axis axis) {
    // Positive yaw is the left jet, so the general line below would stop left before right.
    if (axis == Axis::Yaw) return {SysBJet::yawRight, SysBJet::yawLeft};
    return {sysBJetFor(axis, true), sysBJetFor(axis, false)};
}

// go: System B's status is "go", as read once by the caller.
void jet(double dt, double thrust, bool on, Axis axis, bool go) {
    if (!canFire(go)) {
        cannotFire(go);
        return;
    }
    if (on) {
        double& axisThrust = thrustOf(axis);
        // The thrust is set, not accumulated, while the rate adds up: thrust -0.5 gives -3
        // deg/s^2, and a dt of 0.1 changes the rate by -0.3 deg/s.
        axisThrust = fullAccel * thrust;
        rateOf(axis) += axisThrust * dt;
        globals::manFuelQuan -= fuelPerS * std::fabs(thrust) * dt;
        // The sign picks the jet, and a thrust of exactly zero counts as positive.
        const SysBJet j = sysBJetFor(axis, thrust >= 0.0);
        sysBThrustSnd(j, thrust, true);
        sysBJetFiring[static_cast<int>(j)] = true;
    } else {
        thrustOf(axis) = 0.0;
        for (SysBJet j : jetsToStop(axis)) {
            if (sysBJetFiring[static_cast<int>(j)]) {
                sysBThrustSnd(j, thrust, false);
                sysBJetFiring[static_cast<int>(j)] = false;
            }
        }
    }
}

// One jet command of the law, with System B's status read once for the whole law.
void lawJet(double dt, double thrust, bool on, Axis axis, bool go) {
    // Catching here, for each command, lets the law go on to its other axes when one axis fails.
    try {
        jet(dt, thrust, on, axis, go);
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

// Fires full thrust towards the commanded rate until the rate is within 1 deg/s of it.
void rateCommand(double dt, Axis axis, double commandedRate, bool go) {
    // With 7.5 deg/s commanded, a rate of 6 fires positive, 9 fires negative, and anything from
    // 6.5 to 8.5 stops the jets. Without this band the jets would chatter around the target.
    const double r = rateOf(axis);
    if (r < commandedRate - 1.0) {
        lawJet(dt, 1.0, true, axis, go);
    } else if (r > commandedRate + 1.0) {
        lawJet(dt, -1.0, true, axis, go);
    } else {
        lawJet(dt, 0.0, false, axis, go);
    }
}

// The null zone includes its edges and is not subtracted outside them: with n = 0.1, a stick at
// 0.1 commands 0 and one at 0.2 commands 3 deg/s.
double commandedRate(double p, double n) { return (p >= -n && p <= n) ? 0.0 : maxCommandRate * p; }

// Uses the same null zone as commandedRate, but the deflection itself becomes the thrust fraction:
// a stick at 0.4 gives 2.4 deg/s^2. Inside the zone the axis is stopped, and the rate it has
// gained stays.
void proportional(double dt, Axis axis, double p, double n, bool go) {
    if (p > n || p < -n) {
        lawJet(dt, p, true, axis, go);
    } else {
        lawJet(dt, 0.0, false, axis, go);
    }
}

}  // namespace

SysBJet sysBJetFor(Axis axis, bool positive) {
    switch (axis) {
        case Axis::Pitch: return positive ? SysBJet::pitchUp : SysBJet::pitchDown;
        case Axis::Yaw: return positive ? SysBJet::yawLeft : SysBJet::yawRight;
        case Axis::Roll: break;
    }
    return positive ? SysBJet::rollRight : SysBJet::rollLeft;
}

void sysBJetsOff() {
    for (int i = 0; i < sysBJetCount; ++i) {
        // An axis without a firing System B jet keeps its thrust, since System A sets the same
        // variable.
        if (!sysBJetFiring[i]) continue;
        thrustOf(sysBJets[i].axis) = 0.0;
        sysBThrustSnd(static_cast<SysBJet>(i), 0.0, false);
        sysBJetFiring[i] = false;
    }
}

void sysBThrust(double dt, double thrust, bool on, Axis axis) { lawJet(dt, thrust, on, axis, systemGo()); }

void sysBThrust(double dt, double thrust, double /*direction*/, std::string_view onoff, std::string_view axis) {
    try {
        const bool on = equalsIgnoreCase(onoff, "on");
        const bool off = equalsIgnoreCase(onoff, "off");
        const std::optional<Axis> a = axisFromWord(axis);
        if ((on || off) && a) {
            jet(dt, thrust, on, *a, systemGo());
        } else if (!canFire(systemGo())) {
            cannotFire(systemGo());
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void runSysBLaw(double dt, const SysBLawInput& in) {
    const HandController& s = in.stick;
    const double n = s.deviceNull;
    if (globals::isWord(in.mode, globals::AttitudeMode::rscsRateControl)) {
        // One reading of the status serves all three axes, so they cannot disagree within a step.
        const bool go = systemGo();
        rateCommand(dt, Axis::Pitch, commandedRate(s.pitchPos, n), go);
        rateCommand(dt, Axis::Roll, commandedRate(s.rollPos, n), go);
        rateCommand(dt, Axis::Yaw, commandedRate(s.yawPos, n), go);
    } else if (globals::isWord(in.mode, globals::AttitudeMode::rscsReentryRateDamping)) {
        const bool go = systemGo();
        rateCommand(dt, Axis::Pitch, commandedRate(s.pitchPos, n), go);
        // The roll stick is ignored here; the band in rateCommand lets the roll rate rest between
        // 9 and 11 deg/s.
        rateCommand(dt, Axis::Roll, 10.0, go);
        rateCommand(dt, Axis::Yaw, commandedRate(s.yawPos, n), go);
    } else if (globals::isWord(in.mode, globals::AttitudeMode::mp)) {
        const bool go = systemGo();
        proportional(dt, Axis::Pitch, s.pitchPos, n, go);
        proportional(dt, Axis::Roll, s.rollPos, n, go);
        proportional(dt, Axis::Yaw, s.yawPos, n, go);
    }
}

void attitudeCtlSysBUpdate(double dt, const HandController& stick) {
    try {
        runSysBLaw(dt, SysBLawInput{globals::attitudeControlSysBMode, stick});
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

}  // namespace attitudeMethods
