/*
 * Gathers the simulation's shared state into one Telemetry value and turns it into the message
 * text. The link and station coverage are tested first: with both good, the snapshot is filled and
 * encoded, otherwise a blank message is built from the mode, the clocks and the position alone.
 * The engine texts are derived from event times and the flight phase rather than stored, so they
 * follow those marks at each call. Nothing here writes to the shared state.
 */
#include "sim/network/telemetry.hpp"

#include <algorithm>
#include <iterator>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace MCCModule {

namespace {

namespace g = globals;
namespace tm = trajectoryMethods;
using zenora::equalsIgnoreCase;

bool orbital() { return equalsIgnoreCase(g::SimulatorMode, "Orbital"); }

// The booster counts as live from ignition until the capsule separates.
bool boosterLive() { return !g::marked(g::sepCapsuleTime) && !tm::trajectoryState.is(globals::FlightPhase::pad); }

std::string boosterEnginesText() {
    // Cut-off is tested before the engine status, so an engine that was shut down reads "OFF"
    // whatever its status says. While it should be burning, a status other than "go" reads "FAIL".
    if (!boosterLive() || g::marked(g::becoTime)) return "OFF";
    return equalsIgnoreCase(tm::boosterEngineStatus, "go") ? "ON" : "FAIL";
}

// The sub-orbital page reads its one engine from the sustainer's field, so a sub-orbital
// mission sends the booster engine's state there, failure included.
std::string sustainerEngineText() {
    if (!orbital()) return boosterEnginesText();
    // An orbital flight reports the sustainer from ignition, alongside the booster engines, until
    // its own cut-off or the capsule's separation. After booster cut-off the two fields therefore
    // differ: "OFF" for the booster, "ON" here.
    if (!boosterLive() || g::marked(g::secoTime)) return "OFF";
    return "ON";
}

}  // namespace

zenora::wire::Telemetry telemetryValues() {
    namespace am = attitudeMethods;
    // Values not assigned below keep the struct's defaults: blood pressure stays 0 and the
    // tracking numbers stay empty.
    zenora::wire::Telemetry t;
    t.mode = g::SimulatorMode;
    t.pitch = am::pitch;
    t.yaw = am::yaw;
    t.roll = am::roll;
    t.pitchRate = am::pitchRate;
    t.yawRate = am::yawRate;
    t.rollRate = am::rollRate;
    t.autoFuel = g::autoFuelQuan;
    t.manualFuel = g::manFuelQuan;
    t.ascsStatus = g::ascsStatus;
    t.sysAMode = g::attitudeControlSysAMode;
    t.sysBMode = g::attitudeControlSysBMode;
    t.cabinPress = ecsMethods::cabinPress;
    t.cabinTemp = ecsMethods::cabinTemp;
    t.suitPress = ecsMethods::suitPress;
    t.suitTemp = ecsMethods::suitTemp;
    t.o2Primary = g::o2PriQuan;
    t.o2Secondary = g::o2SecQuan;
    t.coolant = g::coolantQuan;
    t.dcAmps = g::dcAmps;
    t.dcVolts = g::dcVolts;
    t.stbyBattVolts = g::stbyBattVolts;
    t.isolBusVolts = g::isolBusVolts;
    t.ascsBusAcVolts = g::ascsBusAcVolts;
    t.fansBusAcVolts = g::fansBusAcVolts;
    t.dcStatus = g::dcStatus;
    t.acStatus = g::acStatus;
    t.missionTime = g::currTime;
    t.retroTime = g::currRetroTime;
    t.pulse = g::astroPulse;
    t.breathRate = g::astroBreathRate;
    // Blood pressure only while a measurement runs.
    if (experimentMethods::bloodTimer > 0.0) {
        t.systolic = g::astroBloodPressSystole;
        t.diastolic = g::astroBloodPressDiastole;
    }
    // The fuel mass is reported only while the booster is live, so the field reads 0 on the pad
    // and again after separation.
    t.boosterPropellant = boosterLive() ? tm::vehicleFuelMass : 0.0;
    t.boosterEngines = boosterEnginesText();
    t.sustainerEngine = sustainerEngineText();
    // May be null; the retro attitude flag is then false. The array below must keep the order of
    // TelemetryField from liftOff to landingBag, since entry i is sent as field liftOff + i: the
    // attitude flag is entry 6, so it goes out as field 37 + 6 = 43.
    const retroAttitudeCheckClass* check = currentRetroAttitudeCheck();
    // LIFT OFF: the booster launched (an abort on the pad launches none, however long the
    // capsule then flies).
    const bool events[zenora::wire::kTelemetryEvents] = {
        g::boosterLaunched(),
        g::marked(g::becoTime),
        g::marked(g::jettTowerTime),
        g::marked(g::secoTime),
        g::marked(g::sepCapsuleTime),
        g::marked(g::retroSeqTime),
        check != nullptr && check->attitudeGo,
        g::marked(g::retro1Time),
        g::marked(g::retro2Time),
        g::marked(g::retro3Time),
        g::marked(g::retroJettTime),
        g::marked(g::abortTime),
        equalsIgnoreCase(zenora::seq1Panel.abortIndStatus, "red"),
        g::marked(g::abortTime),
        g::marked(g::drogueTime),
        g::marked(g::mainTime),
        g::marked(g::rescueAidsTime),
        g::marked(g::reserveTime),
        g::marked(g::landingBagTime)};
    std::copy(std::begin(events), std::end(events), t.events);
    // Anything but 1 counts as well inside the range, 0 included, so the range test in
    // telemetryText has to come before this call.
    t.signalLevel = commMethods::commInRange == 1 ? 1 : 2;
    // Tracking data only while the radar beacon answers.
    if (g::beaconsOn) {
        // Assigning makes each optional present even when the number is 0, which keeps a true zero
        // distinct from no tracking.
        t.velocity = tm::velocity;
        t.acceleration = tm::acceleration;
        t.altitude = tm::altitude;
        t.downrange = tm::rangeval;
    }
    t.latitude = tm::latitude;
    t.longitude = tm::longitude;
    t.pitchHandle = zenora::seq2Panel.pitchSwPos;
    t.yawHandle = zenora::seq2Panel.yawSwPos;
    t.rollHandle = zenora::seq2Panel.rollSwPos;
    return t;
}

std::string telemetryText() {
    if (equalsIgnoreCase(g::telemetryStatus, "go") && commMethods::commInRange >= 1) {
        return zenora::wire::telemetryMessage(telemetryValues());
    }
    // These five values are the ones the layout marks kSentAsIs; the other fields get their fixed
    // whileDown text.
    return zenora::wire::blankTelemetryMessage(g::SimulatorMode, g::currTime, g::currRetroTime, tm::latitude,
                                               tm::longitude);
}

}  // namespace MCCModule
