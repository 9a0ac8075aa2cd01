// Tests planted for the entry check's self-check (entries_check_plants.cmake): only their names, and
// which of them a filter and a shard select, matter there. One is skipped, since a run whose tests
// were all skipped still ran them; one fails, and a run of it must fail still.
#include <gtest/gtest.h>

TEST(Plants, One) { SUCCEED(); }
TEST(Plants, Two) { SUCCEED(); }
TEST(Plants, Three) { SUCCEED(); }
TEST(Plants, Skipped) { GTEST_SKIP() << "planted"; }
TEST(Plants, Fails) { FAIL() << "planted failure"; }

class Sweep : public ::testing::TestWithParam<int> {};

TEST_P(Sweep, Early) { EXPECT_GE(GetParam(), 0); }
TEST_P(Sweep, Late) { EXPECT_GE(GetParam(), 0); }

INSTANTIATE_TEST_SUITE_P(Shards, Sweep, ::testing::Values(0, 1, 2));
