/*
 * Checks the roster kept in the parallel globals::astro lists, by way of the roster functions that
 * change it. The fixture fills it with three astronauts, numbered 1 to 3, before each test and
 * empties it afterwards, because the lists are globals that outlive a test. The tests append,
 * retire, edit or select, then read the result through roster::astronaut or straight from the
 * lists, so the two views have to agree.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "sim/mission/roster/roster.hpp"
#include "sim/state/globals.hpp"

namespace {

class RosterModel : public ::testing::Test {
protected:
    void SetUp() override {
        roster::clear();
        // A known choice, which the refused selects of the index test must leave as it is.
        globals::selectedNumAstro = 1;
        roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820.5, 2, 88, "Flown"});
        roster::append({"Bert Lowe", 38, "M", 1.79, 77.0, 2950, 0, 100, "In Training"});
        roster::append({"Cy Marsh", 34, "M", 1.74, 71.4, 1610, 1, 95, "Grounded"});
    }
    void TearDown() override { roster::clear(); }

    static std::string names() {
        std::string all;
        // Starts at 1 because slot 0 is a blank filler; a cleared roster gives an empty string.
        for (std::size_t k = 1; k < globals::astroName.size(); ++k) all += globals::astroName[k] + ";";
        return all;
    }
};

TEST_F(RosterModel, ListsStayParallelAndOneBased) {
    EXPECT_EQ(globals::numAstro, 3);
    for (auto size : {globals::astroName.size(), globals::astroAge.size(), globals::astroSex.size(),
                      globals::astroHeight.size(), globals::astroWeight.size(),
                      globals::astroFlightHours.size(), globals::astroMissions.size(),
                      globals::astroRating.size(), globals::astroStatus.size()}) {
        // Three astronauts and the blank slot 0 make 4.
        EXPECT_EQ(size, 4u);
    }
    EXPECT_EQ(globals::astroName[0], "");
    EXPECT_EQ(roster::astronaut(1)->name, "Ada Quill");
    EXPECT_EQ(roster::astronaut(3)->status, "Grounded");
}

TEST_F(RosterModel, AnApplicantJoinsInTrainingWithRating100) {
    const std::int32_t n = roster::appendApplicant("Dale Finch", 35, "M", 1.76, 74.0, 2100);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(globals::numAstro, 4);
    EXPECT_EQ(*roster::astronaut(4),
              (roster::Astronaut{"Dale Finch", 35, "M", 1.76, 74.0, 2100, 0, 100, "In Training"}));
}

TEST_F(RosterModel, RetiringMovesLaterAstronautsUp) {
    ASSERT_TRUE(roster::retire(2));
    EXPECT_EQ(globals::numAstro, 2);
    EXPECT_EQ(names(), "Ada Quill;Cy Marsh;");
    // Cy Marsh, number 3 before, is now number 2, and the rating of 95 has moved along with the
    // name.
    EXPECT_EQ(globals::astroRating[2], 95);
    ASSERT_TRUE(roster::retire(2));
    ASSERT_TRUE(roster::retire(1));
    EXPECT_EQ(globals::numAstro, 0);
    EXPECT_EQ(globals::astroStatus.size(), 1u);
}

TEST_F(RosterModel, EditingKeepsMissionsRatingAndStatus) {
    ASSERT_TRUE(roster::updatePersonalData(1, "Ada Quill-Hart", 37, "F", 1.69, 62.0, 1900));
    EXPECT_EQ(*roster::astronaut(1),
              (roster::Astronaut{"Ada Quill-Hart", 37, "F", 1.69, 62.0, 1900, 2, 88, "Flown"}));
}

TEST_F(RosterModel, AnIndexOutsideTheRosterChangesNothing) {
    // 0 is the blank slot and 4 is one past the last astronaut.
    for (std::int32_t n : {0, -1, 4, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(roster::isValidIndex(n));
        EXPECT_FALSE(roster::astronaut(n).has_value());
        EXPECT_FALSE(roster::retire(n));
        EXPECT_FALSE(roster::updatePersonalData(n, "X", 1, "M", 1, 1, 1));
        EXPECT_FALSE(roster::select(n));
        EXPECT_EQ(globals::numAstro, 3);
        EXPECT_EQ(names(), "Ada Quill;Bert Lowe;Cy Marsh;");
        EXPECT_EQ(globals::selectedNumAstro, 1);
    }
    EXPECT_TRUE(roster::select(3));
    EXPECT_EQ(globals::selectedNumAstro, 3);
}

TEST_F(RosterModel, ListsThatDisagreeWithTheCountAreNotTrusted) {
    // The ratings now hold 3 entries where a count of 3 needs 4. Even astronaut 1, whose entries
    // are still there, is refused, and an append returns 0 instead of a new number and lengthens
    // nothing.
    globals::astroRating.pop_back();
    EXPECT_FALSE(roster::isValidIndex(3));
    EXPECT_FALSE(roster::retire(1));
    EXPECT_FALSE(roster::astronaut(1).has_value());
    EXPECT_EQ(roster::appendApplicant("Dale Finch", 35, "M", 1.76, 74.0, 2100), 0);
    EXPECT_EQ(globals::numAstro, 3);
    EXPECT_EQ(globals::astroName.size(), 4u);
}

TEST_F(RosterModel, AnEmptyRosterHasNoAstronautToSelect) {
    roster::clear();
    EXPECT_EQ(globals::numAstro, 0);
    EXPECT_FALSE(roster::select(1));
    EXPECT_FALSE(roster::isValidIndex(1));
}

}  // namespace
