/*
 * Compares the gyro angles with a fixed window and turns the result into a permission flag and a
 * light colour. The switch position, the stop flag and the bypass are looked at first and put the
 * light out; otherwise the check runs, but acts only between the start of the retro phase and the
 * 0.05 g mark.
 */
#include "sim/loop/tasks/retro_attitude_check.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace {

void setRetroAttLight(const char* status) {
    zenora::seq1Panel.retroAttIndStatus = status;
    timedTasks::lightsChanged(globals::PanelWindow::seq1);
}

}  // namespace

bool retroAttitudeCheckClass::insideWindow(double gyroPitch, double gyroYaw, double gyroRoll) {
    // Yaw wraps at 360, so the window has two pieces: 10 and 350 are inside, 30 and 330 outside.
    const bool yawIn = gyroYaw < 30 || (gyroYaw > 330 && gyroYaw <= 360);
    const bool pitchIn = gyroPitch > -48 && gyroPitch < -20;
    const bool rollIn = gyroRoll > -30 && gyroRoll < 30;
    return yawIn && pitchIn && rollIn;
}

void retroAttitudeCheckClass::update(double) {
    if (zenora::seq1Panel.retroAttSwPos == 1 || stop || globals::retroAttBypass) {
        // The test keeps the panel from being repainted on every update.
        if (!zenora::equalsIgnoreCase(zenora::seq1Panel.retroAttIndStatus, "off")) setRetroAttLight("off");
        return;
    }
    retroAttCheck();
}

void retroAttitudeCheckClass::retroAttCheck() {
    // From the start of the retro sequence, or of a retrofire begun without one (FIRE RETRO,
    // which this check gates), until the 0.05 g event.
    const bool retroBegun = globals::marked(globals::retroSeqTime) || currentRetrofire() != nullptr;
    if (!retroBegun || globals::marked(globals::ascs05gTime)) return;
    const bool inside =
        insideWindow(attitudeMethods::gyroPitch, attitudeMethods::gyroYaw, attitudeMethods::gyroRoll);
    // Sets the light even without a transition, as when it is off while attitudeGo is already
    // true. The return above leaves viaSwitch set, so the request waits for the retro phase.
    if (viaSwitch) {
        setRetroAttLight(inside ? "green" : "red");
        attitudeGo = inside;
        viaSwitch = false;
        return;
    }
    // Otherwise only a transition changes the light.
    if (inside && !attitudeGo) {
        setRetroAttLight("green");
        attitudeGo = true;
    } else if (!inside && attitudeGo) {
        setRetroAttLight("red");
        attitudeGo = false;
    }
}

retroAttitudeCheckClass* currentRetroAttitudeCheck() {
    return dynamic_cast<retroAttitudeCheckClass*>(globals::rac.get());
}
