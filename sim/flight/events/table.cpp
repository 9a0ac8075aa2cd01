// The event table: dispatch by name, lookups and the three scheduling rules.

#include <algorithm>
#include <array>
#include <utility>

#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"

#include "platform/base/text.hpp"
#include "sim/state/time_units.hpp"

namespace eventMethods {

namespace {

// A handler takes no arguments and returns nothing, so whatever it needs it reads from shared
// state such as globals::currTime.
struct NamedHandler {
    std::string_view name;
    void (*run)();
};

// Every event name that runs a handler. Rows of any other name (the directly called handlers
// among them) pass their second without effect.
constexpr std::array<NamedHandler, 63> kHandlers{{
    {"ignition", ignition},
    {"launch", launch},
    {"rollStart", rollStart},
    {"pitchStart", pitchStart},
    {"beco", beco},
    {"jettBooster", jettBooster},
    {"fireTower", fireTower},
    {"fireTowerCutOff", fireTowerCutOff},
    {"jettTower", jettTower},
    {"seco", seco},
    {"entryChecklist", entryChecklist},
    {"preLaunchChecklist", preLaunchChecklist},
    {"countStartStatus", countStartStatus},
    {"count4MinStatus", count4MinStatus},
    {"count2MinStatus", count2MinStatus},
    {"countFinalStatus", countFinalStatus},
    {"count5MinVidizedStatusCall", count5MinVidizedStatusCall},
    {"count5MinVidizedStatus", count5MinVidizedStatus},
    {"endMissionEvent", endMissionEvent},
    {"sepCapsule", sepCapsule},
    {"sepCapsuleCheck", sepCapsuleCheck},
    {"rateDampOff", rateDampOff},
    {"postTurnaroundAlignmentEvent", postTurnaroundAlignmentEvent},
    {"countAbortIndTestStart", countAbortIndTestStart},
    {"countAbortIndTestStop", countAbortIndTestStop},
    {"ascsFailureEvent", ascsFailureEvent},
    {"programmerFailureEvent", programmerFailureEvent},
    {"mainDCFailureEvent", mainDCFailureEvent},
    {"stbyDCFailureEvent", stbyDCFailureEvent},
    {"isolatedDCFailureEvent", isolatedDCFailureEvent},
    {"mainACInverterFailureEvent", mainACInverterFailureEvent},
    {"fansACInverterFailureEvent", fansACInverterFailureEvent},
    {"stbyACInverterFailureEvent", stbyACInverterFailureEvent},
    {"o2RegulationFailureEvent", o2RegulationFailureEvent},
    {"cabinPressureFailureEvent", cabinPressureFailureEvent},
    {"singleEngineBoosterFailureEvent", singleEngineBoosterFailureEvent},
    {"boosterRollProgramFailureEvent", boosterRollProgramFailureEvent},
    {"boosterPitchProgramFailureEvent", boosterPitchProgramFailureEvent},
    {"telemetryFailureEvent", telemetryFailureEvent},
    {"sysAFailureEvent", sysAFailureEvent},
    {"sysBFailureEvent", sysBFailureEvent},
    {"fiveMinRetroWarning", fiveMinRetroWarning},
    {"retroSeq", retroSeq},
    {"fireRetro", fireRetro},
    {"jettRetro", jettRetro},
    {"periscopePosition", periscopePosition},
    {"reentryStart", reentryStart},
    {"enableChutes", enableChutes},
    {"mainFullDeploy", mainFullDeploy},
    {"reserveFullDeploy", reserveFullDeploy},
    {"landingBagDeploy", landingBagDeploy},
    {"rescueDeploy", rescueDeploy},
    {"startFBWTest", startFBWTest},
    {"startMPTest", startMPTest},
    {"startRSCSTest", startRSCSTest},
    {"startDriftTest", startDriftTest},
    {"startDriftRecoveryTest", startDriftRecoveryTest},
    {"stopAttTest", stopAttTest},
    {"startBoosterTrackingExperiment", startBoosterTrackingExperiment},
    {"stopBoosterTrackingExperiment", stopBoosterTrackingExperiment},
    {"startBeaconTrackingExperiment", startBeaconTrackingExperiment},
    {"stopBeaconTrackingExperiment", stopBeaconTrackingExperiment},
    {"startBeaconFlash", startBeaconFlash},
}};

// Built from kHandlers at compile time, so the two lists cannot drift apart. The 63 must equal the
// number of handlers: a larger size would compile and leave rows with an empty name and a null
// function.
constexpr std::array<std::string_view, 63> makeNames() {
    std::array<std::string_view, 63> names{};
    for (std::size_t i = 0; i < kHandlers.size(); ++i) names[i] = kHandlers[i].name;
    return names;
}
constexpr std::array<std::string_view, 63> kNames = makeNames();

// The index of the last row, not the number of rows: 41 rows give 40. An empty table gives -1, so
// loops that start at 1 do not run.
int32 upperIndex() { return static_cast<int32>(globals::eventTime.size()) - 1; }

}  // namespace

// Runs the rows due at the current second, in table order. A row that a handler appends lies
// beyond the fixed bound, so even with a delay of 0 it has to wait for another pass.
void updateEvents(int32 count) {
    // The bound is fixed when the pass begins. Handlers may append (the arrays can move), so
    // each row is read afresh, and its name copied before its handler runs.
    const int32 last = std::min(count, upperIndex());
    for (int32 i = 1; i <= last; ++i) {
        // Guards the indexing below should a handler have left the table shorter than it was when
        // the bound was taken.
        if (static_cast<std::size_t>(i) >= globals::eventTime.size()) break;
        // The match is exact: a row whose second went by without a pass is not caught up later.
        if (globals::eventTime[i] != globals::currTime) continue;
        if (!zenora::equalsIgnoreCase(globals::eventStatus[i], "go")) continue;
        const std::string name = globals::eventName[i];
        executeEvent(name);
    }
}

// Runs the handler at once, whatever second or status its row holds. A name without a handler is
// passed over silently.
void executeEvent(std::string_view name) {
    for (const auto& handler : kHandlers) {
        if (zenora::equalsIgnoreCase(handler.name, name)) {
            handler.run();
            return;
        }
    }
}

std::span<const std::string_view> dispatchNames() { return kNames; }

// Gives the first row of that name, or -1. Names may repeat, since appendEvent does not look for
// an earlier one, and then the later rows stay out of reach of disableEvent and rescheduleEvent.
// Row 0 is never looked at.
int32 findEvent(std::string_view name) {
    for (int32 i = 1; i <= upperIndex(); ++i) {
        if (zenora::equalsIgnoreCase(globals::eventName[i], name)) return i;
    }
    return -1;
}

bool searchEvent(std::string_view name) { return findEvent(name) != -1; }

// Changes only the time, so a later rescheduleEvent finds the same row and brings it back.
void disableEvent(std::string_view name) {
    const int32 i = findEvent(name);
    if (i > 0) globals::eventTime[i] = kDisabledTime;
}

// The three arrays are parallel, one row being the same index in each, so they must grow together.
void appendEvent(int32 time, std::string_view name, std::string_view status) {
    globals::eventTime.push_back(std::min(time, globals::kLatestSecond));
    globals::eventName.emplace_back(name);
    globals::eventStatus.emplace_back(status);
    // Holds the last index, as upperIndex gives it, not the array size.
    globals::eventCount = upperIndex();
}

// For events that do not depend on the Programmer: the row is "go" from the start. Separation at
// second 300 with a delay of 5 puts rateDampOff at 305.
void scheduleEvent(std::string_view name, int32 delayS) { appendEvent(globals::currTime + delayS, name, "go"); }

// The status is taken now, when the row is written, and not asked for again when its second comes.
void scheduleProgrammerEvent(std::string_view name, int32 delayS) {
    appendEvent(globals::currTime + delayS, name, globals::programmerStatusCheck());
}

// Moves the existing row, so the event does not run twice, and keeps its status: a row that is not
// "go" still does nothing at its new time. A retrofire begun at second 1000 moves jettRetro to
// 1060.
void rescheduleEvent(std::string_view name, int32 delayS) {
    const int32 i = findEvent(name);
    if (i > 0) {
        globals::eventTime[i] = std::min(globals::currTime + delayS, globals::kLatestSecond);
    } else {
        scheduleProgrammerEvent(name, delayS);
    }
}

// Lets the trajectory code call these handlers directly when its own conditions are met, not at a
// second in the table. Of the three, only jettTower can also be run by name.
void installTrajectoryLinks() {
    trajectoryMethods::links.landingEvent = landingEvent;
    trajectoryMethods::links.ascs05GManeuver = ascs05GManeuver;
    trajectoryMethods::links.jettTower = jettTower;
}

void resetFlightState() {
    capsuleSank = false;
    // Left set, it would keep the first refused 0.05 g roll of the next flight from raising the
    // astronaut's stress.
    ascs05gRefusalStressed = false;
    experimentMethods::boosterTrackingOn = false;
}

}  // namespace eventMethods
