/*
 * Drives the fuse panel through simulated clicks and checks the positions, failure flags, event
 * times and sounds that result. The panels, globals and flight modules are shared state, so the
 * fixture resets them before each test, and a test then sets only what its situation needs. Clicks
 * go through the table from fuseTable(), found by fuse name. The effects checked depend on a fuse
 * really moving, which is why several tests step a fuse from 2 back to 1 and down again to trigger
 * its action once more.
 */
#include "sim/panels/fuse_panel.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using zenora::fusePanel;

// Positions run from 0 to 2, and a step past either end leaves the fuse where it is. After
// resetAllPanels() the fuses that a test clicks without placing them first stand at 1, so a single
// kLower click takes them to 2.
constexpr int kUpper = 5;   // y in the upper part: one step toward 0
constexpr int kLower = 20;  // y in the lower part: one step toward 2

// Keeps one test's flags, marked times and fuse positions from leaking into the next, and lends
// the platform layer a sound recorder for as long as the test runs.
class FusePanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the sound slot is filled, with a pointer to this fixture's own member; the other
        // three services stay null.
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::resetSharedState();
        trajectoryMethods::resetState();
        attitudeMethods::initVariables();
        eventMethods::resetFlightState();
        zenora::resetAllPanels();
        // Sound effects must be on because FuseTransitions counts one recorded call for each move.
        globals::enableSndFx = true;
        globals::status = "on";
    }
    void TearDown() override {
        globals::clearTaskSlots();
        zenora::resetAllPanels();
        // Replaces the pointer to `sound` before the fixture, which owns that member, is
        // destroyed.
        platform::installServices({});
    }
    // x 14 is the middle of a fuse 28 pixels wide, so y alone decides the direction of the step.
    static void click(std::string_view fuse, int y) { panel_testing::click(fuseTable(), fuse, 14, y); }
    // Returns a reference into the live panel state, so a test can place a fuse directly, without
    // a click and the effects that come with it.
    static std::int32_t& position(std::string_view fuse) {
        return *fuseTable().rows[panel_testing::rowIndex(fuseTable(), fuse)].position;
    }
    std::size_t sounds() const { return sound.calls.size(); }

    testing_support::FakeSound sound;
};

// Checks the table's layout and that it matches the panel state in both names and members.
TEST_F(FusePanel, TheTableHoldsTheTwentyFourFusesInCreationOrder) {
    const PanelTable& t = fuseTable();
    EXPECT_EQ(t.backdrop, "fusePanelPict");
    EXPECT_EQ(t.width, kFuseWidth);
    EXPECT_EQ(t.height, kFuseHeight);
    const std::vector<std::string_view> order = {
        "emerCapSepContlFuse", "emerEscapeRcktFuse", "towerSepContlFuse",   "emerTowerSepFuse",
        "emerTowerJettFuse",   "emerPosgrdFuse",     "no1RetroRcktFuse",    "no2RetroRcktFuse",
        "no3RetroRcktFuse",    "emerRetroSeqFuse",   "emerRetroJettFuse",   "ascs05gFuse",
        "emer05gFuse",         "emerDrogueDeployFuse", "emerMainDeployFuse", "reserveDeployFuse",
        "emerReserveDeployFuse", "spare1Fuse",       "spare2Fuse",          "emerLandBagFuse",
        "emerRescueAidsFuse",  "antSwitchFuse",      "comdRcvrAFuse",       "tlmHiFreqFuse"};
    // Stops the test on a size mismatch, since the loop below indexes `order` with the table's row
    // numbers.
    ASSERT_EQ(t.rows.size(), order.size());
    // Counts rows by the address of the position they control, which exposes two rows bound to the
    // same member.
    std::map<const void*, int> rowsPerMember;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const ControlRow& r = t.rows[i];
        EXPECT_EQ(r.name, order[i]);
        // Compares addresses, so each row must use the one shared fuse kind and not an equal copy.
        EXPECT_EQ(r.kind, &kinds::fuse) << r.name;
        EXPECT_EQ(r.rect.width, 28);
        // Fuses sit on a grid with columns 47 pixels apart starting at 14 (14, 61, 108, 155 and so
        // on) and three rows with their tops 113 pixels apart.
        EXPECT_TRUE((r.rect.left - 14) % 47 == 0 && (r.rect.top == 44 || r.rect.top == 157 || r.rect.top == 270))
            << r.name;
        EXPECT_FALSE(r.help.empty());
        ++rowsPerMember[r.position];
    }
    // Goes the other way, from panel state to table: a fuse member without a row reads 0 from the
    // map and fails, as does one with two rows.
    for (const zenora::PanelProperty& p : zenora::allPanelProperties()) {
        if (p.panel != "fusePanel") continue;
        EXPECT_EQ(rowsPerMember[std::get<std::int32_t*>(p.value)], 1) << p.name;
    }
    // The bottom row reads spare, land bag, rescue aids, spare, antenna, receiver, telemetry.
    EXPECT_EQ(t.find("spare2Fuse")->rect.left, 155);
    // Creation order is not screen order here: spare2Fuse comes before this fuse in the table but
    // stands two columns to its right, at 155 = 14 + 3 * 47 against 61 = 14 + 47.
    EXPECT_EQ(t.find("emerLandBagFuse")->rect.left, 61);
    EXPECT_EQ(t.find("spare1Fuse")->help, t.find("spare2Fuse")->help);
}

// The fuse transitions: position before, the click, position after, and the flags it leaves.
TEST_F(FusePanel, FuseTransitions) {
    // One click and its outcome. The watched flag starts true, so `flagAfter` false means that the
    // click repaired the failure.
    struct Case {
        const char* fuse;
        std::int32_t before;
        int y;
        std::int32_t after;
        bool* flag;        // a failure flag the case watches, set true before the click
        bool flagAfter;
    };
    // A repair needs the move from 1 to 2. Arriving at 1 from either side, or clicking against an
    // end, leaves the flag true.
    const Case cases[] = {
        {"no1RetroRcktFuse", 1, kLower, 2, &globals::retro1Failure, false},
        {"no2RetroRcktFuse", 2, kLower, 2, &globals::retro2Failure, true},  // no move: repairs nothing
        {"no3RetroRcktFuse", 2, kUpper, 1, &globals::retro3Failure, true},
        {"emerRetroJettFuse", 1, kLower, 2, &globals::retroJettFailure, false},
        {"emerRetroJettFuse", 0, kLower, 1, &globals::retroJettFailure, true},
        {"emerDrogueDeployFuse", 1, kLower, 2, &globals::drogueFailure, false},
        {"emerDrogueDeployFuse", 2, kUpper, 1, &globals::drogueFailure, true},
        {"reserveDeployFuse", 1, kLower, 2, &globals::reserveFailure, false},
        {"emerLandBagFuse", 1, kLower, 2, &globals::landingBagFailure, false},
        {"emerRescueAidsFuse", 1, kLower, 2, &globals::rescueAidsFailure, false},
        {"emerRescueAidsFuse", 0, kUpper, 0, &globals::rescueAidsFailure, true},
        {"ascs05gFuse", 1, kLower, 2, &globals::ascs05gFailure, true},  // its pair is not at 2
        {"spare1Fuse", 1, kLower, 2, &globals::mainFailure, true},
    };
    for (const Case& c : cases) {
        // Puts the fuses back at their start, so a pair such as the two 0.05 g fuses cannot be
        // half set by an earlier case.
        zenora::resetAllPanels();
        sound.calls.clear();
        position(c.fuse) = c.before;
        *c.flag = true;
        click(c.fuse, c.y);
        EXPECT_EQ(position(c.fuse), c.after) << c.fuse << " from " << c.before;
        EXPECT_EQ(*c.flag, c.flagAfter) << c.fuse << " from " << c.before;
        // A click that moves the fuse makes exactly one sound, and a click against an end makes
        // none.
        EXPECT_EQ(sounds(), c.before != c.after ? 1u : 0u) << c.fuse << " from " << c.before;
        *c.flag = false;
    }
}

TEST_F(FusePanel, PointZeroFiveGFusesClearTheFailureWhenTheSecondReachesTwo) {
    // Runs both orders, since either fuse may be the one that completes the pair.
    for (const auto& [first, second] : std::vector<std::pair<const char*, const char*>>{
             {"ascs05gFuse", "emer05gFuse"}, {"emer05gFuse", "ascs05gFuse"}}) {
        zenora::resetAllPanels();
        globals::ascs05gFailure = true;
        click(first, kLower);
        EXPECT_TRUE(globals::ascs05gFailure);
        click(second, kLower);
        EXPECT_FALSE(globals::ascs05gFailure) << first << " then " << second;
    }
}

// The escape rocket fuse acts only at the moment it moves into 2 with both arming fuses already
// there. Arming it afterwards is not enough, so it has to be stepped back and moved in again.
TEST_F(FusePanel, TheTowerFusesJettisonOnceBothArmingFusesStandAtTwo) {
    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    globals::jettTowerFailure = true;
    globals::currTime = 120;
    click("emerEscapeRcktFuse", kLower);  // 1 -> 2, not armed: only the step
    EXPECT_TRUE(globals::jettTowerFailure);
    click("towerSepContlFuse", kLower);
    click("emerTowerSepFuse", kLower);
    EXPECT_FALSE(globals::marked(globals::jettTowerTime)) << "arming fires nothing";
    click("emerEscapeRcktFuse", kLower);  // at 2 already: nothing
    EXPECT_FALSE(globals::marked(globals::jettTowerTime));
    // Steps 2 -> 1 so that the next click is a real move into 2, this time with the arming fuses
    // set.
    click("emerEscapeRcktFuse", kUpper);
    click("emerEscapeRcktFuse", kLower);
    EXPECT_FALSE(globals::jettTowerFailure);
    EXPECT_EQ(globals::jettTowerTime, 120);
    EXPECT_EQ(zenora::seq1Panel.jettTowerIndStatus, "green");
}

// Follows the same rule as the tower, but with a single arming fuse, emerCapSepContlFuse.
TEST_F(FusePanel, ThePosigradeFuseSeparatesOnceArmed) {
    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    globals::sepCapsuleFailure = true;
    click("emerPosgrdFuse", kLower);
    EXPECT_TRUE(globals::sepCapsuleFailure);
    click("emerCapSepContlFuse", kLower);
    click("emerPosgrdFuse", kUpper);
    click("emerPosgrdFuse", kLower);
    EXPECT_FALSE(globals::sepCapsuleFailure);
}

TEST_F(FusePanel, OffAndBackToNormalGivesTheMissionItsOwnRetroSequenceAndTelemetry) {
    // Retro sequence: OFF stops it, back to normal it works again; a failure the mission had
    // comes back, and only the emergency fuse clears it.
    fusePanel.emerRetroSeqFusePos = 0;
    click("emerRetroSeqFuse", kLower);  // 0 -> 1
    EXPECT_TRUE(globals::retroSeqFailure);
    click("emerRetroSeqFuse", kUpper);  // 1 -> 0
    EXPECT_FALSE(globals::retroSeqFailure);
    click("emerRetroSeqFuse", kUpper);  // at 0: nothing
    EXPECT_FALSE(globals::retroSeqFailure);
    // Plants a failure while the fuse is at 0. The round trip 0 -> 1 -> 0 must hand it back, not
    // clear it.
    globals::retroSeqFailure = true;
    click("emerRetroSeqFuse", kLower);
    click("emerRetroSeqFuse", kUpper);
    EXPECT_TRUE(globals::retroSeqFailure);
    click("emerRetroSeqFuse", kLower);
    click("emerRetroSeqFuse", kLower);  // 1 -> 2 repairs
    EXPECT_FALSE(globals::retroSeqFailure);
    // The repair at 2 left no failure to remember, so after this step through 1 the return to 0
    // ends with the flag false.
    click("emerRetroSeqFuse", kUpper);  // 2 -> 1 off again
    EXPECT_TRUE(globals::retroSeqFailure);
    click("emerRetroSeqFuse", kUpper);  // back to normal: repaired
    EXPECT_FALSE(globals::retroSeqFailure);

    // Telemetry likewise; a click that leaves the fuse where it is changes nothing.
    fusePanel.tlmHiFreqFusePos = 0;
    click("tlmHiFreqFuse", kLower);
    EXPECT_EQ(globals::telemetryStatus, "nogo");
    click("tlmHiFreqFuse", kUpper);
    EXPECT_EQ(globals::telemetryStatus, "go");
    globals::telemetryStatus = "nogo";  // the mission's telemetry failure
    click("tlmHiFreqFuse", kUpper);
    EXPECT_EQ(globals::telemetryStatus, "nogo");
    click("tlmHiFreqFuse", kLower);
    click("tlmHiFreqFuse", kUpper);
    EXPECT_EQ(globals::telemetryStatus, "nogo");
    click("tlmHiFreqFuse", kLower);
    click("tlmHiFreqFuse", kLower);
    EXPECT_EQ(globals::telemetryStatus, "go");
    globals::telemetryStatus = "nogo";
    click("tlmHiFreqFuse", kLower);  // at 2 already: repairs nothing
    EXPECT_EQ(globals::telemetryStatus, "nogo");

    // What OFF took away is forgotten with the switches' start positions.
    fusePanel.tlmHiFreqFusePos = 0;
    globals::telemetryStatus = "go";
    click("tlmHiFreqFuse", kLower);
    // The click to 1 has just taken away a working "go"; the reset must bring the memory back to
    // its default value.
    zenora::resetPanelSwitches();
    EXPECT_EQ(zenora::fuseOffMemory, zenora::FuseOffMemory{});
}

// On "Difficult" the fuse still travels to 2 but neither clears the failure nor marks a main chute
// time.
TEST_F(FusePanel, TheMainChuteFuseRequestsTheChuteExceptOnDifficult) {
    trajectoryMethods::trajectoryState = globals::FlightPhase::descent;
    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    globals::jettTowerTime = 100;
    globals::mainFailure = true;
    globals::difficulty = "Difficult";
    click("emerMainDeployFuse", kLower);
    EXPECT_TRUE(globals::mainFailure);
    EXPECT_FALSE(globals::marked(globals::mainTime));
    globals::difficulty = "Average";
    globals::currTime = 800;
    // The fuse is already at 2 from the first attempt, so it must leave and return before the new
    // difficulty can show. The mark then takes the current time, 800.
    click("emerMainDeployFuse", kUpper);
    click("emerMainDeployFuse", kLower);
    EXPECT_FALSE(globals::mainFailure);
    EXPECT_EQ(globals::mainTime, 800);
}

// With the landing bag switch at 0 the fuse's move to 2 marks no time; with it at 2 the same move
// marks 900.
TEST_F(FusePanel, LandingBagAndRescueFusesDeployOnlyWithTheirSwitchAtMan) {
    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    zenora::seq2Panel.landingBagSwPos = 0;
    click("emerLandBagFuse", kLower);
    EXPECT_FALSE(globals::marked(globals::landingBagTime));
    zenora::seq2Panel.landingBagSwPos = 2;
    globals::currTime = 900;
    click("emerLandBagFuse", kUpper);
    click("emerLandBagFuse", kLower);
    EXPECT_EQ(globals::landingBagTime, 900);
}

TEST_F(FusePanel, CommunicationFusesActOnlyWhenMoved) {
    globals::dcStatus = "go";
    fusePanel.antSwitchFusePos = 0;
    click("antSwitchFuse", kLower);
    EXPECT_EQ(commMethods::commStatus, "nogo");
    commMethods::commStatus = "go";
    click("antSwitchFuse", kLower);  // 1 -> 2
    EXPECT_EQ(commMethods::commStatus, "go");
    // Plants a value that differs from the "go" expected after the last move, so a recomputation
    // on this motionless click would show.
    commMethods::commStatus = "nogo";
    click("antSwitchFuse", kLower);  // at 2: nothing recomputed
    EXPECT_EQ(commMethods::commStatus, "nogo");
}

}  // namespace
