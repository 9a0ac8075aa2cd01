#include <gtest/gtest.h>

#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

namespace g = globals;

TEST(ApplicantRules, LimitsAreInclusiveInEitherUnits) {
    struct Row {
        double age, height, weight, hours;
        bool metric;
        std::size_t failures;
    };
    const Row rows[] = {
        {21, 55, 140, 1500, false, 0}, {39, 71, 175, 1500, false, 0}, {20, 72, 176, 1499, false, 4},
        {39.5, 55, 140, 1500, false, 1}, {30, 138, 63, 1500, true, 0}, {30, 180, 80, 1500, true, 0},
        {30, 181, 62.9, 1500, true, 2}, {0, 0, 0, 0, false, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(roster::applicantLimitFailures(r.age, r.height, r.weight, r.hours, r.metric).size(), r.failures)
            << r.age << " " << r.height << " " << r.weight << " " << r.hours;
    }
    EXPECT_EQ(roster::applicantLimitFailures(0, 0, 0, 0, false),
              (std::vector<std::string>{"Age: 21 to 39 years old.", "Height: 55 to 71 inches.",
                                        "Weight: 140 to 175 pounds.", "Minimum flight experience: 1500 hours."}));
    EXPECT_DOUBLE_EQ(roster::heightMetres(175, true), 1.75);
    EXPECT_DOUBLE_EQ(roster::weightKg(70.5, true), 70.5);
    EXPECT_DOUBLE_EQ(roster::heightMetres(71, false), 71 * 0.0254);
    EXPECT_DOUBLE_EQ(roster::weightKg(165, false), 165 * 0.45359237);
    EXPECT_EQ(roster::fieldNumber(" "), 0);
    EXPECT_EQ(roster::fieldNumber("35.0"), 35);
}

TEST(ApplicantRules, ListCellsInEitherUnits) {
    g::resetSharedState();
    roster::append({"Ada Quill", 35, "Male", 1.8, 75, 2500.5, 2, 91, "Flown"});
    roster::append({"Bo Lin", 30, "F", 1.7, 72.5, 1600, 0, 100, "In Training"});
    EXPECT_EQ(roster::rosterCells(1, false),
              (std::array<std::string, 9>{"Ada Quill", "35", "M", "71", "165", "2500.5", "2", "91", "Flown"}));
    EXPECT_EQ(roster::rosterCells(1, true)[3], "180");
    EXPECT_EQ(roster::rosterCells(1, true)[4], "75");
    EXPECT_EQ(roster::rosterCells(2, true)[4], "72.5");
    EXPECT_EQ(roster::rosterCells(3, true)[0], "") << "outside the roster";
}

TEST(ApplicantRules, RetiringKeepsTheSelectedAstronaut) {
    struct Row {
        std::int32_t selected, retired, after;
    };
    for (const Row r : {Row{3, 1, 2}, Row{1, 3, 1}, Row{2, 2, 1}, Row{3, 3, 1}}) {
        g::resetSharedState();
        for (const char* name : {"A", "B", "C"}) roster::appendApplicant(name, 30, "M", 1.8, 75, 2000);
        g::selectedNumAstro = r.selected;
        ASSERT_TRUE(roster::retireAstronaut(r.retired));
        EXPECT_EQ(g::selectedNumAstro, r.after) << r.selected << " " << r.retired;
        EXPECT_EQ(g::numAstro, 2);
    }
    EXPECT_FALSE(roster::retireAstronaut(9));
}

}  // namespace
