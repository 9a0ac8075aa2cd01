#pragma once

#include <string>

// A sound played as a loop that remembers whether it loops, so callers that run every step can
// start it only when it is silent and stop it only when it plays, without asking the sound.
// Each object has a sound of its own ("thrustHiLoopSnd@pitchUpH": an independent copy), so
// every jet loops and sets its volume on its own.
class LoopSoundClass {
public:
    LoopSoundClass() = default;
    explicit LoopSoundClass(std::string sound) : sound_(std::move(sound)) {}

    // Starts the sound as a loop, then marks it looping. It does not test isLooping itself.
    void PlayLooping();
    // Stops the sound, then marks it silent. It does not test isLooping itself.
    void Stop();
    // The sound's own volume, 0 to 100, kept for the next PlayLooping; isLooping is untouched.
    void Volume(int n);

    const std::string& sound() const { return sound_; }

    bool isLooping = false;
    int volume = 100;  // as last given to Volume

    bool operator==(const LoopSoundClass&) const = default;

private:
    std::string sound_;
};
