/*
 * Plays WAV sounds by name through Qt while keeping its own clock-based record of what is playing.
 * Both play and loop go through start, which gets the sound's entry from soundFor; on first use
 * that finds the file, measures its length and, with an audio device present, makes the Qt effect.
 * Stopping, volume changes and queries look in the same map but load nothing. Volumes are held
 * apart from the entries, so one set early takes effect when the sound is loaded.
 */
#include "platform/qt/sound_service.hpp"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "platform/base/data_folder.hpp"
#include "platform/qt/wav_length.hpp"

namespace platform::qt {

QtSoundService::QtSoundService(const zenora::MonotonicClock* clock, QObject* parent)
    : QObject(parent), clock_(clock), resolver_(&QtSoundService::findSound) {
    if (clock_ == nullptr) {
        // ownClock_ keeps the fallback alive, so now() can use clock_ without a null check.
        ownClock_ = std::make_unique<zenora::SteadyClock>();
        clock_ = ownClock_.get();
    }
}

QtSoundService::~QtSoundService() = default;

std::optional<std::filesystem::path> QtSoundService::findSound(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string file = std::string(name) + ".wav";
    if (auto found = zenora::findDataFile(file)) return found;
    // Only a bare name gets the second lookup: "alarmSnd" tries "alarmSnd.wav" first, then
    // "sounds/alarmSnd.wav".
    if (name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos) {
        return zenora::findDataFile("sounds/" + file);
    }
    return std::nullopt;
}

double QtSoundService::now() const { return clock_->nowS(); }

// The full name, with any "@copy" part, is the key, which gives each copy its own entry. The
// returned pointer stays good while other sounds load, since map nodes do not move and nothing
// here erases them.
QtSoundService::Sound* QtSoundService::soundFor(std::string_view name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return &it->second;
    // A copy plays the file of the sound it copies.
    const std::string_view fileName = name.substr(0, name.find('@'));
    std::optional<std::filesystem::path> file;
    if (resolver_) file = resolver_(fileName);
    std::optional<double> length;
    if (file) length = wavFileLengthS(*file);
    if (!file || !length) {
        // A failed load is not kept, so the next play tries the file again; this set holds the
        // message to one per name.
        if (reportedMissing_.insert(std::string(name)).second && trace_) {
            trace_("sound " + std::string(name) + (file ? " is not a readable WAV file" : " not found"));
        }
        return nullptr;
    }
    Sound sound;
    sound.lengthS = *length;
    // Without an audio device Qt would complain once per sound effect made; the sounds keep
    // their own playing state and stay silent, and the user is told once.
    if (audioDevicePresent()) {
        sound.effect = new QSoundEffect(this);
        sound.effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file->string())));
        applyVolume(sound, name);
    }
    return &sounds_.emplace(std::string(name), sound).first->second;
}

void QtSoundService::start(std::string_view name, bool looping) {
    Sound* sound = soundFor(name);
    if (sound == nullptr) return;
    if (sound->effect != nullptr) {
        // Stopping first makes a repeated play start again from the beginning.
        sound->effect->stop();
        sound->effect->setLoopCount(looping ? QSoundEffect::Infinite : 1);
        sound->effect->play();
    }
    sound->playing = true;
    sound->looping = looping;
    // A 2.5 s sound started at 10.0 ends at 12.5. While looping, the end time is not consulted.
    sound->endS = now() + sound->lengthS;
}

void QtSoundService::play(std::string_view name) { start(name, false); }

void QtSoundService::loop(std::string_view name) { start(name, true); }

void QtSoundService::stop(std::string_view name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    if (it->second.effect != nullptr) it->second.effect->stop();
    it->second.playing = false;
    it->second.looping = false;
}

void QtSoundService::stopAll() {
    for (auto& [name, sound] : sounds_) {
        if (sound.effect != nullptr) sound.effect->stop();
        sound.playing = false;
        sound.looping = false;
    }
}

bool QtSoundService::isPlaying(std::string_view name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end() || !it->second.playing) return false;
    // The playing flag stays set after a single play runs out; the clock comparison is what ends
    // it.
    return it->second.looping || now() < it->second.endS;
}

void QtSoundService::applyVolume(Sound& sound, std::string_view name) const {
    if (sound.effect == nullptr) return;
    // The two volumes multiply into Qt's range of 0 to 1: 128 of 255 with 50 of 100 gives about
    // 0.25.
    sound.effect->setVolume(static_cast<float>(volume_) / 255.0f * static_cast<float>(soundVolume(name)) / 100.0f);
}

void QtSoundService::setVolume(int volume) {
    volume_ = std::clamp(volume, 0, 255);
    for (auto& [name, sound] : sounds_) applyVolume(sound, name);
}

void QtSoundService::setSoundVolume(std::string_view name, int volume) {
    soundVolumes_.insert_or_assign(std::string(name), std::clamp(volume, 0, 100));
    if (auto it = sounds_.find(name); it != sounds_.end()) applyVolume(it->second, name);
}

int QtSoundService::soundVolume(std::string_view name) const {
    // Looked up by full name, so a copy stays at 100 even when the sound it copies was turned
    // down.
    auto it = soundVolumes_.find(name);
    return it == soundVolumes_.end() ? 100 : it->second;
}

bool QtSoundService::deviceReady(std::string_view name) const {
    auto it = sounds_.find(name);
    return it != sounds_.end() && it->second.effect != nullptr && it->second.effect->status() == QSoundEffect::Ready;
}

bool QtSoundService::audioDevicePresent() {
    if (!audioDevice_) {
        // The answer is kept for the service's life, so its sounds agree on whether they have an
        // effect.
        audioDevice_ = !QMediaDevices::audioOutputs().isEmpty();
        if (!*audioDevice_) std::fprintf(stderr, "%s\n", kNoAudioDeviceMessage);
    }
    return *audioDevice_;
}

}  // namespace platform::qt
