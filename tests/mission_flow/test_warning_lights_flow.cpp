// The warning lights in a flown mission, through the whole linked core: a failure lights its
// light with the alarm tone, and the panel's tone switch (as its window presses it) silences
// and restores the tone.

#include <gtest/gtest.h>

#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/attitude/system_a.hpp"
#include "sim/panels/environmental_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/warning_lights_panel.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace zp = zenora::panels;
using flow::FlowTest;

class WarningLightsFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
        startupCode::setupDefaultMission("Orbital", "Launch");
        ASSERT_TRUE(app::SimulationRun());
    }
    // The flight is reset as the user would, so the next one starts clean.
    void TearDown() override {
        services.dialogs.answers = {true};
        app::SimulationReset();
        FlowTest::TearDown();
    }
    static std::size_t row(const zp::PanelTable& t, std::string_view name) {
        return static_cast<std::size_t>(t.find(name) - t.rows.data());
    }
    // The panel window's click on the left (ON) or right (OFF) part of a switch.
    static void toneTo(std::string_view toneSwitch, bool on) {
        zp::press(zp::warningLightsTable(), row(zp::warningLightsTable(), toneSwitch), on ? 10 : 50, 12);
    }
    bool alarmSounding() const { return services.sound.isPlaying("alarmSnd"); }
};

TEST_F(WarningLightsFlowTest, ACabinLeakLightsCabinPressWithItsToneWhichTheToneSwitchSilencesAndRestores) {
    const auto& w = zenora::warningLightsPanel;
    ASSERT_EQ(w.cabinPressSwPos, 0) << "the flight set-up turns every tone on";
    EXPECT_EQ(w.cabinPressStatus, "off");
    // The cabin leaks from lift-off; the light tells it once the capsule is above 100 km.
    g::appendEvent(g::currTime + 2, "cabinPressureFailureEvent");
    while (trajectoryMethods::altitude < 100000.0 && g::currTime < 400) runFor(5.0);
    runFor(2.0);
    ASSERT_EQ(g::status, "on");
    EXPECT_LT(ecsMethods::cabinPress, 4.5);
    EXPECT_EQ(w.cabinPressStatus, "on");
    EXPECT_EQ(g::alarmCnt, 1);
    EXPECT_TRUE(alarmSounding());

    toneTo("cabinPressSw", false);
    EXPECT_EQ(g::alarmCnt, 0);
    EXPECT_FALSE(alarmSounding());
    runFor(2.0);
    EXPECT_FALSE(alarmSounding()) << "the lit light raises no new request";
    toneTo("cabinPressSw", true);
    EXPECT_EQ(g::alarmCnt, 1);
    EXPECT_TRUE(alarmSounding());
}

TEST_F(WarningLightsFlowTest, LowOxygenAndLowFuelLightTheirLightsEachWithOneRequest) {
    const auto& w = zenora::warningLightsPanel;
    g::o2PriQuan = 0.1800005;  // a hair above a tenth of the bottle
    runFor(5.0);
    EXPECT_EQ(w.o2QuanStatus, "on");
    EXPECT_EQ(g::alarmCnt, 1);
    EXPECT_TRUE(alarmSounding());

    // The O2 flow switch to SEC changes the tank and leaves the warning as it is.
    zp::press(zp::environmentalTable(), row(zp::environmentalTable(), "o2FlowSw"), 10, 12);
    EXPECT_EQ(g::o2Flow, "sec");
    EXPECT_EQ(w.o2QuanStatus, "on");
    EXPECT_EQ(g::alarmCnt, 1);

    // A System A jet firing takes the automatic tank below a tenth.
    g::autoFuelQuan = 1.4401;
    attitudeMethods::sysAThrust(0.002, "h", 1, "on", "p");
    attitudeMethods::sysAThrust(0.002, "h", 1, "off", "p");
    EXPECT_EQ(w.fuelQuanStatus, "on");
    EXPECT_EQ(g::alarmCnt, 2);

    // Silencing one leaves the other sounding.
    toneTo("o2QuanSw", false);
    EXPECT_EQ(g::alarmCnt, 1);
    EXPECT_TRUE(alarmSounding());
    toneTo("fuelQuanSw", false);
    EXPECT_FALSE(alarmSounding());
}

}  // namespace
