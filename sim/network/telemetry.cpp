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
bool boosterLive() { return g::sepCapsuleTime == 0 && !tm::trajectoryState.is(globals::FlightPhase::pad); }

std::string boosterEnginesText() {
    if (!boosterLive() || g::becoTime != 0) return "OFF";
    return equalsIgnoreCase(tm::boosterEngineStatus, "go") ? "ON" : "FAIL";
}

// The sub-orbital page reads its one engine from the sustainer's field, so a sub-orbital
// mission sends the booster engine's state there, failure included.
std::string sustainerEngineText() {
    if (!orbital()) return boosterEnginesText();
    if (!boosterLive() || g::secoTime != 0) return "OFF";
    return "ON";
}

}  // namespace

zenora::wire::Telemetry telemetryValues() {
    namespace am = attitudeMethods;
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
    t.boosterPropellant = boosterLive() ? tm::vehicleFuelMass : 0.0;
    t.boosterEngines = boosterEnginesText();
    t.sustainerEngine = sustainerEngineText();
    const retroAttitudeCheckClass* check = currentRetroAttitudeCheck();
    const bool events[zenora::wire::kTelemetryEvents] = {
        g::currTime > 0,       g::becoTime != 0,      g::jettTowerTime != 0, g::secoTime != 0,
        g::sepCapsuleTime != 0, g::retroSeqTime != 0, check != nullptr && check->attitudeGo,
        g::retro1Time != 0,    g::retro2Time != 0,    g::retro3Time != 0,    g::retroJettTime != 0,
        g::abortTime != 0,     equalsIgnoreCase(zenora::seq1Panel.abortIndStatus, "red"),
        g::abortTime != 0,     g::drogueTime != 0,    g::mainTime != 0,      g::rescueAidsTime != 0,
        g::reserveTime != 0,   g::landingBagTime != 0};
    std::copy(std::begin(events), std::end(events), t.events);
    t.signalLevel = commMethods::commInRange == 1 ? 1 : 2;
    // Tracking data only while the radar beacon answers.
    if (g::beaconsOn) {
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
    return zenora::wire::blankTelemetryMessage(g::SimulatorMode, g::currTime, g::currRetroTime, tm::latitude,
                                               tm::longitude);
}

}  // namespace MCCModule
