#pragma once

#include <string_view>

namespace platform {

// Sounds by name: "squib" plays "squib.wav" from the data folder. A sound that does not exist
// plays as silence. isPlaying is the service's own record, true right after play and until
// the sound's length has passed (or stop). "name@copy" is an independent copy of a sound, with
// its own playing state and volume (two jets hissing at different strengths).
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void play(std::string_view name) = 0;
    virtual void loop(std::string_view name) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(std::string_view name) const = 0;
    // One sound's own volume, 0 to 100 (the default), under the program's volume.
    virtual void setSoundVolume(std::string_view name, int volume) = 0;
    virtual int soundVolume(std::string_view name) const = 0;
    // The program's own output volume, 0 (silent) to 255 (full).
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;
};

}  // namespace platform
