/*
 * Checks the clock-text and unit conversions against tables of inputs and expected results; a
 * failing row prints its input, so a new case is one more row. The text tests cover both
 * directions: sec2Time also writes negative times and hours of three or more digits, while
 * time2Sec takes two digits per field and answers -1 for other text, so only 00:00:00 to 99:59:59
 * can make the round trip. The unit tests pin the rounding and the inexact factors as they stand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "sim/state/time_units.hpp"

namespace {

TEST(TimeText, SecondsToClockText) {
    struct Row {
        std::int32_t seconds;
        const char* text;
    };
    // The smallest 32-bit value has no positive counterpart in that type, so negating it there
    // would overflow; its text ends in :08 where the largest ends in :07.
    const Row rows[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3599, "00:59:59"},
        {16316, "04:31:56"},
        {99 * 3600 + 59 * 60 + 59, "99:59:59"},
        {360000, "100:00:00"},
        {-5, "-00:00:05"},
        {-3725, "-01:02:05"},
        {std::numeric_limits<std::int32_t>::min(), "-596523:14:08"},
        {std::numeric_limits<std::int32_t>::max(), "596523:14:07"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(globals::sec2Time(row.seconds), row.text) << "seconds=" << row.seconds;
    }
}

TEST(TimeText, ClockTextToSeconds) {
    struct Row {
        const char* text;
        std::int32_t seconds;
    };
    const Row rows[] = {
        {"00:00:00", 0},
        {"04:31:56", 16316},
        {"99:59:59", 99 * 3600 + 59 * 60 + 59},
        {"00:59:59", 3599},
        // Wrong length or separators.
        {"4:31:56", -1},
        {"004:31:56", -1},
        {"", -1},
        {"04-31-56", -1},
        {"04:31.56", -1},
        // Minutes or seconds of 60 and more.
        {"00:60:00", -1},
        {"00:00:60", -1},
        {"00:99:00", -1},
        // Exactly two decimal digits per field: signs, blanks and letters are refused.
        {"01:-1:30", -1},
        {"-1:00:00", -1},
        {"+1:00:00", -1},
        {" 1:00:00", -1},
        {"0a:00:00", -1},
        {"00:00:5x", -1},
        {"\xd9\xa1\xd9\xa1:00", -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(globals::time2Sec(row.text), row.seconds) << "text=\"" << row.text << "\"";
    }
}

TEST(TimeText, TextOfEveryTwoDigitTimeReadsBack) {
    // A step of 997 seconds (16:37) shifts both minutes and seconds on each pass. The bound keeps
    // out 360000, whose text 100:00:00 has nine characters and would not read back.
    for (std::int32_t s = 0; s < 100 * 3600; s += 997) {
        EXPECT_EQ(globals::time2Sec(globals::sec2Time(s)), s);
    }
}

TEST(Units, ConversionsUseTheProgramsFactors) {
    struct Row {
        const char* name;
        double (*convert)(double);
        double input;
        double expected;
        double tolerance;
    };
    // A tolerance of 0 asks for the exact value, as for the whole-number results: 80.5 kg gives
    // 177 here but 177.1 from kg2lbsPrecision. The f2C rows fit a factor of 0.5555: 180 * 0.5555 =
    // 99.99.
    const Row rows[] = {
        {"kg2lbs", globals::kg2lbs, 80.5, 177, 0},
        {"kg2lbs", globals::kg2lbs, 80, 176, 0},
        {"kg2lbsPrecision", globals::kg2lbsPrecision, 80.5, 177.1, 1e-9},
        {"lbs2kg", globals::lbs2kg, 176, 79, 0},
        {"n2lbs", globals::n2lbs, 1000, 225, 0},
        {"lbs2n", globals::lbs2n, 50, 220, 0},
        {"meters2Feet", globals::meters2Feet, 0.4, 1, 0},
        {"meters2Feet", globals::meters2Feet, 1000, 3281, 0},
        {"m2in", globals::m2in, 1.8, 71, 0},
        {"in2m", globals::in2m, 70, 1.778, 1e-12},
        {"m2nm", globals::m2nm, 1852, 0.999363276, 1e-9},
        {"f2C", globals::f2C, 32, 0, 0},
        {"f2C", globals::f2C, 212, 99.99, 1e-9},
        {"f2C", globals::f2C, -40, -39.996, 1e-9},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(row.convert(row.input), row.expected, row.tolerance)
            << row.name << "(" << row.input << ")";
    }
    // The reverse pairs do not undo each other, by the factors the displays have always used.
    EXPECT_EQ(globals::lbs2kg(globals::kg2lbs(80)), 79);
    EXPECT_LT(globals::m2nm(1852), 1.0);
    EXPECT_LT(globals::f2C(212), 100.0);
}

TEST(Units, MetresPerDegreeByLatitudeBand) {
    struct Row {
        double latitude;
        double metres;
    };
    // The sign of the latitude does not matter, and a band starts at its lower edge: 9.99 gives
    // 110570, 10 gives 110610. The last band runs past the pole to just below 100, where the
    // result drops to 0; NaN gives the equator's value.
    const Row rows[] = {
        {0, 110570},     {9.99, 110570},  {10, 110610},   {-19.5, 110610}, {28.6, 110700},
        {-35, 110850},   {-45, 111040},   {50, 111230},   {69.9, 111410},  {75, 111560},
        {-80, 111660},   {90, 111690},    {95, 111690},   {99.9, 111690},  {100, 0},
        {-100, 0},       {1e12, 0},       {std::numeric_limits<double>::quiet_NaN(), 110570},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(globals::latlon2m(row.latitude), row.metres) << "latitude=" << row.latitude;
    }
}

}  // namespace
