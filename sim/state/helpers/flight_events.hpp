#pragma once

// Filling and adjusting the mission's event table (globals::eventTime, eventName,
// eventStatus, 1-based, with eventCount their upper bound).

#include <cstdint>
#include <string_view>

namespace globals {

// Appends one armed ("go") event and sets eventCount to the new upper bound.
void appendEvent(std::int32_t time, std::string_view name);

// True when some event of the table has that name (letter case ignored).
bool hasEvent(std::string_view name);

// Appends the scripted events of the mission mode (orbital: ignition at -5 to the five-minute
// retro warning at 16200; any other mode: the sub-orbital list) behind the countdown events,
// from the booster and sustainer cut-off times given (seconds after lift-off, the trajectory
// module's boosterCutoffTime and sustainerCutoffTime), and sets currRetroTime.
void initFlightEvents(std::int32_t boosterCutoffTime, std::int32_t sustainerCutoffTime);

// Appends one event per chosen timed failure whose event is not yet in the table, at its set
// second (lift-off's 0 when none is set), which stays as it is; every timed failure whose event
// was not in the table then has its struck second reset to kNotYet, and the booster failures
// their mark of having happened cleared: the failure's event sets them when it strikes.
void initFailureEvents();

// Moves every "retroSeq" event to t and every "fiveMinRetroWarning" to t - 300, lights the
// RETRO RESET warning and puts out the five-minute light. The alarm sounds only when the RETRO
// RESET light comes on here with its tone switch at 0: a light already on raises no second
// request, so the one drop its tone switch or its going out makes silences it.
// The warning-lights and clock panels are asked to repaint their lights.
void setNewRetroTime(std::int32_t t);

// The end of a beacon-tracking pass: the seconds the beacon (3D part 33) was seen,
// objTrackingTimes[33], become the result of pass `orbitalPasses` (beaconTrackingTimes
// [orbitalPasses - 1]) and the count starts again at 0. A pass outside the table (a fifth
// orbit, or none yet) is not stored. Returns true when the result was stored.
bool storeBeaconTrackingResult(std::int32_t orbitalPasses);

}  // namespace globals
