/*
 * Drives the counted alarm tone, the sound volume and the sound names, reading results from
 * alarmCnt and from a sound service that records its calls. A request raises the count and starts
 * the loop when the count leaves zero; a drop lowers it and stops the loop on reaching zero. Light
 * changes and a new retro time feed the same count, so count and tone are checked separately. The
 * name check at the end needs no fixture and reads the generator tables from the source tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "platform/base/files.hpp"

#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using AlarmTest = HelpersTest;

TEST_F(AlarmTest, RequestsCountAndOnlyTheLastDropSilences) {
    globals::audioAlarmOn();
    // The count goes 0, 1, 2, yet the record holds one loop call, because the second request finds
    // the tone already requested. The drops then give 1, with the tone still on, and 0, which
    // stops it.
    globals::audioAlarmOn();
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"loop:alarmSnd"}));
    globals::audioAlarmOff();
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_TRUE(services.sound.isPlaying("alarmSnd"));
    globals::audioAlarmOff();
    EXPECT_EQ(globals::alarmCnt, 0);
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
    globals::audioAlarmOff();  // a surplus drop
    EXPECT_EQ(globals::alarmCnt, 0);
}

// A count an opened mission gave at the largest whole number a save holds stays there: it is
// written back as a count Open takes, and drops count down from it.
TEST_F(AlarmTest, ARequestAtTheLargestCountLeavesItThere) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // One more than 2147483647 would overflow a signed 32-bit integer, so the request must be
    // absorbed. The drop then gives 2147483646: an absorbed request is not remembered.
    globals::alarmCnt = most;
    globals::audioAlarmOn();
    EXPECT_EQ(globals::alarmCnt, most);
    globals::audioAlarmOff();
    EXPECT_EQ(globals::alarmCnt, most - 1);
}

TEST_F(AlarmTest, WithSoundEffectsOffARequestCountsSilently) {
    globals::enableSndFx = false;
    // This takes the count from 0 to 1 without starting the loop. The next request goes from 1 to
    // 2, so turning the effects back on does not bring the tone in late.
    globals::audioAlarmOn();
    globals::enableSndFx = true;
    globals::audioAlarmOn();  // count above 0: no tone
    EXPECT_EQ(globals::alarmCnt, 2);
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
}

TEST_F(AlarmTest, OnlyALightsOffToOnChangeRaisesARequest) {
    struct Row {
        const char* before;
        const char* after;
        int tone;
        bool raised;
    };
    // The words match in either case. The fourth row is a real off to on change, but its tone
    // argument of 1 keeps the request from being raised.
    const Row rows[] = {
        {"off", "on", 0, true}, {"OFF", "ON", 0, true}, {"on", "on", 0, false},
        {"off", "on", 1, false}, {"on", "off", 0, false}, {"off", "off", 0, false},
    };
    for (const Row& row : rows) {
        // Starting each row at zero makes the final 1 or 0 the result of that row alone.
        globals::alarmCnt = 0;
        EXPECT_EQ(globals::alarmOnLightChange(row.before, row.after, row.tone), row.raised)
            << row.before << "->" << row.after << " tone " << row.tone;
        EXPECT_EQ(globals::alarmCnt, row.raised ? 1 : 0);
    }
}

TEST_F(AlarmTest, OnlyALitLightThatHeldARequestDropsOneWhenPutOut) {
    struct Row {
        const char* before;
        const char* after;
        int tone;
        bool dropped;
    };
    const Row rows[] = {
        {"on", "off", 0, true}, {"ON", "Off", 0, true}, {"on", "off", 1, false},
        {"off", "off", 0, false}, {"on", "on", 0, false}, {"off", "on", 0, false},
    };
    for (const Row& row : rows) {
        // Starting at 2 keeps a wrong drop visible as 1; from 0 the count would stay at 0 and hide
        // it.
        globals::alarmCnt = 2;
        EXPECT_EQ(globals::alarmOffLightChange(row.before, row.after, row.tone), row.dropped)
            << row.before << "->" << row.after << " tone " << row.tone;
        EXPECT_EQ(globals::alarmCnt, row.dropped ? 1 : 2);
    }
}

TEST_F(AlarmTest, ChangingTheRetroTimeTwiceLeavesOneRequestThePanelCanSilence) {
    // The two events land in slots 1 and 2, and keep those slots although the second has the
    // earlier time.
    globals::appendEvent(16316, "retroSeq");
    globals::appendEvent(16200, "fiveMinRetroWarning");
    zenora::warningLightsPanel.retroResetSwPos = 0;
    zenora::epiClockPanel.fiveMinIndStatus = "on";
    globals::setNewRetroTime(16000);
    globals::setNewRetroTime(15000);
    EXPECT_EQ(globals::eventTime[1], 15000);
    // The warning is worked out from the new retro time, 15000 - 300 = 14700. Moving it by the
    // same 1316 as the retro event would have given 14884.
    EXPECT_EQ(globals::eventTime[2], 14700);
    EXPECT_EQ(zenora::warningLightsPanel.retroResetStatus, "on");
    EXPECT_EQ(zenora::epiClockPanel.fiveMinIndStatus, "off");
    // The second change finds the light already on and must add nothing. With a count of 2, the
    // single drop below would leave the tone playing.
    EXPECT_EQ(globals::alarmCnt, 1);
    globals::audioAlarmOff();  // the tone switch moved to OFF while the light is on
    EXPECT_EQ(globals::alarmCnt, 0);
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
}

TEST_F(AlarmTest, StopAllSilencesPlayingLoopsKeepsTheCountAndClearsOnlyTheirFlags) {
    globals::audioAlarmOn();
    services.sound.loop("commStaticSnd");
    globals::commStaticSndRestore = true;
    globals::waterSndRestore = true;  // silent: its flag stays
    modules.reentrySndRestore = true;
    services.sound.loop("reentrySnd");
    // The alarm, static and reentry loops are playing here and the water loop is not, which is
    // what separates the restore flags that are cleared from the one that stays.
    globals::initSounds();
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
    EXPECT_FALSE(services.sound.isPlaying("commStaticSnd"));
    EXPECT_FALSE(globals::commStaticSndRestore);
    EXPECT_FALSE(modules.reentrySndRestore);
    EXPECT_TRUE(globals::waterSndRestore);
    // Silencing a loop does not withdraw its request. The count stays at 1, so the next request
    // makes it 2 and starts nothing.
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_EQ(modules.thrusterStops, 1);
    globals::audioAlarmOn();  // the count is above 0: the tone stays silent
    EXPECT_FALSE(services.sound.isPlaying("alarmSnd"));
}

TEST_F(AlarmTest, VolumeReadsBackWhatWasSet) {
    for (int n = 0; n <= 255; ++n) {
        // Any scaling between the setting and the service must come back exactly for all 256
        // levels. Above the range, 300 is held at 255.
        globals::SetSoundVolume(n);
        ASSERT_EQ(globals::GetSoundVolume(), n);
    }
    globals::SetSoundVolume(300);
    EXPECT_EQ(globals::GetSoundVolume(), 255);
}

}  // namespace

namespace {

// The first column of a generator table, without comments.
std::set<std::string> tableNames(const char* relative) {
    std::set<std::string> names;
    std::istringstream table(zenora::readWholeFile(std::filesystem::path(ZENORA_SOURCE_DIR) / relative));
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Without a tab, find returns npos and substr keeps the whole line, so a one-column row
        // still gives its name. The set merges repeated names.
        names.insert(line.substr(0, line.find('\t')));
    }
    return names;
}

TEST(SoundNames, EverySoundAndPhraseTheProceduresUseIsMade) {
    const std::set<std::string> effects = tableNames("tools/sounds/effects.tsv");
    // The loop names come from the program's own list, so a loop added there also needs a row in
    // effects.tsv. The names written out below have to be kept in step by hand.
    for (const globals::LoopingSound& loop : globals::loopingSounds()) {
        EXPECT_TRUE(effects.count(std::string(loop.name))) << loop.name;
    }
    EXPECT_TRUE(effects.count("pickUpCount"));
    const std::set<std::string> phrases = tableNames("tools/phrases/phrases.tsv");
    for (const char* phrase : {"holdingAt", "andCounting"}) EXPECT_TRUE(phrases.count(phrase)) << phrase;
}

}  // namespace
