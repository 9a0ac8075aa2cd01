/*
 * Forwards each request to the platform sound service and mirrors it in a public field.
 */
#include "sim/state/helpers/loop_sound.hpp"

#include "platform/services/services.hpp"

void LoopSoundClass::PlayLooping() {
    platform::sound().loop(sound_);
    isLooping = true;
}

void LoopSoundClass::Stop() {
    platform::sound().stop(sound_);
    isLooping = false;
}

void LoopSoundClass::Volume(int n) {
    // Not clamped here; callers keep the range.
    volume = n;
    platform::sound().setSoundVolume(sound_, n);
}
