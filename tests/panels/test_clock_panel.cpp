#include "sim/panels/clock_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/flight/events/events.hpp"
#include "sim/panels/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"

namespace {

using namespace zenora::panels;
using zenora::epiClockPanel;

class ClockPanel : public ::testing::Test {
protected:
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
    const std::vector<Case> cases = {
        {0, {50, 50, 50, 5}, {50, 50, 50, 20}, {50, 50, 50, 30}},
        {11730, {50, 50, 50, 94}, {50, 50, 80, 50}, {50, 50, 65, 36}},  // 03:15:30
        {43200, {50, 50, 50, 5}, {50, 50, 50, 20}, {50, 50, 50, 69}},   // noon: the hour hand down
        {86460, {50, 50, 50, 5}, {50, 50, 53, 20}, {50, 50, 50, 30}},   // a minute past the next midnight
    };
    for (const Case& c : cases) {
        const ClockHands h = clockHands(c.t);
        EXPECT_EQ(h.second, c.second) << c.t;
        EXPECT_EQ(h.minute, c.minute) << c.t;
        EXPECT_EQ(h.hour, c.hour) << c.t;
    }
}

TEST_F(ClockPanel, TheLabelsFollowTheMissionClockFromLiftOff) {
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
        eventMethods::appendEvent(16316, "retroSeq", "go");
        eventMethods::appendEvent(16016, "fiveMinRetroWarning", "go");
        epiClockPanel.fiveMinIndStatus = "on";
        const RetroTimeChange r = changeRetroTime(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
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
        EXPECT_EQ(globals::eventTime[1], globals::currRetroTime);
        EXPECT_EQ(globals::eventTime[2], globals::currRetroTime - 300);
    }
    globals::currTime = 3600;
    EXPECT_EQ(changeRetroTime("00:59:59").message,
              "The new retrograde time you have chosen, 00:59:59, is earlier than the current Mission Elapsed Time, "
              "01:00:00. Please change to a time later than 01:00:00.");
}

TEST_F(ClockPanel, TheRetroHandleOpensTheDialogOnlyWhileAMissionIsSetUp) {
    int opened = 0;
    setRetroTimeDialogOpener([&] { ++opened; });
    PanelTable& t = epiClockTable();
    std::size_t handle = 0;
    while (t.rows[handle].name != "retroHandleSw") ++handle;
    globals::status = "off";
    press(t, handle, 10, 10);
    EXPECT_EQ(opened, 0);
    for (const char* status : {"on", "fast", "pause", "end"}) {
        globals::status = status;
        press(t, handle, 10, 10);
    }
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(epiClockPanel.retroHandleSwPos, 2);
    setRetroTimeDialogOpener({});
}

}  // namespace
