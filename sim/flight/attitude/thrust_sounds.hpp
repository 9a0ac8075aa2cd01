#pragma once

// Jet sounds of both reaction-control systems and the complete jet shut-off.

#include <string_view>

#include "sim/flight/attitude/attitude_state.hpp"

namespace attitudeMethods {

// Builds both jet-sound tables anew, every entry not looping. A loop still sounding from the
// previous tables is stopped (a reset while a jet fires).
void InitThrustSounds();

// Starts ("on") or stops ("off") the named System A jet's sound; words without regard to case.
// "on" with sound effects off does nothing; "off" always stops a looping entry. A high jet's
// start plays "thrustStartSnd" at 70 and loops at 90, a low jet's at 40 and 50; an "on" for an
// entry already looping does nothing. Throws zenora::NilObjectException for an unknown jet.
void sysAThrustSnd(std::string_view jet, std::string_view onoff);
void sysAThrustSnd(SysAJet jet, bool on);

// Starts, re-levels or stops the named System B jet's sound. "on" sets the volume to
// |magnitude x 100| (at most 90) on every call and starts the loop if it is not looping;
// System B has no start sound. Sound effects off: as for System A.
void sysBThrustSnd(std::string_view jet, double magnitude, std::string_view onoff);
void sysBThrustSnd(SysBJet jet, double magnitude, bool on);

// Every jet of both systems off: the three axis thrusts 0, every jet sound stopped, every
// flame hidden. Tests neither system's status nor tank; changes neither tank, latch nor mode.
void allThrustOff();

}  // namespace attitudeMethods
