#include "sim/panels/environmental_panel.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/panels/panel_fixture.hpp"

namespace {

using namespace zenora::panels;
using zenora::communicationsPanel;
using zenora::environmentalPanel;

class EnvironmentalPanel : public panel_testing::PanelFixture {
protected:
    static std::size_t row(std::string_view name) { return rowOf(environmentalTable(), name); }
    static void click(std::string_view name, int x) { press(environmentalTable(), row(name), x, 5); }
    static PixelLine needle(std::string_view gauge) { return needleOf(environmentalTable().rows[row(gauge)]); }
};

TEST_F(EnvironmentalPanel, TheTableHoldsTheThreeSwitchesAndSevenGauges) {
    const PanelTable& t = environmentalTable();
    std::map<const void*, int> rowsPerMember;
    int gauges = 0;
    for (const ControlRow& r : t.rows) {
        EXPECT_FALSE(r.help.empty()) << r.name;
        // The lower gauges reach up to two pixels below the window, as the panel was laid out.
        const int bottomSlack = r.type == RowType::gauge ? 2 : 0;
        EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t.width &&
                    r.rect.bottom() <= t.height + bottomSlack)
            << r.name;
        if (r.position) ++rowsPerMember[r.position];
        gauges += r.type == RowType::gauge ? 1 : 0;
    }
    for (const auto& field : zenora::panelFields<zenora::EnvironmentalPanelState>()) {
        const void* member = std::visit([](auto p) -> const void* { return &(environmentalPanel.*p); }, field.member);
        EXPECT_EQ(rowsPerMember[member], 1) << field.name;
    }
    EXPECT_EQ(gauges, 7);
    EXPECT_EQ(t.find("cabinPressGauge")->help,
              "Displays the cabin air pressure, in pounds per square inch (PSI). ");
}

TEST_F(EnvironmentalPanel, TheO2FlowSwitchChoosesTheTankAndLeavesTheWarningAlone) {
    zenora::warningLightsPanel.o2QuanStatus = "on";
    globals::alarmCnt = 1;
    click("o2FlowSw", 32);
    EXPECT_EQ(environmentalPanel.o2FlowSwPos, 0);
    EXPECT_EQ(globals::o2Flow, "sec");
    EXPECT_EQ(zenora::warningLightsPanel.o2QuanStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 1);
    click("o2FlowSw", 33);
    EXPECT_EQ(globals::o2Flow, "pri");
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "play:toggleSwSnd"}));
}

TEST_F(EnvironmentalPanel, TheSuitFanSwitchOnlyMovesAndClicks) {
    environmentalPanel.suitFanSwPos = 0;
    click("suitFanSw", 33);
    click("suitFanSw", 33);
    click("suitFanSw", 61);  // at the end: no change
    EXPECT_EQ(environmentalPanel.suitFanSwPos, 2);
    EXPECT_EQ(switchPicture(environmentalTable(), row("suitFanSw")), "Sw32");
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "play:toggleSwSnd"}));
}

// The cabin fan: with the environmental control fuse in and DC power its sounds play and the
// electrical model reruns (which sets the fans' share of the cooling).
TEST_F(EnvironmentalPanel, TheCabinFanReactsOnlyWithItsFuseInAndDcPower) {
    struct Row {
        const char* what;
        std::int32_t envrFuse;
        const char* dc;
        bool soundEffects;
        std::vector<std::string> sounds;
        bool powerRerun;
    };
    const Row rows[] = {
        {"fuse OFF", 1, "go", true, {"play:toggleSwSnd"}, false},
        {"no DC power", 0, "nogo", true, {"play:toggleSwSnd"}, false},
        {"sound effects off", 2, "go", false, {}, true},
        {"fuse in, DC power", 0, "go", true, {"play:toggleSwSnd", "play:fanStartSnd"}, true},
    };
    for (const Row& r : rows) {
        zenora::resetAllPanels();
        ecsMethods::initVariables();
        sound.calls.clear();
        zenora::electricalPanel.ammeterSwPos = 2;  // DC connected, as in flight
        communicationsPanel.envrContrlFusePos = r.envrFuse;
        communicationsPanel.suitFanFusePos = 1;
        globals::dcStatus = r.dc;
        globals::enableSndFx = r.soundEffects;
        ecsMethods::fanCoolingFactor = -1;  // what a power run would set
        click("cabinFanSw", 40);
        EXPECT_EQ(environmentalPanel.cabinFanSwPos, 1) << r.what;
        EXPECT_EQ(sound.calls, r.sounds) << r.what;
        EXPECT_EQ(ecsMethods::fanCoolingFactor != -1, r.powerRerun) << r.what;
    }
    // At OFF already: nothing at all.
    sound.calls.clear();
    environmentalPanel.cabinFanSwPos = 0;
    click("cabinFanSw", 0);
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(EnvironmentalPanel, TheCabinFanLoopStartsWhenTheStartSoundHasEnded) {
    zenora::electricalPanel.ammeterSwPos = 2;
    communicationsPanel.envrContrlFusePos = 0;
    communicationsPanel.suitFanFusePos = 1;  // the suit fan unpowered: the loop is the cabin fan's
    click("cabinFanSw", 40);
    EXPECT_TRUE(ecsMethods::fanLoopPending) << "the click does not wait";
    ecsMethods::fanSoundUpdate(0.002);
    EXPECT_FALSE(sound.isPlaying("fanLoopSnd"));
    sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.002);
    EXPECT_TRUE(sound.isPlaying("fanLoopSnd"));

    sound.calls.clear();
    click("cabinFanSw", 0);
    EXPECT_FALSE(sound.isPlaying("fanLoopSnd"));
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "stop:fanLoopSnd", "play:fanStopSnd"}));

    // With the suit fan powered the loop is the suit fan's: the cabin fan leaves it alone.
    communicationsPanel.suitFanFusePos = 0;
    sound.calls.clear();
    click("cabinFanSw", 40);
    click("cabinFanSw", 0);
    for (const std::string& call : sound.calls) EXPECT_EQ(call.find("stop:fanLoopSnd"), std::string::npos) << call;
    EXPECT_EQ(sound.calls.back(), "play:fanStopSnd");
}

// Needle end points in whole pixels (truncated) at the scales' key values.
TEST_F(EnvironmentalPanel, GaugeNeedlesFollowTheModelAndRestWithoutDcPower) {
    ecsMethods::cabinPress = 12;
    ecsMethods::cabinTemp = 150;
    ecsMethods::humidity = 76;
    ecsMethods::suitTemp = 80;
    for (const char* gauge : {"cabinPressGauge", "cabinTempGauge", "humidityGauge", "suitTempGauge"}) {
        const PixelLine up = needle(gauge);
        EXPECT_EQ(up.x1, 54) << gauge;
        EXPECT_EQ(up.y1, 54) << gauge;
        EXPECT_EQ(up.x2, 54) << gauge;
        EXPECT_EQ(up.y2, 14) << gauge;
    }
    // 30 psi has turned past the bottom to point left; nothing stops it.
    ecsMethods::cabinPress = 30;
    EXPECT_EQ(needle("cabinPressGauge").x2, 14);

    struct Row {
        const char* gauge;
        PixelLine powered;
        PixelLine unpowered;
    };
    globals::coolantQuan = 0;
    globals::o2PriQuan = 0;
    globals::o2SecQuan = 0;
    ecsMethods::suitTemp = 0;
    const Row rows[] = {
        // Straight down is theta -4.71, a hair short of the vertical: 53.92, 93.99 truncated.
        {"coolantQuanGauge", {54, 54, 53, 93}, {54, 54, 53, 93}},
        {"suitTempGauge", {54, 54, 53, 93}, {54, 54, 53, 93}},
        {"o2PriGauge", {22, 64, 32, 74}, {22, 64, 32, 74}},
        {"o2SecGauge", {27, 64, 17, 74}, {27, 64, 17, 74}},
    };
    for (const Row& r : rows) EXPECT_EQ(needle(r.gauge), r.powered) << r.gauge << " empty";
    // Full tanks and a warm suit move them; without DC power they rest where empty puts them.
    globals::coolantQuan = 17.7;
    globals::o2PriQuan = 1.8;
    globals::o2SecQuan = 1.8;
    ecsMethods::suitTemp = 80;
    for (const Row& r : rows) EXPECT_NE(needle(r.gauge), r.powered) << r.gauge << " full";
    EXPECT_EQ(needle("o2PriGauge"), (PixelLine{22, 39, 32, 29}));
    EXPECT_EQ(needle("o2SecGauge"), (PixelLine{27, 40, 17, 29}));
    globals::dcStatus = "NoGo";
    for (const Row& r : rows) EXPECT_EQ(needle(r.gauge), r.unpowered) << r.gauge << " without DC";
    ecsMethods::cabinPress = 12;
    EXPECT_EQ(needle("cabinPressGauge").y2, 14) << "the pressure needle needs no power";
    globals::dcStatus = "GO";
    EXPECT_EQ(needle("o2PriGauge"), (PixelLine{22, 39, 32, 29}));
}

}  // namespace
