/*
 * Checks the text helpers that compare without regard to case and turn numbers and booleans into
 * text and back. Most tests run a table of rows through one function; the number tests also send
 * values through formatting and parsing together, where the value must come back exactly. Text
 * that does not parse gives an empty optional, while leadingDouble gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

using namespace zenora;

TEST(CaseInsensitive, ComparesAsciiLettersOnly) {
    // The accented pair shares its first byte and differs in the second, 0x89 against 0xa9, so the
    // bytes compare as unsigned and unfolded, giving -1.
    struct Row {
        const char* a;
        const char* b;
        int expected;
    } rows[] = {
        {"Orbital", "orbital", 0}, {"GO", "go", 0},     {"on", "off", 1},  {"", "", 0},
        {"a", "", 1},              {"Zulu", "alpha", 1}, {"\xc3\x89", "\xc3\xa9", -1},  // É vs é: not ASCII
        {"Sub-Orbital", "SUB-ORBITAL", 0},
    };
    for (const auto& r : rows) {
        const int c = compareIgnoreCase(r.a, r.b);
        // Only the sign of the result counts, so it is brought down to -1, 0 or 1 before it is
        // compared.
        EXPECT_EQ((c > 0) - (c < 0), r.expected) << r.a << " vs " << r.b;
        EXPECT_EQ(equalsIgnoreCase(r.a, r.b), r.expected == 0) << r.a << " vs " << r.b;
    }
    EXPECT_EQ(asciiLower("Zenora! AoV"), "zenora! aov");
}

TEST(NumberText, DoublesRoundTripInShortestForm) {
    struct Row {
        double value;
        const char* text;
    } rows[] = {
        {0.1, "0.1"}, {-2.5, "-2.5"}, {100.0, "100"}, {1e30, "1e+30"}, {0.0, "0"},
        {5e-324, "5e-324"}, {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(formatDouble(r.value), r.text);
        EXPECT_EQ(parseDouble(r.text), r.value) << r.text;
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i) {
        // The power runs from -20 to 19, which spreads the values from tiny fractions to about
        // 1e25 and so covers plain and exponent forms.
        const double v = dist(gen) * std::pow(10.0, (i % 40) - 20);
        EXPECT_EQ(parseDouble(formatDouble(v)).value(), v);
    }
}

TEST(NumberText, SpecialValuesAndMalformedText) {
    // NaN is unequal even to itself, so it is tested with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(parseDouble(formatDouble(std::nan(""))).value()));
    EXPECT_EQ(parseDouble(formatDouble(-std::numeric_limits<double>::infinity())),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDouble(" 12.5 "), 12.5);
    EXPECT_EQ(parseDouble("+3"), 3.0);
    // Well-formed numbers beyond the range of a double are still read: too large becomes infinity,
    // too small becomes 0.
    EXPECT_EQ(parseDouble("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDouble("1e-999"), 0.0);
    for (const char* bad : {"", " ", "abc", "1.2.3", "12abc", "1,5", "--1"}) {
        EXPECT_FALSE(parseDouble(bad).has_value()) << '"' << bad << '"';
    }
    EXPECT_EQ(parseInt("-42"), -42);
    EXPECT_FALSE(parseInt("4.2").has_value());
    EXPECT_EQ(leadingDouble("12.5 ft"), 12.5);
    EXPECT_EQ(leadingDouble("x"), 0.0);
}

TEST(NumberText, BooleansAreWordsInAnyCase) {
    EXPECT_EQ(formatBool(true), "true");
    EXPECT_EQ(formatBool(false), "false");
    EXPECT_EQ(parseBool("TRUE"), true);
    EXPECT_EQ(parseBool("False"), false);
    EXPECT_FALSE(parseBool("1").has_value());
    EXPECT_FALSE(parseBool("yes").has_value());
}

TEST(NumberText, DoubleToInt32TruncatesAndClamps) {
    // 2147483647.5 truncates to the largest int and must not be lost; values further out stop at
    // the nearest limit, and NaN gives 0. A plain cast of these would be undefined.
    struct Row {
        double value;
        std::int32_t expected;
    } rows[] = {
        {1.9, 1},
        {-1.9, -1},
        {-0.5, 0},
        {2147483647.5, 2147483647},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::nan(""), 0},
    };
    for (const auto& r : rows) EXPECT_EQ(toInt32(r.value), r.expected) << "value=" << r.value;
}
