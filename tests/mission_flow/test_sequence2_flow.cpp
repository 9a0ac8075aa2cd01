// Sequence panel 2 in a flight through the program's own wiring: start-up, a mission set up
// and run by the loop, the panel's controls pressed as the window presses them, and reset.

#include <gtest/gtest.h>

#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/state/globals.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/panels/panel_clicks.hpp"

namespace {

namespace g = globals;
namespace zp = zenora::panels;
using startupCode::StartResult;

class Sequence2Flow : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }
    static void click(std::string_view control) { panel_testing::click(zp::seq2Table(), control); }
    static std::string_view look(std::string_view lamp) { return zp::lampLookOf(*zp::seq2Table().find(lamp)); }
};

TEST_F(Sequence2Flow, TheLightTestRunsWithTheLoopAndIsGoneAfterAReset) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    runFor(0.5);
    ASSERT_EQ(g::dcStatus, "go");
    ASSERT_EQ(look("mainInd"), "off");

    click("liteTestSw");
    EXPECT_EQ(look("mainInd"), "red");
    runFor(0.1);
    EXPECT_EQ(g::status, "on");
    EXPECT_EQ(look("mainInd"), "test");
    EXPECT_EQ(zenora::seq2Panel.mainIndStatus, "off");

    // Left on, the test does not carry over: a reset ends it and clears the request.
    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_FALSE(g::ltu);
    EXPECT_EQ(zenora::seq2Panel.liteTestSwPos, 0);
    EXPECT_EQ(look("mainInd"), "off");
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    runFor(0.1);
    EXPECT_EQ(look("mainInd"), "off");
    click("liteTestSw");  // a first press starts a test again
    EXPECT_TRUE(g::ltu);
}

TEST_F(Sequence2Flow, InOrbitTheMainRingExplodesTheCapsuleAndTheAltimeterReadsTheOrbit) {
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    // About 160 km up: the altimeter stands at the top of its scale.
    const zp::PixelLine top = zp::needleOf(*zp::seq2Table().find("altitudeGauge"));
    EXPECT_EQ(top, (zp::PixelLine{68, 68, 79, 116}));

    click("mainSw");
    EXPECT_EQ(zenora::seq2Panel.mainSwPos, 1);
    EXPECT_EQ(trajectoryMethods::trajectoryState, "explosion");
    EXPECT_TRUE(g::eu);
    EXPECT_TRUE(g::marked(g::mainTime));
}

}  // namespace
