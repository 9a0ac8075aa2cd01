/*
 * Checks the sound files in the data folder against the tab-separated tables that list them. The
 * effects and phrases tables are read once, before main, and shared by the tests. One test checks
 * the tables themselves; two take each row's first field as a WAV name and pass the file through
 * expectPlayable, which relies on readWav's chunk walk. The others look at the seams of loops, at
 * effects that must be marked as loops, and at whether numbers, units and zone characters have a
 * phrase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/text.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = ZENORA_TEST_DATA_DIR;
const fs::path kTools = fs::path(ZENORA_SOURCE_DIR) / "tools";

// The rows of one of our tab-separated tables, without comment and empty lines.
std::vector<std::vector<std::string>> readTable(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(zenora::readWholeFile(file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t at = 0;
        // Each tab ends one field and the rest of the line is the last, so empty fields are kept
        // and a row has at least one field, which keeps row.at(0) valid.
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            fields.push_back(line.substr(at, tab - at));
        fields.push_back(line.substr(at));
        rows.push_back(fields);
    }
    return rows;
}

struct Wav {
    std::string problem;  // empty when the file is a usable WAV
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to 4 bytes, starting from the highest: the bytes 22 56 (hex)
// give 0x5622 = 22050. The cast stops bytes from 0x80 up being sign-extended. There is no bounds
// check, so callers must test the range first.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks the RIFF chunks of a WAV file: the format chunk must come before a data chunk that fits.
Wav readWav(const fs::path& file) {
    Wav wav;
    if (!fs::is_regular_file(file)) {
        wav.problem = "missing";
        return wav;
    }
    const std::string b = zenora::readWholeFile(file);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        wav.problem = "not a RIFF WAVE file";
        return wav;
    }
    // The RIFF size leaves out the first 8 bytes: a 1044-byte file must store 1036.
    if (le(b, 4, 4) + 8 != b.size()) {
        wav.problem = "RIFF size does not match the file";
        return wav;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le(b, at + 4, 4), body = at + 8;
        // The loop condition keeps body within b.size(), so the subtraction can't wrap.
        if (size > b.size() - body) {
            wav.problem = "chunk " + id + " runs past the end";
            return wav;
        }
        // A format chunk under 16 bytes is skipped like an unknown one, so a data chunk after it
        // is reported as "data before format".
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<std::uint16_t>(le(b, body, 2));
            wav.channels = static_cast<std::uint16_t>(le(b, body + 2, 2));
            wav.rate = le(b, body + 4, 4);
            wav.bits = static_cast<std::uint16_t>(le(b, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                wav.problem = "data before format";
                return wav;
            }
            if (wav.bits == 16)
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    wav.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
            return wav;
        }
        // Chunks are padded to an even length that the size field doesn't count: size 5 moves on 6
        // bytes from the body's start.
        at = body + size + (size & 1);
    }
    wav.problem = "no data chunk";
    return wav;
}

// What the player and the test expect of every sound: 16-bit mono PCM at 22050 Hz, not empty.
void expectPlayable(const fs::path& file) {
    // A failed ASSERT leaves only this helper, so the calling loop goes on to the next file. The
    // length check needs at least 1103 samples, as 0.05 * 22050 is 1102.5.
    const Wav wav = readWav(file);
    ASSERT_EQ(wav.problem, "") << file;
    EXPECT_EQ(wav.format, 1) << file << " is not PCM";
    EXPECT_EQ(wav.channels, 1) << file;
    EXPECT_EQ(wav.rate, 22050u) << file;
    EXPECT_EQ(wav.bits, 16) << file;
    EXPECT_GT(wav.samples.size(), 0.05 * 22050) << file << " is shorter than 50 ms";
    int peak = 0;
    for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 300) << file << " is silent";
}

// Must stay below kTools, because these globals are initialised in their order of definition.
const auto effects = readTable(kTools / "sounds" / "effects.tsv");
const auto phrases = readTable(kTools / "phrases" / "phrases.tsv");

std::set<std::string> phraseNames() {
    std::set<std::string> names;
    for (const auto& row : phrases) names.insert(row.at(0));
    return names;
}

// The phrase names that commMethods.digits2Speech chains for n, |n| below 1000.
std::vector<std::string> numberPhrases(int n) {
    // Zero needs its own case, as the steps below would add nothing for it. Otherwise sign,
    // hundreds, tens and units are chained: -342 gives "-", "300", "40", "2", while 215 gives
    // "200", "15" because 1 to 19 are single phrases.
    if (n == 0) return {"0"};
    std::vector<std::string> out;
    if (n < 0) {
        out.push_back("-");
        n = -n;
    }
    if (n >= 100) {
        out.push_back(std::to_string(n / 100) + "00");
        n %= 100;
    }
    if (n >= 20) {
        out.push_back(std::to_string(n / 10) + "0");
        if (n % 10 != 0) out.push_back(std::to_string(n % 10));
    } else if (n > 0) {
        out.push_back(std::to_string(n));
    }
    return out;
}

}  // namespace

TEST(Sounds, TablesAreWellFormedAndNamesAreUniqueIgnoringCase) {
    // Without these minimums an empty table would let the row-by-row tests pass with nothing
    // checked.
    ASSERT_GT(effects.size(), 30u);
    ASSERT_GT(phrases.size(), 150u);
    // Names become file names, so two that differ only in case would clash on a case-insensitive
    // file system.
    std::set<std::string, zenora::LessIgnoreCase> seenEffects, seenPhrases;
    for (const auto& row : effects) {
        ASSERT_GE(row.size(), 3u) << row.at(0);
        EXPECT_TRUE(row[1] == "once" || row[1] == "loop" || row[1] == "voice") << row[0] << ": " << row[1];
        EXPECT_TRUE(seenEffects.insert(row[0]).second) << "effect listed twice: " << row[0];
    }
    for (const auto& row : phrases) {
        ASSERT_EQ(row.size(), 3u) << row.at(0);
        EXPECT_FALSE(row[2].empty()) << row[0];
        EXPECT_TRUE(seenPhrases.insert(row[0]).second) << "phrase listed twice: " << row[0];
    }
}

TEST(Sounds, EveryEffectIsAPlayableWavInTheDataFolder) {
    for (const auto& row : effects) expectPlayable(kData / (row.at(0) + ".wav"));
}

TEST(Sounds, EveryPhraseIsAPlayableWavInSoundsComm) {
    for (const auto& row : phrases) expectPlayable(kData / "sounds-comm" / (row.at(0) + ".wav"));
}

TEST(Sounds, LoopsStartAndEndNearZeroAndJoinWithoutAStep) {
    // 2% of full scale: far below what a listener hears as a click at the loop's seam.
    constexpr int kNearZero = 655;
    int loops = 0;
    for (const auto& row : effects) {
        if (row.at(1) != "loop") continue;
        ++loops;
        const Wav wav = readWav(kData / (row[0] + ".wav"));
        ASSERT_EQ(wav.problem, "") << row[0];
        ASSERT_FALSE(wav.samples.empty()) << row[0];
        const int first = wav.samples.front(), last = wav.samples.back();
        EXPECT_LE(std::abs(first), kNearZero) << row[0] << " starts at " << first;
        EXPECT_LE(std::abs(last), kNearZero) << row[0] << " ends at " << last;
        // The step needs its own check: ends at 600 and -600 each pass above, yet jump by 1200.
        EXPECT_LE(std::abs(first - last), kNearZero) << row[0] << " jumps from " << last << " to " << first;
    }
    EXPECT_GT(loops, 0);
}

TEST(Sounds, EverySoundThePlayerLoopsIsMadeAsALoop) {
    // The sounds started with "play looping": the stop-all list, the thruster loop and the gyro caging.
    const std::set<std::string> looped = {
        "fanLoopSnd", "sustainerLoopSnd", "boosterLoopSnd", "thrustHiLoopSnd", "airSnd",
        "alarmSnd", "reentrySnd", "retro1LoopSnd", "retro2LoopSnd", "retro3LoopSnd",
        "waterSnd", "chopperSnd", "commStaticBackgroundSnd", "commStaticSnd", "gyroCageLoopSnd"};
    std::map<std::string, std::string> kinds;
    for (const auto& row : effects) kinds[row.at(0)] = row.at(1);
    // operator[] yields an empty kind for a name the table lacks, so a missing effect fails here
    // too.
    for (const auto& name : looped) EXPECT_EQ(kinds[name], "loop") << name;
}

TEST(Sounds, SpokenNumbersAndTimesHaveEveryPhrase) {
    const auto names = phraseNames();
    for (int n = -999; n <= 999; ++n)
        for (const auto& part : numberPhrases(n)) EXPECT_TRUE(names.count(part)) << part << " (for " << n << ")";
    for (const char* unit : {"hour", "hours", "minute", "minutes", "second", "seconds", "tMinus"})
        EXPECT_TRUE(names.count(unit)) << unit;
}

TEST(Sounds, EveryRecoveryZoneCharacterHasAPhrase) {
    // Zone identifiers are spelled one character at a time: digits and capital letters.
    const auto names = phraseNames();
    // The set compares names with exact case, so a lower-case entry wouldn't count.
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(names.count(std::string(1, c))) << c;
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(names.count(std::string(1, c))) << c;
}
