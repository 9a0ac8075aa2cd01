// Parachutes, snorkel and landing bag, and the arming of the automatic chute sequence.

#include <cmath>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/local_vertical.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
using zenora::seq2Panel;

namespace {

// Canopy drag areas are pi r^2 with the capsule drawings' pi, 3.14149.
constexpr double kPi = 3.14149;
// Radius 1 gives about 3.1, 5 about 78.5 and 11 about 380, the three canopy stages used below.
double canopyArea(double radiusM) { return kPi * radiusM * radiusM; }

// The limits are strict and roll has the tighter one: a pitch rate of exactly 15 or a roll rate of
// exactly 12 already fails.
bool ratesWithinEnvelope() {
    return std::fabs(att::pitchRate) < 15 && std::fabs(att::yawRate) < 15 && std::fabs(att::rollRate) < 12;
}

// The three outcomes for a chute handler: do nothing, go through the normal deployment, or end the
// flight through chuteInWrongPhase.
enum class Phase { ignore, normal, wrong };

// Which path a chute handler takes in the present flight phase. After touchdown a chute
// control does nothing: the canopy is down and the capsule is in the water or on the ground.
Phase chutePhase() {
    if (is(globals::status, "off")) return Phase::ignore;
    const auto& phase = traj::trajectoryState;
    using globals::FlightPhase;
    if (phase.is(FlightPhase::descent) || phase.is(FlightPhase::abortAscent) || phase.is(FlightPhase::abortDescent)) {
        return Phase::normal;
    }
    if (phase.is(FlightPhase::landing)) return Phase::ignore;
    // Every phase not named above lands here, ascent among them, so a newly added phase counts as
    // wrong until it is listed.
    return Phase::wrong;
}

// Only ascent has its own end reason; every other wrong phase is reported as a deployment during
// orbit.
void chuteInWrongPhase() {
    globals::explosionStart(traj::trajectoryState.is(globals::FlightPhase::ascent)
                                ? globals::EndReason::chuteDeployedDuringAscent
                                : globals::EndReason::chuteDeployedDuringOrbit);
}

void restartLocalVertical() {
    att::localVerticalEvent = "off";
    att::localVerticalInit(0.05);
}

// The antenna fairing goes, taking the drogue and the destabilizer flap with it.
void releaseFairing() {
    if (links.addPartToCapsuleWindow) links.addPartToCapsuleWindow(part::antennaFairing);
    for (int slot : {part::antennaFairing, part::drogueChute, part::destabilizerFlap}) jett(slot, 5, 0, 60, 0, 0, 0, 0);
}

}  // namespace

// Both hooks may be unset, and an unset one is skipped without affecting the other.
void enableChutes() {
    if (links.startBarostats) links.startBarostats();
    if (links.startParachutes) links.startParachutes();
}

void drogueDeploy() {
    const Phase phase = chutePhase();
    if (phase == Phase::ignore) return;
    // This branch comes before the failure and pyro tests, so a drogue commanded in a wrong phase
    // ends the flight even with drogueFailure set. Time and altitude are recorded first, for the
    // end that follows.
    if (phase == Phase::wrong) {
        globals::drogueTime = globals::currTime;
        globals::drogueAltitude = traj::altitude;
        log("Drogue Chute Deploy");
        chuteInWrongPhase();
        return;
    }
    // The drogue fires once, and not before the tower is gone, which also holds back a chute early
    // in an abort.
    if (globals::drogueFailure || !pyroReady() || globals::marked(globals::drogueTime) ||
        !globals::marked(globals::jettTowerTime))
        return;
    // The mark is set before the outcome is known, so a drogue that fails to open cannot be fired
    // again.
    globals::drogueTime = globals::currTime;
    globals::drogueAltitude = traj::altitude;
    play("squibLongSnd");
    // Both conditions must hold: at 21000, or with a yaw rate of 16, the drogue is spent but the
    // drag area and coefficient stay as they were.
    if (traj::altitude < 20000 && ratesWithinEnvelope()) {
        traj::vehicleArea = canopyArea(1);
        traj::vehicleCd = 1.5;
        radio("drogue open", "hf");
        globals::drogueDeployOkay = true;
        globals::astroStressFactor -= 0.1;
    } else {
        radio("drogue fail", "hf");
        globals::drogueDeployOkay = false;
    }
    log("Drogue Chute Deploy");
    trace("drogueDeploy()");
}

void mainReefedDeploy() {
    const Phase phase = chutePhase();
    if (phase == Phase::ignore) return;
    if (phase == Phase::wrong) {
        globals::mainTime = globals::currTime;
        globals::mainAltitude = traj::altitude;
        log("Main Chute Deploy-Reefed");
        log("Drogue Chute Deploy");
        chuteInWrongPhase();
        return;
    }
    if (globals::mainFailure || !pyroReady() || globals::marked(globals::mainTime) ||
        !globals::marked(globals::jettTowerTime))
        return;
    setLight(seq2Panel.mainIndStatus, "red");
    // The System A law reads whether this status is "go", so changing it takes the automatic
    // control away, and the next call stops the jets already firing.
    globals::ascsStatus = "nogoPower";
    att::allThrustOff();
    globals::mainTime = globals::currTime;
    globals::mainAltitude = traj::altitude;
    play("squibLongSnd");
    if (visible(part::antennaFairing)) releaseFairing();
    restartLocalVertical();
    // This asks whether the drogue was fired, not whether it opened: drogueDeployOkay plays no
    // part. A main chute without an earlier drogue command is lost.
    if (globals::marked(globals::drogueTime) && ratesWithinEnvelope()) {
        traj::vehicleArea = canopyArea(5);
        traj::vehicleCd = 1.5;
        // Full opening is scheduled only on this path, so a main chute that failed here does not
        // schedule its own full opening.
        scheduleEvent("mainFullDeploy", 10);
    } else {
        radio("main fail", "hf");
        jett(part::mainChute, 5, 0, 60, 0, 0, 0, 0);
    }
    // The landing bag is scheduled whether or not the main chute held.
    scheduleProgrammerEvent("landingBagDeploy", kLandingBagDelayS);
    setLight(seq2Panel.landingBagIndStatus, "red");
    log("Main Chute Deploy-Reefed");
    trace("mainReefedDeploy()");
}

void mainFullDeploy() {
    // Only the area changes, from about 78.5 to 380; the drag coefficient of 1.5 set at the reefed
    // stage carries over. No test is made here, because the reefed stage has made them before
    // scheduling this event.
    traj::vehicleArea = canopyArea(11);
    setLight(seq2Panel.mainIndStatus, "green");
    radio("main open", "hf");
    globals::mainDeployOkay = true;
    play("thrustStartSnd");
    globals::astroStressFactor -= 0.3;
    log("Main Chute Deploy-Full");
    trace("mainFullDeploy()");
}

void reserveReefedDeploy() {
    const Phase phase = chutePhase();
    if (phase == Phase::ignore) return;
    if (phase == Phase::wrong) {
        globals::reserveTime = globals::currTime;
        globals::reserveAltitude = traj::altitude;
        log("Reserve Chute Deploy-Reefed");
        log("Drogue Chute Deploy");
        chuteInWrongPhase();
        return;
    }
    // Unlike the main chute, the reserve does not need the drogue to have been fired.
    if (globals::reserveFailure || !pyroReady() || globals::marked(globals::reserveTime) ||
        !globals::marked(globals::jettTowerTime))
        return;
    globals::ascsStatus = "nogoPower";
    att::allThrustOff();
    globals::reserveTime = globals::currTime;
    globals::reserveAltitude = traj::altitude;
    play("squibLongSnd");
    // Cleared until reserveFullDeploy sets it again, so the flag does not vouch for the main chute
    // in between.
    globals::mainDeployOkay = false;
    restartLocalVertical();
    // The reserve is already marked as used, so rates beyond the envelope spend it: no drag is
    // added, no full opening is scheduled and a second call returns early.
    if (!ratesWithinEnvelope()) return;
    traj::vehicleArea = canopyArea(5);
    traj::vehicleCd = 1.5;
    hide(part::mainChute);
    if (links.setPartShape) links.setPartShape(part::mainChute, frame::main0);
    if (links.setPartOffsetY) links.setPartOffsetY(part::mainChute, -14);
    if (!jettisoned(part::antennaFairing)) releaseFairing();
    scheduleEvent("reserveFullDeploy", 10);
    log("Reserve Chute Deploy-Reefed");
    trace("reserveReefedDeploy()");
}

void reserveFullDeploy() {
    traj::vehicleArea = canopyArea(11);
    // The flag covers either canopy: a fully open reserve counts as a good main chute.
    globals::mainDeployOkay = true;
    play("thrustStartSnd");
    globals::astroStressFactor -= 0.3;
    log("Reserve Chute Deploy-Full");
    trace("reserveFullDeploy()");
}

void snorkelDeploy() {
    if (!pyroReady()) return;
    play("squibLongSnd");
    globals::snorkelTime = globals::currTime;
    globals::snorkelAltitude = traj::altitude;
    // Both oxygen quantities are copied before the rate is set to 10, so the copies hold what was
    // left at snorkel deployment.
    globals::o2PriQuanTerm = globals::o2PriQuan;
    globals::o2SecQuanTerm = globals::o2SecQuan;
    globals::o2Rate = 10;
    zenora::warningLightsPanel.emergO2SwPos = 1;
    play("pullSwSnd");
    // The alarm sounds only when the light changes from off and the switch is at 0; a light
    // already lit raises no second alarm.
    if (is(zenora::warningLightsPanel.o2EmerStatus, "off")) {
        setLight(zenora::warningLightsPanel.o2EmerStatus, "on");
        if (zenora::warningLightsPanel.o2EmerSwPos == 0) globals::audioAlarmOn();
    }
    log("Snorkel Deploy");
    trace("snorkelDeploy()");
}

void landingBagDeploy() {
    // A switch position of 1 blocks the bag even when the event is due, and the time mark keeps it
    // from deploying twice.
    if (globals::landingBagFailure || !pyroReady() || globals::marked(globals::landingBagTime) ||
        seq2Panel.landingBagSwPos == 1)
        return;
    // A retropack still attached has to go before the bag comes down.
    if (!jettisoned(part::retropack)) jettRetro();
    play("squibDeploySnd");
    // Exceeding a single limit is enough to lose the bag. The comparison differs from
    // ratesWithinEnvelope at the edge: a pitch rate of exactly 15 keeps the bag but would fail a
    // chute.
    if (std::fabs(att::pitchRate) > 15 || std::fabs(att::yawRate) > 15 || std::fabs(att::rollRate) > 12) {
        show(part::landingBag);
        jett(part::landingBag, 5, 0, 3, 0, 0, 0, 0);
    }
    hide(part::drogueChute);
    setLight(seq2Panel.landingBagIndStatus, "green");
    globals::landingBagTime = globals::currTime;
    globals::landingBagAltitude = traj::altitude;
    log("Landing Bag Deploy");
    // Both fuel quantities are copied before the dump starts, so the copies keep the amounts that
    // were aboard at deployment.
    globals::manFuelQuanTerm = globals::manFuelQuan;
    globals::autoFuelQuanTerm = globals::autoFuelQuan;
    fuelDumpStart();
    globals::astroStressFactor -= 0.1;
    trace("landingBagDeploy()");
}

}  // namespace eventMethods
