#pragma once

// The closed sets of state words the flight keeps as text: why a flight ended, the flight
// phase, the attitude control modes and the cloud cover preference. Each set is written once
// here, as an enum and its table of texts; the code that sets a word takes the enum, and the
// saved-file and preference checks accept the texts of the same table, so a word the program
// can set is always one a check accepts. The texts are the ones the files keep, spelling and
// letter case included.

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.hpp"

namespace globals {

// One word of a set: its enum value and its text.
template <class Word>
struct WordText {
    Word word;
    std::string_view text;
};

// Why a flight ended other than normally, as endMission and explosionStart are given it and
// as endMissionReason keeps it.
enum class EndReason {
    incorrectAscentFlightPath,
    boosterCapsuleCollision,
    chuteDeployedDuringAscent,
    chuteDeployedDuringOrbit,
    earlyRetroJett,
    strandedByRetrofireAttitude,
    shallowReentryByRetrofireAttitude,
    incorrectReentryAttitude,
    landingBagDeployedDuringReentry,
    excessiveDescentVelocity,
    capsuleSank,
    excessiveTemperature,
    noOxygen,
    noPower,
};
inline constexpr WordText<EndReason> kEndReasons[] = {
    {EndReason::incorrectAscentFlightPath, "Incorrect Ascent Flight Path"},
    {EndReason::boosterCapsuleCollision, "Booster/Capsule Collision"},
    {EndReason::chuteDeployedDuringAscent, "Chute Deployed During Ascent"},
    {EndReason::chuteDeployedDuringOrbit, "Chute Deployed During Orbit"},
    {EndReason::earlyRetroJett, "Early Retro Jett"},
    {EndReason::strandedByRetrofireAttitude, "Stranded Due To Incorrect Retrofire Attitude"},
    {EndReason::shallowReentryByRetrofireAttitude, "Shallow Reentry Due To Incorrect Retrofire Attitude"},
    {EndReason::incorrectReentryAttitude, "Incorrect Reentry Attitude"},
    {EndReason::landingBagDeployedDuringReentry, "Landing Bag Deployed During Reentry"},
    {EndReason::excessiveDescentVelocity, "Excessive Descent Velocity"},
    {EndReason::capsuleSank, "Capsule Sank"},
    {EndReason::excessiveTemperature, "Excessive Temperature"},
    {EndReason::noOxygen, "No Oxygen"},
    {EndReason::noPower, "No Power"},
};
constexpr std::span<const WordText<EndReason>> wordsOf(EndReason) { return kEndReasons; }

// The flight phase (trajectoryMethods::trajectoryState): which trajectory step runs.
enum class FlightPhase {
    pad,
    ignition,
    ascent,
    orbit,
    reentry,
    descent,
    landing,
    abortAscent,
    abortReentry,
    abortDescent,
    explosion,
};
inline constexpr WordText<FlightPhase> kFlightPhases[] = {
    {FlightPhase::pad, "pad"},
    {FlightPhase::ignition, "ignition"},
    {FlightPhase::ascent, "ascent"},
    {FlightPhase::orbit, "orbit"},
    {FlightPhase::reentry, "reentry"},
    {FlightPhase::descent, "descent"},
    {FlightPhase::landing, "landing"},
    {FlightPhase::abortAscent, "abortAscent"},
    {FlightPhase::abortReentry, "abortReentry"},
    {FlightPhase::abortDescent, "abortDescent"},
    {FlightPhase::explosion, "explosion"},
};
constexpr std::span<const WordText<FlightPhase>> wordsOf(FlightPhase) { return kFlightPhases; }

// The control law of System A (automatic, fly-by-wire) and of System B (rate command, manual
// proportional), as globals::attitudeControlSysAMode and attitudeControlSysBMode keep them;
// empty while a system has no law.
enum class AttitudeMode {
    none,
    ascsRateDamping,
    ascsReentryAttitudeHold,
    ascsReentryRateDamping,
    ascsRetroAttitudeHold,
    ascsRetroAttitudeHoldHiTorque,
    ascsSubOrbital,
    ascsTurnaround,
    rscsRateControl,
    rscsReentryRateDamping,
    fbw,
    mp,
};
inline constexpr WordText<AttitudeMode> kAttitudeModes[] = {
    {AttitudeMode::none, ""},
    {AttitudeMode::ascsRateDamping, "ASCS-Rate Damping"},
    {AttitudeMode::ascsReentryAttitudeHold, "ASCS-Reentry Attitude Hold"},
    {AttitudeMode::ascsReentryRateDamping, "ASCS-Reentry Rate Damping"},
    {AttitudeMode::ascsRetroAttitudeHold, "ASCS-Retro Attitude Hold"},
    {AttitudeMode::ascsRetroAttitudeHoldHiTorque, "ASCS-Retro Attitude Hold-Hi Torque"},
    {AttitudeMode::ascsSubOrbital, "ASCS-Sub-orbital"},
    {AttitudeMode::ascsTurnaround, "ASCS-Turnaround"},
    {AttitudeMode::rscsRateControl, "RSCS-Rate Control"},
    {AttitudeMode::rscsReentryRateDamping, "RSCS-Reentry Rate Damping"},
    {AttitudeMode::fbw, "FBW"},
    {AttitudeMode::mp, "MP"},
};
constexpr std::span<const WordText<AttitudeMode>> wordsOf(AttitudeMode) { return kAttitudeModes; }

// The cloud cover preference, as the preferences file, the saved mission and the 3D world's
// zno3DGlobals::globalCloudCover keep it: empty until the preferences set it.
enum class CloudCover { off, on, unset };
inline constexpr WordText<CloudCover> kCloudCovers[] = {
    {CloudCover::off, "0"},
    {CloudCover::on, "1"},
    {CloudCover::unset, ""},
};
constexpr std::span<const WordText<CloudCover>> wordsOf(CloudCover) { return kCloudCovers; }

// Each table lists its words in the enum's order, so a word's text is found by its value.
template <class Word>
constexpr bool inEnumOrder() {
    const auto table = wordsOf(Word{});
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].word) != i) return false;
    }
    return true;
}
static_assert(inEnumOrder<EndReason>() && inEnumOrder<FlightPhase>() && inEnumOrder<AttitudeMode>() &&
              inEnumOrder<CloudCover>());

// The text of a word.
template <class Word>
constexpr std::string_view wordText(Word word) {
    return wordsOf(Word{})[static_cast<std::size_t>(word)].text;
}

// Whether text is the word, compared as every state word is: ASCII letters in any case.
template <class Word>
bool isWord(std::string_view text, Word word) noexcept {
    return zenora::equalsIgnoreCase(text, wordText(word));
}

// The word of a set whose text this is (ASCII letters in any case); none for text outside it.
template <class Word>
std::optional<Word> wordNamed(std::string_view text) noexcept {
    for (const WordText<Word>& entry : wordsOf(Word{})) {
        if (zenora::equalsIgnoreCase(text, entry.text)) return entry.word;
    }
    return std::nullopt;
}

// Every text of a set, in its table's order: what a check of a stored word accepts.
template <class Word>
std::vector<std::string_view> wordTexts() {
    std::vector<std::string_view> texts;
    for (const WordText<Word>& entry : wordsOf(Word{})) texts.push_back(entry.text);
    return texts;
}

// A property that keeps a word of a set as its text. Readers take it as the text; only the
// set's enum writes it, so no other word can be written into it by mistake. A checked file's
// reader sets it through the word its text names.
template <class Word>
class WordProperty {
public:
    using WordType = Word;

    WordProperty(Word word) : text_(wordText(word)) {}  // NOLINT: set as the word
    WordProperty& operator=(Word word) {
        text_ = wordText(word);
        return *this;
    }
    // Sets the word this text names (ASCII letters in any case); text outside the set changes
    // nothing and gives false.
    bool setNamed(std::string_view text) {
        const std::optional<Word> word = wordNamed<Word>(text);
        if (word) *this = *word;
        return word.has_value();
    }

    bool is(Word word) const noexcept { return isWord(text_, word); }
    const std::string& text() const noexcept { return text_; }
    operator const std::string&() const noexcept { return text_; }  // NOLINT: read as the text
    operator std::string_view() const noexcept { return text_; }    // NOLINT: read as the text
    bool empty() const noexcept { return text_.empty(); }

    friend bool operator==(const WordProperty& a, const WordProperty& b) noexcept { return a.text_ == b.text_; }
    friend bool operator==(const WordProperty& a, std::string_view b) noexcept { return a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const WordProperty& property) { return out << property.text_; }

private:
    std::string text_;
};

}  // namespace globals
