// The launch-escape abort and the countdown test of the ABORT light.

#include <algorithm>

#include "platform/base/numbers.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
using zenora::seq1Panel;

namespace {

// Every row scheduled so far is switched off: none of them comes due any more, save the arming
// of the parachutes. That row is there only once the tower has gone, and it is the capsule's own
// recovery, not a part of the flight the abort gives up: an abort in the two seconds between the
// jettison and the arming still comes down under its chutes.
void stopTimeline(int32 count) {
    const int32 last = std::min<int32>(count, static_cast<int32>(globals::eventTime.size()) - 1);
    for (int32 i = 1; i <= last; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (row < globals::eventName.size() && is(globals::eventName[row], kArmChutesEvent)) continue;
        globals::eventTime[row] = kDisabledTime;
    }
}

void sayAbort() {
    if (links.commClear) links.commClear();
    radio("abort", "UHF");
}

}  // namespace

void abortInitiate(int32 count) {
    if (is(globals::status, "off") || is(globals::status, "pause") || abortRed() ||
        globals::marked(globals::sepCapsuleTime) || traj::acceleration == 0)
        return;
    globals::abortTime = globals::currTime;
    globals::abortAltitude = zenora::toInt32(traj::altitude);
    globals::abortRange = traj::rangeval;
    globals::abortVelocity = traj::velocity;
    globals::abortRoll = att::gyroRoll;
    globals::abortRollRate = att::rollRate;
    globals::abortPitch = att::gyroPitch;
    globals::abortPitchRate = att::pitchRate;
    globals::astroStressFactor += 0.5;
    log("Abort Initiated");
    setLight(seq1Panel.abortIndStatus, "red");
    globals::audioAlarmOn();

    if (globals::marked(globals::jettTowerTime)) {
        globals::postStagingAbort = true;
        traj::trajectoryState = globals::FlightPhase::abortAscent;
        sayAbort();
        // The capsule leaves its booster only once the engine still burning is cut: the Atlas's
        // sustainer, or the Redstone's engine when the tower went by hand in its climb. Left
        // burning, it would push the lone capsule on and on. An engine already out is not cut
        // again.
        if (orbital()) {
            if (!globals::marked(globals::secoTime)) seco();
        } else if (!globals::marked(globals::becoTime)) {
            beco();
        }
        stopTimeline(count);
        sepCapsule();
        jettRetro();
        trace("abortInitiate() Post-Tower");
        return;
    }

    globals::postStagingAbort = false;
    traj::trajectoryState = globals::FlightPhase::abortAscent;
    sayAbort();
    setLight(seq1Panel.sepCapsuleIndStatus, "red");
    setLight(seq1Panel.jettTowerIndStatus, "red");
    stopTimeline(count);
    if (globals::currTime < 0 && globals::clu && links.silenceChecklist) links.silenceChecklist();
    if (globals::boosterLaunched()) {
        // An engine already cut off is not cut off again: its marks and the booster's mass
        // went at the cut-off itself.
        if (!globals::marked(globals::becoTime)) beco();
        if (orbital() && !globals::marked(globals::secoTime)) seco();
    } else {
        // On the pad the booster, never launched, explodes under the escaping capsule; the
        // mission goes on.
        for (int slot : {part::atlasSustainer, part::atlasBooster, part::redstone}) hide(slot);
        if (const auto& make = globals::helperHosts().links.newExplosionTask) globals::eu = make(std::nullopt);
    }
    sepCapsule();
    fireTower();
    trace("abortInitiate() Tower");
}

void countAbortIndTestStart() {
    intercom("countVerifyAbort");
    setLight(seq1Panel.abortIndStatus, "red");
}

void countAbortIndTestStop() { setLight(seq1Panel.abortIndStatus, "off"); }

}  // namespace eventMethods
