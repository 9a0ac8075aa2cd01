#pragma once

// System A, the automatic reaction-control system: its control laws (the automatic modes of
// the stabilisation and control system, and fly-by-wire) and its twelve jets.

#include <array>
#include <string_view>

#include "sim/flight/attitude/attitude_state.hpp"

namespace attitudeMethods {

// ---- jets ---------------------------------------------------------------------------------

// The System A jet of an axis, size and direction (+ raises the axis rate).
SysAJet sysAJetFor(Axis axis, bool high, bool positive);

// Fires ("on") or stops ("off") System A jets; dt s, size "h" or "l", direction +1 or -1,
// axis "p", "y" or "r", all words without regard to case. While System A is "go" and the
// automatic tank holds fuel: "on" (unless the axis's handle is pulled) sets the axis thrust to
// direction x 6 (high) or x 0.25 (low), burns dt x 0.1 or x 0.01, starts the jet's sound, shows
// its flame and adds dt x thrust to the axis rate; "off" zeroes the axis thrust and stops both
// jets of that size on the axis; then the FUEL QUAN light comes on below 1.44. An empty tank
// shuts every jet of both systems off once (sysAEmpty). With System A failed, its jets go off
// and the call does nothing more. Catches what fails inside it.
void sysAThrust(double dt, std::string_view size, double direction, std::string_view onoff, std::string_view axis);
// The same for the control laws, without words.
void sysAThrust(double dt, bool high, int direction, bool on, Axis axis);

// Every firing System A jet off (sound and flame) and the thrust of its axis 0. Used when
// System A has failed; the failure event may call it at once.
void sysAJetsOff();

// ---- control laws -------------------------------------------------------------------------

// What the System A law reads besides the module's own attitude, rates and slew flags.
struct SysALawInput {
    std::string_view mode;             // the System A mode word
    bool ascsGo = true;                // the ASCS status is "go"
    bool orbitalMission = true;        // the mission mode is "orbital" (re-entry pitch window)
    std::array<int, 3> handles{};      // PITCH, YAW, ROLL pull handles: 0 pushed in
    HandController stick;              // fly-by-wire
};

// What the law asks of the mode selection once it has run.
enum class SysALawOutcome {
    None,
    SubOrbitalAligned,  // pitch aligned and damped: go on with "ASCS-Turnaround"
    TurnaroundSettled,  // yaw turned and damped: choose the next modes of both systems
};

// One sub-step of the law selected by the mode word; commands the jets, changes the slew
// flags. Leaves the mode word alone and reports the change it calls for.
SysALawOutcome runSysALaw(double dt, const SysALawInput& input);

// The loop's System A step, every sub-step once the capsule has separated, after the attitude
// dynamics and before System B: the law with the mode word, ASCS status and mission mode of
// the shared module and the sequence panel's handles; then the outcome (the mode word set to
// "ASCS-Turnaround", or attitudeControlModeUpdate()). Catches what fails inside it.
void attitudeCtlSysAUpdate(double dt, const HandController& stick);

}  // namespace attitudeMethods
