#include "sim/flight/attitude/system_b.hpp"

#include <cmath>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

using zenora::equalsIgnoreCase;

constexpr double fullAccel = 6.0;     // deg/s^2 at full thrust
constexpr double fuelPerS = 0.1;      // at full thrust
constexpr double maxCommandRate = 15.0;  // deg/s at full deflection

bool canFire() { return equalsIgnoreCase(globals::sysBStatus, "go") && globals::manFuelQuan > 0.0; }

void cannotFire() {
    if (globals::manFuelQuan <= 0.0 && !sysBEmpty) {
        allThrustOff();
        sysBEmpty = true;
    } else if (!equalsIgnoreCase(globals::sysBStatus, "go")) {
        // System B has failed: its jets fall silent and dark, then nothing more happens.
        sysBJetsOff();
    }
}

// The axis's two jets in the order they are stopped: pitch up then down, yaw right then left,
// roll right then left.
std::array<SysBJet, 2> jetsToStop(Axis axis) {
    if (axis == Axis::Yaw) return {SysBJet::yawRight, SysBJet::yawLeft};
    return {sysBJetFor(axis, true), sysBJetFor(axis, false)};
}

void jet(double dt, double thrust, bool on, Axis axis) {
    if (!canFire()) {
        cannotFire();
        return;
    }
    if (on) {
        double& axisThrust = thrustOf(axis);
        axisThrust = fullAccel * thrust;
        rateOf(axis) += axisThrust * dt;
        globals::manFuelQuan -= fuelPerS * std::fabs(thrust) * dt;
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

// Fires full thrust towards the commanded rate until the rate is within 1 deg/s of it.
void rateCommand(double dt, Axis axis, double commandedRate) {
    const double r = rateOf(axis);
    if (r < commandedRate - 1.0) {
        sysBThrust(dt, 1.0, true, axis);
    } else if (r > commandedRate + 1.0) {
        sysBThrust(dt, -1.0, true, axis);
    } else {
        sysBThrust(dt, 0.0, false, axis);
    }
}

double commandedRate(double p, double n) { return (p >= -n && p <= n) ? 0.0 : maxCommandRate * p; }

void proportional(double dt, Axis axis, double p, double n) {
    if (p > n) {
        sysBThrust(dt, p, true, axis);
    } else if (p < -n) {
        sysBThrust(dt, p, true, axis);
    } else {
        sysBThrust(dt, 0.0, false, axis);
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
        if (!sysBJetFiring[i]) continue;
        thrustOf(sysBJets[i].axis) = 0.0;
        sysBThrustSnd(static_cast<SysBJet>(i), 0.0, false);
        sysBJetFiring[i] = false;
    }
}

void sysBThrust(double dt, double thrust, bool on, Axis axis) {
    try {
        jet(dt, thrust, on, axis);
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void sysBThrust(double dt, double thrust, double /*direction*/, std::string_view onoff, std::string_view axis) {
    try {
        const bool on = equalsIgnoreCase(onoff, "on");
        const bool off = equalsIgnoreCase(onoff, "off");
        const std::optional<Axis> a = axisFromWord(axis);
        if ((on || off) && a) {
            jet(dt, thrust, on, *a);
        } else if (!canFire()) {
            cannotFire();
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void runSysBLaw(double dt, const SysBLawInput& in) {
    const HandController& s = in.stick;
    const double n = s.deviceNull;
    if (equalsIgnoreCase(in.mode, "RSCS-Rate Control")) {
        rateCommand(dt, Axis::Pitch, commandedRate(s.pitchPos, n));
        rateCommand(dt, Axis::Roll, commandedRate(s.rollPos, n));
        rateCommand(dt, Axis::Yaw, commandedRate(s.yawPos, n));
    } else if (equalsIgnoreCase(in.mode, "RSCS-Reentry Rate Damping")) {
        rateCommand(dt, Axis::Pitch, commandedRate(s.pitchPos, n));
        rateCommand(dt, Axis::Roll, 10.0);
        rateCommand(dt, Axis::Yaw, commandedRate(s.yawPos, n));
    } else if (equalsIgnoreCase(in.mode, "MP")) {
        proportional(dt, Axis::Pitch, s.pitchPos, n);
        proportional(dt, Axis::Roll, s.rollPos, n);
        proportional(dt, Axis::Yaw, s.yawPos, n);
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
