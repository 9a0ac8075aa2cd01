/*
 * Builds and edits the mission's event table, held as parallel lists of time, name and status
 * whose slot 0 is not an event. Rows are added through appendEvent, which keeps the lists and
 * eventCount in step, and are found again by name, ignoring letter case. initFlightEvents writes
 * the script for the mission mode, initFailureEvents adds the chosen failures, and setNewRetroTime
 * later rewrites times in place. The beacon result at the end uses tables of its own.
 */
#include "sim/state/helpers/flight_events.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/text.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/timed_failures.hpp"
#include "sim/state/time_units.hpp"

namespace globals {

namespace {

// Slot 0 is not counted, so five stored rows give 4, the last valid index.
void updateEventCount() { eventCount = static_cast<int32>(eventTime.size()) - 1; }

}  // namespace

void appendEvent(std::int32_t time, std::string_view name) {
    eventTime.push_back(std::min(time, kLatestSecond));
    eventName.emplace_back(name);
    eventStatus.emplace_back("go");
    updateEventCount();
}

bool hasEvent(std::string_view name) {
    for (std::size_t i = 1; i < eventName.size(); ++i) {
        if (zenora::equalsIgnoreCase(eventName[i], name)) return true;
    }
    return false;
}

// Appends without looking for existing rows, so a second call would double the script. With a
// booster cut-off at 130, the tower goes at 150 in orbital mode and at 132 in the other, where the
// capsule follows at 134.
void initFlightEvents(std::int32_t boosterCutoffTime, std::int32_t sustainerCutoffTime) {
    if (zenora::equalsIgnoreCase(SimulatorMode, "Orbital")) {
        appendEvent(-5, "ignition");
        appendEvent(0, "launch");
        appendEvent(2, "rollStart");
        appendEvent(16, "pitchStart");
        appendEvent(boosterCutoffTime, "beco");
        appendEvent(boosterCutoffTime + 20, "jettTower");
        appendEvent(sustainerCutoffTime, "seco");
        appendEvent(sustainerCutoffTime + 2, "sepCapsule");
        appendEvent(sustainerCutoffTime + 60, "sepCapsuleCheck");
        currRetroTime = time2Sec("04:31:56");
        // Rows are not sorted by time: this one, at second 16316, stands before the warning at
        // 16200, so a reader cannot take table order for time order.
        appendEvent(currRetroTime, "retroSeq");
        // A fixed time, 116 s before the retro sequence.
        appendEvent(time2Sec("04:30:00"), "fiveMinRetroWarning");
    } else {
        appendEvent(-3, "ignition");
        appendEvent(0, "launch");
        appendEvent(16, "pitchStart");
        appendEvent(boosterCutoffTime, "beco");
        appendEvent(boosterCutoffTime + 2, "jettTower");
        appendEvent(boosterCutoffTime + 4, "sepCapsule");
        currRetroTime = 285;
        appendEvent(currRetroTime, "retroSeq");
    }
    updateEventCount();
}

void initFailureEvents() {
    // The set second goes to the failure's row (an armed failure with none set strikes at
    // lift-off, as the Failures tab shows it) and stays the set-up's; the struck second is not
    // yet until the failure's event runs. A row already there is a saved flight's own, with its
    // struck second.
    for (const TimedFailure& failure : timedFailures()) {
        // This also keeps a second call from adding a failure twice.
        if (hasEvent(failure.event)) continue;
        if (*failure.flag) appendEvent(marked(*failure.setTime) ? *failure.setTime : 0, failure.event);
        *failure.struckTime = kNotYet;
        // The pointer is null for failures that keep no such mark.
        if (failure.happened != nullptr) *failure.happened = false;
    }
    updateEventCount();
}

// Works on the rows already in the table: times are replaced where they stand, and a mission
// without a warning row gains none. For t = 1000 the warning moves to 700.
void setNewRetroTime(std::int32_t t) {
    // t may come from a console; the warning time saturates instead of wrapping.
    const std::int64_t warning = static_cast<std::int64_t>(t) - 300;
    const auto warningTime = static_cast<std::int32_t>(
        std::max<std::int64_t>(warning, std::numeric_limits<std::int32_t>::min()));
    for (std::size_t i = 1; i < eventName.size() && i < eventTime.size(); ++i) {
        if (zenora::equalsIgnoreCase(eventName[i], "retroSeq")) eventTime[i] = t;
    }
    for (std::size_t i = 1; i < eventName.size() && i < eventTime.size(); ++i) {
        if (zenora::equalsIgnoreCase(eventName[i], "fiveMinRetroWarning")) eventTime[i] = warningTime;
    }
    auto& warnings = zenora::warningLightsPanel;
    // Has to be a copy taken before the light is set; otherwise the old and new status would both
    // read "on" and no change could be seen.
    const std::string previous = warnings.retroResetStatus;
    warnings.retroResetStatus = "on";
    alarmOnLightChange(previous, warnings.retroResetStatus, warnings.retroResetSwPos);
    zenora::epiClockPanel.fiveMinIndStatus = "off";
    // Without a panel host only the repaint is skipped; the table and light states are already
    // changed.
    if (PanelWindowHost* panels = helperHosts().panels) {
        panels->updateIndicators(PanelWindow::warningLights);
        panels->updateIndicators(PanelWindow::epiClock);
    }
}

bool storeBeaconTrackingResult(std::int32_t orbitalPasses) {
    constexpr std::size_t beaconPart = 33;
    const std::int32_t seen = beaconPart < objTrackingTimes.size() ? objTrackingTimes[beaconPart] : 0;
    // The count is cleared before the pass is checked, so a pass that cannot be stored still
    // leaves the next one starting from 0.
    if (beaconPart < objTrackingTimes.size()) objTrackingTimes[beaconPart] = 0;
    // Pass 1 goes to slot 0, while pass 0 gives -1 and is refused. The 64-bit type keeps the
    // subtraction from overflowing.
    const std::int64_t slot = static_cast<std::int64_t>(orbitalPasses) - 1;
    if (slot < 0 || slot >= static_cast<std::int64_t>(beaconTrackingTimes.size())) return false;
    beaconTrackingTimes[static_cast<std::size_t>(slot)] = seen;
    return true;
}

}  // namespace globals
