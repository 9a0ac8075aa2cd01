// Spoken numbers, durations and the countdown.

#include <gtest/gtest.h>

#include "sim/state/time_units.hpp"
#include "tests/systems/comm/comm_fixture.hpp"

namespace {

// Turns numbers, durations and the countdown clock into chains of phrases and reads them back from
// the queue. The helpers call digits2Speech or time2Speech and then drain the queue with taken(),
// so a result holds the phrases of one call. The phrases go through the normal acceptance of the
// queue: on the pad the intercom carries them, while in flight link, band and thumbwheel decide
// whether a number is heard at all.
class Speech : public CommTest {
protected:
    Phrases digits(std::int32_t n) {
        commMethods::digits2Speech(n);
        return taken();
    }
    Phrases time(bool omitSeconds, const std::string& text) {
        commMethods::time2Speech(omitSeconds, text);
        return taken();
    }
};

TEST_F(Speech, NumbersAsChains) {
    struct Row {
        std::int32_t n;
        Phrases phrases;
    } rows[] = {
        {0, {"0"}},           {7, {"7"}},
        {10, {"10"}},         {15, {"15"}},
        {20, {"20"}},         {47, {"40", "7"}},
        {100, {"100"}},       {105, {"100", "5"}},
        {110, {"100", "10"}}, {115, {"100", "15"}},
        {210, {"200", "10"}}, {300, {"300"}},
        {347, {"300", "40", "7"}}, {-34, {"-", "30", "4"}},
        {-5, {"-", "5"}},     {-999, {"-", "900", "90", "9"}},
        {1000, {"1", "thousand"}}, {2305, {"2", "thousand", "300", "5"}},
    };
    // A number is split into hundreds, tens and units, and zero parts are left out: 347 gives 300,
    // 40, 7 and 105 gives 100, 5. From 1,000 on, the count of thousands leads: 2,305 gives 2,
    // thousand, 300, 5.
    for (const auto& row : rows) EXPECT_EQ(digits(row.n), row.phrases) << row.n;
}

// Every number from -999 to 999: the phrases add up to the number, each is a phrase of the
// vocabulary (digit, teen, ten, hundred) in falling order, and "-" leads the negative ones.
TEST_F(Speech, EveryNumberBelowAThousandAddsUp) {
    for (std::int32_t n = -999; n <= 999; ++n) {
        const Phrases phrases = digits(n);
        ASSERT_FALSE(phrases.empty()) << n;
        std::size_t first = 0;
        if (n < 0) {
            ASSERT_EQ(phrases[0], "-") << n;
            first = 1;
        }
        int sum = 0;
        // Lies above the largest phrase value, 900, so the first phrase passes. After that a
        // phrase must be smaller than the one before, which also bars repeats.
        int previous = 1000;
        for (std::size_t i = first; i < phrases.size(); ++i) {
            // std::stoi throws on a word, so "thousand" or a second "-" would fail the test here.
            const int value = std::stoi(phrases[i]);
            const bool known = value < 20 || (value < 100 && value % 10 == 0) || (value < 1000 && value % 100 == 0);
            EXPECT_TRUE(known) << n << ": " << phrases[i];
            EXPECT_LT(value, previous) << n;
            previous = value;
            sum += value;
        }
        EXPECT_EQ(sum, n < 0 ? -n : n) << n;
    }
}

TEST_F(Speech, NumbersGoByIntercomOnThePadAndByRadioInFlight) {
    commMethods::commStatus = "nogo";
    EXPECT_EQ(digits(-3), (Phrases{"-", "3"}));  // intercom: no link needed
    trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
    EXPECT_TRUE(digits(-3).empty());  // radio refuses with the link down
    commMethods::commStatus = "go";
    // digits2Speech takes no band and uses the current one. Position 9 is past 7, the last
    // position the radio accepts.
    commMethods::commFreq = "hf";
    zenora::communicationsPanel.hfVolSwPos = 9;
    EXPECT_TRUE(digits(5).empty());  // on the current band, whose thumbwheel is too low
    zenora::communicationsPanel.hfVolSwPos = 0;
    EXPECT_EQ(digits(5), Phrases{"5"});
}

TEST_F(Speech, Durations) {
    struct Row {
        bool omitSeconds;
        const char* text;
        Phrases phrases;
    } rows[] = {
        {false, "01:30:00", {"1", "hour", "30", "minutes"}},
        {false, "00:01:30", {"1", "minute", "30", "seconds"}},
        {true, "04:31:56", {"4", "hours", "30", "1", "minutes"}},
        {false, "00:00:00", {}},
        {false, "00:00:01", {"1", "second"}},
        {true, "00:00:01", {}},
        {false, "02:02:02", {"2", "hours", "2", "minutes", "2", "seconds"}},
        {false, "123:00:05", {"100", "20", "3", "hours", "5", "seconds"}},
        {false, "-00:00:05", {}},
        {false, "1:2", {}},
        {false, "", {}},
    };
    // Zero parts are skipped and 1 takes the singular. Omitted seconds are cut, not rounded:
    // 04:31:56 stays at 31 minutes. Negative or malformed text gives no phrases.
    for (const auto& row : rows) EXPECT_EQ(time(row.omitSeconds, row.text), row.phrases) << row.text;
    EXPECT_EQ(time(false, globals::sec2Time(3725)), (Phrases{"1", "hour", "2", "minutes", "5", "seconds"}));
}

TEST_F(Speech, CountdownOnThePad) {
    struct Row {
        std::int32_t t;
        Phrases phrases;
    } rows[] = {
        {-600, {"tMinus", "10", "minutes"}},
        {-150, {}},
        {-121, {}},
        {-180, {"tMinus", "3", "minutes"}},
        {-120, {"tMinus", "2", "minutes"}},
        {-90, {"tMinus", "1", "minute", "30", "seconds"}},
        {-45, {}},
        {-30, {"tMinus", "30", "seconds"}},
        {-20, {}},
        {-19, {}},
        {-18, {"tMinus", "18"}},
        {-17, {"17"}},
        {-1, {"1"}},
        {0, {"0"}},
        {3, {"3"}},
    };
    // Minutes such as -180 are called, and so is -90, but not -150. From -18 on the seconds are
    // counted, first with "tMinus" and then as bare numbers. The sign is dropped, so -1 and 3 give
    // "1" and "3".
    for (const auto& row : rows) {
        commMethods::countdownUpdate(row.t);
        EXPECT_EQ(taken(), row.phrases) << row.t;
    }
    trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
    // On the pad this second would be part of the spoken count; off the pad the same call stays
    // silent.
    commMethods::countdownUpdate(-10);
    commMethods::countdownUpdate(-60);
    EXPECT_TRUE(taken().empty());
}

}  // namespace
