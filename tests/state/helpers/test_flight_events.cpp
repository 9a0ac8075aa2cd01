/*
 * Checks the event table of a flight, held in the parallel lists eventTime, eventName and
 * eventStatus and counted by eventCount. The tests set the simulator mode or the failure flags,
 * call initFlightEvents, initFailureEvents or setNewRetroTime, and compare the rows. The last test
 * covers the separate table that keeps the beacon tracking results of four passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/text.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using EventSetupTest = HelpersTest;
using Table = std::vector<std::pair<std::int32_t, std::string>>;

// Reads the rows as pairs of time and name, from index 1 because index 0 is a filler. It also
// expects the three lists to be equally long, eventCount to be that length less one and each
// status to be "go", so a test with a "nogo" row has to read the lists itself.
Table eventTable() {
    Table table;
    for (std::size_t i = 1; i < globals::eventName.size(); ++i) {
        EXPECT_EQ(globals::eventStatus[i], "go") << globals::eventName[i];
        table.emplace_back(globals::eventTime[i], globals::eventName[i]);
    }
    EXPECT_EQ(globals::eventCount, static_cast<std::int32_t>(globals::eventTime.size()) - 1);
    EXPECT_EQ(globals::eventName.size(), globals::eventTime.size());
    EXPECT_EQ(globals::eventStatus.size(), globals::eventTime.size());
    return table;
}

TEST_F(EventSetupTest, OrbitalFlightEventsFollowTheCountdown) {
    globals::appendEvent(-600, "countdownStart");
    globals::SimulatorMode = "orbital";
    globals::initFlightEvents(130, 302);
    // Rows are compared in the order they were appended, not by time: the countdown row added
    // beforehand stays first, and the warning at 16200 stands after retroSeq at 16316. With beco
    // at 130 the tower goes at 150, and with seco at 302 the capsule separates at 304.
    EXPECT_EQ(eventTable(), (Table{{-600, "countdownStart"}, {-5, "ignition"}, {0, "launch"}, {2, "rollStart"},
                                   {16, "pitchStart"}, {130, "beco"}, {150, "jettTower"}, {302, "seco"},
                                   {304, "sepCapsule"}, {362, "sepCapsuleCheck"}, {16316, "retroSeq"},
                                   {16200, "fiveMinRetroWarning"}}));
    EXPECT_EQ(globals::currRetroTime, 16316);
}

TEST_F(EventSetupTest, SubOrbitalFlightEvents) {
    globals::SimulatorMode = "Sub-Orbital";
    globals::initFlightEvents(150, 0);
    // This table has no rollStart, seco or sepCapsuleCheck row, and the tower goes 2 seconds after
    // beco, at 152, instead of 20.
    EXPECT_EQ(eventTable(), (Table{{-3, "ignition"}, {0, "launch"}, {16, "pitchStart"}, {150, "beco"},
                                   {152, "jettTower"}, {154, "sepCapsule"}, {285, "retroSeq"}}));
    EXPECT_EQ(globals::currRetroTime, 285);
}

TEST_F(EventSetupTest, ChosenFailuresAreAppendedOnceInTheirOrder) {
    // The flags are set in another order than the rows come out in, and the times 1200, 60 and 900
    // are not sorted either, so the order is that of the procedure.
    globals::sysBFailure = true;
    globals::sysBFailureSetTime = 900;
    globals::boosterRollProgramFailure = true;
    globals::boosterRollProgramFailureSetTime = 60;
    globals::ascsFailure = true;
    globals::ascsFailureSetTime = 1200;
    globals::telemetryFailureSetTime = 77;  // flag off: nothing
    globals::initFailureEvents();
    // The second call finds the names in the table and must add nothing.
    globals::initFailureEvents();
    EXPECT_EQ(eventTable(), (Table{{1200, "ascsFailureEvent"}, {60, "boosterRollProgramFailureEvent"},
                                   {900, "sysBFailureEvent"}}));
    // From here each struck second is not yet until its failure strikes; the set seconds stay
    // the set-up's.
    EXPECT_FALSE(globals::marked(globals::boosterRollProgramFailureTime));
    EXPECT_FALSE(globals::marked(globals::ascsFailureTime));
    EXPECT_FALSE(globals::marked(globals::telemetryFailureTime));
    EXPECT_EQ(globals::boosterRollProgramFailureSetTime, 60);
    EXPECT_EQ(globals::ascsFailureSetTime, 1200);
    EXPECT_EQ(globals::telemetryFailureSetTime, 77);
}

TEST_F(EventSetupTest, AFailureAlreadyInTheTableIsSkippedWhole) {
    // The capitals show that names are matched without regard to case.
    globals::appendEvent(30, "SINGLEENGINEBOOSTERFAILUREEVENT");
    globals::singleEngineBoosterFailure = true;
    // Adding a failure event would reset this struck second, so 45 has to survive when the event
    // is skipped.
    globals::singleEngineBoosterFailureTime = 45;
    globals::initFailureEvents();
    EXPECT_EQ(eventTable().size(), 1u);
    EXPECT_EQ(globals::singleEngineBoosterFailureTime, 45);
}

TEST_F(EventSetupTest, NewRetroTimeMovesEveryMatchingRowAndSetsTheLights) {
    globals::SimulatorMode = "Orbital";
    globals::initFlightEvents(130, 302);
    globals::appendEvent(-10000, "RetroSeq");  // a disabled row moves too
    globals::eventStatus[globals::eventCount] = "nogo";
    globals::setNewRetroTime(17000);
    // The retroSeq rows move to 17000 and the warning to 17000 - 300 = 16700. The lists are read
    // directly because eventTable would object to the "nogo" row.
    for (std::size_t i = 1; i < globals::eventName.size(); ++i) {
        if (zenora::equalsIgnoreCase(globals::eventName[i], "retroSeq")) {
            EXPECT_EQ(globals::eventTime[i], 17000);
        }
        if (globals::eventName[i] == "fiveMinRetroWarning") {
            EXPECT_EQ(globals::eventTime[i], 16700);
        }
    }
    EXPECT_EQ(globals::eventStatus[globals::eventCount], "nogo");
    EXPECT_EQ(globals::currRetroTime, 16316) << "the caller sets currRetroTime";
    EXPECT_EQ(globals::alarmCnt, 0) << "RETRO RESET tone switch off at start";
    EXPECT_EQ(zenora::warningLightsPanel.retroResetStatus, "on");
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"updateIndicators:warningLightsPanel",
                                                     "updateIndicators:epiClockPanel"}));
}

TEST_F(EventSetupTest, BeaconTrackingResultsStayInsideTheirTable) {
    // 54 items make index 33 valid; that is the entry the procedure reads and sets back to 0.
    globals::objTrackingTimes.assign(54, 0);
    // The passes run beyond both ends of the table: 1 to 4 are stored at index pass - 1, while 0,
    // 5 and 6 are refused. The source entry is cleared in both cases.
    for (std::int32_t pass = 0; pass <= 6; ++pass) {
        globals::objTrackingTimes[33] = 100 + pass;
        EXPECT_EQ(globals::storeBeaconTrackingResult(pass), pass >= 1 && pass <= 4) << "pass " << pass;
        EXPECT_EQ(globals::objTrackingTimes[33], 0);
    }
    EXPECT_EQ(globals::beaconTrackingTimes, (std::array<std::int32_t, 4>{101, 102, 103, 104}));
    globals::objTrackingTimes = globals::emptyList<std::int32_t>();  // never sized by an experiment
    // Without an entry 33 the pass is still accepted, and 0 replaces the 101 stored before.
    EXPECT_TRUE(globals::storeBeaconTrackingResult(1));
    EXPECT_EQ(globals::beaconTrackingTimes[0], 0);
}

}  // namespace
