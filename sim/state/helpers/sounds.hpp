#pragma once

// The program's looping sounds, the shared audio alarm and the output volume.
//
// Sounds are played by name through platform::sound(); a missing sound file plays as silence
// and the sound service reports it once in the trace log, so nothing here can stop the loop.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace globals {

// One looping sound that a hold silences and the following continue restarts.
struct LoopingSound {
    std::string_view name;  // "fanLoopSnd": the effect "fanLoopSnd.wav"
    bool* restoreFlag;      // null while its module's flag is not linked (flight dynamics)
};

// The thirteen looping sounds in the order a hold walks them: fan, sustainer, booster, air,
// alarm, reentry, the three retro rockets, water, helicopter, background static, static.
// The four flight-dynamics flags come from the installed module links.
std::array<LoopingSound, 13> loopingSounds();

// The audio alarm: one looping tone shared by every warning, switched by the count of
// outstanding requests globals::alarmCnt. The first request (count 0, tone silent) starts the
// tone when sound effects are on; every request counts, audible or not, up to the largest
// int32, where the count stays. A drop that takes the count to 0 or below stops the tone and
// leaves 0.
void audioAlarmOn();
void audioAlarmOff();

// A warning light changes state: raises one alarm request only when the light goes from off
// to on with its tone switch at the tone position (0), so every request is paired with the
// drop that the light's going out or its tone switch makes. Returns true when it raised one.
bool alarmOnLightChange(std::string_view previousStatus, std::string_view newStatus,
                        std::int32_t toneSwitchPos);
// The mirror: a light put out (on to off) drops one request only when its tone switch is at the
// tone position, that is only when the lit light held one. Returns true when it dropped one.
bool alarmOffLightChange(std::string_view previousStatus, std::string_view newStatus,
                         std::int32_t toneSwitchPos);

// System A's automatic tank has fallen below a tenth (globals::autoFuelQuan < 1.44): the FUEL
// QUAN light comes on, once, the warning lights panel repaints and, with the light's tone
// switch at 0, the alarm sounds. Nothing while the tank is above that or the light is on.
void fuelQuanCheck();

// Stops every looping sound that plays and clears its restore flag; the thruster loops of
// the attitude module are stopped through the module link. alarmCnt is not changed.
void initSounds();

// The program's own output volume, 0 (silent) to 255 (full). The operating system's mixer is
// never touched: the sound service scales what the program plays.
std::int32_t GetSoundVolume();
void SetSoundVolume(std::int32_t volume);

}  // namespace globals
