/*
 * Turns the switches, the abort light and the flight marks into the two control-mode words.
 * attitudeControlModeUpdate copies panel and shared state into a ModeSelectionInput,
 * chooseControlModes applies the rules to that copy alone, and the result is then written back.
 * Both words begin as none on each call, so a branch that assigns nothing leaves its word at none
 * instead of keeping the earlier mode.
 */
#include "sim/flight/attitude/control_modes.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

using globals::AttitudeMode;

// The retro hold while the retropack is on; its high-torque variant during retrofire.
AttitudeMode retroHold(bool hiTorque) {
    return hiTorque ? AttitudeMode::ascsRetroAttitudeHoldHiTorque : AttitudeMode::ascsRetroAttitudeHold;
}

}  // namespace

ModeSelection chooseControlModes(const ModeSelectionInput& in) {
    ModeSelection out;
    if (in.ascsModeSelSwPos == 2) {
        // Fly-by-wire excludes every System B law.
        out.sysAMode = AttitudeMode::fbw;
        return out;
    }
    // True only between the separation and jettison marks. Before separation it is false, and the
    // choice falls through to the 0.05 g test.
    const bool retropackOn = globals::marked(in.sepCapsuleTime) && !globals::marked(in.retroJettTime);
    if (in.rateCmdSwPos == 0) {
        if (in.ascsModeSelSwPos == 1) {
            out.sysAMode = AttitudeMode::ascsRateDamping;
        } else if (!in.abortLightRed || in.postStagingAbort) {
            if (retropackOn) {
                // With the abort light red, damping lasts through the fifth second after
                // separation: separated at 100, seconds 100 to 105 damp and 106 takes the retro
                // hold.
                if (in.abortLightRed && in.currTime - in.sepCapsuleTime <= 5) {
                    out.sysAMode = AttitudeMode::ascsRateDamping;
                } else {
                    out.clearSlewFlags = true;
                    out.sysAMode = retroHold(in.hiTorqueMode);
                }
            } else if (globals::marked(in.ascs05gTime)) {
                out.sysAMode = AttitudeMode::ascsReentryRateDamping;
            } else {
                out.clearSlewFlags = true;
                out.sysAMode = AttitudeMode::ascsReentryAttitudeHold;
            }
        } else {
            // Abort before tower jettison.
            out.sysAMode = AttitudeMode::ascsRateDamping;
        }
    }
    // Decided apart from System A, so both words can be set at once: handle out with rate command
    // at 0 gives mp beside an ASCS mode.
    if (in.manualSwPos != 0) {
        out.sysBMode = AttitudeMode::mp;
    } else if (in.rateCmdSwPos == 1) {
        out.sysBMode =
            globals::marked(in.ascs05gTime) ? AttitudeMode::rscsReentryRateDamping : AttitudeMode::rscsRateControl;
    }
    return out;
}

void attitudeControlModeUpdate() {
    ModeSelectionInput in;
    in.ascsModeSelSwPos = zenora::attitudePanel.ascsModeSelSwPos;
    in.rateCmdSwPos = zenora::attitudePanel.rateCmdSwPos;
    in.manualSwPos = zenora::seq2Panel.manualSwPos;
    in.abortLightRed = zenora::equalsIgnoreCase(zenora::seq1Panel.abortIndStatus, "red");
    in.postStagingAbort = globals::postStagingAbort;
    in.sepCapsuleTime = globals::sepCapsuleTime;
    in.retroJettTime = globals::retroJettTime;
    in.ascs05gTime = globals::ascs05gTime;
    in.currTime = globals::currTime;
    in.hiTorqueMode = hiTorqueMode;

    const ModeSelection chosen = chooseControlModes(in);
    // A slew flag left over from an earlier hold would send a near zone into the high-jet branch
    // of the hold law.
    if (chosen.clearSlewFlags) {
        pitchOrientationMode = false;
        yawOrientationMode = false;
        rollOrientationMode = false;
    }
    globals::attitudeControlSysAMode = chosen.sysAMode;
    globals::attitudeControlSysBMode = chosen.sysBMode;
    // Runs after both words are stored, because it records them as they stand.
    if (modeChangeRecorder) modeChangeRecorder();
}

}  // namespace attitudeMethods
