/*
 * Starts and stops the hiss of each jet and provides the full shut-off of both systems. Every jet
 * has one table entry at the index of its enum value, and that entry's isLooping flag decides
 * whether a call has something to start or stop. The overloads that take names find the index and
 * hand over to the enum ones. The firing flags are kept by the callers, except that allThrustOff
 * clears them too.
 */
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

constexpr std::string_view loopSound = "thrustHiLoopSnd";
constexpr std::string_view startSound = "thrustStartSnd";

// Puts the jet's name after an "@", so that entries built on the one loop sound carry separate
// names.
std::string copyOfLoop(std::string_view jet) { return std::string(loopSound) + "@" + std::string(jet); }

// "on" and "off" without regard to case; nullopt for any other word.
std::optional<bool> onOffWord(std::string_view onoff) {
    if (zenora::equalsIgnoreCase(onoff, "on")) return true;
    if (zenora::equalsIgnoreCase(onoff, "off")) return false;
    return std::nullopt;
}

}  // namespace

std::array<ThrustSound, sysAJetCount> newThrustSoundsSysA() {
    std::array<ThrustSound, sysAJetCount> sounds;
    // Entry i must belong to jet i, because the sound calls index the table with the enum value.
    for (int i = 0; i < sysAJetCount; ++i) sounds[i] = ThrustSound(copyOfLoop(sysAJets[i].name));
    return sounds;
}

std::array<ThrustSound, sysBJetCount> newThrustSoundsSysB() {
    std::array<ThrustSound, sysBJetCount> sounds;
    for (int i = 0; i < sysBJetCount; ++i) sounds[i] = ThrustSound(copyOfLoop(sysBJets[i].name));
    return sounds;
}

void InitThrustSounds() {
    // A jet still hissing from the dropped tables is silenced first.
    for (ThrustSound& s : ThrustSoundsSysA) {
        if (s.isLooping) s.Stop();
    }
    for (ThrustSound& s : ThrustSoundsSysB) {
        if (s.isLooping) s.Stop();
    }
    // Replaced only after the loops above are stopped: the old entries hold the isLooping flags,
    // and without them nothing here would know what to silence.
    ThrustSoundsSysA = newThrustSoundsSysA();
    ThrustSoundsSysB = newThrustSoundsSysB();
}

void sysAThrustSnd(SysAJet jet, bool on) {
    ThrustSound& entry = ThrustSoundsSysA[static_cast<int>(jet)];
    // Stopping comes before the sound-effects test, so a loop begun before the effects were
    // switched off can still be ended.
    if (!on) {
        if (entry.isLooping) entry.Stop();
        return;
    }
    // Callers repeat "on" at every step while a jet burns; the isLooping test keeps the start
    // sound from being replayed each time.
    if (!globals::enableSndFx || entry.isLooping) return;
    const bool high = sysAJets[static_cast<int>(jet)].high;
    thrustStartSndVolume = high ? 70 : 40;
    platform::sound().setSoundVolume(startSound, thrustStartSndVolume);
    platform::sound().play(startSound);
    entry.Volume(high ? 90 : 50);
    entry.PlayLooping();
}

void sysAThrustSnd(std::string_view jet, std::string_view onoff) {
    for (int i = 0; i < sysAJetCount; ++i) {
        // The jet's name must match exactly, including case, and is looked up before the on/off
        // word: an unknown jet throws whatever the word, while a known jet with another word is
        // ignored.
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
        if (entry.isLooping) entry.Stop();
        return;
    }
    if (!globals::enableSndFx) return;
    // The hand controller is not clamped: a large or broken reading still gives 0..90.
    entry.Volume(std::min(90, zenora::toInt32(std::fabs(magnitude * 100.0))));
    if (!entry.isLooping) entry.PlayLooping();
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
    // The sound calls test isLooping, not the firing flags. A jet fired with sound effects off has
    // a flag but no loop, so the flags are cleared separately below.
    for (int i = 0; i < sysAJetCount; ++i) sysAThrustSnd(static_cast<SysAJet>(i), false);
    for (int i = 0; i < sysBJetCount; ++i) sysBThrustSnd(static_cast<SysBJet>(i), 0.0, false);
    sysAJetFiring.fill(false);
    sysBJetFiring.fill(false);
}

}  // namespace attitudeMethods
