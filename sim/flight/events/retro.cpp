// The retro sequence: five-minute warning, sequence start, retrofire, periscope and retropack
// jettison.

#include <span>
#include <string>

#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/retro_schedule.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
using zenora::attitudePanel;
using zenora::seq1Panel;
using zenora::seq2Panel;

namespace {

// Below this altitude a descending capsule has its periscope out, metres.
constexpr double kPeriscopeOutAltitudeM = 3100.0;

struct PartRelease {
    int slot;
    int lifeTime;
    double velX, velY, velZ, pitchRate, rollRate;
};

// The retropack with its beacon case, straps and rocket caps: slow drift, in this order.
constexpr PartRelease kSlowDrift[] = {
    {part::retropack, 60, 0, -1.0, 0, 0.1, 0.15},
    {part::beaconCase, 60, 0, -1.5, 0, -0.15, 0.2},
    {part::retroStrapL, 60, -0.4, -1.2, -0.5, 0, 0},
    {part::retroStrapT, 60, 0, -1.2, 0.4, 0, 0},
    {part::retroStrapR, 60, 0.4, -1.2, -0.5, 0, 0},
    {part::retroCapL, 60, -0.4, -1.2, -0.5, 0, 0},
    {part::retroCapB, 60, 0, -1.2, 0.4, 0, 0},
    {part::retroCapR, 60, 0.4, -1.2, -0.5, 0, 0},
};
// The same parts blown clear during an abort.
constexpr PartRelease kFastSeparation[] = {
    {part::retropack, 10, 0, -23, 0, 0, 0},
    {part::beaconCase, 10, 0, -20, 0, 0, 0},
    {part::retroStrapL, 8, -0.1, -22, -0.05, 0, 0},
    {part::retroStrapT, 8, 0, -22, 0.04, 0, 0},
    {part::retroStrapR, 8, 0.1, -22, -0.05, 0, 0},
    {part::retroCapL, 7, -0.04, -20, -0.5, 0, 0},
    {part::retroCapB, 7, 0, -20, 0.04, 0, 0},
    {part::retroCapR, 7, 0.04, -20, -0.5, 0, 0},
};

void startPeriscope(const char* position) {
    if (links.startPeriscope) links.startPeriscope(position);
}

bool periscopeBelongsOut() {
    const auto& phase = traj::trajectoryState;
    const bool descending = phase.is(globals::FlightPhase::descent) || phase.is(globals::FlightPhase::abortDescent);
    if (phase.is(globals::FlightPhase::pad)) return true;
    if (globals::marked(globals::sepCapsuleTime) && is(seq1Panel.fireRetroIndStatus, "off") && !descending) return true;
    return descending && traj::altitude < kPeriscopeOutAltitudeM;
}

}  // namespace

void fiveMinRetroWarning() { setLight(zenora::epiClockPanel.fiveMinIndStatus, "on"); }

namespace {

// A retrofire is under way from its start until its burn is judged (every rocket burnt out or
// written off): its task is held and not finished.
bool retrofireUnderWay() { return globals::rfu != nullptr && !globals::rfu->finished(); }

void startRetrofire(bool byPress) {
    // One under way runs on as it began: a second FIRE RETRO (or the timeline's) neither restarts
    // it nor makes its rockets the astronaut's. Once judged, a new one tries the rockets not yet lit.
    if (globals::fireRetroFailure || globals::marked(globals::retroJettTime) || retrofireUnderWay() ||
        (globals::marked(globals::retro1Time) && globals::marked(globals::retro2Time) &&
         globals::marked(globals::retro3Time)))
        return;
    if (links.stopRetrofire) links.stopRetrofire();
    // Begun by the FIRE RETRO press; the timeline's retrofire belongs to whoever started the
    // sequence that scheduled it (globals::retroSeqByPress).
    globals::retrofireByPress = byPress;
    setLight(seq1Panel.fireRetroIndStatus, "red");
    rescheduleEvent("periscopePosition", 30);
    rescheduleEvent("jettRetro", 60);
    setLight(seq2Panel.jettRetroIndStatus, "red");
    globals::astroStressFactor += 0.5;
    if (links.startRetrofire) links.startRetrofire();
    log("Retrofire Start");
    trace("fireRetro()");
}

void startRetroSequence(bool byPress) {
    // A sequence already running is left as it is: its light stays green.
    if (globals::marked(globals::retroSeqTime)) return;
    if (globals::retroSeqFailure || !is(globals::isolStatus, "go") || seq1Panel.squibSwPos != 0) {
        setLight(seq1Panel.retroSeqIndStatus, "red");
        return;
    }
    globals::retroSeqTime = globals::currTime;
    globals::retroSeqByPress = byPress;
    setLight(seq1Panel.retroSeqIndStatus, "green");
    setLight(zenora::warningLightsPanel.retroWarnStatus, "on");
    if (seq1Panel.retroAttSwPos == 0 && links.startRetroAttitudeCheck) links.startRetroAttitudeCheck();
    if (zenora::warningLightsPanel.retroWarnSwPos == 0) globals::audioAlarmOn();
    if (attitudePanel.retroDelaySwPos != 0) {
        // The sequence fires at once: its retrofire is the sequence's, as the timeline's is.
        startRetrofire(false);
    } else {
        scheduleEvent("fireRetro", retroSchedule::kDelayS);
    }
    globals::astroStressFactor += 0.1;
    experimentMethods::disableExperiments();
    log("Retro Sequence Started");
    trace("retroSeq()");
}

}  // namespace

void retroSeq() {
    // The Programmer's sequence comes to nothing once the retrofire it would lead to is done (the
    // pack jettisoned, or every rocket lit by a retrofire the astronaut began): no light, warning
    // or alarm for a capsule already on its way down.
    const bool allLit = globals::marked(globals::retro1Time) && globals::marked(globals::retro2Time) && globals::marked(globals::retro3Time);
    if (!globals::marked(globals::retroSeqTime) && (globals::marked(globals::retroJettTime) || allLit)) return;
    startRetroSequence(false);
}
void retroSeqPressed() { startRetroSequence(true); }
void fireRetro() { startRetrofire(false); }
void fireRetroPressed() { startRetrofire(true); }

void periscopePosition() {
    if (!is(globals::dcStatus, "go")) return;
    const bool mayMove = is(globals::retractScopeStatus, "go");
    if (seq2Panel.retractScopeSwPos == 1) {
        if (!mayMove) {
            setLight(seq2Panel.retractScopeIndStatus, "red");
        } else if (!globals::periscopeRetracted) {
            startPeriscope("retract");
        }
        return;
    }
    if (!mayMove || !is(globals::programmerStatus, "go")) {
        setLight(seq2Panel.retractScopeIndStatus, "red");
        return;
    }
    if (periscopeBelongsOut()) {
        if (globals::periscopeRetracted) startPeriscope("extend");
    } else if (!globals::periscopeRetracted) {
        startPeriscope("retract");
    }
}

void jettRetro() {
    if (seq1Panel.autoRetroJettSwPos != 0 && seq2Panel.retroJettSwPos == 0) return;
    if (globals::retroJettFailure || !is(globals::isolStatus, "go") || seq1Panel.squibSwPos != 0 ||
        globals::marked(globals::retroJettTime))
        return;
    globals::retroJettTime = globals::currTime;
    play("squibDeploySnd");
    attitudeMethods::attitudeControlModeUpdate();
    setLight(seq2Panel.jettRetroIndStatus, "green");
    globals::astroStressFactor -= 0.3;

    const bool abort = abortRed();
    for (const PartRelease& release : abort ? std::span<const PartRelease>(kFastSeparation)
                                            : std::span<const PartRelease>(kSlowDrift)) {
        if (release.slot != part::retropack && !visible(release.slot)) continue;
        jett(release.slot, release.lifeTime, release.velX, release.velY, release.velZ, release.pitchRate,
             release.rollRate, 0);
        if (release.slot == part::beaconCase) hide(part::beaconLight);
    }
    stop("retro1LoopSnd");
    stop("retro2LoopSnd");
    stop("retro3LoopSnd");
    for (int slot : {part::retroFlameB, part::retroFlameR, part::retroFlameL}) hide(slot);
    for (int slot : {part::retroFlameB, part::retroFlameR, part::retroFlameL}) drop(slot);
    log("Jett Retro");
    trace("jettRetro()");

    // An aborted flight never reached orbit, so its jettison strands nobody there, even when the
    // ABORT light has gone out since (a capsule held to its booster comes down on the pad).
    const bool aborted = abort || globals::marked(globals::abortTime);
    // Otherwise an orbital capsule cannot come back once its pack goes before two rockets lit,
    // or goes in the ascent, the capsule still on its booster before the sustainer cut-off, where
    // whatever its rockets did slowed the booster and not the capsule.
    const int unfired = (!globals::marked(globals::retro1Time)) + (!globals::marked(globals::retro2Time)) +
                        (!globals::marked(globals::retro3Time));
    const bool inTheAscent = !globals::marked(globals::secoTime) && !globals::marked(globals::sepCapsuleTime);
    const bool early = orbital() && !aborted && (unfired >= 2 || inTheAscent);
    if (early) globals::endMission(globals::EndReason::earlyRetroJett);
    // A retrofire under way ends here and is judged on what burnt by now; an abort's jettison, or
    // one that has ended the flight, leaves nothing to judge.
    if (links.cutRetrofire) links.cutRetrofire(!early && !aborted);
    if (links.stopRetrofire) links.stopRetrofire();
}

}  // namespace eventMethods
