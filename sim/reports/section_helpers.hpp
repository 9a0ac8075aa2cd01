#pragma once

// Small tests every report section shares.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/state/globals.hpp"

namespace reportMethods::detail {

inline bool is(std::string_view word, std::string_view wanted) { return zenora::equalsIgnoreCase(word, wanted); }

// The mission counts as orbital when its mode is "orbital" in any letter case.
inline bool orbital() { return is(globals::SimulatorMode, "orbital"); }

// A timed failure struck: its time holds the second it did (lift-off's 0 among them), not
// later than the mission's last second (a flight saved by an earlier version kept the second it
// was set for there).
inline bool fired(std::int32_t failureTime) {
    return globals::marked(failureTime) && failureTime <= globals::currTime;
}

inline std::string intText(std::int32_t n) { return std::to_string(n); }

// The flight ended in its countdown or in lift-off's second (its clock never went past 0):
// there is no ascent to tell.
inline bool endedBeforeLiftOff() { return globals::currTime <= 0; }

// A space flight of the astronaut's: the booster launched, the flight's own answer. One that
// never launched (the flight ended before lift-off, or the abort came on the pad, however far
// the escape rocket then took the capsule) credits him nothing: no mission, no "Flown", no
// hours and no rating, and his roster stays as it was.
inline bool spaceFlight() { return globals::boosterLaunched(); }

// Which phases the flight flew, from the marks it left: a phase that never began gets no
// figures in the report (a mission started in orbit holds preset ascent figures, and its
// reentry peak is preset too).
inline bool inPhase(std::initializer_list<globals::FlightPhase> phases) {
    for (globals::FlightPhase phase : phases) {
        if (trajectoryMethods::trajectoryState.is(phase)) return true;
    }
    return false;
}

// The sustainer cut-off of the ascent itself: an abort before it cuts the sustainer off too,
// which is no staging of the ascent (SECO then comes at the abort's second).
inline bool ascentSeco() {
    return globals::marked(globals::secoTime) &&
           (!globals::marked(globals::abortTime) || globals::secoTime < globals::abortTime);
}

// The orbital phase began: the ascent ended in its sustainer cut-off (into an orbit or short
// of one), or the mission started in orbit. A sub-orbital flight always has its coast section.
inline bool orbitalPhaseFlown() { return !orbital() || ascentSeco(); }

// The parachutes (unless one went in orbit and ended the flight there), the landing bag or
// the landing itself, or the capsule is coming down now.
inline bool descentFlown() {
    const bool chute = globals::marked(globals::drogueTime) || globals::marked(globals::mainTime) ||
                       globals::marked(globals::reserveTime);
    using globals::FlightPhase;
    return (chute && !globals::isWord(globals::endMissionReason, globals::EndReason::chuteDeployedDuringOrbit)) ||
           globals::marked(globals::snorkelTime) || globals::marked(globals::landingBagTime) ||
           globals::marked(globals::splashdownTime) ||
           inPhase({FlightPhase::descent, FlightPhase::abortDescent, FlightPhase::landing});
}

// Back in the atmosphere: a retro rocket fired, the .05 g manoeuvre began, the capsule is in
// its reentry now, or it came down on its parachutes.
inline bool reentryFlown() {
    return globals::marked(globals::retro1Time) || globals::marked(globals::retro2Time) ||
           globals::marked(globals::retro3Time) || globals::marked(globals::ascs05gTime) ||
           inPhase({globals::FlightPhase::reentry, globals::FlightPhase::abortReentry}) || descentFlown();
}

// An abort that could not free the capsule from its booster, with the escape tower or after it
// had gone: the capsule never separated, and it went where the whole stack went.
inline bool heldByTheBooster() {
    return globals::marked(globals::abortTime) && !globals::marked(globals::sepCapsuleTime);
}

// The abort freed the capsule: it separated in the abort's own second, as the abort fires the
// separation at once (one a separation failure held comes later, by the astronaut's hand).
inline bool separatedByTheAbort() {
    return globals::marked(globals::abortTime) && globals::marked(globals::sepCapsuleTime) &&
           globals::sepCapsuleTime == globals::abortTime;
}

// The astronaut came down alive: the capsule reached the surface at a speed that can be lived
// through, and no fatal condition ended the flight. A capsule that struck the water faster never
// counts, whatever ended the flight after it (the End command while it sank, say).
inline bool cameDownAlive() {
    return globals::marked(globals::splashdownTime) &&
           globals::splashdownVelocity <= trajectoryMethods::kSurvivableTouchdownMs && globals::endMissionReason.empty();
}

// The astronaut died in the flight: it ended in a fatal condition (any end but the loss of power,
// which ends it with him alive), or the capsule met the surface faster than anyone lives through.
inline bool astronautDied() {
    const std::string& reason = globals::endMissionReason;
    if (!reason.empty() && !globals::isWord(reason, globals::EndReason::noPower)) return true;
    return globals::marked(globals::splashdownTime) && globals::splashdownVelocity > trajectoryMethods::kSurvivableTouchdownMs;
}

// An accident of the ascent ended the flight: the booster and capsule collided, the vehicle
// crashed off its flight path, or a parachute came out on the way up. The ascent section tells it.
inline bool ascentAccident() {
    using globals::EndReason;
    const std::string& reason = globals::endMissionReason;
    return globals::isWord(reason, EndReason::boosterCapsuleCollision) ||
           globals::isWord(reason, EndReason::incorrectAscentFlightPath) ||
           globals::isWord(reason, EndReason::chuteDeployedDuringAscent);
}

// How a flight whose capsule never left its booster ended, decided here once: every section
// that tells such a stack reads this answer, and the one that tells a death charges it.
enum class StackEnd {
    separated,              // the capsule left its booster
    onThePad,               // an abort on the pad whose escape rocket could not lift the stack
    liftedOffThePad,        // an abort on the pad whose escape rocket lifted the whole stack
    crashedInTheAscent,     // an accident of the ascent ended the flight (the ascent section's)
    cameDown,               // the stack reached the surface (the descent section tells the impact)
    burntUp,                // it fell back into the atmosphere and broke up there
    endedBeforeItCameDown,  // the flight ended, by the user's hand or another cause, first
};

inline StackEnd stackEnd() {
    if (globals::marked(globals::sepCapsuleTime)) return StackEnd::separated;
    if (heldByTheBooster()) {
        if (!trajectoryMethods::leftThePad()) return StackEnd::onThePad;
        if (!globals::postStagingAbort && !globals::boosterLaunched()) return StackEnd::liftedOffThePad;
    }
    if (ascentAccident()) return StackEnd::crashedInTheAscent;
    if (globals::marked(globals::splashdownTime)) return StackEnd::cameDown;
    if (globals::isWord(globals::endMissionReason, globals::EndReason::incorrectReentryAttitude)) {
        return StackEnd::burntUp;
    }
    return StackEnd::endedBeforeItCameDown;
}

// The booster's engines cut off in the ascent itself: an abort before it cuts them off, which
// is no staging of the ascent (BECO then comes at the abort's second).
inline bool ascentBeco() {
    return globals::marked(globals::becoTime) &&
           (!globals::marked(globals::abortTime) || globals::becoTime < globals::abortTime);
}

// The retrograde sequence started (or its package went), or the flight came back down.
inline bool retroFlown() {
    return globals::marked(globals::retroSeqTime) || globals::marked(globals::retroJettTime) || reentryFlown();
}

// The paragraph for a parachute that came out while the capsule still flew ("ascent" or "orbit"):
// which one came out, and the explosion it caused.
inline std::string chuteOutInFlight(std::string_view during) {
    std::string text = "For some reason, the ";
    const char* which = globals::marked(globals::mainTime)      ? "main"
                        : globals::marked(globals::reserveTime) ? "reserve"
                        : globals::marked(globals::drogueTime)  ? "drogue"
                                                                : nullptr;
    if (which) text.append(which).append(" parachute deployed during ").append(during).append(". ");
    text.append("This resulted in an explosion that destroyed the spacecraft. ").append(kPara);
    return text;
}

}  // namespace reportMethods::detail
