#include "sim/state/helpers/run_control.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "platform/base/failure_messages.hpp"
#include "sim/state/time_units.hpp"

namespace globals {

namespace {

enum class Wait { none, holdPhrases, continueSound };

struct PendingRun {
    Wait wait = Wait::none;
    double elapsedS = 0.0;
    bool endInProgress = false;
    bool endAfterHold = false;
    std::string endReason;
};

PendingRun pending;

constexpr std::string_view pickUpCountSound = "pickUpCount";

bool statusIs(std::string_view word) { return zenora::equalsIgnoreCase(status, word); }
bool running() { return statusIs("on") || statusIs("fast"); }

// On the launch pad of a mission started at the countdown, with networking off: the case in
// which hold and continue speak on the intercom.
bool countingDownOnPad() {
    const WordProperty<FlightPhase>* phase = helperHosts().links.trajectoryState;
    return !enableNetworking && zenora::equalsIgnoreCase(simStartPoint, "Countdown") && phase != nullptr &&
           phase->is(FlightPhase::pad);
}

// The time to lift-off as clock text (the mission clock is negative before lift-off).
std::string timeToLiftOff() {
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(currTime));
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return sec2Time(static_cast<std::int32_t>(magnitude > limit ? limit : magnitude));
}

void finalSteps() {
    if (ShellHost* shell = helperHosts().shell) {
        shell->setLoopTimerRunning(true);
        shell->refreshMenus();
    }
}

void startWait(Wait wait) {
    pending.wait = wait;
    pending.elapsedS = 0.0;
    if (ShellHost* shell = helperHosts().shell) shell->setLoopTimerRunning(true);
}

void finishEnd(const std::string& reason);
void reportEndFailure(std::exception_ptr failure);

void completeHold() {
    pending.wait = Wait::none;
    ShellHost* shell = helperHosts().shell;
    status = "pause";
    if (shell != nullptr) {
        shell->showStatusWindow("HOLDING");
        shell->setHoldItemText("Continue");
    }
    platform::SoundService& sound = platform::sound();
    for (const LoopingSound& loop : loopingSounds()) {
        if (!sound.isPlaying(loop.name)) continue;
        sound.stop(loop.name);
        if (loop.restoreFlag != nullptr) *loop.restoreFlag = true;
    }
    finalSteps();
    if (pending.endAfterHold) {
        pending.endAfterHold = false;
        try {
            finishEnd(pending.endReason);
        } catch (...) {
            reportEndFailure(std::current_exception());
        }
    }
}

void speakCountResumes() {
    if (RadioQueue* radio = helperHosts().radio) {
        radio->speakTime(false, timeToLiftOff());
        radio->queueIntercom("andCounting");
    }
}

void completeContinue() {
    pending.wait = Wait::none;
    ShellHost* shell = helperHosts().shell;
    const bool fast = shell != nullptr && shell->fastForwardChecked();
    status = fast ? "fast" : "on";
    if (shell != nullptr) {
        if (fast) {
            shell->showStatusWindow("FAST FWD");
        } else {
            shell->hideStatusWindow();
        }
        shell->setHoldItemText("Hold");
    }
    platform::SoundService& sound = platform::sound();
    for (const LoopingSound& loop : loopingSounds()) {
        if (loop.restoreFlag == nullptr || !*loop.restoreFlag) continue;
        sound.loop(loop.name);
        *loop.restoreFlag = false;
    }
    finalSteps();
}

void beginHold() {
    RadioQueue* radio = helperHosts().radio;
    if (!enableNetworking && radio != nullptr) {
        if (countingDownOnPad()) {
            radio->queueIntercom("holdingAt");
            radio->speakTime(false, timeToLiftOff());
        }
        if (!radio->empty() && radio->canTakePhrases()) {
            startWait(Wait::holdPhrases);
            return;
        }
    }
    completeHold();
}

void beginContinue() {
    if (countingDownOnPad()) {
        if (enableRadio) {
            platform::sound().play(pickUpCountSound);
            startWait(Wait::continueSound);
            return;
        }
        speakCountResumes();
    }
    completeContinue();
}

void postStop(std::string_view text) {
    if (ShellHost* shell = helperHosts().shell) shell->postMessage(platform::MessageKind::Stop, text);
}

// The reason the trace names a normal end by.
constexpr std::string_view kNormalEnd = "Normal";

void finishEnd(const std::string& reason) {
    pending.wait = Wait::none;
    pending.endAfterHold = false;
    const bool normal = zenora::equalsIgnoreCase(reason, kNormalEnd);
    if (!normal) postStop("A fatal condition,\n" + reason + "\nhas been reached.");
    status = "end";
    initSounds();
    // The hold before a fatal end set the flags of the sounds it stopped; an ended mission
    // restarts none of them.
    for (const LoopingSound& loop : loopingSounds()) {
        if (loop.restoreFlag != nullptr) *loop.restoreFlag = false;
    }
    ShellHost* shell = helperHosts().shell;
    if (shell != nullptr) {
        // An ended mission neither holds nor fast forwards.
        shell->hideStatusWindow();
        shell->setHoldItemText("Hold");
        shell->refreshMenus();
    }
    DebugMethods::AddTrace("endMission() " + reason, 1);
    if (shell != nullptr) shell->showMissionReport();
    pending.endInProgress = false;
}

void reportEndFailure(std::exception_ptr failure) {
    pending.endInProgress = false;
    pending.endAfterHold = false;
    const std::string text = zenora::routineFailure("End Mission", failure, "").text();
    DebugMethods::AddTrace("endMission() failed: " + zenora::failureText(failure), 0);
    postStop(text);
}

}  // namespace

void hold() {
    if (pending.wait != Wait::none) return;
    if (running()) {
        beginHold();
    } else if (statusIs("pause")) {
        beginContinue();
    } else {
        finalSteps();
    }
}

bool holdPending() { return pending.wait != Wait::none; }

void tickPendingWaits(double dtS) {
    switch (pending.wait) {
    case Wait::none:
        return;
    case Wait::holdPhrases: {
        if (!running()) {  // reset or ended meanwhile: the hold and any end waiting on it lapse
            pending = PendingRun{};
            return;
        }
        pending.elapsedS += dtS;
        RadioQueue* radio = helperHosts().radio;
        if (radio == nullptr || radio->empty() || !radio->canTakePhrases()) {
            completeHold();
        } else if (pending.elapsedS >= holdPhraseWaitLimitS) {
            radio->clear();
            completeHold();
        }
        return;
    }
    case Wait::continueSound:
        if (!statusIs("pause")) {
            pending.wait = Wait::none;
            return;
        }
        pending.elapsedS += dtS;
        if (platform::sound().isPlaying(pickUpCountSound)) {
            if (pending.elapsedS < pickUpCountWaitLimitS) return;
            platform::sound().stop(pickUpCountSound);
        }
        speakCountResumes();
        completeContinue();
        return;
    }
}

void cancelPendingWaits() { pending = PendingRun{}; }

namespace {

// The capsule struck the water too fast to be lived through and is sinking.
bool lostAtSea() {
    const bool* const sank = helperHosts().links.capsuleSank;
    return sank != nullptr && *sank;
}

// Ends the mission for the text of a reason, or normally for kNormalEnd.
void endMissionFor(std::string_view asked) {
    if (statusIs("end") || pending.endInProgress) return;
    // A destroyed vehicle ends for what destroyed it, and a capsule that sank as lost at sea,
    // whoever ends the mission meanwhile (the End command, a power or oxygen end during the
    // fireball or the two minutes the wreck sinks): its astronaut is dead whatever comes after.
    std::string reason(asked);
    if (vehicleDestroyed()) {
        reason = endMissionReason;
    } else if (lostAtSea()) {
        reason = wordText(EndReason::capsuleSank);
    }
    pending.endInProgress = true;
    try {
        if (!zenora::equalsIgnoreCase(reason, kNormalEnd)) {
            endMissionReason = reason;
            if (running()) {
                hold();
                if (pending.wait == Wait::holdPhrases) {
                    pending.endAfterHold = true;
                    pending.endReason = reason;
                    return;
                }
            }
        }
        finishEnd(reason);
    } catch (...) {
        reportEndFailure(std::current_exception());
    }
}

}  // namespace

void endMission(EndReason reason) { endMissionFor(wordText(reason)); }

void endMissionNormally() { endMissionFor(kNormalEnd); }

bool endMissionPending() { return pending.endInProgress; }

void explosionStart(EndReason reason) {
    const ModuleLinks& links = helperHosts().links;
    if (links.trajectoryState == nullptr || !links.placeExplosionAtOrigin || !links.newExplosionTask) {
        throw zenora::NilObjectException("explosionStart: the flight phase, the 3D fireball or the explosion task is not linked");
    }
    // A vehicle is destroyed once: a later cause (a chute fired into the fireball, say) neither
    // starts another explosion nor changes why the flight ends.
    if (vehicleDestroyed()) return;
    *links.trajectoryState = FlightPhase::explosion;
    endMissionReason = wordText(reason);
    links.placeExplosionAtOrigin();
    eu = links.newExplosionTask(reason);
}

bool vehicleDestroyed() {
    const WordProperty<FlightPhase>* phase = helperHosts().links.trajectoryState;
    return phase != nullptr && phase->is(FlightPhase::explosion) && !endMissionReason.empty();
}

bool flightTakesInput(std::string_view input) {
    if (!statusIs("end") && !pending.endInProgress && !vehicleDestroyed() && !lostAtSea()) return true;
    if (DebugMethods::TraceWanted(1)) DebugMethods::AddTrace("input refused, the flight has ended: " + std::string(input), 1);
    return false;
}

}  // namespace globals
