// Every console test starts from fresh instruments. The console keeps one set of instruments per
// process, and opening the console keeps some of what was decoded before (the event lights, the
// plots' counters, the scopes' settings), so without this a test would start from whatever the
// test before it decoded, and pass or fail by the order the tests run in.

#include <gtest/gtest.h>

#include "console/core/instruments.hpp"

namespace {

class FreshInstruments : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { mcc::instruments() = mcc::Instruments{}; }
};

[[maybe_unused]] const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshInstruments);
    return true;
}();

}  // namespace
