#pragma once

// Hold and continue, end of mission and the start of an explosion.
//
// Nothing here waits in a loop. Where the hold must let queued radio speech play out, or the
// continue at a countdown must let the pick-up-count sound finish, the operation leaves a
// pending wait and returns; the loop calls tickPendingWaits on every firing, and the wait
// ends there when its condition holds or its bound runs out:
//
//   - hold's phrase wait: ends when the queue is empty or the player cannot take phrases
//     (radio voice off, fast forward, no station in range, networking on), and after
//     holdPhraseWaitLimitS of loop time the queue is cleared and the hold completes;
//   - continue's pick-up-count wait: ends when the sound has stopped, or after
//     pickUpCountWaitLimitS (the sound is then stopped).
//
// While the hold's wait runs, the status is still "on" or "fast" and the loop keeps running,
// so the radio player drains the queue; while the continue's wait runs the status is "pause".
// The loop timer is switched on for either wait so the ticks come (a saved mission is opened
// with the timer off).

#include <string>
#include <string_view>

#include "sim/state/state_words.hpp"

namespace globals {

inline constexpr double holdPhraseWaitLimitS = 6.0;
inline constexpr double pickUpCountWaitLimitS = 10.0;

// Toggles the run: "on" or "fast" are held ("pause"), "pause" continues ("fast" when
// Simulation > Fast Fwd is checked, else "on"). With "off" or "end" only the final steps run
// (loop timer on, menus refreshed). A call while a hold or continue is still waiting is
// ignored: the first request is under way.
//
// Hold: on the pad of a countdown start (networking off) queues "holdingAt" and the time to
// lift-off on the intercom; waits for the phrase queue (see above); then status "pause",
// status window "HOLDING", Hold item "Continue", and every looping sound that plays is
// stopped with its restore flag set.
// Continue: on the pad of a countdown start (networking off) plays "pickUpCount" when the
// radio voice is on and waits for it, then queues the time and "andCounting"; then the new
// status and status window, Hold item "Hold", and every flagged looping sound restarted
// looping with its flag cleared.
//
// Without the radio host no phrase is queued and nothing is waited for; without the link to
// the flight phase the vehicle never counts as on the pad.
void hold();

// A hold or continue is waiting (see above).
bool holdPending();

// Called by the loop at the start of every firing, whatever the status; dtS is the firing's
// time in seconds (capped as the loop caps it). Ends the waits above when they are over.
void tickPendingWaits(double dtS);

// Drops any pending wait and any pending end of mission without finishing them; the
// application's reset calls it before it resets the state.
void cancelPendingWaits();

// Ends the mission, once: ignored while the status is "end" or an end is already under way.
// Once the vehicle is destroyed the reason is that of its destruction, and once the capsule
// sank (it struck the water too fast to be lived through) it is "Capsule Sank", whoever ends the
// mission, so the End command ends such a flight as the mission's own end would. A normal end (the
// trace calls it "Normal") ends at once without a message. Any other reason's text is stored in
// endMissionReason; a running simulation is held first (its phrase wait may defer the rest
// to tickPendingWaits); then the stop message "A fatal condition," / reason / "has been
// reached." is posted. Then: status "end", every looping sound stopped and every restore flag
// cleared (no sound of an ended mission is restarted later), menus refreshed, trace line
// "endMission() <reason>", and the mission-report dialog asked for.
// Never throws: a failure is reported with the end-of-mission message of its kind and the
// steps after it are skipped.
void endMission(EndReason reason);
void endMissionNormally();

// An end of mission is under way (waiting for its hold).
bool endMissionPending();

// The vehicle explodes: flight phase "explosion", the reason kept as the mission's end reason,
// the fireball placed at the origin, and a new explosion task with the reason in globals::eu,
// which ends the mission when it is over. A vehicle already destroyed is not destroyed again:
// the call changes nothing. Needs the module links to the flight phase, the 3D fireball and
// the explosion task; throws zenora::NilObjectException, changing nothing, while any of them
// is missing.
void explosionStart(EndReason reason);

// The vehicle has been destroyed (phase "explosion" with the reason of its destruction kept):
// from then on no event of the timeline and no timed task but the explosion acts, and the
// mission ends with that reason whoever ends it.
bool vehicleDestroyed();

// The one gate of the inputs that act on the flight: the keys and game-controller buttons
// that command it (abort, roger, the keyboard stick), every panel control, the Earth path
// indicator's knobs and the retrofire-time dialog, the consoles' commands and the menu
// commands that act on the flight (Transmit, Change Retro Time). True while the flight can
// still be acted on; false once it has ended (status "end", or an end under way), while
// the wreck of a destroyed vehicle burns out, and while a capsule that hit the water too fast
// to be lived through sinks: in both the end is already decided and the astronaut is dead. Refused input
// changes nothing: an ended flight keeps the state it ended with, so its report and a save
// tell the flight as it went. `input` names the input in the trace line (level 1) of a
// refusal. What only shows the flight (views, windows, the report, saving) and what starts a
// new one (Reset, New Mission) does not pass here; neither do Hold and Fast Fwd, which change
// nothing once the flight has ended.
bool flightTakesInput(std::string_view input);

}  // namespace globals
