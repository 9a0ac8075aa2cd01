#pragma once

// The recovery forces after a water landing: the carrier placed near the capsule, the
// helicopter flown from it through climb, descent, level flight, hold, final approach and
// hover, and their radio calls on HF.

#include <functional>
#include <string>
#include <string_view>

namespace zno3DGlobals {

// How the recovery forces speak; by default the radio phrase queue (HF band).
struct RecoveryRadio {
    std::function<void(const std::string& phrase)> say;
    // A duration "HH:MM:SS" spoken in hours and minutes.
    std::function<void(const std::string& clockText)> speakDuration;
    std::function<void(int number)> speakNumber;
};
// The radio phrase queue's HF band.
RecoveryRadio commRecoveryRadio();
inline RecoveryRadio recoveryRadio = commRecoveryRadio();

// The looping helicopter sound.
inline constexpr std::string_view kChopperSound = "chopperSnd";

// After a water landing (the sea scenery shown): the first calls and, within 180 km, the
// carrier and the helicopter in the scene. `zone` is the nearest recovery zone's identifier,
// `distance` the landing point's distance from it in metres. Clears chopperHold.
void init3dRecovery(const std::string& zone, double distance);

// One step of the helicopter from its position (x, y, z) for dt seconds; y is not used.
void update3dRecovery(double x, double y, double z, double dt);

// Stops the helicopter sound (the scene is rebuilt).
void stopChopperSound();

}  // namespace zno3DGlobals
