// The radio phrase queue and its player, the radio volume and the looping static.

#include <algorithm>
#include <set>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"
#include "platform/base/trace_log.hpp"

namespace commMethods {

namespace {

using zenora::equalsIgnoreCase;

bool ignoringVoices() { return equalsIgnoreCase(globals::status, "fast") || globals::enableNetworking; }

// Phrase names already reported as dropped (no file, or not a bare name): each once per run.
std::set<std::string, std::less<>> reportedDrops;
bool reportedFull = false;

void append(const std::string& phrase) {
    if (commText.size() >= kCommTextLimit) {
        // Only while nothing takes phrases off (playback off, or out of range for long): the
        // newest phrases are dropped, so what is heard later stays in order.
        if (!reportedFull && DebugMethods::TraceWanted(1)) DebugMethods::AddTrace("commMethods: phrase queue full, dropping " + phrase, 1);
        reportedFull = true;
        return;
    }
    reportedFull = false;
    commText.push_back(phrase);
}

void reportDrop(const std::string& phrase, const char* why) {
    if (reportedDrops.insert(phrase).second) {
        if (DebugMethods::TraceWanted(1)) DebugMethods::AddTrace("commUpdate(): phrase \"" + phrase + "\" " + why + ", not played", 1);
    }
}

}  // namespace

void recvMsg(const std::string& phrase, const std::string& band) {
    if (ignoringVoices()) return;
    commFreq = band;
    const bool accepted = equalsIgnoreCase(commStatus, "go") &&
                          ((equalsIgnoreCase(band, "uhf") && zenora::communicationsPanel.uhfVolSwPos < 8) ||
                           (equalsIgnoreCase(band, "hf") && zenora::communicationsPanel.hfVolSwPos < 8));
    if (accepted) {
        append(phrase);
    } else if (globals::enableSndFx) {
        platform::sound().play(kStaticBackgroundSnd);
    }
}

void recvIntercomMsg(const std::string& phrase) {
    if (ignoringVoices()) return;
    append(phrase);
}

void commUpdate() {
    if (!globals::enableRadio || ignoringVoices()) return;
    auto& sound = platform::sound();
    if (!currCommSnd.empty() && sound.isPlaying(currCommSnd)) return;
    if (commText.empty()) return;

    currStationID(trajectoryMethods::longitude, trajectoryMethods::latitude);
    if (commInRange < 1) {
        // The phrase keeps its place and waits for a station, with static all the while: the
        // static is started when it is not sounding and otherwise runs on, so the wait is heard
        // as one steady crackle rather than a burst restarted at every step.
        if (globals::enableSndFx) {
            commStaticSndVolume = getCommVolume();
            sound.setSoundVolume(kStaticSnd, commStaticSndVolume);
            if (!sound.isPlaying(kStaticSnd)) sound.play(kStaticSnd);
        }
        return;
    }

    const std::string phrase = std::move(commText.front());
    commText.pop_front();
    // Phrase names become file names only as bare names inside "sounds-comm".
    if (!zenora::isBareFileName(phrase)) {
        reportDrop(phrase, "is not a bare file name");
        return;
    }
    const std::string name = std::string(kPhraseFolder) + "/" + phrase;
    if (!zenora::findDataFile(name + ".wav")) {
        reportDrop(phrase, "has no sound file");
        return;
    }
    currCommSnd = name;
    currCommSndVolume = getCommVolume();
    sound.setSoundVolume(currCommSnd, currCommSndVolume);
    sound.play(currCommSnd);
    if (sound.isPlaying(kStaticSnd)) sound.stop(kStaticSnd);
}

bool commDone() noexcept { return commText.empty(); }

void commClear() noexcept { commText.clear(); }

int32 getCommVolume() {
    int32 position = 0;
    if (equalsIgnoreCase(commFreq, "uhf")) {
        position = zenora::communicationsPanel.uhfVolSwPos;
    } else if (equalsIgnoreCase(commFreq, "hf")) {
        position = zenora::communicationsPanel.hfVolSwPos;
    } else {
        return 0;
    }
    // A tenth of the volume a knob step, from full at 0 to none at 10 and past it.
    return 100 - 10 * std::clamp(position, 0, 10);
}

void backgroundNoise() {
    if (DebugMethods::TraceWanted(2)) {
        DebugMethods::AddTrace(
            "backgroundNoise() commInRange:" + std::to_string(commInRange) + ", commStatus: " + commStatus, 2);
    }
    auto& sound = platform::sound();
    if (!equalsIgnoreCase(commStatus, "go")) {
        if (sound.isPlaying(kStaticSnd)) sound.stop(kStaticSnd);
        if (sound.isPlaying(kStaticBackgroundSnd)) sound.stop(kStaticBackgroundSnd);
        return;
    }
    // Edge of range: the crackling static; otherwise the quiet background. A loop already
    // playing runs on; only its volume follows the thumbwheel.
    const bool edge = commInRange == 1;
    const std::string_view wanted = edge ? kStaticSnd : kStaticBackgroundSnd;
    const std::string_view other = edge ? kStaticBackgroundSnd : kStaticSnd;
    if (!sound.isPlaying(wanted)) {
        if (sound.isPlaying(other)) sound.stop(other);
        if (globals::enableSndFx) sound.loop(wanted);
    }
    int32& volume = edge ? commStaticSndVolume : commStaticBackgroundSndVolume;
    volume = getCommVolume();
    sound.setSoundVolume(wanted, volume);
}

}  // namespace commMethods
