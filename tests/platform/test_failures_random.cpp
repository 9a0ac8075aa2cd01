#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/random.hpp"

using namespace zenora;

TEST(Failures, ClassifiesTypedAndStandardExceptions) {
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
    EXPECT_EQ(a.uniformInt(5, 2), 5);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock;
    EXPECT_EQ(clock.nowS(), 0.0);
    clock.advance(0.002);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(clock.nowS(), 0.252);
    SteadyClock steady;
    const double t0 = steady.nowS();
    EXPECT_GE(steady.nowS(), t0);
}
