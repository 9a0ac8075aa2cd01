// The closed sets of state words: each word's text found by its value and back in any letter
// case, and the properties and setters that keep them take no free text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/state_words.hpp"

namespace {

using globals::AttitudeMode;
using globals::CloudCover;
using globals::EndReason;
using globals::FlightPhase;
using globals::WordProperty;

// A word written as text cannot reach a word property or an end of the flight: only the
// set's values can, so a new word has to be added to its table, where the file checks read it.
static_assert(!std::is_assignable_v<WordProperty<FlightPhase>&, const char*>);
static_assert(!std::is_assignable_v<WordProperty<FlightPhase>&, std::string>);
static_assert(!std::is_assignable_v<WordProperty<AttitudeMode>&, std::string_view>);
static_assert(!std::is_assignable_v<WordProperty<CloudCover>&, const char*>);
static_assert(!std::is_constructible_v<WordProperty<FlightPhase>, const char*>);
static_assert(std::is_assignable_v<WordProperty<FlightPhase>&, FlightPhase>);
// Nor can the text be changed in place, as a string's own writers would.
template <class Property>
constexpr bool writableAsText = requires(Property& p) { p.assign("x"); } || requires(Property& p) { p += "x"; } ||
                                requires(Property& p) { p.clear(); } || requires(Property& p) { p[0] = 'x'; } ||
                                requires(Property& p) { static_cast<std::string&>(p) = "x"; };
static_assert(!writableAsText<WordProperty<FlightPhase>>);
static_assert(!writableAsText<WordProperty<AttitudeMode>>);
static_assert(!writableAsText<WordProperty<CloudCover>>);
static_assert(writableAsText<std::string>);
static_assert(!std::is_invocable_v<decltype(&globals::endMission), const char*>);
static_assert(!std::is_invocable_v<decltype(&globals::endMission), std::string>);
static_assert(!std::is_invocable_v<decltype(&globals::explosionStart), const char*>);

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Each word of a set: its text names it back, in the file's spelling and in other letter
// cases; text outside the set names none.
template <class Word>
void expectEveryWordNamedByItsText(std::string_view outside) {
    for (const globals::WordText<Word>& entry : globals::wordsOf(Word{})) {
        const std::string text(entry.text);
        EXPECT_EQ(globals::wordText(entry.word), entry.text);
        EXPECT_EQ(globals::wordNamed<Word>(text), entry.word) << text;
        EXPECT_EQ(globals::wordNamed<Word>(zenora::asciiLower(text)), entry.word) << text;
        EXPECT_EQ(globals::wordNamed<Word>(upper(text)), entry.word) << text;
        EXPECT_TRUE(globals::isWord(upper(text), entry.word)) << text;
    }
    EXPECT_EQ(globals::wordNamed<Word>(outside), std::nullopt) << outside;
}

TEST(StateWords, EveryWordIsNamedByItsTextInAnyLetterCase) {
    expectEveryWordNamedByItsText<EndReason>("Normal");
    expectEveryWordNamedByItsText<FlightPhase>("");
    expectEveryWordNamedByItsText<AttitudeMode>("ASCS-Rate Damping ");
    expectEveryWordNamedByItsText<CloudCover>("2");
    // Words that differ only in their ends are told apart.
    EXPECT_EQ(globals::wordNamed<AttitudeMode>("ascs-retro attitude hold"), AttitudeMode::ascsRetroAttitudeHold);
    EXPECT_EQ(globals::wordNamed<FlightPhase>("abortdescent"), FlightPhase::abortDescent);
}

TEST(StateWords, APropertyHoldsTheTextOfTheWordItWasSetTo) {
    WordProperty<FlightPhase> phase = FlightPhase::pad;
    EXPECT_EQ(phase, "pad");
    phase = FlightPhase::abortReentry;
    EXPECT_EQ(phase, "abortReentry");
    EXPECT_TRUE(phase.is(FlightPhase::abortReentry));
    EXPECT_FALSE(phase.is(FlightPhase::reentry));
    // A restored file's word in any letter case sets the word; text outside the set sets none.
    EXPECT_TRUE(phase.setNamed("ORBIT"));
    EXPECT_TRUE(phase.is(FlightPhase::orbit));
    EXPECT_EQ(phase, "orbit");
    for (const char* outside : {"Orbital", "", "orbit ", "42"}) {
        EXPECT_FALSE(phase.setNamed(outside)) << outside;
        EXPECT_EQ(phase, "orbit") << outside;
    }

    WordProperty<CloudCover> clouds = CloudCover::unset;
    EXPECT_TRUE(clouds.empty());
    clouds = CloudCover::on;
    EXPECT_EQ(clouds, "1");
}

}  // namespace
