// The phrase queue and its player, the radio volume and the looping static.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/systems/comm/comm_fixture.hpp"

namespace {

// Sends phrases to commMethods by radio (recvMsg) or intercom (recvIntercomMsg), steps the player
// with commUpdate and judges the outcome from the recorded sound calls. A phrase passes two gates:
// acceptance when it is received, and the player's own conditions when its turn comes. It waits in
// the queue under its bare name and sounds as "sounds-comm/" plus that name. A started sound goes
// on until finish() ends it, so a test decides when the next phrase may start. The noise loops and
// the thumbwheel volumes depend on the same shared state and are checked here too.
class PhraseQueue : public CommTest {
protected:
    // Keeps the calls that begin with "play:" and cuts off that prefix of five characters, so
    // "play:sounds-comm/10" becomes "sounds-comm/10". The order of the calls is kept, which lets a
    // test compare playing order as well as content.
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const auto& call : services.sound.calls) {
            if (call.rfind("play:", 0) == 0) out.push_back(call.substr(5));
        }
        return out;
    }
};

TEST_F(PhraseQueue, PhrasesPlayOneAfterAnotherInOrder) {
    commMethods::recvMsg("tMinus", "uhf");
    commMethods::recvIntercomMsg("10");
    commMethods::recvMsg("seconds", "UHF");
    EXPECT_FALSE(commMethods::commDone());
    // Three steps start one phrase: the player holds the others back while the current one is
    // still sounding.
    for (int step = 0; step < 3; ++step) commMethods::commUpdate();
    EXPECT_EQ(plays(), (std::vector<std::string>{"sounds-comm/tMinus"}));
    // The last phrase leaves the queue as it starts; the queue is done while it still sounds.
    sound().finish("sounds-comm/tMinus");
    commMethods::commUpdate();
    sound().finish("sounds-comm/10");
    commMethods::commUpdate();
    EXPECT_TRUE(commMethods::commDone());
    EXPECT_TRUE(sound().isPlaying("sounds-comm/seconds"));
    EXPECT_EQ(plays(), (std::vector<std::string>{"sounds-comm/tMinus", "sounds-comm/10", "sounds-comm/seconds"}));
    EXPECT_EQ(commMethods::currCommSnd, "sounds-comm/seconds");
}

TEST_F(PhraseQueue, APhrasePlaysAtTheThumbwheelVolume) {
    commMethods::commFreq = "uhf";
    // Position 3 takes 3 times 10 off the full volume of 100, hence the 70 below.
    zenora::communicationsPanel.uhfVolSwPos = 3;
    commMethods::recvMsg("tMinus", "uhf");
    commMethods::commUpdate();
    ASSERT_EQ(plays(), (std::vector<std::string>{"sounds-comm/tMinus"}));
    EXPECT_EQ(sound().soundVolume("sounds-comm/tMinus"), 70);
}

TEST_F(PhraseQueue, RadioAcceptanceByLinkBandAndThumbwheel) {
    struct Row {
        const char* band;
        std::int32_t hfVol;
        std::int32_t uhfVol;
        const char* link;
        bool queued;
    } rows[] = {
        {"hf", 7, 10, "go", true},   {"hf", 8, 0, "go", false},    {"HF", 0, 0, "nogo", false},
        {"UHF", 10, 7, "go", true},  {"uhf", 0, 8, "Go", false},   {"uhf", 0, 0, "NOGO", false},
        {"vhf", 0, 0, "go", false},
    };
    // Position 7 on the message's own band is still accepted and 8 is refused. The other band's
    // wheel has no say, as the first row shows with hf at 7 and uhf at 10. The link must be up as
    // well, and "vhf" is refused even with both wheels at 0.
    for (const auto& row : rows) {
        zenora::communicationsPanel.hfVolSwPos = row.hfVol;
        zenora::communicationsPanel.uhfVolSwPos = row.uhfVol;
        commMethods::commStatus = row.link;
        // Starts from "uhf" so that the check of commFreq below sees the change the hf and vhf
        // rows make. The band is stored in the spelling of the message, such as "HF".
        commMethods::commFreq = "uhf";
        sound().calls.clear();
        commMethods::recvMsg("copy", row.band);
        EXPECT_EQ(taken(), row.queued ? Phrases{"copy"} : Phrases{}) << row.band << row.hfVol << row.uhfVol << row.link;
        EXPECT_EQ(commMethods::commFreq, row.band);  // the band changes even when refused
        EXPECT_EQ(plays(), row.queued ? std::vector<std::string>{}
                                      : std::vector<std::string>{"commStaticBackgroundSnd"});
    }
    // Without sound effects a refusal is silent.
    globals::enableSndFx = false;
    sound().calls.clear();
    commMethods::recvMsg("copy", "vhf");
    EXPECT_TRUE(plays().empty());
}

TEST_F(PhraseQueue, IntercomIgnoresLinkAndVolumeButNotFastForwardOrConsoles) {
    commMethods::commStatus = "nogo";
    zenora::communicationsPanel.uhfVolSwPos = 10;
    commMethods::recvIntercomMsg("copy");
    EXPECT_EQ(taken(), Phrases{"copy"});
    // One pass blocks by fast forward alone, the other by networking alone.
    for (const bool fast : {true, false}) {
        globals::status = fast ? "Fast" : "on";
        globals::enableNetworking = !fast;
        commMethods::commFreq = "uhf";
        commMethods::commStatus = "go";
        commMethods::recvIntercomMsg("copy");
        // This refusal comes before the band is stored: commFreq stays "uhf" although the message
        // names "hf", whereas a refusal by link or volume still switches the band.
        commMethods::recvMsg("copy", "hf");
        EXPECT_TRUE(taken().empty());
        EXPECT_EQ(commMethods::commFreq, "uhf");
    }
}

TEST_F(PhraseQueue, APhraseWaitsWithStaticUntilAStationIsInRange) {
    oneStation("KNO", 12.05, 8.52);
    trajectoryMethods::trajectoryState = globals::FlightPhase::orbit;
    zenora::communicationsPanel.uhfVolSwPos = 3;
    commMethods::recvMsg("copy", "uhf");
    for (int step = 0; step < 3; ++step) commMethods::commUpdate();
    EXPECT_EQ(plays(), (std::vector<std::string>{"commStaticSnd"}));
    EXPECT_EQ(commMethods::commStaticSndVolume, 70);
    EXPECT_EQ(commMethods::commText.size(), 1u);
    // Moves the capsule to about half a degree from the station. The next update notices this by
    // itself, so the phrase starts in that same step without a separate lookup.
    trajectoryMethods::latitude = 12.0;
    trajectoryMethods::longitude = 8.0;
    commMethods::commUpdate();
    EXPECT_EQ(plays().back(), "sounds-comm/copy");
    EXPECT_EQ(commMethods::currCommSndVolume, 70);
    EXPECT_TRUE(commMethods::commDone());
}

// A long wait with no station is one steady static: started when it is not sounding, never
// restarted while it sounds, and started again once a burst has run out.
TEST_F(PhraseQueue, TheStaticOfALongWaitStartsOnceAndRunsOn) {
    oneStation("KNO", 12.05, 8.52);
    trajectoryMethods::trajectoryState = globals::FlightPhase::orbit;
    commMethods::recvMsg("copy", "uhf");
    // Once queued, an intercom phrase waits for a station too: the range holds back the whole
    // queue, whichever way a phrase came in.
    commMethods::recvIntercomMsg("10");
    // Counts any call that names the sound, not just plays, so a result of 1 also rules out a stop
    // in between. The name "commStaticBackgroundSnd" does not contain this text and is left out.
    const auto staticCalls = [this] {
        return std::count_if(sound().calls.begin(), sound().calls.end(), [](const std::string& call) {
            return call.find("commStaticSnd") != std::string::npos;
        });
    };
    for (int step = 0; step < 2000; ++step) commMethods::commUpdate();
    EXPECT_EQ(plays(), (std::vector<std::string>{"commStaticSnd"}));
    EXPECT_EQ(staticCalls(), 1);
    EXPECT_TRUE(sound().isPlaying("commStaticSnd"));
    // Both loops sound together during a wait: with no station in range the background loop is
    // chosen, and the waiting static runs beside it.
    EXPECT_TRUE(sound().isPlaying("commStaticBackgroundSnd"));
    EXPECT_EQ(commMethods::commText.size(), 2u);
    // The burst ends while the phrases still wait: the static starts again, once.
    sound().finish("commStaticSnd");
    for (int step = 0; step < 500; ++step) commMethods::commUpdate();
    EXPECT_EQ(plays(), (std::vector<std::string>{"commStaticSnd", "commStaticSnd"}));
    // A station comes into range: the phrases play in order and the static stops.
    trajectoryMethods::latitude = 12.0;
    trajectoryMethods::longitude = 8.0;
    commMethods::commUpdate();
    EXPECT_FALSE(sound().isPlaying("commStaticSnd"));
    sound().finish("sounds-comm/copy");
    commMethods::commUpdate();
    EXPECT_EQ(plays(), (std::vector<std::string>{"commStaticSnd", "commStaticSnd", "sounds-comm/copy", "sounds-comm/10"}));
    EXPECT_TRUE(commMethods::commDone());
}

TEST_F(PhraseQueue, PhrasesWithoutAFileAreDroppedSilently) {
    // A path is not a phrase name, not even "sounds-comm/copy", which is the sound that "copy"
    // leads to. Four unusable names stand before the one good phrase.
    for (const char* name : {"no such phrase", "../sounds/alarmSnd", "sounds-comm/copy", "", "copy"}) {
        commMethods::recvIntercomMsg(name);
    }
    // One update disposes of one phrase that has no file, so four of them leave just "copy" of the
    // five, and the fifth update plays it.
    for (int step = 0; step < 4; ++step) commMethods::commUpdate();
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(commMethods::commText.size(), 1u);
    commMethods::commUpdate();
    EXPECT_EQ(plays(), std::vector<std::string>{"sounds-comm/copy"});
}

TEST_F(PhraseQueue, ThePlayerRestsWhileRadioIsOffFastOrHosting) {
    // Queued before networking is switched on, because recvIntercomMsg would refuse it afterwards.
    // Each block below is lifted before the next is tested, and the phrase must outlast them.
    commMethods::recvIntercomMsg("copy");
    globals::enableRadio = false;
    commMethods::commUpdate();
    globals::enableRadio = true;
    globals::status = "fast";
    commMethods::commUpdate();
    globals::status = "on";
    globals::enableNetworking = true;
    commMethods::commUpdate();
    EXPECT_TRUE(plays().empty());
    EXPECT_FALSE(commMethods::commDone());
}

TEST_F(PhraseQueue, ClearEmptiesTheQueueAndTheSoundingPhrasePlaysOn) {
    commMethods::recvIntercomMsg("copy");
    commMethods::recvIntercomMsg("tMinus");
    // Starts "copy" and takes it out of the queue, so the clear below has "tMinus" alone to drop.
    commMethods::commUpdate();
    commMethods::commClear();
    EXPECT_TRUE(commMethods::commDone());
    EXPECT_TRUE(sound().isPlaying("sounds-comm/copy"));
    EXPECT_EQ(std::count(sound().calls.begin(), sound().calls.end(), "stop:sounds-comm/copy"), 0);
}

TEST_F(PhraseQueue, TheQueueIsBoundedWhileNothingTakesPhrases) {
    globals::enableRadio = false;
    // Switching the radio off stops the player but not the queueing. A full queue drops the
    // newcomers, not the oldest: the front stays "0", the last phrase kept is the one with index
    // kCommTextLimit - 1, and the 50 after it are lost.
    for (std::size_t i = 0; i < commMethods::kCommTextLimit + 50; ++i) commMethods::recvIntercomMsg(std::to_string(i % 20));
    EXPECT_EQ(commMethods::commText.size(), commMethods::kCommTextLimit);
    EXPECT_EQ(commMethods::commText.front(), "0");
    EXPECT_EQ(commMethods::commText.back(), std::to_string((commMethods::kCommTextLimit - 1) % 20));
}

TEST_F(PhraseQueue, VolumeOfTheCurrentBand) {
    struct Row {
        const char* band;
        std::int32_t uhf;
        std::int32_t hf;
        std::int32_t volume;
    } rows[] = {{"uhf", 0, 10, 100}, {"UHF", 10, 0, 0}, {"hf", 0, 3, 70}, {"HF", 5, 10, 0}, {"vhf", 0, 0, 0}};
    // The volume is 100 less 10 for each position of the current band's wheel: hf at 3 gives 70.
    // The uhf and hf rows set the other wheel differently, so reading the wrong one would show. An
    // unknown band gives 0 although both wheels stand at 0.
    for (const auto& row : rows) {
        commMethods::commFreq = row.band;
        zenora::communicationsPanel.uhfVolSwPos = row.uhf;
        zenora::communicationsPanel.hfVolSwPos = row.hf;
        EXPECT_EQ(commMethods::getCommVolume(), row.volume) << row.band;
    }
}

TEST_F(PhraseQueue, BackgroundNoiseChoosesOneLoop) {
    struct Row {
        const char* link;
        std::int32_t inRange;
        bool staticLoop;
        bool backgroundLoop;
    } rows[] = {{"nogo", 1, false, false}, {"go", 1, true, false}, {"go", 2, false, true},
                {"go", 0, false, true},    {"nogo", 2, false, false}};
    // The rows run on without silence in between, so they test switching as well: the third must
    // stop the static the second started, and the last must stop the background loop.
    for (const auto& row : rows) {
        commMethods::commStatus = row.link;
        commMethods::commInRange = row.inRange;
        commMethods::backgroundNoise();
        EXPECT_EQ(sound().isPlaying("commStaticSnd"), row.staticLoop) << row.link << row.inRange;
        EXPECT_EQ(sound().isPlaying("commStaticBackgroundSnd"), row.backgroundLoop) << row.link << row.inRange;
    }
    // A loop already playing is not restarted; its volume follows the thumbwheel.
    commMethods::commStatus = "go";
    // commInRange is still 2 from the last row, so with the link at "go" this starts the
    // background loop.
    commMethods::backgroundNoise();
    sound().calls.clear();
    zenora::communicationsPanel.uhfVolSwPos = 4;
    commMethods::backgroundNoise();
    // A change of volume is not recorded as a call, so the record stays empty unless something
    // such as a restart happened.
    EXPECT_TRUE(sound().calls.empty());
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 60);
    EXPECT_EQ(sound().soundVolume("commStaticBackgroundSnd"), 60) << "the loop itself is turned down";
    // Without sound effects no loop starts.
    sound().stopAll();
    globals::enableSndFx = false;
    commMethods::backgroundNoise();
    EXPECT_FALSE(sound().isPlaying("commStaticBackgroundSnd"));
}

}  // namespace
