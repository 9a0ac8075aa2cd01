#pragma once

// The mission event timeline `eventMethods`: the event table's dispatch and scheduling rules,
// and the handler of every named event of the flight.
//
// The table is globals::eventTime / eventName / eventStatus (1-based, element 0 holds nothing)
// with globals::eventCount their upper index. The loop calls, each time the whole-second mission
// clock has advanced and before the rest of its once-per-second work:
//
//     eventMethods::updateEvents(globals::eventCount);
//
// Handlers run on the program's one thread, to their end, from the dispatch, from panel and
// console handlers, from the timed tasks and from the trajectory (installTrajectoryLinks).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sim/flight/events/links.hpp"

namespace eventMethods {

using int32 = std::int32_t;

// The time a disabled row takes; it keeps its name and status.
inline constexpr int32 kDisabledTime = -10000;

// ---- table and dispatch -------------------------------------------------------------------
// Runs, in index order, every row 1..count due now (time == globals::currTime) and armed
// (status "go", any case). Rows appended during the pass lie beyond count and wait. A count
// larger than the table (a damaged saved mission) is held to the table.
void updateEvents(int32 count);
// Runs the handler of the name (any case); a name outside the dispatch table does nothing.
void executeEvent(std::string_view name);
// The 63 names of the dispatch table, as written.
std::span<const std::string_view> dispatchNames();
// Index of the first row of that name (any case), -1 when none.
int32 findEvent(std::string_view name);
bool searchEvent(std::string_view name);
// The first row of that name gets kDisabledTime; nothing when there is none.
void disableEvent(std::string_view name);

// Appends a row with that status and sets globals::eventCount to the upper index.
void appendEvent(int32 time, std::string_view name, std::string_view status);
// Rule 1: name at currTime + delayS, "go".
void scheduleEvent(std::string_view name, int32 delayS);
// Rule 2: the same with the sequence programmer's status (globals::programmerStatusCheck).
void scheduleProgrammerEvent(std::string_view name, int32 delayS);
// Rule 3: moves the first row of that name to currTime + delayS (status kept), else rule 2.
void rescheduleEvent(std::string_view name, int32 delayS);

// Installs landingEvent, ascs05GManeuver and jettTower into trajectoryMethods::links.
void installTrajectoryLinks();

// Flight state of this module, back to its start values at every mission start and reset.
void resetFlightState();
// The capsule sank at splashdown: the mission's end is a failure, "Capsule Sank".
inline bool capsuleSank = false;
// A refused 0.05 g roll has raised the stress factor this flight.
inline bool ascs05gRefusalStressed = false;
// The Programmer drops the landing bag this long (s) after the main chute comes out.
inline constexpr int32 kLandingBagDelayS = 16;
// The parachutes and their barometric switches are armed this long (s) after the escape tower goes.
inline constexpr int32 kChuteArmingDelayS = 2;

// ---- launch and powered flight ----
void ignition();
void launch();
void rollStart();
void pitchStart();
void beco();
void jettBooster();
void seco();
void jettTower();
// The JETT TOWER ring: marks a pull in flight (globals::jettTowerRingPulledInFlight), then jettTower.
void jettTowerPulled();
void fireTower();
void fireTowerCutOff();

// ---- countdown calls, checklists, end of mission ----
void countStartStatus();
void count5MinVidizedStatusCall();
void count5MinVidizedStatus();
void count4MinStatus();
void count2MinStatus();
void countFinalStatus();
void preLaunchChecklist();
void entryChecklist();
void endMissionEvent();

// ---- separation and orbit ----
void sepCapsule();
void sepCapsuleCheck();
void rateDampOff();
void postTurnaroundAlignmentEvent();
void fuelDumpStart();

// ---- abort ----
// count: the rows (from 1) to switch off, globals::eventCount at the call.
void abortInitiate(int32 count);
void countAbortIndTestStart();
void countAbortIndTestStop();

// ---- failures ----
void ascsFailureEvent();
void programmerFailureEvent();
void mainDCFailureEvent();
void stbyDCFailureEvent();
void isolatedDCFailureEvent();
void mainACInverterFailureEvent();
void fansACInverterFailureEvent();
void stbyACInverterFailureEvent();
void o2RegulationFailureEvent();
void cabinPressureFailureEvent();
void singleEngineBoosterFailureEvent();
void boosterRollProgramFailureEvent();
void boosterPitchProgramFailureEvent();
// Called every loop sub-step between the attitude and the trajectory steps: keeps the pitch the
// failed pitch programme has turned the booster to (reportMethods::boosterPitchFailurePitch).
void followBoosterPitchFailure();
void telemetryFailureEvent();
void sysAFailureEvent();
void sysBFailureEvent();

// ---- retro sequence ----
void fiveMinRetroWarning();
// The retro sequence and the retrofire as the timeline (and a console) starts them, and as the
// RETRO SEQ and FIRE RETRO buttons do: a press's retrofire, and one its sequence begins, marks
// the rockets it lights as fired by the astronaut (globals::retroFiredByPress). The timeline's
// sequence does not start once the retrofire is done (pack jettisoned, or every rocket lit).
void retroSeq();
void fireRetro();
void retroSeqPressed();
void fireRetroPressed();
void periscopePosition();
void jettRetro();

// ---- re-entry ----
void reentryStart();
void ascs05GManeuver();

// ---- parachutes, snorkel, landing bag ----
void enableChutes();
void drogueDeploy();
void mainReefedDeploy();
void mainFullDeploy();
void reserveReefedDeploy();
void reserveFullDeploy();
void snorkelDeploy();
void landingBagDeploy();

// ---- landing and recovery aids ----
void landingEvent();
void rescueDeploy();

// ---- attitude-control tests ----
void startFBWTest();
void startMPTest();
void startRSCSTest();
void startDriftTest();
void startDriftRecoveryTest();
void stopAttTest();

// ---- tracking experiments ----
void startBoosterTrackingExperiment();
void stopBoosterTrackingExperiment();
void startBeaconFlash();
void startBeaconTrackingExperiment();
void stopBeaconTrackingExperiment();

}  // namespace eventMethods
