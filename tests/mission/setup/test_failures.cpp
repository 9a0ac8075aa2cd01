/*
 * Checks how random failures are drawn for a mission and cleared again. generateFailures reads the
 * difficulty and the simulator mode from globals, draws from the generator it is given, and leaves
 * its result in the flags and times that the rows of failureCatalogue point to. The helpers here
 * read that result back through the same rows, so the tests compare names and seconds instead of
 * naming every global. Since the draws are random, the limits are checked over hundreds of runs
 * and the frequencies over thousands, from fixed seeds.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/base/random.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

using missionSetup::failureCatalogue;
using missionSetup::FailureRow;

// The armed failures: flag name -> time (-1 for an untimed failure).
std::map<std::string, int> armed() {
    // Goes by the flag alone: a time left behind without its flag does not show here, which is why
    // timesSet counts the times separately.
    std::map<std::string, int> out;
    for (const FailureRow& row : failureCatalogue()) {
        if (*row.flag) out[std::string(row.flagName)] = row.time != nullptr ? *row.time : -1;
    }
    return out;
}

int timesSet() {
    int n = 0;
    for (const FailureRow& row : failureCatalogue()) {
        // Counts a time whether or not its flag is up, so it finds leftovers that armed() misses.
        if (row.time != nullptr && globals::marked(*row.time)) ++n;
    }
    return n;
}

class FailuresTest : public ::testing::Test {
protected:
    void SetUp() override { globals::resetSharedState(); }
    // Nothing is reset between calls, so a test that calls this in a loop also checks that each
    // draw first removes the one before it.
    void generate(const char* difficulty, const char* mode) {
        globals::difficulty = difficulty;
        globals::SimulatorMode = mode;
        missionSetup::generateFailures(random_);
    }
    // A new fixture is built for each test, so each starts the same sequence from seed 7; calls
    // within one test carry on along it.
    zenora::Random random_{7};
};

TEST_F(FailuresTest, CatalogueHasEveryFlagOnceAndFourteenTimes) {
    std::set<const bool*> flags;
    int timed = 0;
    for (const FailureRow& row : failureCatalogue()) {
        // The set holds addresses, so two rows that share one flag fail here even if their names
        // differ.
        EXPECT_TRUE(flags.insert(row.flag).second) << row.flagName;
        // The lookup must give the catalogue's own row, not a copy: the addresses are compared.
        EXPECT_EQ(missionSetup::failureRow(row.flagName), &row);
        // A row has a time exactly when it has a field name; one without the other would be a
        // half-timed failure.
        EXPECT_EQ(row.time != nullptr, !row.fieldName.empty()) << row.flagName;
        if (row.time != nullptr) ++timed;
    }
    EXPECT_EQ(timed, 14);
    EXPECT_EQ(missionSetup::failureRow("cabinPressureFailure")->boxName, "cabinFailureCtl");
    EXPECT_EQ(missionSetup::failureRow("nothing"), nullptr);
}

TEST_F(FailuresTest, ClearLeavesTheSettingsAlone) {
    // Every flag and time is set first, so a row that clearFailures passes over is left standing
    // and found below.
    for (const FailureRow& row : failureCatalogue()) {
        *row.flag = true;
        if (row.time != nullptr) *row.time = 99;
    }
    globals::autoFailure = true;
    globals::autoFailureHide = true;
    globals::difficulty = "Difficult";
    missionSetup::clearFailures();
    EXPECT_TRUE(armed().empty());
    EXPECT_EQ(timesSet(), 0);
    EXPECT_TRUE(globals::autoFailure);
    EXPECT_TRUE(globals::autoFailureHide);
    EXPECT_EQ(globals::difficulty, "Difficult");
}

TEST_F(FailuresTest, EasyOrAnUnknownDifficultyDrawsNothingAndClearsEarlierFailures) {
    // Case does not matter, and a word that is not a known difficulty, the empty one included,
    // counts as Easy.
    for (const char* difficulty : {"Easy", "easy", "", "Hard"}) {
        globals::mainFailure = true;
        // A time without its flag: timesSet must find it gone as well as the flag of mainFailure.
        globals::ascsFailureSetTime = 50;
        generate(difficulty, "Orbital");
        EXPECT_TRUE(armed().empty()) << difficulty;
        EXPECT_EQ(timesSet(), 0) << difficulty;
    }
}

TEST_F(FailuresTest, AverageArmsOneEventAndOneTimedSystemFailure) {
    const std::set<std::string> events = {"ascs05gFailure",   "drogueFailure",   "mainFailure",
                                          "landingBagFailure", "fireRetroFailure", "retroSeqFailure",
                                          "jettTowerFailure",  "sepCapsuleFailure"};
    const std::set<std::string> systems = {"sysBFailure",       "ascsFailure",           "o2RegulationFailure",
                                           "programmerFailure", "mainACInverterFailure", "mainDCFailure"};
    struct Case {
        const char* difficulty;
        const char* mode;
        int lo, hi;
    };
    // The windows are in seconds with both ends included: 180 to 719 on Sub-Orbital, 720 to 5399
    // on Orbital. The capitals of the second case show that the difficulty is matched without
    // regard to case.
    for (const Case c : {Case{"Average", "Sub-Orbital", 180, 719}, Case{"AVERAGE", "Orbital", 720, 5399}}) {
        for (int run = 0; run < 200; ++run) {
            generate(c.difficulty, c.mode);
            const auto a = armed();
            // One event and one system failure. With anything kept from an earlier run the count
            // would soon pass 2.
            ASSERT_EQ(a.size(), 2u) << c.mode;
            int nEvents = 0, nSystems = 0;
            for (const auto& [name, time] : a) {
                if (events.count(name)) {
                    ++nEvents;
                    EXPECT_EQ(time, -1);
                } else {
                    ASSERT_TRUE(systems.count(name)) << name;
                    ++nSystems;
                    EXPECT_GE(time, c.lo) << c.mode;
                    EXPECT_LE(time, c.hi) << c.mode;
                }
            }
            EXPECT_EQ(nEvents, 1);
            EXPECT_EQ(nSystems, 1);
            // The system failure's time is the one time set; the event has none, and no time of an
            // earlier run remains.
            EXPECT_EQ(timesSet(), 1);
        }
    }
}

TEST_F(FailuresTest, DifficultArmsFiveOnOrbitalAndFourOnSubOrbitalWithTheProgrammer) {
    // First and last second allowed, both included, for the booster failures that are checked when
    // they are drawn.
    const std::map<std::string, std::pair<int, int>> boosterTimes = {
        {"boosterPitchProgramFailure", {30, 129}},
        {"boosterRollProgramFailure", {5, 9}},
        {"singleEngineBoosterFailure", {30, 139}}};
    for (int run = 0; run < 300; ++run) {
        generate("difficult", "Orbital");
        auto a = armed();
        ASSERT_EQ(a.size(), 5u);
        // The programmer failure comes in every Difficult run and is one of the five, with its own
        // window: 120 to 1259 here, 120 to 359 on Sub-Orbital.
        ASSERT_TRUE(a.count("programmerFailure"));
        EXPECT_GE(a["programmerFailure"], 120);
        EXPECT_LE(a["programmerFailure"], 1259);
        for (const auto& [name, range] : boosterTimes) {
            // Needed before the lookups below: a[name] would add a missing failure with time 0,
            // which lies below each range and would fail the test.
            if (!a.count(name)) continue;
            EXPECT_GE(a[name], range.first) << name;
            EXPECT_LE(a[name], range.second) << name;
        }

        generate("Difficult", "Sub-Orbital");
        a = armed();
        ASSERT_EQ(a.size(), 4u);
        ASSERT_TRUE(a.count("programmerFailure"));
        EXPECT_GE(a["programmerFailure"], 120);
        EXPECT_LE(a["programmerFailure"], 359);
        // The roll program failure can come on Orbital but not here. retro3Failure is in neither
        // list of the series test below.
        EXPECT_FALSE(a.count("boosterRollProgramFailure"));
        EXPECT_FALSE(a.count("retro3Failure"));
    }
}

TEST_F(FailuresTest, SameSeedSameFailures) {
    // Two generators are needed, as a single one would carry on its sequence in the second call
    // instead of starting it again.
    zenora::Random a(42), b(42);
    globals::difficulty = "Difficult";
    globals::SimulatorMode = "Orbital";
    missionSetup::generateFailures(a);
    const auto first = armed();
    missionSetup::generateFailures(b);
    EXPECT_EQ(armed(), first);
}

// Over many seeded runs every listed failure is drawn, each about as often as the others of
// its list, and no failure outside the lists is ever armed.
TEST_F(FailuresTest, SeededSeriesDrawsEveryListedFailureAndNothingElse) {
    struct Series {
        const char* difficulty;
        const char* mode;
        std::set<std::string> possible;
    };
    const std::set<std::string> average = {"ascs05gFailure",   "drogueFailure",   "mainFailure",
                                           "landingBagFailure", "fireRetroFailure", "retroSeqFailure",
                                           "jettTowerFailure",  "sepCapsuleFailure", "sysBFailure",
                                           "ascsFailure",       "o2RegulationFailure", "programmerFailure",
                                           "mainACInverterFailure", "mainDCFailure"};
    const std::set<std::string> difficultEvents = {"jettTowerFailure", "sepCapsuleFailure", "retroSeqFailure",
                                                   "fireRetroFailure", "ascs05gFailure",    "retro2Failure",
                                                   "retroJettFailure", "drogueFailure",     "mainFailure",
                                                   "landingBagFailure", "reserveFailure",   "rescueAidsFailure",
                                                   "retro1Failure",    "programmerFailure"};
    // The 14 names shared by both modes and 13 more make 27 possible failures on Orbital.
    std::set<std::string> orbital = difficultEvents;
    for (const char* f : {"sysAFailure", "sysBFailure", "o2RegulationFailure", "mainACInverterFailure",
                          "cabinPressureFailure", "mainDCFailure", "boosterPitchProgramFailure",
                          "boosterRollProgramFailure", "singleEngineBoosterFailure", "stbyACInverterFailure",
                          "isolatedDCFailure", "ascsFailure", "telemetryFailure"}) {
        orbital.insert(f);
    }
    // The same 14 and 12 more: Sub-Orbital lacks boosterRollProgramFailure.
    std::set<std::string> subOrbital = difficultEvents;
    for (const char* f : {"sysBFailure", "ascsFailure", "o2RegulationFailure", "sysAFailure", "mainACInverterFailure",
                          "mainDCFailure", "boosterPitchProgramFailure", "singleEngineBoosterFailure",
                          "telemetryFailure", "stbyACInverterFailure", "isolatedDCFailure",
                          "cabinPressureFailure"}) {
        subOrbital.insert(f);
    }
    const int runs = 6000;
    for (const Series& s : {Series{"Average", "Orbital", average}, Series{"Difficult", "Orbital", orbital},
                            Series{"Difficult", "Sub-Orbital", subOrbital}}) {
        std::map<std::string, int> counts;
        for (int run = 0; run < runs; ++run) {
            generate(s.difficulty, s.mode);
            for (const auto& [name, time] : armed()) ++counts[name];
        }
        // counts holds just the names that were drawn, so this loop finds the strays and the next
        // one finds the names that never came.
        for (const auto& [name, n] : counts) {
            EXPECT_TRUE(s.possible.count(name)) << s.difficulty << " " << s.mode << " drew " << name;
        }
        for (const std::string& name : s.possible) {
            // Looking up a name that was never drawn adds it with a count of 0, so it fails this
            // check by name.
            EXPECT_GT(counts[name], 0) << s.difficulty << " " << s.mode << " never drew " << name;
        }
    }
    // Within the Average event list (8 entries, one pick a run) each entry comes about 1/8 of
    // the time.
    std::map<std::string, int> events;
    for (int run = 0; run < runs; ++run) {
        generate("Average", "Sub-Orbital");
        for (const auto& [name, time] : armed()) {
            // Of the two failures in an Average run the event is the one without a time, so -1
            // picks it out.
            if (time == -1) ++events[name];
        }
    }
    ASSERT_EQ(events.size(), 8u);
    for (const auto& [name, n] : events) {
        // 6000 / 8 = 750 expected, give or take 112.5, so 638 to 862 passes. An even draw
        // typically strays by about 26, which leaves room for chance but not for a skewed pick.
        EXPECT_NEAR(n, runs / 8, runs / 8 * 0.15) << name;
    }
}

}  // namespace
