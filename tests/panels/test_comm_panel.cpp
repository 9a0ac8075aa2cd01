#include "sim/panels/comm_panel.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/services/services.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using zenora::communicationsPanel;

class CommPanel : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::resetSharedState();
        ecsMethods::initVariables();
        commMethods::initVariables();
        zenora::resetAllPanels();
        experimentMethods::bloodTimer = 0.0;
        globals::enableSndFx = true;
        globals::dcStatus = "go";
        globals::difficulty = "Average";
        savedLinks = powerMethods::links;
        powerMethods::links = {};
        powerMethods::links.updateAllIndicators = [this] { ++powerRuns; };
        sound.calls.clear();
    }
    void TearDown() override {
        powerMethods::links = savedLinks;
        zenora::resetAllPanels();
        experimentMethods::bloodTimer = 0.0;
        platform::installServices({});
    }

    static std::size_t row(std::string_view name) {
        PanelTable& t = commTable();
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            if (t.rows[i].name == name) return i;
        }
        ADD_FAILURE() << name;
        return 0;
    }
    PressOutcome click(std::string_view name, int x, int y) {
        const PressOutcome out = press(commTable(), row(name), x, y);
        release(commTable(), row(name));
        return out;
    }
    PressOutcome upper(std::string_view fuse) { return click(fuse, 5, 14); }
    PressOutcome lower(std::string_view fuse) { return click(fuse, 5, 15); }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : sound.calls) n += c == call ? 1 : 0;
        return n;
    }

    testing_support::FakeSound sound;
    powerMethods::Links savedLinks;
    int powerRuns = 0;
};

TEST_F(CommPanel, TheTableCoversEveryPositionOnceInsideTheWindowWithItsHelpTexts) {
    const PanelTable& t = commTable();
    std::map<std::string, int> rows;
    for (const ControlRow& r : t.rows) {
        EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t.width && r.rect.bottom() <= t.height)
            << r.name;
        EXPECT_FALSE(r.help.empty()) << r.name;
        if (r.kind && r.kind->isPushButton()) continue;
        if (r.position) ++rows[std::string(r.name) + "Pos"];
    }
    for (const auto& field : zenora::panelFields<zenora::CommunicationsPanelState>()) {
        EXPECT_EQ(rows[std::string(field.name)], 1) << field.name;
    }
    // Seventeen controls and the three wheels' marks.
    EXPECT_EQ(t.rows.size(), 20u);
    EXPECT_NE(t.find("transmitSw")->help.find("transmission.  OFF"), std::string_view::npos);
    EXPECT_NE(t.find("uhfDfSw")->help.find("UHF).\rR/T"), std::string_view::npos);
    EXPECT_EQ(t.find("bloodPressFuse")->rect.left, 375);
    EXPECT_EQ(t.find("uhfSelSw")->rect.top, 205);
    // The wheels' clicks reach the wheels, not their marks.
    const ControlRow* hf = t.find("hfVolSw");
    EXPECT_EQ(t.rows[*t.switchAt(hf->rect.left + 5, hf->rect.top + 5)].name, "hfVolSw");
}

TEST_F(CommPanel, FusesStepByTheRowClickedAndActOnlyOnAChange) {
    // y 14 steps toward 0, y 15 toward 2; x never matters.
    EXPECT_TRUE(click("envrContrlFuse", 27, 14).changed);
    EXPECT_EQ(communicationsPanel.envrContrlFusePos, 0);
    EXPECT_EQ(count("play:fuseSwSnd"), 1);
    EXPECT_EQ(powerRuns, 1);
    // At 0 an upper click: no sound, no power update.
    EXPECT_FALSE(upper("envrContrlFuse").changed);
    EXPECT_EQ(count("play:fuseSwSnd"), 1);
    EXPECT_EQ(powerRuns, 1);
    lower("envrContrlFuse");
    lower("envrContrlFuse");
    EXPECT_EQ(communicationsPanel.envrContrlFusePos, 2);
    EXPECT_FALSE(lower("envrContrlFuse").changed);
    EXPECT_EQ(powerRuns, 3);
    // The retro attitude fuse only clicks; the blood-pressure fuse reruns the power model.
    lower("retroAttFuse");
    EXPECT_EQ(powerRuns, 3);
    lower("bloodPressFuse");
    EXPECT_EQ(powerRuns, 4);
    // Sound effects off: positions and power updates as before, no sound at all.
    globals::enableSndFx = false;
    sound.calls.clear();
    upper("retroAttFuse");
    upper("retroAttFuse");
    EXPECT_EQ(communicationsPanel.retroAttFusePos, 0);
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(CommPanel, TheManualRetrofireFuseDecidesTheFailureFlagOffItsNormalFuse) {
    // From OFF (start-up) to 2 clears the flag; a clamped click at 2 changes nothing.
    globals::fireRetroFailure = true;
    lower("retroManFuse");
    EXPECT_FALSE(globals::fireRetroFailure);
    globals::fireRetroFailure = true;
    EXPECT_FALSE(lower("retroManFuse").changed);
    EXPECT_TRUE(globals::fireRetroFailure);
    // Back to OFF refuses retrofire; on to normal: start-up, not a click, had put the fuse off,
    // so the flag stays as the mission has it.
    globals::fireRetroFailure = false;
    upper("retroManFuse");
    EXPECT_TRUE(globals::fireRetroFailure);
    // A mission configured with the failure: normal -> OFF -> normal gives it back; a move to 2
    // on the way does not lose it either.
    struct Case {
        bool configured;
        bool viaAlternate;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        communicationsPanel.retroManFusePos = 0;
        globals::fireRetroFailure = c.configured;
        lower("retroManFuse");
        EXPECT_TRUE(globals::fireRetroFailure);
        if (c.viaAlternate) {
            lower("retroManFuse");
            EXPECT_FALSE(globals::fireRetroFailure);
            upper("retroManFuse");
            EXPECT_TRUE(globals::fireRetroFailure);
        }
        upper("retroManFuse");
        EXPECT_EQ(communicationsPanel.retroManFusePos, 0);
        EXPECT_EQ(globals::fireRetroFailure, c.configured) << c.configured << c.viaAlternate;
    }
    // The fuse left at OFF, then a new mission resets the flag: back to normal leaves it.
    communicationsPanel.retroManFusePos = 0;
    globals::fireRetroFailure = true;
    lower("retroManFuse");
    globals::fireRetroFailure = false;
    upper("retroManFuse");
    EXPECT_FALSE(globals::fireRetroFailure);
}

TEST_F(CommPanel, TheManualRetrofireFuseForgetsAPreviousMissionWithTheSwitchesStartPositions) {
    // Normal -> OFF in one mission; a reset puts the fuse back to OFF and the next mission is
    // configured with the failure: back to normal keeps that mission's failure.
    communicationsPanel.retroManFusePos = 0;
    globals::fireRetroFailure = false;
    lower("retroManFuse");
    zenora::resetPanelSwitches();
    ASSERT_EQ(communicationsPanel.retroManFusePos, 1);
    globals::fireRetroFailure = true;
    upper("retroManFuse");
    EXPECT_EQ(communicationsPanel.retroManFusePos, 0);
    EXPECT_TRUE(globals::fireRetroFailure);
}

TEST_F(CommPanel, TheProgrammerFuseClearsAFailureOnlyOnAMoveToTwo) {
    struct Case {
        const char* difficulty;
        std::int32_t from;
        bool towardTwo;
        const char* status;
    };
    const Case cases[] = {
        {"Average", 0, true, "nogo"},    // to OFF: no repair
        {"Average", 1, true, "go"},      // to 2: repaired
        {"Difficult", 1, true, "nogo"},  // not on the hardest difficulty
        {"Easy", 2, false, "nogo"},      // back to OFF
        {"Easy", 1, false, "nogo"},      // to normal
    };
    for (const Case& c : cases) {
        communicationsPanel.programrFusePos = c.from;
        globals::programmerStatus = "nogo";
        globals::difficulty = c.difficulty;
        const int runs = powerRuns;
        EXPECT_TRUE((c.towardTwo ? lower("programrFuse") : upper("programrFuse")).changed);
        EXPECT_EQ(globals::programmerStatus, c.status) << c.difficulty << c.from;
        EXPECT_EQ(powerRuns, runs + 1);
    }
}

TEST_F(CommPanel, TheSuitFanFusePlaysTheFanSoundsAndLeavesTheLoopToTheFanModel) {
    // Start with the cabin fan off: start sound, and the loop follows once it has ended.
    zenora::electricalPanel.ammeterSwPos = 0;  // the power model keeps main DC
    communicationsPanel.envrContrlFusePos = 0;
    zenora::environmentalPanel.cabinFanSwPos = 0;
    upper("suitFanFuse");
    EXPECT_EQ(sound.calls.front(), "play:fuseSwSnd");
    EXPECT_EQ(count("play:fanStartSnd"), 1);
    EXPECT_EQ(count("loop:fanLoopSnd"), 0);
    ecsMethods::fanSoundUpdate(0.1);
    EXPECT_EQ(count("loop:fanLoopSnd"), 0);
    sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.1);
    EXPECT_EQ(count("loop:fanLoopSnd"), 1);
    EXPECT_EQ(powerRuns, 1);
    // A clamped click: nothing at all.
    sound.calls.clear();
    upper("suitFanFuse");
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(powerRuns, 1);
    // Off with the cabin fan off: the loop stops and the stop sound plays.
    lower("suitFanFuse");
    EXPECT_EQ(count("stop:fanLoopSnd"), 1);
    EXPECT_EQ(count("play:fanStopSnd"), 1);
    // With the cabin fan running its loop goes on.
    zenora::environmentalPanel.cabinFanSwPos = 1;
    upper("suitFanFuse");
    sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.1);
    sound.calls.clear();
    lower("suitFanFuse");
    EXPECT_EQ(count("stop:fanLoopSnd"), 0);
    EXPECT_EQ(count("play:fanStopSnd"), 1);
    // Without DC, or with the ECS fuse off: only the fuse click, then the power update.
    for (int i = 0; i < 2; ++i) {
        communicationsPanel.suitFanFusePos = 1;
        zenora::electricalPanel.ammeterSwPos = i == 0 ? 1 : 0;
        globals::dcStatus = i == 0 ? "nogo" : "go";
        communicationsPanel.envrContrlFusePos = i == 0 ? 0 : 1;
        sound.calls.clear();
        const int runs = powerRuns;
        lower("suitFanFuse");
        EXPECT_EQ(count("play:fuseSwSnd"), 1);
        EXPECT_EQ(count("play:fanStartSnd"), 0);
        EXPECT_EQ(powerRuns, runs + 1);
    }
}

TEST_F(CommPanel, TheTogglesActOnAChangeAndSetBandAndBeaconOnEveryClick) {
    // Transmitter: OFF to HF at x 32, HF clamped still sets the band.
    commMethods::commFreq = "uhf";
    EXPECT_TRUE(click("transmitSw", 32, 5).changed);
    EXPECT_EQ(commMethods::commFreq, "hf");
    EXPECT_EQ(powerRuns, 1);
    commMethods::commFreq = "uhf";
    sound.calls.clear();
    EXPECT_FALSE(click("transmitSw", 0, 5).changed);
    EXPECT_EQ(commMethods::commFreq, "hf");
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(powerRuns, 1);
    // On to UHF at x 33, then back to OFF: the band stays UHF.
    click("transmitSw", 33, 5);
    click("transmitSw", 33, 5);
    EXPECT_EQ(communicationsPanel.transmitSwPos, 2);
    EXPECT_EQ(commMethods::commFreq, "uhf");
    click("transmitSw", 10, 5);
    EXPECT_EQ(communicationsPanel.transmitSwPos, 1);
    EXPECT_EQ(commMethods::commFreq, "uhf");
    EXPECT_EQ(count("play:toggleSwSnd"), 3);
    // Beacon at GRND COMD clicked left after the ground switched the beacons on.
    globals::beaconsOn = true;
    const int runs = powerRuns;
    click("beaconSw", 5, 5);
    EXPECT_FALSE(globals::beaconsOn);
    EXPECT_EQ(powerRuns, runs);
    click("beaconSw", 40, 5);
    EXPECT_TRUE(globals::beaconsOn);
    EXPECT_EQ(powerRuns, runs + 1);
    // The direction finder only clicks; voice relay and UHF power rerun the power model.
    sound.calls.clear();
    click("uhfDfSw", 40, 5);
    EXPECT_EQ(count("play:toggleSwSnd"), 1);
    EXPECT_EQ(powerRuns, runs + 1);
    click("vorPwrSw", 40, 5);
    click("uhfSelSw", 40, 5);
    EXPECT_EQ(powerRuns, runs + 3);
    globals::enableSndFx = false;
    sound.calls.clear();
    click("vorPwrSw", 5, 5);
    EXPECT_EQ(communicationsPanel.vorPwrSwPos, 0);
    EXPECT_EQ(count("play:toggleSwSnd"), 0);
}

TEST_F(CommPanel, TheBloodPressureButtonsStartAndStopAMeasurementWhileTheFuseHasPower) {
    // Fuse OFF (start-up): both buttons show their pictures and do nothing else.
    click("bloodPressStartSw", 10, 10);
    EXPECT_EQ(experimentMethods::bloodTimer, 0.0);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(powerRuns, 0);
    communicationsPanel.bloodPressFusePos = 2;
    click("bloodPressStartSw", 10, 10);
    EXPECT_EQ(experimentMethods::bloodTimer, 30.0);
    EXPECT_EQ(count("play:bpStartSnd"), 1);
    EXPECT_EQ(powerRuns, 1);
    // Start again while it runs: no reset, no sound.
    experimentMethods::bloodTimer = 12.0;
    click("bloodPressStartSw", 10, 10);
    EXPECT_EQ(experimentMethods::bloodTimer, 12.0);
    EXPECT_EQ(count("play:bpStartSnd"), 1);
    click("bloodPressStopSw", 10, 10);
    EXPECT_EQ(experimentMethods::bloodTimer, 0.0);
    EXPECT_EQ(count("play:bpStopSnd"), 1);
    EXPECT_EQ(powerRuns, 2);
    click("bloodPressStopSw", 10, 10);  // nothing running: nothing happens
    EXPECT_EQ(powerRuns, 2);
    // Sound effects off: the measurement starts silently.
    globals::enableSndFx = false;
    sound.calls.clear();
    click("bloodPressStartSw", 10, 10);
    EXPECT_EQ(experimentMethods::bloodTimer, 30.0);
    EXPECT_TRUE(sound.calls.empty());
    // The buttons are held while pressed and keep no position.
    const PanelTable& t = commTable();
    press(commTable(), row("keySw"), 5, 5);
    EXPECT_EQ(switchPicture(t, row("keySw")), "pushSw2In");
    release(commTable(), row("keySw"));
    EXPECT_EQ(switchPicture(t, row("keySw")), "pushSw2Out");
    EXPECT_EQ(switchPicture(t, row("bloodPressStartSw")), "pushSwOut");
}

TEST_F(CommPanel, TheWheelsStepByRowsSetTheStaticVolumeOnEveryClickAndShowTheirMark) {
    commMethods::commStatus = "go";
    commMethods::commInRange = 2;
    commMethods::commFreq = "hf";
    EXPECT_FALSE(click("hfVolSw", 5, 16).changed);  // at 0, toward 0
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 100);
    EXPECT_TRUE(click("hfVolSw", 5, 17).changed);
    EXPECT_EQ(communicationsPanel.hfVolSwPos, 1);
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 90);
    EXPECT_EQ(switchPicture(commTable(), row("hfVolSw")), "volume1");
    communicationsPanel.hfVolSwPos = 10;
    commMethods::commStaticBackgroundSndVolume = 55;
    EXPECT_FALSE(click("hfVolSw", 5, 36).changed);  // clamped, still applied
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 0);
    EXPECT_EQ(switchPicture(commTable(), row("hfVolSw")), "volume0");
    // The ground command wheel is only stored, but applies the static too.
    commMethods::commStaticBackgroundSndVolume = 55;
    click("cmdVolSw", 5, 20);
    EXPECT_EQ(communicationsPanel.cmdVolSwPos, 1);
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 0);
    // The mark: y 1 at 0, y 31 at 10, from x 3 to 13.
    EXPECT_EQ(toPixels(commDials::volumeMark(0)), (PixelLine{3, 1, 13, 1}));
    EXPECT_EQ(toPixels(commDials::volumeMark(10)), (PixelLine{3, 31, 13, 31}));
    EXPECT_EQ(needleOf(*commTable().find("hfVolMark")), (PixelLine{3, 31, 13, 31}));
}

}  // namespace
