#include "sim/flight/attitude/thrust_sounds.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

// Every jet loops the same recording; the service plays a recording by name, so it sounds
// while any jet's entry loops and stops with the last.
constexpr std::string_view loopSound = "thrustHiLoopSnd";
constexpr std::string_view startSound = "thrustStartSnd";

bool anyLooping() {
    const auto looping = [](const ThrustSound& s) { return s.isLooping; };
    return std::any_of(ThrustSoundsSysA.begin(), ThrustSoundsSysA.end(), looping) ||
           std::any_of(ThrustSoundsSysB.begin(), ThrustSoundsSysB.end(), looping);
}

void startLoop(ThrustSound& entry) {
    if (!anyLooping()) platform::sound().loop(loopSound);
    entry.isLooping = true;
}

void stopLoop(ThrustSound& entry) {
    entry.isLooping = false;
    if (!anyLooping()) platform::sound().stop(loopSound);
}

// "on" and "off" without regard to case; nullopt for any other word.
std::optional<bool> onOffWord(std::string_view onoff) {
    if (zenora::equalsIgnoreCase(onoff, "on")) return true;
    if (zenora::equalsIgnoreCase(onoff, "off")) return false;
    return std::nullopt;
}

}  // namespace

void InitThrustSounds() {
    const bool wasLooping = anyLooping();
    ThrustSoundsSysA.fill(ThrustSound{});
    ThrustSoundsSysB.fill(ThrustSound{});
    if (wasLooping) platform::sound().stop(loopSound);
}

void sysAThrustSnd(SysAJet jet, bool on) {
    ThrustSound& entry = ThrustSoundsSysA[static_cast<int>(jet)];
    if (!on) {
        if (entry.isLooping) stopLoop(entry);
        return;
    }
    if (!globals::enableSndFx || entry.isLooping) return;
    const bool high = sysAJets[static_cast<int>(jet)].high;
    thrustStartSndVolume = high ? 70 : 40;
    platform::sound().play(startSound);
    entry.volume = high ? 90 : 50;
    startLoop(entry);
}

void sysAThrustSnd(std::string_view jet, std::string_view onoff) {
    for (int i = 0; i < sysAJetCount; ++i) {
        if (sysAJets[i].name == jet) {
            const std::optional<bool> on = onOffWord(onoff);
            if (!on) return;
            sysAThrustSnd(static_cast<SysAJet>(i), *on);
            return;
        }
    }
    throw zenora::NilObjectException("No System A jet sound named " + std::string(jet));
}

void sysBThrustSnd(SysBJet jet, double magnitude, bool on) {
    ThrustSound& entry = ThrustSoundsSysB[static_cast<int>(jet)];
    if (!on) {
        if (entry.isLooping) stopLoop(entry);
        return;
    }
    if (!globals::enableSndFx) return;
    // The hand controller is not clamped: a large or broken reading still gives 0..90.
    entry.volume = std::min(90, zenora::toInt32(std::fabs(magnitude * 100.0)));
    if (!entry.isLooping) startLoop(entry);
}

void sysBThrustSnd(std::string_view jet, double magnitude, std::string_view onoff) {
    for (int i = 0; i < sysBJetCount; ++i) {
        if (sysBJets[i].name == jet) {
            const std::optional<bool> on = onOffWord(onoff);
            if (!on) return;
            sysBThrustSnd(static_cast<SysBJet>(i), magnitude, *on);
            return;
        }
    }
    throw zenora::NilObjectException("No System B jet sound named " + std::string(jet));
}

void allThrustOff() {
    pitchThrust = 0.0;
    yawThrust = 0.0;
    rollThrust = 0.0;
    for (int i = 0; i < sysAJetCount; ++i) sysAThrustSnd(static_cast<SysAJet>(i), false);
    for (int i = 0; i < sysBJetCount; ++i) sysBThrustSnd(static_cast<SysBJet>(i), 0.0, false);
    sysAJetFiring.fill(false);
    sysBJetFiring.fill(false);
}

}  // namespace attitudeMethods
