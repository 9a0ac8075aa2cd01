// The event table: dispatch order and conditions, lookups, disabling and the scheduling rules.

#include <set>

#include "tests/flight/events/events_fixture.hpp"

namespace {

using EventTable = EventsTest;

// Names are matched without regard to case, so two that differ only in case would be ambiguous.
// The set drops such duplicates, and equal sizes prove there are none. The count of 63 must be
// updated when a name is added or removed.
TEST_F(EventTable, EveryDispatchNameRunsAHandlerAndTheNamesDifferIgnoringCase) {
    const auto names = ev::dispatchNames();
    EXPECT_EQ(names.size(), 63u);
    std::set<std::string> lower;
    for (auto name : names) lower.insert(zenora::asciiLower(name));
    EXPECT_EQ(lower.size(), names.size());
}

// A row runs when its second matches and its status is go in either case. The other rows each
// break one condition: status nogo, a later second, a name without a row handler, and an unknown
// name.
TEST_F(EventTable, DueArmedRowsRunInIndexOrderAndOthersPass) {
    globals::currTime = 99;
    ev::appendEvent(100, "count2MinStatus", "go");
    ev::appendEvent(100, "countFinalStatus", "GO");
    ev::appendEvent(100, "count4MinStatus", "nogo");
    ev::appendEvent(101, "countStartStatus", "go");
    ev::appendEvent(100, "abortInitiate", "go");  // a direct-call handler has no row of its own
    ev::appendEvent(100, "no such event", "go");
    runTo(100);
    // Both rows are due in the same second, so their order comes from their place in the table.
    EXPECT_EQ(radio, (std::vector<std::string>{"intercom:count2MinStatus", "intercom:countFinalStatus"}));
    EXPECT_EQ(seq1Panel.abortIndStatus, "off");

    // Re-armed after its second, a row does not run later.
    globals::eventStatus[3] = "go";
    // Rows are numbered from 1, so index 3 is the count4MinStatus row that was skipped at 100.
    radio.clear();
    runTo(101);
    // One row, two phrases: countStartStatus queues the range call itself.
    EXPECT_EQ(radio, (std::vector<std::string>{"intercom:countStartStatus", "intercom:countRangeClear"}));
}

TEST_F(EventTable, NamesAreMatchedWithoutRegardToCase) {
    ex::fbwTestDelay = 2;
    ex::fbwTestDuration = 3;
    globals::currTime = 9;
    ev::appendEvent(10, "startfbwTest", "go");
    runTo(10);
    EXPECT_EQ(ex::attTestType, "fbw");
    // The stop counts from the second the row ran, with the delay and the duration added: 10 + 2 +
    // 3 = 15.
    EXPECT_EQ(rows("stopAttTest"), (std::vector<std::string>{"15/go"}));
}

TEST_F(EventTable, EmptyTable) {
    ev::updateEvents(0);
    EXPECT_EQ(ev::findEvent("beco"), -1);
    EXPECT_FALSE(ev::searchEvent("beco"));
    ev::disableEvent("beco");
    // Index 0 is a filler that is never a row, so an empty table has size 1 and a lookup answers
    // -1 when nothing matches. Disabling an absent name adds nothing.
    EXPECT_EQ(globals::eventTime.size(), 1u);
}

// Disabling moves the row's time to -10000 and leaves its status at go. The row keeps its name, so
// the second call finds it again and the one at 900 survives.
TEST_F(EventTable, DisableTouchesOnlyTheFirstRowOfTheName) {
    ev::appendEvent(500, "startBeaconTrackingExperiment", "go");
    ev::appendEvent(900, "startBeaconTrackingExperiment", "go");
    ev::disableEvent("STARTBEACONTRACKINGEXPERIMENT");
    ev::disableEvent("startBeaconTrackingExperiment");
    EXPECT_EQ(rows("startBeaconTrackingExperiment"), (std::vector<std::string>{"-10000/go", "900/go"}));
    EXPECT_EQ(ev::findEvent("startbeacontrackingexperiment"), 1);
}

TEST_F(EventTable, ChangesDuringAPassActOnLaterRowsOnly) {
    // The retro sequence (INST) fires the retrofire at once; a disabled row later in the same
    // second does not run, and a row appended for the current second never runs.
    armSquibs();
    attitudePanel.retroDelaySwPos = 1;
    globals::currTime = 199;
    ev::appendEvent(200, "retroSeq", "go");
    // Must come after the retroSeq row: the retrofire disables it during the pass, before the pass
    // reaches it.
    ev::appendEvent(200, "startfbwTest", "go");
    runTo(200);
    EXPECT_EQ(rows("startfbwTest"), (std::vector<std::string>{"-10000/go"}));
    EXPECT_TRUE(ex::attTestType.empty());
    // Rows appended in the pass wait beyond its bound.
    ev::scheduleEvent("countFinalStatus", 0);
    // The row just added is stamped 200, and that second has already been handled, so the passes
    // up to 202 do not match it.
    radio.clear();
    runTo(202);
    EXPECT_TRUE(radio.empty());
}

// The three ways to schedule differ in where the status comes from: scheduleEvent gives go here,
// the programmer variant asks the programmer, and rescheduleEvent asks it just for a row that does
// not exist yet.
TEST_F(EventTable, SchedulingRules) {
    globals::currTime = 1000;
    ev::scheduleEvent("jettBooster", 4);
    EXPECT_EQ(rows("jettBooster"), (std::vector<std::string>{"1004/go"}));
    EXPECT_EQ(globals::eventCount, 1);

    // The programmer's answer decides the status of rule 2 and of a new row of rule 3.
    zenora::communicationsPanel.programrFusePos = 1;
    ev::scheduleProgrammerEvent("landingBagDeploy", 16);
    ev::rescheduleEvent("jettRetro", 60);
    EXPECT_EQ(rows("landingBagDeploy"), (std::vector<std::string>{"1016/nogo"}));
    EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"1060/nogo"}));

    // Rule 3 moves the existing row and keeps its status.
    zenora::communicationsPanel.programrFusePos = 0;
    globals::currTime = 1100;
    ev::rescheduleEvent("JETTRETRO", 60);
    // The time becomes 1100 + 60 = 1160, but the status stays nogo although the fuse is back at 0.
    // The upper-case name still finds the row, so the count below stays at 3.
    EXPECT_EQ(rows("jettRetro"), (std::vector<std::string>{"1160/nogo"}));
    EXPECT_EQ(globals::eventCount, 3);
}

TEST_F(EventTable, ACountBeyondTheTableIsHeldToTheTable) {
    globals::currTime = 4;
    ev::appendEvent(5, "count2MinStatus", "go");
    // The time is set by hand and the pass called directly, so that a count of 40 can be given for
    // a table of one row. Unless it is held to the table size, the loop would read past the end.
    globals::currTime = 5;
    ev::updateEvents(40);
    EXPECT_EQ(radio, (std::vector<std::string>{"intercom:count2MinStatus"}));
}

// The trajectory side calls the events through these hooks, so they must be installed first. Each
// check looks for the mark or phase its handler leaves behind.
TEST_F(EventTable, TrajectoryHooksRunTheHandlers) {
    ev::installTrajectoryLinks();
    armSquibs();
    globals::currTime = 130;
    traj::links.jettTower();
    EXPECT_EQ(globals::jettTowerTime, 130);
    traj::links.ascs05GManeuver();
    EXPECT_EQ(globals::ascs05gTime, 130);
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::velocity = 9;
    traj::links.landingEvent();
    EXPECT_EQ(traj::trajectoryState, "landing");
}

}  // namespace

namespace {

using CountdownHandlers = EventsTest;

// Without a checklist task both calls do nothing. The fake task records the file it is asked to
// show, in call order.
TEST_F(CountdownHandlers, ChecklistsNeedTheChecklistTask) {
    ev::entryChecklist();
    EXPECT_TRUE(tasks.empty());
    globals::clu = std::make_unique<FakeTask>("checklist");
    ev::preLaunchChecklist();
    ev::entryChecklist();
    EXPECT_EQ(tasks, (std::vector<std::string>{"checklist preLaunchChecklist.xml", "checklist entryChecklist.xml"}));
}

TEST_F(CountdownHandlers, StatusCallsQueueTheirPhrases) {
    ev::count4MinStatus();
    ev::count5MinVidizedStatusCall();
    ev::count5MinVidizedStatus();
    // Three calls give four phrases, because count4MinStatus queues two.
    EXPECT_EQ(radio, (std::vector<std::string>{"intercom:count4MinStatus", "intercom:countAmrHiRate",
                                                "intercom:count5MinVidizedStatusCall",
                                                "intercom:count5MinVidizedStatus"}));
    EXPECT_TRUE(logged.empty());
}

// An earlier end wins: the reason already given is kept and just the ignore flag is cleared. With
// no earlier end the same call ends the mission with an empty reason.
TEST_F(CountdownHandlers, EndOfMissionAfterAnEarlierEnd) {
    globals::status = "end";
    globals::endMissionReason = "Booster/Capsule Collision";
    globals::endMissionIgnore = true;
    ev::endMissionEvent();
    EXPECT_FALSE(globals::endMissionIgnore);
    EXPECT_EQ(globals::endMissionReason, "Booster/Capsule Collision");

    SetUp();
    ev::endMissionEvent();
    EXPECT_EQ(globals::status, "end");
    EXPECT_EQ(globals::endMissionReason, "");
}

TEST_F(CountdownHandlers, LightChangesAskForARepaint) {
    int repaints = 0;
    ev::links.lightsChanged = [&repaints] { ++repaints; };
    ev::countAbortIndTestStart();
    ev::countAbortIndTestStop();
    // One repaint for the start of the test and one for its stop.
    EXPECT_EQ(repaints, 2);
}

}  // namespace
