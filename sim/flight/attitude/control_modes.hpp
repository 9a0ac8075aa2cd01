#pragma once

// Choice of the two control-mode words from the switches, the abort light and the flight marks.

#include <functional>
#include <string_view>

#include "sim/state/state_words.hpp"
#include "sim/state/time_units.hpp"

namespace attitudeMethods {

// What the choice reads.
struct ModeSelectionInput {
    int ascsModeSelSwPos = 0;          // attitude panel: 0 NORM, 1 AUX DAMP, 2 FLY BY WIRE
    int rateCmdSwPos = 0;              // attitude panel: 0 automatic, 1 rate command
    int manualSwPos = 0;               // sequence panel 2 MANUAL handle: 0 pushed in
    bool abortLightRed = false;        // sequence panel 1 ABORT light is "red" (any case)
    bool postStagingAbort = false;
    int sepCapsuleTime = globals::kNotYet;  // flight marks, mission s, kNotYet = not yet
    int retroJettTime = globals::kNotYet;
    int ascs05gTime = globals::kNotYet;
    int currTime = 0;
    bool hiTorqueMode = false;
};

struct ModeSelection {
    globals::AttitudeMode sysAMode = globals::AttitudeMode::none;  // none or a System A law
    globals::AttitudeMode sysBMode = globals::AttitudeMode::none;  // none or a System B law
    bool clearSlewFlags = false; // a retro or re-entry attitude hold was chosen
};

// The rules alone, with no state touched.
ModeSelection chooseControlModes(const ModeSelectionInput& input);

// Records the two mode words as they now stand (the data recorder's mode track). Installed by
// the application's wiring; skipped while empty.
inline std::function<void()> modeChangeRecorder;

// Re-derives both words from the panels and the shared module, clears the three slew flags
// when an attitude hold is chosen, and has the mode change recorded. Catches nothing.
// Called by the attitude panel's mode-select and rate-command switches, the MANUAL handle,
// the "On Orbit" start, the retrofire task, retropack jettison, the 0.05 g manoeuvre, the
// abort-ascent step and the System A turnaround law.
void attitudeControlModeUpdate();

}  // namespace attitudeMethods
