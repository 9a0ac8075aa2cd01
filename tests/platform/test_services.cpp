/*
 * Checks that the installed services are reached through global accessors, which throw when
 * nothing is installed, and that the fakes are in place only while their object lives.
 */
#include <gtest/gtest.h>

#include "platform/base/failures.hpp"
#include "platform/services/services.hpp"
#include "tests/support/fake_services.hpp"

TEST(Services, MissingServiceIsANilObjectFailure) {
    platform::installServices({});
    EXPECT_THROW(platform::sound(), zenora::NilObjectException);
    EXPECT_THROW(platform::dialogs(), zenora::NilObjectException);
}

TEST(Services, FakesRecordAndAreRemovedAfterwards) {
    {
        testing_support::FakeServices fakes;
        platform::sound().play("squib");
        EXPECT_TRUE(platform::sound().isPlaying("squib"));
        platform::sound().stop("squib");
        EXPECT_FALSE(platform::sound().isPlaying("squib"));
        // One answer is queued: the first question takes it, and the second finds none left and
        // gets false.
        fakes.dialogs.answers = {true};
        EXPECT_TRUE(platform::dialogs().askYesNo("Quit?", ""));
        EXPECT_FALSE(platform::dialogs().askYesNo("Again?", ""));
        EXPECT_EQ(fakes.sound.calls, (std::vector<std::string>{"play:squib", "stop:squib"}));
    }
    EXPECT_EQ(platform::installedServices().sound, nullptr);
}
