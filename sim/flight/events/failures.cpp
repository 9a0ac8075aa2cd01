// The timed failures chosen at mission set-up. Each sets a status or a quantity; the systems
// that read it act on the change. Each marks the second it struck in its failure time, which
// the report reads (the secondary failures a difficult mission adds are told from the first's).

#include "platform/base/random.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
namespace att = attitudeMethods;

namespace {

bool level(const char* difficulty) { return is(globals::difficulty, difficulty); }

// Electrical and environmental warnings join the queue behind what waits there.
void warn(const char* phrase) { radio(phrase, "uhf"); }

// Booster warnings go out at once: the queue is emptied first.
void urgentWarn(const char* phrase) {
    if (links.commClear) links.commClear();
    radio(phrase, "UHF");
}

// A booster failure strikes a booster that still burns. After its cut-off it finds nothing to
// fail: the capsule it would turn has left it, or coasts on an engine that is out. The Redstone
// and the Atlas's booster engines burn until the booster cut-off; the Atlas's guidance steers
// until the sustainer's cut-off as well.
bool boosterEnginesBurning() { return traj::boosterThrust > 0; }
bool launchVehicleBurning() { return boosterEnginesBurning() || (orbital() && traj::sustainerThrust > 0); }

}  // namespace

void programmerFailureEvent() {
    globals::programmerFailureTime = globals::currTime;
    globals::programmerStatus = "nogo";
    globals::programmerStatusUpdate();
    log("Programmer Failure");
}

void mainDCFailureEvent() {
    globals::mainDCFailureTime = globals::currTime;
    globals::mainBattVolts = level("Average") ? 0 : 8;
    log("Main DC Battery Failure");
    powerUpdate();
    if (level("Difficult")) scheduleEvent("stbyDCFailureEvent", 300);
    warn("elect warn");
    globals::astroStressFactor += 0.02;
}

void stbyDCFailureEvent() {
    globals::stbyBattVolts = level("Average") ? 0 : 9;
    log("Standby DC Battery Failure");
    powerUpdate();
    warn("elect warn");
    globals::astroStressFactor += 0.02;
}

void isolatedDCFailureEvent() {
    globals::isolatedDCFailureTime = globals::currTime;
    globals::isolBattVolts = level("Average") ? 0 : 10;
    log("Isolated DC Battery Failure");
    powerUpdate();
    warn("elect warn");
    globals::astroStressFactor += 0.01;
}

void mainACInverterFailureEvent() {
    globals::mainACInverterFailureTime = globals::currTime;
    globals::ascsInvStatus = "nogo";
    log("ASCS AC Inverter Failure");
    if (level("Difficult")) scheduleEvent("fansACInverterFailureEvent", 300);
    powerUpdate();
    warn("elect warn");
    globals::astroStressFactor += 0.02;
}

void stbyACInverterFailureEvent() {
    globals::stbyACInverterFailureTime = globals::currTime;
    globals::stbyInvStatus = "nogo";
    log("Standby AC Inverter Failure");
    powerUpdate();
    warn("elect warn");
    globals::astroStressFactor += 0.02;
}

void fansACInverterFailureEvent() {
    globals::fansInvStatus = "nogo";
    log("Fans AC Inverter Failure");
    powerUpdate();
    warn("elect warn");
    globals::astroStressFactor += 0.02;
}

void o2RegulationFailureEvent() {
    globals::o2RegulationFailureTime = globals::currTime;
    globals::o2RegulationStatus = "nogo";
    globals::o2Rate = 20;
    log("Oxygen Regulation Failure");
    warn("env warn");
    globals::astroStressFactor += 0.01;
}

void cabinPressureFailureEvent() {
    globals::cabinPressureFailureTime = globals::currTime;
    globals::cabinPressureStatus = "nogo";
    if (links.setLeakRate) links.setLeakRate(0.1);
    globals::astroStressFactor += 0.01;
    log("Cabin Leak Failure");
    warn("env warn");
}

void boosterPitchProgramFailureEvent() {
    if (!launchVehicleBurning()) return;
    att::pitchRate = -2;
    globals::astroStressFactor += 0.05;
    log("Excessive Booster Pitch Rate");
    globals::boosterPitchProgramFailureTime = globals::currTime;
    globals::boosterPitchProgramFailureHappened = true;
    reportMethods::boosterPitchFailurePitchRate = att::pitchRate;
    reportMethods::boosterPitchFailureAltitude = traj::altitude;
    reportMethods::boosterPitchFailurePitch = att::pitch;
    urgentWarn("flightpathWarn");
}

void followBoosterPitchFailure() {
    // The failed programme turns the booster at exactly its forced rate until the ascent stops
    // it past the pitch-over limit (or the booster is lost): the angle it reached by then is the
    // failure's, whatever the attitude does later.
    if (!globals::boosterPitchProgramFailureHappened || reportMethods::boosterPitchFailurePitchRate == 0 ||
        att::pitchRate != reportMethods::boosterPitchFailurePitchRate ||
        !traj::trajectoryState.is(globals::FlightPhase::ascent)) {
        return;
    }
    reportMethods::boosterPitchFailurePitch = att::pitch;
}

void boosterRollProgramFailureEvent() {
    if (!launchVehicleBurning()) return;
    att::rollRate = -4;
    globals::astroStressFactor += 0.05;
    log("Excessive Booster Roll Rate");
    globals::boosterRollProgramFailureTime = globals::currTime;
    globals::boosterRollProgramFailureHappened = true;
    reportMethods::boosterRollFailureRollRate = att::rollRate;
    reportMethods::boosterRollFailureAltitude = traj::altitude;
    urgentWarn("flightpathWarn");
}

void singleEngineBoosterFailureEvent() {
    if (!boosterEnginesBurning()) return;
    traj::boosterEngineStatus = "nogo";
    if (orbital()) hide(zenora::random().uniform() > 0.5 ? part::atlasBoosterFlameA : part::atlasBoosterFlameB);
    log("Single Booster Engine Failure");
    globals::astroStressFactor += 0.05;
    globals::singleEngineBoosterFailureTime = globals::currTime;
    globals::singleEngineBoosterFailureHappened = true;
    reportMethods::singleEngineBoosterFailureAltitude = traj::altitude;
    if (globals::enableWarnings) urgentWarn("insufficientThrustWarn");
}

void telemetryFailureEvent() {
    globals::telemetryFailureTime = globals::currTime;
    globals::telemetryStatus = "nogo";
    log("Telemetry Failure");
}

void sysAFailureEvent() {
    globals::sysAFailureTime = globals::currTime;
    globals::sysAStatus = "nogo";
    log("System A Thruster Failure");
}

void sysBFailureEvent() {
    globals::sysBFailureTime = globals::currTime;
    globals::sysBStatus = "nogo";
    log("System B Thruster Failure");
}

void ascsFailureEvent() {
    globals::ascsFailureTime = globals::currTime;
    globals::ascsStatus = "nogo";
    att::allThrustOff();
    log("ASCS Failure");
}

}  // namespace eventMethods
