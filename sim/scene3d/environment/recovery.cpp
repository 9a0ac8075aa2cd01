/*
 * Flies the recovery helicopter to the capsule after a water landing and speaks its radio calls.
 * init3dRecovery places the carrier and helicopter and sets the state to "climb"; each
 * update3dRecovery call then lets stepState adjust the velocities before they are applied. The
 * states run climb, descend, level, hold, final, hover, and the shared globals chopperStatus,
 * chopperOffset and chopperHold carry progress between steps. Speech goes through the replaceable
 * recoveryRadio, and its empty callbacks are skipped.
 */
#include "sim/scene3d/environment/recovery.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"

namespace zno3DGlobals {

namespace {

constexpr double kPlaceInSceneM = 180000.0;
constexpr double kCallM = 1800000.0;
constexpr double kClimbTopM = 600.0;
constexpr double kLevelM = 20.0;
constexpr double kHoldOffM = 300.0;
constexpr double kAlongsideM = 2.0;
// Below the low limit the helicopter is sent up, above the high one down. Between them it keeps
// its last velocity, so it bobs slowly instead of switching direction each step.
constexpr double kHoverLowM = 9.0;
constexpr double kHoverHighM = 12.0;
constexpr double kSoundRangeM = 360.0;
constexpr double kSoundHeightM = 100.0;
constexpr std::int32_t kShortestEstimateS = 60;

void say(const std::string& phrase) {
    DebugMethods::AddTrace("recovery call: " + phrase, 0);
    if (recoveryRadio.say) recoveryRadio.say(phrase);
}

void setStatus(const char* status) {
    DebugMethods::AddTrace(std::string("update3dRecovery() ") + status, 0);
    chopperStatus = status;
}

void speakEstimate(std::int32_t seconds) {
    // Short estimates are raised to a minute, so a distance of 600 m, which gives 10 s, is
    // announced as 60 s.
    if (seconds < kShortestEstimateS) seconds = kShortestEstimateS;
    say("recoEstimate");
    if (recoveryRadio.speakDuration) recoveryRadio.speakDuration(globals::sec2Time(seconds));
}

// In flight: about 30 s per 60 m of the X distance left.
void estimateInFlight(double x) { speakEstimate(zenora::toInt32(x * 30) / 60); }

void inTransit() {
    say("recoID");
    say("recoInTransit");
}

void hoverCall() {
    say("recoID");
    say("recoHover");
    if (globals::enableMetric) {
        // Metres are rounded and go out as an ordinary phrase, while feet go through speakNumber.
        // The vertical speed has been zero since "level", so the height spoken is the one where
        // the descent ended, at most 20 m.
        say(std::to_string(zenora::toInt32(std::round(chopperOffset))));
        say("meters");
    } else {
        if (recoveryRadio.speakNumber) {
            recoveryRadio.speakNumber(zenora::toInt32(globals::meters2Feet(chopperOffset)));
        }
        say("feet");
    }
}

// The state machine: at most one state's rules per step.
void stepState(zno3dObject& chopper, double x, double z) {
    using zenora::equalsIgnoreCase;
    // This refers to the global itself, so setStatus changes it at once; the else-if chain keeps
    // the new state from being handled in the same step.
    const std::string& s = chopperStatus;
    if (equalsIgnoreCase(s, "climb")) {
        // From 40 m at 8 m/s this takes about 70 s; the reversed speed then needs about 72 s to
        // come down to 20 m.
        if (chopperOffset > kClimbTopM) {
            chopper.velY = -chopper.velY;
            inTransit();
            estimateInFlight(x);
            setStatus("descend");
        }
    } else if (equalsIgnoreCase(s, "descend")) {
        if (chopperOffset <= kLevelM) {
            chopper.velY = 0;
            inTransit();
            estimateInFlight(x);
            setStatus("level");
        }
    } else if (equalsIgnoreCase(s, "level")) {
        if (x < kHoldOffM) {
            chopper.velX = 0;
            setStatus("hold");
        }
    } else if (equalsIgnoreCase(s, "hold")) {
        // The helicopter waits at its hold distance until the capsule's flight phase is landing.
        if (trajectoryMethods::trajectoryState.is(globals::FlightPhase::landing)) {
            inTransit();
            chopper.velX = -7;
            chopper.velZ = -3;
            setStatus("final");
        }
    } else if (equalsIgnoreCase(s, "final")) {
        // The axes stop independently. From 300 m at 7 m/s and 60 m at 3 m/s, Z stops after about
        // 19 s and X after about 43 s. The exact comparison with 0 works because 0 is assigned
        // here.
        if (z < kAlongsideM) chopper.velZ = 0;
        if (x < kAlongsideM) chopper.velX = 0;
        if (chopper.velX == 0 && chopper.velZ == 0) setStatus("hover");
    } else if (equalsIgnoreCase(s, "hover")) {
        if (chopperOffset < kHoverLowM) {
            chopper.velY = 0.5;
            chopper.velZ = -0.01;
        } else if (chopperOffset > kHoverHighM) {
            chopper.velY = -0.5;
            chopper.velZ = 0.01;
        }
        // chopperHold limits the hover call to one per recovery; init3dRecovery clears it.
        if (!chopperHold) {
            hoverCall();
            chopperHold = true;
        }
    }
}

}  // namespace

RecoveryRadio commRecoveryRadio() {
    RecoveryRadio radio;
    radio.say = [](const std::string& phrase) { commMethods::recvMsg(phrase, "hf"); };
    radio.speakDuration = [](const std::string& clockText) { commMethods::time2Speech(true, clockText); };
    radio.speakNumber = [](int n) { commMethods::digits2Speech(n); };
    return radio;
}

void init3dRecovery(const std::string& zone, double distance) {
    // Nothing happens, not even a call, unless the sea scenery is showing, so the landing scenery
    // must be chosen first.
    if (!descentSea || !descentSea->visible) return;
    if (!carrier || !chopper) return;
    DebugMethods::AddTrace("init3dRecovery() zone " + zone + " at " + zenora::formatDouble(std::trunc(distance)) + " m", 0);
    chopperHold = false;
    say("recoID");
    carrier->visible = true;
    chopper->visible = true;
    chopperOffset = 40;
    chopperStatus = "climb";
    if (distance < kPlaceInSceneM) {
        carrier->position.x = 4000;
        carrier->position.z = 100;
        chopper->position.x = 4000;
        chopper->position.z = 60;
        chopper->velX = -13;
        chopper->velY = 8;
    } else {
        carrier->visible = false;
        chopper->visible = false;
    }
    // The call range is ten times the placing range, so a landing 900 km away is told of a launch,
    // with an estimate of 15000 s, while both craft stay hidden.
    if (distance < kCallM) {
        say("recoLaunch");
        for (char c : zone) say(std::string(1, c));
        speakEstimate(zenora::toInt32(distance) / 60);
    }
}

void update3dRecovery(double x, double /*y*/, double z, double dt) {
    if (!chopper) return;
    zno3dObject& c = *chopper;
    stepState(c, x, z);
    c.position.x = x + c.velX * dt;
    c.position.z = z + c.velZ * dt;
    chopperOffset = chopperOffset + c.velY * dt;
    // Outside "hover" the capsule's altitude is subtracted to give height relative to the capsule:
    // at altitude 500 an offset of 40 puts the helicopter at -460.
    c.position.y = zenora::equalsIgnoreCase(chopperStatus, "hover") ? chopperOffset
                                                                     : -trajectoryMethods::altitude + chopperOffset;
    if (x < kSoundRangeM && chopperOffset < kSoundHeightM && globals::enableSndFx) {
        // This runs on each step within range, so the isPlaying test keeps the loop from being
        // started over and over. Leaving the range does not stop it; stopChopperSound does.
        if (auto* sound = platform::installedServices().sound; sound != nullptr && !sound->isPlaying(kChopperSound)) {
            sound->loop(kChopperSound);
        }
    }
}

void stopChopperSound() {
    if (auto* sound = platform::installedServices().sound) sound->stop(kChopperSound);
}

}  // namespace zno3DGlobals
