/*
 * Exercises pausing, resuming and ending a mission against fixture hosts that write their effects
 * to a log, so that both the resulting state and the order of the effects can be compared. A call
 * to hold() or endMission() either completes at once or leaves a wait pending, which later calls
 * to tickPendingWaits() finish when the radio queue empties, a sound ends or a time limit runs
 * out. A fatal end builds on the hold: it pauses a running mission first, then shows its message
 * and ends. The status word decides which path a call takes, so the tests set it before acting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/failures.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using Effects = std::vector<std::string>;

// Starts its tests in a running ascent, where a hold with an empty radio queue completes within
// the call. Tests of the pad behaviour switch over with countdownOnPad().
class HoldTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        globals::status = "on";
        modules.trajectoryState = globals::FlightPhase::ascent;
    }
    // Time before launch is negative seconds: -600 is spoken as 00:10:00 and -45 as 00:00:45. The
    // start point and the phase are set along with the time, replacing the ascent set up above.
    void countdownOnPad(std::int32_t currTime) {
        globals::simStartPoint = "Countdown";
        modules.trajectoryState = globals::FlightPhase::pad;
        globals::currTime = currTime;
    }
};

TEST_F(HoldTest, HoldInFlightStopsThePlayingLoopsAndContinueRestartsThem) {
    services.sound.loop("fanLoopSnd");
    services.sound.loop("alarmSnd");
    services.sound.loop("sustainerLoopSnd");
    // Starting the loops is logged as well, so the log is emptied to leave just the effects of the
    // hold.
    log.clear();

    globals::hold();
    EXPECT_EQ(globals::status, "pause");
    EXPECT_FALSE(globals::holdPending());
    // The comparison includes the order, which is not the order the loops were started in: the
    // alarm was started second but is stopped last.
    EXPECT_EQ(log.entries(), (Effects{"statusWindow:HOLDING", "holdItem:Continue", "stop:fanLoopSnd",
                                      "stop:sustainerLoopSnd", "stop:alarmSnd", "timer:on", "menus"}));
    // The flags remember which loops the hold silenced, so that continuing restarts those and no
    // others. The water sound was not playing, so its flag stays down.
    EXPECT_TRUE(globals::fanLoopSndRestore);
    EXPECT_TRUE(globals::alarmSndRestore);
    EXPECT_TRUE(modules.sustainerLoopSndRestore);
    EXPECT_FALSE(globals::waterSndRestore);

    // A flag already set (a reopened mission) restarts its sound too; a silent one does not.
    globals::chopperSndRestore = true;
    log.clear();
    globals::hold();
    EXPECT_EQ(globals::status, "on");
    EXPECT_EQ(log.entries(), (Effects{"statusWindow:hidden", "holdItem:Hold", "loop:fanLoopSnd", "loop:sustainerLoopSnd",
                                      "loop:alarmSnd", "loop:chopperSnd", "timer:on", "menus"}));
    // Restarting a sound uses up its flag; a flag left set would start the sound again at the next
    // continue.
    EXPECT_FALSE(globals::fanLoopSndRestore);
    EXPECT_FALSE(globals::chopperSndRestore);
    EXPECT_FALSE(modules.sustainerLoopSndRestore);
}

TEST_F(HoldTest, ContinueWithFastForwardCheckedResumesFast) {
    globals::status = "FAST";  // words are compared without regard to case
    globals::hold();
    EXPECT_EQ(globals::status, "pause");
    // The setting is read when the mission continues, not when it is held, and it selects "fast"
    // over "on" as the status to resume with.
    shell.fastForward = true;
    log.clear();
    globals::hold();
    EXPECT_EQ(globals::status, "fast");
    EXPECT_EQ(log.entries(), (Effects{"statusWindow:FAST FWD", "holdItem:Hold", "timer:on", "menus"}));
}

// With no running or paused mission there is nothing to toggle: the status word stays as it is and
// no sound or window is touched.
TEST_F(HoldTest, OffOrEndOnlySwitchTheTimerOnAndRefreshTheMenus) {
    for (const char* word : {"off", "end"}) {
        globals::status = word;
        log.clear();
        globals::hold();
        EXPECT_EQ(globals::status, word);
        EXPECT_EQ(log.entries(), (Effects{"timer:on", "menus"})) << word;
    }
}

TEST_F(HoldTest, CountdownHoldSpeaksAndWaitsForTheQueueThenHolds) {
    countdownOnPad(-600);
    globals::hold();
    EXPECT_TRUE(globals::holdPending());
    EXPECT_EQ(globals::status, "on") << "the loop keeps running while the phrases play";
    // The time is spoken from currTime, 600 seconds giving 00:10:00. No "HOLDING" window appears
    // yet, because the hold itself comes after the phrases.
    EXPECT_EQ(log.entries(), (Effects{"intercom:holdingAt", "time:00:10:00", "timer:on"}));

    globals::hold();  // pressed again while waiting: ignored
    // A second passes with phrases still queued, which is short of the wait limit, so the hold
    // must stay pending.
    globals::tickPendingWaits(1.0);
    EXPECT_TRUE(globals::holdPending());

    radio.queue.clear();  // the player has taken the phrases
    globals::tickPendingWaits(0.002);
    EXPECT_FALSE(globals::holdPending());
    EXPECT_EQ(globals::status, "pause");

    // Continue on the pad: the pick-up sound first, then the time and "and counting".
    log.clear();
    globals::hold();
    // This wait is for the sound to end, not for the radio queue, and the mission stays paused
    // until then.
    EXPECT_TRUE(globals::holdPending());
    EXPECT_EQ(globals::status, "pause");
    EXPECT_EQ(log.entries(), (Effects{"play:pickUpCount", "timer:on"}));
    globals::tickPendingWaits(0.5);
    EXPECT_EQ(globals::status, "pause");
    services.sound.finish("pickUpCount");
    globals::tickPendingWaits(0.002);
    EXPECT_EQ(globals::status, "on");
    // The timer is switched on twice, once when the wait begins and once when the continue
    // completes. The phrases queued here are not waited for.
    EXPECT_EQ(log.entries(), (Effects{"play:pickUpCount", "timer:on", "time:00:10:00", "intercom:andCounting",
                                      "statusWindow:hidden", "holdItem:Hold", "timer:on", "menus"}));
}

// Covers a queue that never drains: the hold must still happen, and the stale phrases are dropped.
TEST_F(HoldTest, PhraseWaitIsBoundedAndThenClearsTheQueue) {
    radio.queue = {"go", "station"};
    globals::hold();
    ASSERT_TRUE(globals::holdPending());
    double waited = 0.0;
    // The 60 second guard makes an endless wait fail the test instead of hanging it.
    while (globals::holdPending() && waited < 60.0) {
        globals::tickPendingWaits(0.25);
        waited += 0.25;
    }
    EXPECT_FALSE(globals::holdPending());
    EXPECT_GE(waited, globals::holdPhraseWaitLimitS);
    // The limit is noticed on a tick, so the wait can overrun it by up to one step of 0.25
    // seconds.
    EXPECT_LE(waited, globals::holdPhraseWaitLimitS + 0.25);
    EXPECT_TRUE(radio.queue.empty());
    EXPECT_EQ(globals::status, "pause");
}

TEST_F(HoldTest, PickUpWaitIsBoundedAndAResetDropsAPendingWait) {
    countdownOnPad(-120);
    globals::status = "pause";
    globals::hold();
    ASSERT_TRUE(globals::holdPending());
    double waited = 0.0;
    while (globals::holdPending() && waited < 60.0) {
        globals::tickPendingWaits(0.25);
        waited += 0.25;
    }
    EXPECT_NEAR(waited, globals::pickUpCountWaitLimitS, 0.25);
    // Running out of time also silences the sound, which was never marked as finished here.
    EXPECT_FALSE(services.sound.isPlaying("pickUpCount"));
    EXPECT_EQ(globals::status, "on");

    radio.queue = {"go"};
    globals::endMission(globals::EndReason::noPower);
    ASSERT_TRUE(globals::endMissionPending());
    // The next tick finds the status "off" and drops both the hold and the mission end waiting on
    // it, instead of carrying them out on a mission that is gone.
    globals::status = "off";  // the application's reset
    globals::tickPendingWaits(0.002);
    EXPECT_FALSE(globals::holdPending());
    EXPECT_FALSE(globals::endMissionPending());
    globals::status = "on";
    radio.queue.clear();
    globals::endMissionNormally();  // a later mission can end again
    EXPECT_EQ(globals::status, "end");
}

// Waiting for a player that cannot take phrases would just run to the limit, so the hold completes
// within the call and leaves the queue alone.
TEST_F(HoldTest, NoWaitWhenThePlayerCannotTakePhrasesOrNetworkingIsOn) {
    radio.queue = {"go"};
    radio.canTake = false;  // radio voice off, fast forward or out of range
    globals::hold();
    EXPECT_FALSE(globals::holdPending());
    EXPECT_EQ(globals::status, "pause");
    EXPECT_EQ(radio.queue.size(), 1u) << "nothing cleared when nothing was waited for";

    globals::status = "on";
    radio.canTake = true;
    globals::enableNetworking = true;
    countdownOnPad(-30);
    log.clear();
    globals::hold();
    EXPECT_EQ(globals::status, "pause");
    EXPECT_EQ(log.entries().front(), "statusWindow:HOLDING") << "networking on: nothing said, nothing waited for";
    log.clear();
    globals::hold();
    EXPECT_EQ(globals::status, "on");
    EXPECT_EQ(log.entries().front(), "statusWindow:hidden");
}

// Only the sound and its wait depend on the radio voice setting here; the time and "and counting"
// are still sent, ahead of the other effects.
TEST_F(HoldTest, ContinueOnThePadWithTheRadioVoiceOffSkipsThePickUpSound) {
    countdownOnPad(-45);
    globals::status = "pause";
    globals::enableRadio = false;
    globals::hold();
    EXPECT_FALSE(globals::holdPending());
    EXPECT_EQ(globals::status, "on");
    const Effects& effects = log.entries();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0], "time:00:00:45");
    EXPECT_EQ(effects[1], "intercom:andCounting");
}

TEST_F(HoldTest, WithoutTheRadioHostNothingIsSpokenOrAwaited) {
    // Reinstalls the hosts without the radio one, so the countdown hold has no queue to fill or
    // watch and pauses directly.
    install(false);
    countdownOnPad(-600);
    globals::hold();
    EXPECT_FALSE(globals::holdPending());
    EXPECT_EQ(globals::status, "pause");
}

class EndMissionTest : public HoldTest {};

// A normal end does not pass through the hold, so no "HOLDING" entry appears, and the reason text
// already stored is left untouched.
TEST_F(EndMissionTest, NormalEndGoesStraightToEndWithoutAMessage) {
    globals::endMissionReason = "earlier";
    services.sound.loop("fanLoopSnd");
    log.clear();
    globals::endMissionNormally();
    EXPECT_EQ(globals::status, "end");
    EXPECT_EQ(globals::endMissionReason, "earlier");
    EXPECT_EQ(log.entries(), (Effects{"stop:fanLoopSnd", "statusWindow:hidden", "holdItem:Hold", "menus", "report"}));
    EXPECT_EQ(modules.thrusterStops, 1);
}

TEST_F(EndMissionTest, FatalEndWhileRunningHoldsThenTellsThenEnds) {
    services.sound.loop("alarmSnd");
    log.clear();
    globals::endMission(globals::EndReason::noOxygen);
    EXPECT_EQ(globals::status, "end");
    EXPECT_EQ(globals::endMissionReason, "No Oxygen");
    // The queue is empty, so hold, message and end all run within the one call. The window and
    // menu item are set by the hold and then put back by the end.
    EXPECT_EQ(log.entries(),
              (Effects{"statusWindow:HOLDING", "holdItem:Continue", "stop:alarmSnd", "timer:on", "menus",
                       "message:A fatal condition,\nNo Oxygen\nhas been reached.", "statusWindow:hidden",
                       "holdItem:Hold", "menus", "report"}));
    EXPECT_FALSE(globals::alarmSndRestore) << "no sound of an ended mission is restarted later";
}

TEST_F(EndMissionTest, PendingEndFinishesWhenThePhrasesHavePlayed) {
    radio.queue = {"fireRetro"};
    globals::endMission(globals::EndReason::noPower);
    EXPECT_TRUE(globals::endMissionPending());
    EXPECT_EQ(globals::status, "on") << "held only once the phrases have played";
    globals::endMission(globals::EndReason::excessiveTemperature);  // ignored: an end is under way
    radio.queue.clear();
    // One tick completes the hold and then the end that was waiting on it.
    globals::tickPendingWaits(0.002);
    EXPECT_FALSE(globals::endMissionPending());
    EXPECT_EQ(globals::status, "end");
    EXPECT_EQ(globals::endMissionReason, "No Power");
    int messages = 0, reports = 0;
    for (const std::string& e : log.entries()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (e.rfind("message:", 0) == 0) ++messages;
        if (e == "report") ++reports;
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(reports, 1);
    log.clear();
    globals::endMissionNormally();  // the status is "end": nothing
    EXPECT_TRUE(log.entries().empty());
}

// The mission is already paused, so the entries begin with the message, with no hold effects
// before it.
TEST_F(EndMissionTest, FatalEndWhilePausedHoldsNoMore) {
    globals::status = "pause";
    globals::endMission(globals::EndReason::earlyRetroJett);
    EXPECT_EQ(log.entries(), (Effects{"message:A fatal condition,\nEarly Retro Jett\nhas been reached.",
                                      "statusWindow:hidden", "holdItem:Hold", "menus", "report"}));
}

TEST_F(EndMissionTest, AFailureIsReportedByItsKindAndNeverThrown) {
    // The exception comes from the report, the last step of a normal end, so the status is already
    // "end" when it is caught and turned into a message.
    shell.reportFailure = [] { throw zenora::OutOfBoundsException("report"); };
    EXPECT_NO_THROW(globals::endMissionNormally());
    EXPECT_EQ(globals::status, "end");
    const std::string& last = log.entries().back();
    EXPECT_EQ(last.rfind("message:End Mission: Zenora! has accessed non-existant data storage.", 0), 0u) << last;
    EXPECT_FALSE(globals::endMissionPending());
}

TEST_F(EndMissionTest, ExplosionNeedsItsLinksAndDestroysTheVehicleOnce) {
    // The missing links are detected before anything changes: the phase is still "ascent" and no
    // explosion task exists.
    EXPECT_THROW(globals::explosionStart(globals::EndReason::boosterCapsuleCollision), zenora::NilObjectException);
    EXPECT_EQ(modules.trajectoryState, "ascent");
    EXPECT_EQ(globals::eu, nullptr);

    // Keeps the reason it was created with, so the test can read back what the explosion passed to
    // the factory.
    struct Task : zenora::TimedTask {
        explicit Task(std::string r) : reason(std::move(r)) {}
        void update(double) override {}
        std::string reason;
    };
    int placed = 0;
    // Works on a copy of the installed hosts, so the fixture's other hosts stay in place when the
    // two links are added and the set is installed again.
    globals::HelperHosts hosts = globals::helperHosts();
    hosts.links.placeExplosionAtOrigin = [&placed] { ++placed; };
    hosts.links.newExplosionTask = [](std::optional<globals::EndReason> reason) {
        return std::make_unique<Task>(reason ? std::string(globals::wordText(*reason)) : "none");
    };
    globals::installHelperHosts(hosts);

    EXPECT_FALSE(globals::vehicleDestroyed());
    globals::explosionStart(globals::EndReason::incorrectAscentFlightPath);
    EXPECT_TRUE(globals::vehicleDestroyed());
    // A chute fired into the fireball: the wreck is not destroyed again, and the crash stays
    // the reason the flight ends for.
    globals::explosionStart(globals::EndReason::chuteDeployedDuringAscent);
    EXPECT_EQ(modules.trajectoryState, "explosion");
    EXPECT_EQ(placed, 1);
    ASSERT_NE(globals::eu, nullptr);
    // The cast is valid because the factory installed above creates this type. The reason is still
    // the first call's, which shows that the second did not replace the task.
    EXPECT_EQ(static_cast<Task&>(*globals::eu).reason, "Incorrect Ascent Flight Path");
    EXPECT_EQ(globals::endMissionReason, "Incorrect Ascent Flight Path");
}

}  // namespace
