/*
 * Checks the clock panel by calling its functions directly: hand geometry, time labels, the change
 * of retrofire time and the Earth path knobs. The retro handle alone goes through the control
 * table, since its press has to reach the dialog opener. Times are whole seconds from lift-off and
 * may be negative before it. TearDown resets just the panels, so a test that installs a callback
 * or a sound service has to remove it before its local variables go out of scope.
 */
#include "sim/panels/clock_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "tests/support/fake_services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"

namespace {

using namespace zenora::panels;
using zenora::epiClockPanel;

class ClockPanel : public ::testing::Test {
protected:
    // Also called inside the dialog test's loop, where it empties the event lists between cases.
    // No sound service is installed here; the knob test does that for the part that needs it.
    void SetUp() override {
        globals::resetSharedState();
        zenora::resetAllPanels();
    }
    void TearDown() override { zenora::resetAllPanels(); }
};

TEST_F(ClockPanel, TheHandsOfTheTwentyFourHourClock) {
    struct Case {
        std::int32_t t;
        PixelLine second, minute, hour;
    };
    // 11730 is 3 * 3600 + 15 * 60 + 30. The hour hand moves continuously, 48.9 degrees here, so
    // its tip is 50 + 15.07 and 50 - 13.15, cut to 65 and 36. The minute hand moves in whole
    // minutes: at 15 it points exactly right, to 80, despite the 30 seconds. Times before zero
    // must wrap to the same hands as a day later.
    const std::vector<Case> cases = {
        {0, {50, 50, 50, 5}, {50, 50, 50, 20}, {50, 50, 50, 30}},
        {11730, {50, 50, 50, 94}, {50, 50, 80, 50}, {50, 50, 65, 36}},  // 03:15:30
        {43200, {50, 50, 50, 5}, {50, 50, 50, 20}, {50, 50, 50, 69}},   // noon: the hour hand down
        {86460, {50, 50, 50, 5}, {50, 50, 53, 20}, {50, 50, 50, 30}},   // a minute past the next midnight
        {11730 - 86400, {50, 50, 50, 94}, {50, 50, 80, 50}, {50, 50, 65, 36}},  // 03:15:30 the day before
    };
    for (const Case& c : cases) {
        const ClockHands h = clockHands(c.t);
        EXPECT_EQ(h.second, c.second) << c.t;
        EXPECT_EQ(h.minute, c.minute) << c.t;
        EXPECT_EQ(h.hour, c.hour) << c.t;
    }
}

TEST_F(ClockPanel, TheLabelsFollowTheMissionClockFromLiftOff) {
    // 16316 seconds is 04:31:56. Before lift-off both labels stay at zero, so the countdown to
    // retrofire doesn't show the longer time that -600 would give.
    globals::currRetroTime = 16316;
    globals::currTime = -600;
    updateClockLabels();
    EXPECT_EQ(epiClockPanel.timeFromLaunchInd, "00:00:00");
    EXPECT_EQ(epiClockPanel.timeToRetroInd, "00:00:00");
    globals::currTime = 0;
    updateClockLabels();
    EXPECT_EQ(epiClockPanel.timeToRetroInd, "04:31:56");
    globals::currTime = 16400;  // past the retrofire time: never negative
    updateClockLabels();
    EXPECT_EQ(epiClockPanel.timeFromLaunchInd, "04:33:20");
    EXPECT_EQ(epiClockPanel.timeToRetroInd, "00:00:00");
}

TEST_F(ClockPanel, TheRetroTimeDialogAcceptsOnlyWellFormedLaterTimes) {
    struct Case {
        std::int32_t now;
        const char* text;
        bool accepted;
        bool formatMessage;
    };
    // A valid text has two digits in each field, minutes and seconds below 60 and no sign. The
    // time must also be strictly later than now: at 3600, 01:00:00 is refused and 01:00:01
    // accepted. Before lift-off even 00:00:00 is later.
    const std::vector<Case> cases = {
        {3600, "4:31:56", false, true},   {3600, "04-31-56", false, true}, {3600, "04:60:00", false, true},
        {3600, "04:31:60", false, true},  {3600, "0a:31:00", false, true}, {3600, "+4:31:00", false, true},
        {3600, "00:59:59", false, false}, {3600, "01:00:00", false, false}, {3600, "01:00:01", true, false},
        {-900, "00:00:00", true, false},  {3600, "99:59:59", true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        globals::currTime = c.now;
        globals::currRetroTime = 16316;
        // After the reset these two take indices 1 and 2 of the 1-based event lists, which the
        // checks below rely on.
        eventMethods::appendEvent(16316, "retroSeq", "go");
        eventMethods::appendEvent(16016, "fiveMinRetroWarning", "go");
        epiClockPanel.fiveMinIndStatus = "on";
        const RetroTimeChange r = changeRetroTime(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        // A refused time must leave the retrofire time and the warning lamp untouched, and the
        // format message must appear only when the format was at fault.
        if (!c.accepted) {
            EXPECT_EQ(globals::currRetroTime, 16316) << c.text;
            EXPECT_EQ(epiClockPanel.fiveMinIndStatus, "on") << c.text;
            EXPECT_EQ(r.message == "Please place time in the format HH:MM:SS.", c.formatMessage) << c.text;
            continue;
        }
        EXPECT_EQ(globals::sec2Time(globals::currRetroTime), c.text);
        EXPECT_EQ(epiClockPanel.retroTimeInd, c.text);
        EXPECT_EQ(epiClockPanel.fiveMinIndStatus, "off");
        EXPECT_EQ(zenora::warningLightsPanel.retroResetStatus, "on");
        // Accepting a time moves the events already queued: the sequence to the new time and its
        // warning to 300 seconds earlier, the same gap as 16316 and 16016.
        EXPECT_EQ(globals::eventTime[1], globals::currRetroTime);
        EXPECT_EQ(globals::eventTime[2], globals::currRetroTime - 300);
    }
    globals::currTime = 3600;
    EXPECT_EQ(changeRetroTime("00:59:59").message,
              "The new retrograde time you have chosen, 00:59:59, is earlier than the current Mission Elapsed Time, "
              "01:00:00. Please change to a time later than 01:00:00.");
}

// Only a mission that is set up and not over has a retrofire time to change.
TEST_F(ClockPanel, TheRetroHandleOpensTheDialogOnlyWhileAMissionIsSetUpAndGoesOn) {
    int opened = 0;
    // The opener captures a local by reference, so it is replaced with an empty one at the end of
    // the test.
    setRetroTimeDialogOpener([&] { ++opened; });
    PanelTable& t = epiClockTable();
    std::size_t handle = 0;
    while (t.rows[handle].name != "retroHandleSw") ++handle;
    globals::status = "off";
    press(t, handle, 10, 10);
    EXPECT_EQ(opened, 0);
    for (const char* status : {"on", "fast", "pause"}) {
        globals::status = status;
        press(t, handle, 10, 10);
    }
    // One opening for each of the three running states; the press while "off" added none.
    EXPECT_EQ(opened, 3);
    // With the mission over, the handle must not move either, so its position is kept for
    // comparison.
    const std::int32_t handleAtTheEnd = epiClockPanel.retroHandleSwPos;
    globals::status = "end";
    press(t, handle, 10, 10);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(epiClockPanel.retroHandleSwPos, handleAtTheEnd);
    globals::status = "off";
    setRetroTimeDialogOpener({});
}

TEST_F(ClockPanel, TheEarthPathIndicatorKnobsStepWrapAndTurnTheGlobe) {
    int turns = 0;
    zno3DGlobals::sceneStepHooks.updateEPIIndicator = [&] { ++turns; };
    zno3DGlobals::epiX = zno3DGlobals::epiY = zno3DGlobals::epiZ = 0;
    auto& clock = epiClockPanel;

    // Stepping up from 11 wraps to 0. For this knob x 15 steps up and 14 steps down, and each step
    // shifts epiX by 2 in the opposite direction.
    clock.epiOrbitSwPos = 11;
    epiKnobPressed("epiOrbitSw", 15, 5);
    EXPECT_EQ(clock.epiOrbitSwPos, 0);
    EXPECT_EQ(zno3DGlobals::epiX, -2);
    EXPECT_EQ(epiKnobPicture("epiOrbitSw"), "epiSw0");
    EXPECT_EQ(epiKnobMark("epiOrbitSw"), (PixelLine{15, 15, 15, 5}));
    epiKnobPressed("epiOrbitSw", 14, 5);
    EXPECT_EQ(clock.epiOrbitSwPos, 11);
    EXPECT_EQ(zno3DGlobals::epiX, 0);
    EXPECT_EQ(epiKnobPicture("epiOrbitSw"), "epiSw1");

    // A full turn brings the knob back to 0 but leaves epiZ at 12: the offset adds up the steps
    // and can't be worked out from the position.
    for (int i = 0; i < 12; ++i) epiKnobPressed("epiPolarSw", 20, 5);
    EXPECT_EQ(clock.epiPolarSwPos, 0);
    EXPECT_EQ(zno3DGlobals::epiZ, 12);

    // The inclination knob holds at its ends and sounds only when it moves.
    testing_support::FakeSound sound;
    platform::installServices({&sound, nullptr, nullptr, nullptr});
    globals::enableSndFx = true;
    // Three clicks up from 2 give 3, 4 and a hold at 4. Only the two real moves count, so epiY is
    // 2 * 5 = 10 and the sound plays twice.
    clock.epiIncSwPos = 2;
    for (int i = 0; i < 3; ++i) epiKnobPressed("epiIncSw", 23, 5);
    EXPECT_EQ(clock.epiIncSwPos, 4);
    EXPECT_EQ(zno3DGlobals::epiY, 10);
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), "play:rotarySwSnd"), 2);
    EXPECT_EQ(epiKnobPicture("epiIncSw"), "epiIncSw4");
    // Like every other control, it is silent with sound effects off; it still moves.
    globals::enableSndFx = false;
    epiKnobPressed("epiIncSw", 0, 5);
    EXPECT_EQ(clock.epiIncSwPos, 3);
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), "play:rotarySwSnd"), 2);
    globals::enableSndFx = true;
    // Removed here because the recorder is local to this test.
    platform::installServices({});

    // The wind knob puts offsets and knobs back to their start.
    clock.epiWindSwPos = 0;
    const int before = turns;
    // This knob is split by y, at 15. The reset covers three offsets and the other knobs but turns
    // the globe only once, and the wind knob itself still steps, from 0 back to 11.
    epiKnobPressed("epiWindSw", 5, 14);
    EXPECT_EQ(clock.epiWindSwPos, 11);
    EXPECT_EQ(zno3DGlobals::epiX, 0);
    EXPECT_EQ(zno3DGlobals::epiY, 0);
    EXPECT_EQ(zno3DGlobals::epiZ, 0);
    EXPECT_EQ(clock.epiIncSwPos, 2);
    EXPECT_EQ(turns, before + 1);
    epiKnobPressed("epiWindSw", 5, 15);
    EXPECT_EQ(clock.epiWindSwPos, 0);

    // The time knob has thirteen positions and turns nothing.
    clock.epiTimeSwPos = 12;
    // Positions run from 0 to 12, so 12 wraps up to 0 and 0 wraps down to 12; the split is at y
    // 22.
    const int turnsBefore = turns;
    epiKnobPressed("epiTimeSw", 5, 22);
    EXPECT_EQ(clock.epiTimeSwPos, 0);
    epiKnobPressed("epiTimeSw", 5, 21);
    EXPECT_EQ(clock.epiTimeSwPos, 12);
    EXPECT_EQ(turns, turnsBefore);

    // Knob marks: positions 3, 6 and 9.
    for (auto [p, tip] : std::vector<std::pair<int, PixelLine>>{
             {3, {15, 15, 25, 15}}, {6, {15, 15, 15, 24}}, {9, {15, 15, 5, 15}}}) {
        // Twelve positions are 30 degrees apart, so 3 points right, 6 down and 9 left from the
        // centre at (15, 15).
        clock.epiPolarSwPos = p;
        EXPECT_EQ(epiKnobMark("epiPolarSw"), tip) << p;
    }
    // A name that is not a knob is reported as not handled.
    EXPECT_FALSE(epiKnobPressed("clock", 1, 1));
    // The hook holds a reference to the local counter and must not outlive it.
    zno3DGlobals::sceneStepHooks.updateEPIIndicator = {};
}

}  // namespace
