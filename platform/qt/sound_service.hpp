#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/clock.hpp"
#include "platform/services/sound.hpp"

class QSoundEffect;

namespace platform::qt {

// Said once per run on standard error, the first time a sound is loaded on a machine without
// an audio output.
inline constexpr const char* kNoAudioDeviceMessage = "No audio device detected: the sounds are silent.";

// Plays WAV files of the data folder with Qt Multimedia. A sound's name is its file name
// without ".wav", looked up (letter case ignored) as a path inside the data folder
// ("sounds-comm/tMinus") and, for a bare name, in its "sounds" folder ("alarmSnd").
// Each sound is loaded on first use and kept. "name@copy" is an independent copy of the sound
// "name" ("thrustHiLoopSnd@pitchUpL"): it plays, loops, stops and has its volume on its own. Whether a sound plays is the service's own
// record: true from play until the file's length has passed, and while looping until stop;
// it does not depend on an audio device being there. A missing file plays as silence and is
// reported once through the trace callback.
class QtSoundService final : public QObject, public platform::SoundService {
    Q_OBJECT
public:
    using Trace = std::function<void(std::string_view line)>;
    using Resolver = std::function<std::optional<std::filesystem::path>(std::string_view name)>;

    // The clock must outlive the service; the steady clock when none is given.
    explicit QtSoundService(const zenora::MonotonicClock* clock = nullptr, QObject* parent = nullptr);
    ~QtSoundService() override;

    void setTrace(Trace trace) { trace_ = std::move(trace); }
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    // The default lookup described above.
    static std::optional<std::filesystem::path> findSound(std::string_view name);

    void play(std::string_view name) override;
    void loop(std::string_view name) override;
    void stop(std::string_view name) override;
    void stopAll() override;
    bool isPlaying(std::string_view name) const override;
    void setVolume(int volume) override;
    int volume() const override { return volume_; }

    // The sound's own volume, 0 to 100 (full, the default), applied under the program's volume;
    // kept for a sound that is missing or not yet loaded.
    void setSoundVolume(std::string_view name, int volume) override;
    int soundVolume(std::string_view name) const override;

    // Whether Qt could open the sound's file for the device (false with no device): for logs.
    bool deviceReady(std::string_view name) const;
    // Whether the machine has an audio output: asked once, on the first sound loaded.
    bool audioDevicePresent();

private:
    struct Sound {
        QSoundEffect* effect = nullptr;  // owned by this QObject; none without an audio device
        double lengthS = 0.0;
        bool playing = false;
        bool looping = false;
        double endS = 0.0;
    };
    Sound* soundFor(std::string_view name);
    void start(std::string_view name, bool looping);
    void applyVolume(Sound& sound, std::string_view name) const;
    double now() const;

    const zenora::MonotonicClock* clock_;
    std::unique_ptr<zenora::MonotonicClock> ownClock_;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::map<std::string, int, std::less<>> soundVolumes_;
    Trace trace_;
    Resolver resolver_;
    int volume_ = 255;
    std::optional<bool> audioDevice_;  // unknown until the first sound is loaded
};

}  // namespace platform::qt
