/*
 * Checks the recorder's channel tables, its once-a-second sampler and its two logs. The sampler
 * copies current values from globals into track vectors when the channel's flag and the master
 * switch are on and the clock has reached zero; the logs append an entry when they are called,
 * even with the master switch off. Tracks begin with one blank element after a reset, so a size is
 * one more than the number of entries recorded.
 */
#include <gtest/gtest.h>

#include <set>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

namespace rec = dataRecordingMethods;

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetSharedState();
        // Cleared separately from the shared state, so the function installed by the sampler test
        // cannot carry over into another test.
        rec::bloodMeasurementRunning = nullptr;
    }
    void TearDown() override {
        globals::resetSharedState();
        rec::bloodMeasurementRunning = nullptr;
    }
};

TEST_F(RecorderTest, ChannelTableNamesEveryChannelOnceInItsOrder) {
    // The three biomedical rows account for the difference between 29 numeric channels and 26 in
    // the file. The last two of the 31 titles have no numeric channel.
    ASSERT_EQ(rec::numericChannels().size(), 29u);
    ASSERT_EQ(rec::fileChannels().size(), 26u);
    ASSERT_EQ(rec::channelTitles().size(), 31u);
    // A set merges duplicates, so a full count proves the titles distinct; the set of flag
    // pointers does the same for the switches.
    std::set<std::string_view> titles(rec::channelTitles().begin(), rec::channelTitles().end());
    EXPECT_EQ(titles.size(), 31u);
    std::set<const bool*> flags;
    for (std::size_t i = 0; i < rec::numericChannels().size(); ++i) {
        const rec::NumericChannel& channel = rec::numericChannels()[i];
        // Rows count from 1 while the tables count from 0, so title index 27 is row 28.
        EXPECT_EQ(channel.row, static_cast<int>(i) + 1);
        EXPECT_EQ(channel.title, rec::channelTitles()[i]);
        flags.insert(channel.flag);
    }
    EXPECT_EQ(flags.size(), 29u);
    EXPECT_EQ(rec::channelTitles()[27], "ASCS  Bus AC Volts");
    // Pulse, breath rate and blood pressure stay out of the file.
    for (const rec::NumericChannel* channel : rec::fileChannels()) {
        EXPECT_TRUE(channel->row < 21 || channel->row > 23) << channel->title;
    }
}

TEST_F(RecorderTest, SamplerTakesEnabledChannelsFromSecondZeroWhileTheMasterSwitchIsOn) {
    globals::altitudeDataRec = true;
    globals::pitchDataRec = true;
    globals::astroBloodPressureDataRec = true;
    trajectoryMethods::altitude = 1234.5;
    attitudeMethods::pitch = -34.0;

    // Second 5 is a valid time, which leaves the master switch as the one thing holding the sample
    // back.
    globals::currTime = 5;
    rec::oneSecondDataRecorder();
    EXPECT_EQ(globals::altitudeDataTrack.size(), 1u) << "master switch off";

    globals::enableDataRecording = true;
    globals::currTime = -1;
    rec::oneSecondDataRecorder();
    EXPECT_EQ(globals::altitudeDataTrack.size(), 1u) << "before second 0";

    globals::astroBloodPressSystole = 120;
    globals::astroBloodPressDiastole = 80;
    for (int second = 0; second < 3; ++second) {
        globals::currTime = second;
        // Without the hook, seconds 0 and 1 record 0 for blood pressure even though readings are
        // set. Once it reports a measurement at second 2, 120 and 80 go in, giving 0 (initial), 0,
        // 0, 120.
        if (second == 2) rec::bloodMeasurementRunning = [] { return true; };
        rec::oneSecondDataRecorder();
    }
    EXPECT_EQ(globals::altitudeDataTrack, (std::vector<double>{0.0, 1234.5, 1234.5, 1234.5}));
    EXPECT_EQ(globals::pitchDataTrack.size(), 4u);
    EXPECT_EQ(globals::astroBloodPressureSysDataTrack, (std::vector<double>{0, 0, 0, 120}));
    EXPECT_EQ(globals::astroBloodPressureDiaDataTrack, (std::vector<double>{0, 0, 0, 80}));
    EXPECT_EQ(globals::latitudeDataTrack.size(), 1u) << "a channel not chosen stays empty";
}

TEST_F(RecorderTest, LogsStampElapsedTimeAndIgnoreTheMasterSwitch) {
    globals::eventDataRec = true;
    globals::attitudeControlModeDataRec = true;
    // Stamps are the current time less the start time: 400 - 360 = 40.
    globals::currStartTime = 360;
    globals::currTime = 400;
    rec::eventDataRecorder("Retrofire Start");
    rec::eventDataRecorder("Retro One");
    // System B keeps its initial mode, which is logged as an empty text beside A's.
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsRetroAttitudeHold;
    rec::attitudeControlModeRecorder();
    rec::attitudeControlModeRecorder();  // unchanged modes are kept too
    EXPECT_EQ(globals::eventTimeDataTrack, (std::vector<std::int32_t>{0, 40, 40}));
    EXPECT_EQ(globals::eventDataTrack, (std::vector<std::string>{"", "Retrofire Start", "Retro One"}));
    EXPECT_EQ(globals::attitudeControlModeTimeDataTrack, (std::vector<std::int32_t>{0, 40, 40}));
    EXPECT_EQ(globals::attitudeControlSysAModeDataTrack[2], "ASCS-Retro Attitude Hold");
    EXPECT_EQ(globals::attitudeControlSysBModeDataTrack[2], "");

    globals::eventDataRec = false;
    rec::eventDataRecorder("Jett Retro");
    // Still the blank element plus two events: a cleared channel flag does stop the log.
    EXPECT_EQ(globals::eventDataTrack.size(), 3u);
}

}  // namespace
