/*
 * Checks two ways of sharing files between users: a lock with one holder at a time, and a count of
 * presence that tells a user whether another is there. Both last as long as their objects, so the
 * inner blocks decide when a lock or a user goes.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/file_lock.hpp"
#include "tests/support/temp_folder.hpp"

using namespace zenora;
using testing_support::TempFolder;

namespace {

constexpr std::chrono::milliseconds kNoWait{0};

TEST(ExclusiveFileLock, OneHolderAtATimeUntilItsObjectGoes) {
    TempFolder folder;
    const auto lockFile = folder / "roster.xml.lock";
    {
        const ExclusiveFileLock first(lockFile, kNoWait);
        EXPECT_TRUE(first.held());
        // The refusal must work between two objects of one process too, and held() and busy()
        // together tell a lock taken by another from one that could not be made.
        const ExclusiveFileLock second(lockFile, kNoWait);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
    }
    const ExclusiveFileLock after(lockFile, kNoWait);
    EXPECT_TRUE(after.held()) << "given up with its object";
    // A lock file that cannot be made: nothing held, and no other holder to wait for.
    const ExclusiveFileLock nowhere(folder / "no-such-folder" / "roster.xml.lock", kNoWait);
    EXPECT_FALSE(nowhere.held());
    EXPECT_FALSE(nowhere.busy());
}

TEST(SharedFileUse, EachUserSeesWhetherAnotherIsThere) {
    TempFolder folder;
    SharedFileUse me(folder.path());
    ASSERT_TRUE(me.joined());
    EXPECT_FALSE(me.othersPresent());
    EXPECT_FALSE(me.othersPresent()) << "asking keeps this user counted";
    {
        SharedFileUse other(folder.path());
        ASSERT_TRUE(other.joined());
        EXPECT_TRUE(me.othersPresent());
        EXPECT_TRUE(other.othersPresent());
        EXPECT_TRUE(me.othersPresent()) << "both still counted after asking";
    }
    EXPECT_FALSE(me.othersPresent()) << "the other has gone";
    // A user that could not join reports nobody else, so callers must ask joined() first to tell
    // that from being alone.
    SharedFileUse nowhere(folder / "no-such-folder");
    EXPECT_FALSE(nowhere.joined());
    EXPECT_FALSE(nowhere.othersPresent());
}

}  // namespace
