#pragma once

// System B, the manual reaction-control system: rate command and manual proportional control,
// and its six jets.

#include <string_view>

#include "sim/flight/attitude/attitude_state.hpp"

namespace attitudeMethods {

// The System B jet of an axis and thrust sign (+ raises the axis rate).
SysBJet sysBJetFor(Axis axis, bool positive);

// Fires ("on") or stops ("off") System B jets; thrust the signed fraction of full thrust,
// direction unused, axis "p", "y" or "r", words without regard to case. While System B is "go"
// and the manual tank holds fuel: "on" sets the axis thrust to 6 x thrust, adds it x dt to the
// axis rate, burns 0.1 x |thrust| x dt, starts the jet's sound at |thrust| x 100 (at most 90)
// and shows its flame; "off" zeroes the axis thrust and stops the axis's jets. An empty tank
// shuts every jet of both systems off once (sysBEmpty). With System B failed, its jets go off
// and the call does nothing more. Catches what fails inside it.
void sysBThrust(double dt, double thrust, double direction, std::string_view onoff, std::string_view axis);
// The same for the control law, without words.
void sysBThrust(double dt, double thrust, bool on, Axis axis);

// Every firing System B jet off (sound and flame) and the thrust of its axis 0.
void sysBJetsOff();

struct SysBLawInput {
    std::string_view mode;  // the System B mode word
    HandController stick;
};

// One sub-step of the law selected by the mode word: "RSCS-Rate Control" (rate 15 x stick,
// held within 1 deg/s), "RSCS-Reentry Rate Damping" (roll fixed at 10 deg/s) or "MP" (thrust
// proportional to the stick); axes in the order pitch, roll, yaw.
void runSysBLaw(double dt, const SysBLawInput& input);

// The loop's System B step, every sub-step once the capsule has separated, right after System
// A's: the law with the shared module's mode word. Catches what fails inside it.
void attitudeCtlSysBUpdate(double dt, const HandController& stick);

}  // namespace attitudeMethods
