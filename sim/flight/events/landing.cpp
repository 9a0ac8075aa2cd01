// Touchdown and the recovery aids.

#include <cmath>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/local_vertical.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace eventMethods {

using namespace detail;
using trajectoryMethods::kSurvivableTouchdownMs;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
using zenora::seq1Panel;
using zenora::seq2Panel;

namespace {

// Depth below the surface at which a capsule that sank is left, m.
constexpr double kSunkDepthM = 300;

bool seaVisible() { return links.descentSeaVisible && links.descentSeaVisible(); }
bool padLandVisible() { return links.ascentLandVisible && links.ascentLandVisible(); }

}  // namespace

// Every outcome, crash included, runs on into the shared tail: chute release, lamps and the timed
// end of the mission. The touchdown speed is stored first because the land branch zeroes
// traj::velocity, and the tests below judge the stored value.
void landingEvent() {
    globals::splashdownVelocity = traj::velocity;
    globals::splashdownTime = globals::currTime;
    // Water needs the sea shown without the pad's land, or the land shown with a range above 700:
    // range 650 with land in view is a landing, 750 a splashdown. With neither in view, as when
    // the links are not installed, it counts as land.
    const bool water = (seaVisible() && !padLandVisible()) || (padLandVisible() && traj::rangeval > 700);
    if (water) {
        if (playing("airSnd")) stop("airSnd");
        play("splashdownSnd");
        loop("waterSnd");
        if (links.startSplash) links.startSplash();
        if (globals::splashdownVelocity > kSurvivableTouchdownMs) {
            // It sinks from where it crossed the surface, whatever its speed: an impact at
            // 1 100 m/s does not put it a kilometre deeper than one at 25 m/s.
            traj::altitude = -kSunkDepthM;
            // Both altitudes get the same value, so no jump from the old height is left between
            // them.
            traj::altitudePrev = traj::altitude;
            traj::velocityY = 0;
            capsuleSank = true;
        } else {
            // Taking the magnitude puts the capsule below the previous altitude whichever sign the
            // speed has: from 5 at a speed of -9 it goes to -4.
            traj::altitude = traj::altitudePrev - std::fabs(traj::velocityY);
        }
        att::pitchRate *= 2.75;
        att::yawRate *= 2.75;
        att::updateDynamics = true;
        traj::trajectoryState = globals::FlightPhase::landing;
        log("Splashdown");
        trace("landingEvent() Splashdown");
    } else if (globals::splashdownVelocity < kSurvivableTouchdownMs) {
        traj::altitude = 1;
        // Takes the whole touchdown speed, not just its vertical part; it has to come from the
        // stored copy, as traj::velocity is about to be cleared.
        traj::velocityY = globals::splashdownVelocity;
        traj::accelerationTerminal = 9.8;
        att::landingBounce = 3;
        if (playing("airSnd")) stop("airSnd");
        play("landingSnd");
        att::localVerticalEvent = "off";
        att::localVerticalInit(0.05);
        att::updateDynamics = true;
        att::pitchRate = 0;
        att::yawRate = 0;
        att::rollRate = 0;
        traj::velocity = 0;
        traj::trajectoryState = globals::FlightPhase::landing;
        log("Landing");
        trace("landingEvent() Landing");
    } else {
        log("Crash");
        globals::explosionStart(globals::EndReason::excessiveDescentVelocity);
        trace("landingEvent() Landing Crash");
    }

    // The main chute's part also stands for the reserve, so either deployment time is enough to
    // release it.
    if ((globals::marked(globals::mainTime) || globals::marked(globals::reserveTime)) && globals::mainDeployOkay)
        jett(part::mainChute, 20, 10, -3, 0, 0, -0.25, 0);
    if (!is(seq1Panel.abortIndStatus, "off")) {
        setLight(seq1Panel.abortIndStatus, "off");
        setLight(seq1Panel.sepCapsuleIndStatus, "off");
        setLight(seq1Panel.jettTowerIndStatus, "off");
        setLight(seq2Panel.jettRetroIndStatus, "off");
        globals::audioAlarmOff();
    }
    setLight(seq2Panel.o5GIndStatus, "off");
    setLight(seq2Panel.retractScopeIndStatus, "off");
    setLight(seq2Panel.mainIndStatus, "off");
    setLight(seq2Panel.landingBagIndStatus, "off");
    setLight(zenora::attitudePanel.rescueIndStatus, "red");
    // Only on Easy does the touchdown itself queue the rescue aids; the lamp set red above stays
    // so until rescueDeploy succeeds.
    if (is(globals::difficulty, "Easy")) scheduleProgrammerEvent("rescueDeploy", 10);
    scheduleEvent("endMissionEvent", 120);
}

// Runs once: a stored time blocks later calls. A refused call changes nothing, so it can be
// repeated once the pyro supply is ready and the antenna fairing has gone.
void rescueDeploy() {
    if (globals::rescueAidsFailure || !pyroReady() || globals::marked(globals::rescueAidsTime) ||
        !jettisoned(part::antennaFairing))
        return;
    setLight(zenora::attitudePanel.rescueIndStatus, "green");
    globals::rescueAidsTime = globals::currTime;
    // Before touchdown only the antenna, lamp and log are handled; the radio call, the stress
    // relief and the dye need the landing phase.
    if (traj::trajectoryState.is(globals::FlightPhase::landing)) {
        const bool sea = seaVisible();
        radio(sea ? "recoDyeMarker" : "recoBeacon", "hf");
        globals::astroStressFactor -= 0.1;
        // The altitude is negated to give the marker's height relative to the capsule: a sunk
        // capsule at -300 puts it at 300.
        if (sea && links.showDyeMarker) links.showDyeMarker(-traj::altitude);
    }
    if (links.setPartVelY) links.setPartVelY(part::recoveryAntenna, 0.25);
    show(part::recoveryAntenna);
    play("retractScopeSnd");
    log("Rescue Aids Deploy");
    trace("rescueDeploy()");
}

}  // namespace eventMethods
