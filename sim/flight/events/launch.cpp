// Launch and powered flight: ignition, lift-off, the programmes, staging, the escape tower.

#include <algorithm>
#include <ctime>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/time_units.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
using zenora::seq1Panel;

namespace {

// Formats the computer's local wall-clock time, not mission time. strftime returns 0 when the text
// does not fit the 64 characters, which gives an empty string instead of undefined buffer
// contents.
std::string localText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

// Shared by both vehicles' branches of beco, so the report values are taken the same way.
void becoMarks() {
    globals::becoTime = globals::currTime;
    globals::becoAltitude = traj::altitude;
    globals::becoVelocity = traj::velocity;
    globals::becoRange = traj::rangeval;
}

}  // namespace

void ignition() {
    play("boosterIgnitionSnd");
    if (orbital()) {
        for (int slot : {part::atlasVernierFlames, part::atlasSustainerFlame, part::atlasBoosterFlameA, part::atlasBoosterFlameB}) show(slot);
    } else {
        show(part::redstoneFlame);
    }
    if (links.startLaunchSmoke) links.startLaunchSmoke();
    traj::trajectoryState = globals::FlightPhase::ignition;
    intercom("ignition");
    log("Ignition");
    trace("ignition()");
}

void launch() {
    const std::string time = localText("%H:%M:%S");
    const std::string date = localText("%A, %B %d, %Y");
    loop("boosterLoopSnd");
    traj::trajectoryState = globals::FlightPhase::ascent;
    log("Liftoff");
    radio("liftoff", "uhf");
    globals::launchTime = time;
    globals::launchDate = date;
    // The cut-offs give this stress back: the Redstone takes off 0.8 at once in beco, the Atlas
    // 0.4 in beco, 0.2 in jettTower and 0.2 in seco.
    globals::astroStressFactor += 0.8;
    trace("launch()");
}

void rollStart() {
    att::rollRate = -3.0;
    log("Roll Program Start");
}

void pitchStart() {
    // On the Redstone beco ends this rate; on the Atlas it runs on through booster cut-off, as the
    // sustainer is still burning.
    att::pitchRate = orbital() ? -0.5835 : -0.355;
    log("Pitch Program Start");
}

void beco() {
    if (orbital()) {
        // The sustainer burns on, so the fuel flow drops to its own rate and the accelerations are
        // not zeroed as they are for the Redstone.
        traj::vehicleFuelRate = traj::sustainerFuelRate;
        traj::boosterThrust = 0;
        // The mass leaves at cut-off although the booster model follows up to 4 s later; the floor
        // keeps the vehicle mass from falling to zero or below.
        traj::vehicleMass = std::max(traj::vehicleMass - traj::boosterEmptyMass, traj::kLightestVehicleKg);
        setLight(seq1Panel.jettTowerIndStatus, "red");
        becoMarks();
        stop("boosterLoopSnd");
        loop("sustainerLoopSnd");
        globals::astroStressFactor -= 0.4;
        hide(part::atlasBoosterFlameA);
        hide(part::atlasBoosterFlameB);
        // In an abort the booster is dropped at once instead of after the 4 s wait.
        if (abortRed()) {
            jettBooster();
        } else {
            scheduleEvent("jettBooster", 4);
        }
    } else {
        traj::boosterThrust = 0;
        traj::vehicleFuelRate = 0;
        att::pitchRate = 0;
        log("Pitch Program End");
        zeroAccelerations();
        setLight(seq1Panel.jettTowerIndStatus, "red");
        becoMarks();
        stop("boosterLoopSnd");
        globals::astroStressFactor -= 0.8;
        hide(part::redstoneFlame);
        drop(part::redstoneFlame);
    }
    radio("beco go", "uhf");
    log("BECO");
    trace("beco() " + globals::SimulatorMode);
}

void jettBooster() {
    play("becoSnd");
    drop(part::atlasBoosterFlameB);
    drop(part::atlasBoosterFlameA);
    jett(part::atlasBooster, 60, 0, -16, 0, 0.01, 0, 0);
    trace("jettBooster()");
}

void seco() {
    traj::sustainerThrust = 0;
    traj::boosterThrust = 0;
    zeroAccelerations();
    traj::vehicleFuelRate = 0;
    hide(part::atlasSustainerFlame);
    hide(part::atlasVernierFlames);
    drop(part::atlasSustainerFlame);
    drop(part::atlasVernierFlames);
    setLight(seq1Panel.sepCapsuleIndStatus, "red");
    stop("sustainerLoopSnd");
    globals::secoTime = globals::currTime;
    globals::secoAltitude = traj::altitude;
    globals::secoVelocity = traj::velocity;
    globals::secoRange = traj::rangeval;
    globals::astroStressFactor -= 0.2;
    // With an abort under way the flight phase is left alone and no go/no-go report is given.
    if (is(seq1Panel.abortIndStatus, "off")) {
        if (traj::calcOrbit(traj::altitude, traj::velocity)) {
            traj::trajectoryState = globals::FlightPhase::orbit;
            traj::orbitGo = true;
            if (links.refreshMenus) links.refreshMenus();
        } else {
            // Re-entry starts with no altitude difference carried over from the ascent.
            traj::altitudePrev = traj::altitude;
            traj::trajectoryState = globals::FlightPhase::reentry;
            traj::orbitGo = false;
        }
        // Called after orbitGo is settled, so the report can rely on this cut-off's verdict.
        if (links.statusReport) links.statusReport();
    }
    log("SECO");
    trace("seco() " + globals::SimulatorMode);
}

void jettTower() {
    // The jettison happens once: the time stored below blocks a second one. It also needs
    // isolStatus at "go" and squibSwPos at 0, and is refused when the tower failure is set.
    if (!globals::jettTowerFailure && is(globals::isolStatus, "go") && seq1Panel.squibSwPos == 0 &&
        !globals::marked(globals::jettTowerTime)) {
        traj::vehicleMass = std::max(traj::vehicleMass - traj::towerMass, traj::kLightestVehicleKg);
        setLight(seq1Panel.jettTowerIndStatus, "green");
        globals::jettTowerTime = globals::currTime;
        globals::jettTowerAltitude = traj::altitude;
        globals::jettTowerVelocity = traj::velocity;
        globals::jettTowerRange = traj::rangeval;
        play("squibLongSnd");
        play("retroLoopSnd");
        // Chute arming hangs on the tower actually leaving; a refused jettison does not queue it.
        scheduleEvent(kArmChutesEvent, kChuteArmingDelayS);
        if (orbital()) globals::astroStressFactor -= 0.2;
        // Tower and flames get identical drift figures in each case so that they move off
        // together: 20 normally, 30 in an abort, which also switches system A's attitude mode to
        // none and silences the alarm.
        if (!abortRed()) {
            show(part::towerFlames);
            jett(part::towerFlames, 20, 0, 20, 0, 0, 0, 0);
            jett(part::escapeTower, 20, 0, 20, 0, 0, 0, 0);
        } else {
            show(part::towerJettFlames);
            jett(part::towerJettFlames, 20, 0, 30, 0, 0, 0, 0);
            jett(part::escapeTower, 20, 0, 30, 0, 0, 0, 0);
            globals::attitudeControlSysAMode = globals::AttitudeMode::none;
            globals::audioAlarmOff();
        }
        show(part::destabilizerFlap);
    }
    log("Jett Tower");
    trace("jettTower()");
}

// The flag records the pull itself, between leaving the pad phase and splashdown, even when
// jettTower then refuses.
void jettTowerPulled() {
    if (!traj::trajectoryState.is(globals::FlightPhase::pad) && !globals::marked(globals::splashdownTime)) {
        globals::jettTowerRingPulledInFlight = true;
    }
    jettTower();
}

// The escape rocket borrows boosterThrust, so whatever the booster was giving is overwritten;
// fireTowerCutOff clears it 2 s later.
void fireTower() {
    traj::boosterThrust = globals::lbs2n(80000);
    // Exactly -2.0 is the rate forced by boosterPitchProgramFailureEvent, and it must not survive
    // the escape: -2 becomes 0, then -1 while firing, and 0 after cut-off. A normal -0.355 goes to
    // -1.355 and back.
    if (att::pitchRate == -2.0) att::pitchRate = 0;
    att::pitchRate -= 1.0;
    scheduleEvent("fireTowerCutOff", 2);
    play("retroLoopSnd");
    show(part::towerFlames);
    log("Escape Rocket Fired");
    trace("fireTower()");
}

void fireTowerCutOff() {
    traj::boosterThrust = 0;
    zeroAccelerations();
    hide(part::towerFlames);
    jettRetro();
    // Adds back what fireTower subtracted rather than setting a value, so changes made to the rate
    // during the burn are kept. The two must stay paired: a cut-off without a firing would leave
    // the rate 1.0 too high.
    att::pitchRate += 1.0;
    trace("fireTowerCutoff()");
}

}  // namespace eventMethods
