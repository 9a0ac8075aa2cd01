// Capsule separation, the end of rate damping, the alignment after the turnaround, the
// separation check and the fuel dump.

#include <algorithm>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/attitude/disturbances.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
using zenora::attitudePanel;
using zenora::seq1Panel;

namespace {

// Drag area of the capsule: pi (as the capsule's drawings give it, 3.14149) x 0.93 m squared.
constexpr double kPi = 3.14149;
constexpr double kCapsuleRadiusM = 0.93;

}  // namespace

void sepCapsule() {
    if (globals::sepCapsuleFailure || !is(globals::isolStatus, "go") || seq1Panel.squibSwPos != 0 ||
        globals::marked(globals::sepCapsuleTime))
        return;
    const bool orbit = orbital();
    const bool abort = abortRed();
    setLight(seq1Panel.sepCapsuleIndStatus, "green");
    globals::sepCapsuleTime = globals::currTime;
    globals::sepCapsuleAltitude = traj::altitude;
    globals::sepCapsuleVelocity = traj::velocity;
    // The Atlas's separation is placed beyond the sustainer's cut-off, as the nominal one drifts
    // off after it; an abort's separation is where the abort left the capsule.
    globals::sepCapsuleRange = orbit && !abort ? globals::secoRange + 1610 : traj::rangeval;
    const double withTower = std::min(traj::capsuleMass + traj::towerMass, traj::kHeaviestKg);
    traj::vehicleMass = abort && !globals::postStagingAbort ? withTower : traj::capsuleMass;
    if (!abort) periscopePosition();

    const bool thrusting = orbit ? (traj::sustainerThrust != 0 || traj::boosterThrust != 0) : traj::boosterThrust != 0;
    if (thrusting && !abort) {
        log("Sep Capsule");
        globals::explosionStart(globals::EndReason::boosterCapsuleCollision);
        return;
    }
    play("squibDeploySnd");
    if (orbit) {
        if (!abort) jett(part::atlasSustainer, 1200, 0, -0.75, 0, 0, 0.01, 0);
        else jett(part::atlasSustainer, 30, 0, -20, 0, 0, 0, 0);
    } else if (!abort) {
        jett(part::redstone, 240, 0, -0.5, 0, 0, 0.02, 0);
    } else if (!globals::boosterLaunched()) {
        jett(part::redstone, 60, 0, 0, 0, 0, 0, 0);
    } else {
        jett(part::redstone, 30, 0, -20, 0, 0, 0, 0);
    }
    traj::vehicleArea = kPi * kCapsuleRadiusM * kCapsuleRadiusM;
    traj::vehicleCd = 1.0;
    if (is(seq1Panel.abortIndStatus, "off") || globals::postStagingAbort) {
        globals::attitudeControlSysAMode = globals::AttitudeMode::ascsRateDamping;
        modeRecorder();
        scheduleEvent("rateDampOff", 5);
        att::induceCapSepRates();
    }
    log("Sep Capsule");
    if (!orbit) trace("sepCapsule()");
    // Free in orbit with its retro rockets spent on the booster in the ascent: the capsule has
    // no way home.
    if (orbit && !abort && globals::retroPackSpentOnBooster()) globals::endMission(globals::EndReason::earlyRetroJett);
}

void sepCapsuleCheck() {
    if (!globals::marked(globals::sepCapsuleTime)) {
        traj::trajectoryState = globals::FlightPhase::reentry;
        globals::astroStressFactor += 0.1;
        log("Reentry: No Sep Capsule");
    }
    trace("sepCapsuleCheck() " + std::to_string(globals::sepCapsuleTime));
}

void rateDampOff() {
    setLight(seq1Panel.jettTowerIndStatus, "off");
    setLight(seq1Panel.sepCapsuleIndStatus, "off");
    const bool automatic = attitudePanel.ascsModeSelSwPos == 0 && attitudePanel.rateCmdSwPos == 0;
    if (!orbital()) {
        if (automatic) globals::attitudeControlSysAMode = globals::AttitudeMode::ascsSubOrbital;
        scheduleEvent("postTurnaroundAlignmentEvent", 60);
    } else if (globals::postStagingAbort) {
        if (automatic) globals::attitudeControlSysAMode = globals::AttitudeMode::ascsReentryAttitudeHold;
    } else {
        if (automatic) globals::attitudeControlSysAMode = globals::AttitudeMode::ascsTurnaround;
        scheduleEvent("postTurnaroundAlignmentEvent", 45);
    }
    if (automatic) {
        modeRecorder();
        return;
    }
    // Separation put System A in rate damping whatever the switches showed; with a switch
    // off automatic (FLY BY WIRE chosen during the ascent, say) the modes follow the switches
    // again, as a click on them would, so the capsule flies as the panel shows. The mode
    // update records the modes itself.
    att::attitudeControlModeUpdate();
}

void postTurnaroundAlignmentEvent() {
    if (!orbital() || is(globals::difficulty, "difficult")) return;
    att::pitch = att::scannerPitch;
    att::gyroPitch = att::scannerPitch;
    // The pitch now holds the horizon's turn the scanners added to it.
    att::scannerHorizonLag = 0.0;
}

void fuelDumpStart() {
    if (links.startFuelDump) links.startFuelDump();
    log("Fuel Dump Started");
    trace("fuelDumpStart()");
}

}  // namespace eventMethods
