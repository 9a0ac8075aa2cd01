#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/base/unicode_text.hpp"

using namespace zenora;
using unicode::Look;

TEST(UnicodeText, EachCharacterLooksAsItShows) {
    const struct {
        std::uint32_t codePoint;
        Look look;
    } table[] = {
        {'A', Look::visible},       {0x00E9, Look::visible},  {0x6708, Look::visible},   {0x1F680, Look::visible},
        {0x1F3FB, Look::visible},   // a skin tone alone shows as a swatch
        {0x0E33, Look::visible},    {0x0000, Look::control},  {0x0009, Look::control},   {0x007F, Look::control},
        {0x0085, Look::control},    {' ', Look::blank},       {0x00A0, Look::blank},     {0x2003, Look::blank},
        {0x3000, Look::blank},      {0x3164, Look::blank},    {0x2800, Look::blank},     {0x0301, Look::mark},
        {0x20DD, Look::mark},       {0xFE0F, Look::mark},     {0xE0100, Look::mark},     {0x200C, Look::joiner},
        {0x200D, Look::joiner},     {0x200B, Look::format},   {0x202E, Look::format},    {0x2060, Look::format},
        {0xFEFF, Look::format},     {0x00AD, Look::format},   {0x2028, Look::format},    {0xE0041, Look::format},
        {0x0378, Look::unreadable}, {0xE000, Look::unreadable}, {0xF0000, Look::unreadable},
        {0xFFFD, Look::unreadable}, {0xFFFF, Look::unreadable}, {0x10FFFF, Look::unreadable},
    };
    for (const auto& row : table) {
        EXPECT_EQ(static_cast<int>(unicode::look(row.codePoint)), static_cast<int>(row.look))
            << std::hex << "U+" << row.codePoint;
    }
}

// Characters as a reader counts them, after the boundary rules' own test cases.
TEST(UnicodeText, CharactersAreCountedAsTheyRead) {
    const struct {
        std::string text;
        std::size_t characters;
    } table[] = {
        {"", 0},
        {"FIDO", 4},
        {"Zo\u00EB", 3},
        {"Zoe\u0308", 3},                                    // an accent written apart
        {"Nguye\u0302\u0303n", 6},                            // two accents on one letter
        {"\r\n", 1},
        {"\n\r", 2},
        {"a\u0308\n", 2},
        {"\U0001F469\u200D\U0001F680", 1},                    // woman astronaut
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1},  // a family
        {"\U0001F3F3\uFE0F\u200D\U0001F308", 1},              // rainbow flag
        {"\U0001F44D\U0001F3FD", 1},                          // a skin tone
        {"\u2764\uFE0F\u200D\U0001F525", 1},
        {"a\u200D\U0001F469", 2},                             // a joiner after a letter joins no picture
        {"\u0627\u200D\u0644", 2},
        {"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627", 6},    // Persian with its non-joiner
        {"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 2},      // two flags
        {"\U0001F1EB\U0001F1F7\U0001F1E9", 2},                // a flag and a lone indicator
        {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F!", 2},  // a region's flag
        {"\u1112\u1161\u11AB", 1},                            // a Hangul syllable of jamo
        {"\uD55C\uAE00", 2},
        {"\uAC00\u11A8", 1},                                  // LV and a final
        {"\uAC01\u1161", 2},                                  // LVT takes no vowel
        {"\u0E01\u0E33", 1},                                  // a spacing mark
        {"\u0D4E\u0D15", 1},                                  // a prepended mark
        {"\u0301a", 2},                                       // an accent before any letter
        {"\xFF\xCC\x81", 2},                                  // a byte that is not UTF-8 is alone
    };
    for (const auto& row : table) {
        EXPECT_EQ(unicode::characterCount(row.text), row.characters) << row.text;
    }
    // The walk from a character's start.
    const std::string family = "Ana \U0001F468\u200D\U0001F469\u200D\U0001F467!";
    const std::size_t at = family.find('\xF0');
    EXPECT_EQ(family.substr(at, unicode::characterEnd(family, at) - at), family.substr(at, family.size() - at - 1));
}

// A region's flag is the black flag, the tags of a region's code and the cancel tag, and nothing
// else.
TEST(UnicodeText, RegionFlagsAreTheBlackFlagAndARegionsCode) {
    const auto tags = [](std::string_view code) {
        std::string text;
        // U+E0000 and the ASCII character, in UTF-8.
        for (const char c : code) text += {'\xF3', '\xA0', static_cast<char>(0x80 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        return text;
    };
    const std::string flag = "\U0001F3F4";
    const std::string cancel = "\U000E007F";
    const struct {
        std::string character;
        bool regionFlag;
    } table[] = {
        {flag + tags("gbsct") + cancel, true},
        {flag + tags("gbeng") + cancel, true},
        {flag + tags("usca") + cancel, true},
        {flag + tags("jp13") + cancel, true},                          // a code with digits
        {flag + "\uFE0F" + tags("gbwls") + cancel, true},             // the emoji presentation selector
        {flag + tags("gbsct"), false},                                  // no cancel tag
        {flag + cancel, false},                                         // no code
        {flag + tags("gbsct") + cancel + "\u0301", false},             // more after the cancel tag
        {"a" + tags("gbsct") + cancel, false},                          // no flag
        {"\U0001F44D" + tags("gbsct") + cancel, false},                // another pictograph
        {"\U0001F44D\U0001F3FD" + tags("gbsct") + cancel, false},      // one with a skin tone
        {flag + "\U0001F3FD" + tags("gbsct") + cancel, false},          // a flag has no skin tone
        {flag + tags("admin") + cancel, false},                         // no region's code
        {flag + tags("gb") + cancel, false},                            // a country's, not a region's
        {flag + tags("gbsctx") + cancel, false},
        {flag + tags("GBSCT") + cancel, false},                         // capital tags
        {flag + tags("gb sct") + cancel, false},                        // a tag space
        {flag, false},
    };
    for (const auto& row : table) EXPECT_EQ(unicode::regionFlag(row.character), row.regionFlag) << row.character;
}

TEST(UnicodeText, BlanksAtEitherEndAreTrimmed) {
    const struct {
        std::string text;
        std::string trimmed;
    } table[] = {
        {"Bob", "Bob"},
        {" Bob", "Bob"},
        {"Bob ", "Bob"},
        {"  Flight Director  ", "Flight Director"},
        {"\u00A0\u3000Bob\u2003", "Bob"},
        {"\u3164Bob\u2800", "Bob"},                 // letters that show as blanks
        {"   ", ""},
        {"", ""},
        {"\tBob\n", "\tBob\n"},                       // controls are no blanks
        {"\u200BBob\u200B", "\u200BBob\u200B"},       // nor zero-width spaces
        {" \xFF ", "\xFF"},
        {"Bob \u0301", "Bob \u0301"},
    };
    for (const auto& row : table) EXPECT_EQ(unicode::trimBlanks(row.text), row.trimmed) << "\"" << row.text << "\"";
}
