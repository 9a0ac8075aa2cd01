/*
 * Checks how exceptions are sorted into failure kinds, how the seeded generator repeats its
 * numbers, and how the two clocks tell time. The generator's tests run two generators side by
 * side: one draws, its place (seed and count of draws) goes through text and back, and the other
 * is moved there and must then agree draw for draw. Both must make the same calls in the same
 * order, since each draw moves the place on.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/random.hpp"

using namespace zenora;

TEST(Failures, ClassifiesTypedAndStandardExceptions) {
    // The classifying is done inside the handler, because std::current_exception() gives the
    // exception only while it is being handled; after the catch block it would be null.
    const auto kindOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return classifyFailure(std::current_exception());
        }
        return FailureKind::Other;
    };
    EXPECT_EQ(kindOf([] { throw NilObjectException("x"); }), FailureKind::NilObject);
    EXPECT_EQ(kindOf([] { throw OutOfBoundsException("x"); }), FailureKind::OutOfBounds);
    EXPECT_EQ(kindOf([] { throw XmlSyntaxException("x"); }), FailureKind::XmlSyntax);
    EXPECT_EQ(kindOf([] { throw StackOverflowException("x"); }), FailureKind::StackOverflow);
    EXPECT_EQ(kindOf([] { throw std::bad_alloc(); }), FailureKind::OutOfMemory);
    // at(3) on an empty vector throws std::out_of_range, so the library's own range error must
    // land in the same kind as OutOfBoundsException.
    EXPECT_EQ(kindOf([] { (void)std::vector<int>().at(3); }), FailureKind::OutOfBounds);
    EXPECT_EQ(kindOf([] { throw 42; }), FailureKind::Other);
    EXPECT_EQ(classifyFailure(nullptr), FailureKind::Other);
    EXPECT_EQ(failureText(std::make_exception_ptr(FileException("Cannot write a"))), "Cannot write a");
}

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        const double x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const int n = a.uniformInt(-3, 3);
        EXPECT_EQ(n, b.uniformInt(-3, 3));
        EXPECT_GE(n, -3);
        EXPECT_LE(n, 3);
    }
    // With the bounds the wrong way round the low one comes back: 5 for the range 5 to 2.
    EXPECT_EQ(a.uniformInt(5, 2), 5);
}

// A generator put at another's place gives what that one gives next, whatever mix of draws led
// there; the place's text reads back only as the program writes it.
TEST(Random, APlaceTakenAgainGivesTheSameNumbers) {
    // A seed this large does not fit a double exactly, so it comes back whole only if it is kept
    // as an integer all the way.
    Random flown(1765771234567890123ULL);
    for (int i = 0; i < 5; ++i) flown.uniform();
    flown.uniformInt(0, 1000);
    const Random::Place place = flown.place();
    EXPECT_EQ(place.seed, 1765771234567890123ULL);
    // Five uniform draws and one integer draw make at least 6; the check leaves room for an
    // integer draw that counts more than once.
    EXPECT_GE(place.draws, 6u);
    const auto read = parsePlace(placeText(place));
    ASSERT_TRUE(read.has_value()) << placeText(place);
    // Another seed and a draw already made, so that moveTo must replace both the seed and the
    // count.
    Random opened(99);
    opened.uniform();
    opened.moveTo(*read);
    EXPECT_EQ(opened.place(), place);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(opened.uniform(), flown.uniform());
        EXPECT_EQ(opened.uniformInt(-50, 50), flown.uniformInt(-50, 50));
    }
    flown.seed(3);
    EXPECT_EQ(flown.place(), (Random::Place{3, 0}));

    // The largest 64-bit seed is read; the list below holds the number one above it, which must be
    // refused rather than wrap to 0.
    EXPECT_EQ(parsePlace("18446744073709551615:0"), (Random::Place{18446744073709551615ULL, 0}));
    EXPECT_EQ(parsePlace("7:100000000"), (Random::Place{7, kMostDraws}));
    for (const char* bad : {"", ":", "7", "7:", ":3", "-7:3", "7:-3", "7:3:1", " 7:3", "7:3 ", "7.0:3", "0x7:3",
                            "18446744073709551616:0", "7:100000001", "seed:draws"}) {
        EXPECT_FALSE(parsePlace(bad).has_value()) << bad;
    }
}

// A generator that has given the most draws a place holds goes on from a new seed: its place
// stays one a saved mission holds, and a generator taken there draws what it draws.
TEST(Random, AtItsLastDrawTheGeneratorGoesOnFromANewSeedItsPlaceStillTells) {
    // Both starts pass the limit within the three draws below, one on the way and one at once, so
    // a count under 3 shows that counting began again.
    for (const std::uint64_t start : {kMostDraws - 2, kMostDraws}) {
        Random flown;
        flown.moveTo({77, start});
        for (int i = 0; i < 3; ++i) flown.uniform();
        const Random::Place place = flown.place();
        EXPECT_LT(place.draws, 3u) << start;
        const auto read = parsePlace(placeText(place));
        ASSERT_TRUE(read.has_value()) << placeText(place);
        Random opened;
        opened.moveTo(*read);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(opened.uniform(), flown.uniform()) << start;
    }
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock;
    EXPECT_EQ(clock.nowS(), 0.0);
    clock.advance(0.002);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(clock.nowS(), 0.252);
    SteadyClock steady;
    const double t0 = steady.nowS();
    // Two readings may fall on the same tick, so equal times are allowed and only going backwards
    // fails.
    EXPECT_GE(steady.nowS(), t0);
}
