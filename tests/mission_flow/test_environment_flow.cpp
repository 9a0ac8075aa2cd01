// The world around the spacecraft through the program's own wiring: the Earth from start-up,
// the environment built by Simulation > Run, the smoke started by the ignition event, the sky
// and the scenery switch stepped by the loop, and the recovery forces called by the landing
// evaluation after a water landing.

#include <gtest/gtest.h>

#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/reset.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/panels/environmental_panel.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/panels/panel_clicks.hpp"

namespace {

namespace g = globals;
namespace tm = trajectoryMethods;
namespace z = zno3DGlobals;
using flow::FlowTest;

bool holds(z::ViewId id, const std::shared_ptr<scene::Element>& element) {
    for (const auto& item : z::view(id).objects().items()) {
        if (item == element) return true;
    }
    return false;
}

TEST_F(FlowTest, TheEnvironmentIsBuiltAtRunSteppedByTheLoopAndCallsTheRecoveryForces) {
    openProgram();
    ASSERT_TRUE(z::planet) << "the Earth stands in the outside views from start-up on";
    EXPECT_TRUE(holds(z::ViewId::external, z::planet));

    // The mission's defaults clear the weather choice; the weather is chosen after them, as the
    // setup window's Done writes it, and Run reads it back from the file.
    startupCode::setupDefaultMission("Orbital", "Launch");
    weatherMethods::createWeatherXML2(1, 2);
    weatherMethods::ascentCondition = weatherMethods::descentCondition = 0;
    ASSERT_TRUE(app::SimulationRun());
    ASSERT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages[0].text;
    ASSERT_TRUE(z::pad && z::ascentLand && z::descentSea && z::carrier && z::chopper && z::smokeParticleGroup);
    EXPECT_FALSE(z::planet->visible) << "hidden on the pad";
    EXPECT_TRUE(z::pad->visible);
    EXPECT_GT(z::ascentClouds->count(), 0) << "the mission's weather";
    EXPECT_GT(z::descentClouds->count(), 0);
    EXPECT_GT(z::view(z::ViewId::external).skyColor.b, 0.9) << "a blue sky on the ground";
    EXPECT_EQ(z::view(z::ViewId::epi).objects().count(), 2) << "the Earth path indicator's globe";

    // The countdown's ignition starts the smoke; the loop keeps it on the pad.
    EXPECT_FALSE(z::smokeParticleGroup->visible);
    runFor(12.0);
    EXPECT_NE(tm::trajectoryState, "pad");
    EXPECT_TRUE(z::smokeParticleGroup->visible);

    // Falling through 34 km far down the Atlantic: the loop's sky update switches to the sea.
    tm::trajectoryState = globals::FlightPhase::descent;
    tm::altitude = tm::altitudePrev = 33000;
    tm::vehicleYLoc = tm::kEarthRadiusM + 33000;
    // The descent step carries the range on from where it was: about 44 degrees east of the
    // launch site's longitude, the open Atlantic.
    tm::rangeval = tm::rangePrev = 7000000;
    tm::longitude = -36.5;
    z::skyDone = false;
    runFor(0.004);
    EXPECT_TRUE(z::descentSea->visible);
    EXPECT_EQ(reportMethods::impact, "Atlantic Ocean");
    EXPECT_TRUE(z::descentClouds->visible);

    // The main chute's landing evaluation calls the recovery forces through the trajectory's link.
    zenora::communicationsPanel.hfVolSwPos = 0;
    commMethods::commInRange = 2;
    commMethods::commClear();
    tm::evaluateLandingAccuracy(tm::recoLon[1], tm::recoLat[1]);
    EXPECT_TRUE(z::carrier->visible);
    EXPECT_TRUE(z::chopper->visible);
    EXPECT_EQ(z::chopperStatus, "climb");
    ASSERT_FALSE(commMethods::commText.empty());
    EXPECT_EQ(commMethods::commText.front(), "recoID");
    const double x = z::chopper->position.x;
    runFor(1.0);
    EXPECT_LT(z::chopper->position.x, x) << "the loop flies the helicopter in";
}

// The cabin fan switched off in the ascent, nothing else changed: the cooling the fan carried
// is lost and the cabin warms by the model's heat balance, taken per 2 ms step (about 4.9 F a
// second with the default electrical loads and the knob at 8, so some 35 s from 78 F to 250 F
// and the end of the mission). With the fan on the same flight keeps the cabin cool.
TEST_F(FlowTest, TheCabinFanOffInTheAscentWarmsTheCabinByTheModelsBalance) {
    openProgram();
    for (const bool fanOff : {false, true}) {
        startupCode::setupDefaultMission("Orbital", "Launch");
        ASSERT_TRUE(app::SimulationRun());
        runFor(30.0);
        ASSERT_EQ(tm::trajectoryState, "ascent");
        if (fanOff) panel_testing::click(zenora::panels::environmentalTable(), "cabinFanSw", 5);
        EXPECT_EQ(zenora::environmentalPanel.cabinFanSwPos, fanOff ? 0 : 1);
        const double heat = g::astroHeatInput + g::electricalHeatInput -
                            ecsMethods::coolingRate * ecsMethods::fanCoolingFactor * ecsMethods::excessCoolantFlowFactor;
        const double perSecond = (heat / 9.16189 + g::cabinTempDayNightOffset) / 0.002;
        const double before = ecsMethods::cabinTemp;
        runFor(10.0);
        const double rise = (ecsMethods::cabinTemp - before) / 10.0;
        if (fanOff) {
            EXPECT_NEAR(perSecond, 4.9, 0.2) << "the balance without the fan";
            EXPECT_NEAR(rise, perSecond, 0.05) << "F per second";
        } else {
            EXPECT_LE(ecsMethods::cabinTemp, 78.0) << "the fan keeps the cabin cool";
        }
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
}

// A user's own weather file renamed after the mission was set up (a profile opened, then the
// file renamed): Run names the file it looked for, flies the weather chosen at the set-up and
// the program goes on.
TEST_F(FlowTest, AWeatherFileRenamedAfterTheSetUpIsNamedAtRunAndTheSetUpsWeatherFlies) {
    openProgram();
    int quits = 0;
    zenora::setQuitRequest([&quits] { ++quits; });
    startupCode::setupDefaultMission("Orbital", "Launch");
    // An earlier mission left a clear sky in the generated file; this one's set-up chose overcast.
    weatherMethods::createWeatherXML2(0, 0);
    weatherMethods::ascentCondition = 3;
    weatherMethods::descentCondition = 0;
    g::customWeather = true;
    g::customWeatherFile = "renamed weather.xml";
    ASSERT_TRUE(app::SimulationRun());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "loadWeather: Could not open file: " + weatherMethods::customWeatherPath("renamed weather.xml").string() +
                  ".\nThe weather chosen at the mission's set-up is flown instead.");
    EXPECT_EQ(quits, 0) << "the program goes on";
    EXPECT_GT(z::ascentClouds->count(), 0) << "the overcast of the set-up";
    const auto before = g::currTime;
    runFor(2.0);
    EXPECT_GT(g::currTime, before) << "the flight runs";
    zenora::setQuitRequest(nullptr);
    g::customWeather = false;
    g::customWeatherFile.clear();
}

// The weather's winds drift the cloud layers of the loop's 3D step, at their speed in metres a
// second (the cabin's flat layers at a tenth of it).
TEST_F(FlowTest, TheWeathersWindsDriftTheCloudLayersInTheLoop) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    weatherMethods::createWeatherXML2(1, 2);
    ASSERT_TRUE(app::SimulationRun());
    ASSERT_TRUE(z::ascentClouds && z::ascentClouds->visible && z::AscentCloudsCabin);
    weatherMethods::ascentWindNS = 4.0;
    weatherMethods::ascentWindEW = -3.0;
    const scene::Vector3 before = z::ascentClouds->position;
    const scene::Vector3 cabinBefore = z::AscentCloudsCabin->position;
    runFor(1.0);
    EXPECT_NEAR(z::ascentClouds->position.x - before.x, 4.0, 0.05);
    EXPECT_NEAR(z::ascentClouds->position.z - before.z, -3.0, 0.05);
    if (z::AscentCloudsCabin->visible) {
        EXPECT_NEAR(z::AscentCloudsCabin->position.x - cabinBefore.x, 0.4, 0.01);
        EXPECT_NEAR(z::AscentCloudsCabin->position.z - cabinBefore.z, -0.3, 0.01);
    }
}

// Earth detail chosen in the preferences while no mission runs: the Earth in the outside views
// has the new texture at once, where the old one stood.
TEST_F(FlowTest, AnotherEarthDetailTakesEffectAtOnce) {
    openProgram();
    ASSERT_TRUE(z::planet);
    const std::shared_ptr<zno3dObject> old = z::planet;
    const int oldWidth = old->material(0).texture ? old->material(0).texture->width : 0;
    prefs::PreferencesEditor editor;
    const int other = prefs::PreferencesEditor::earthDetailItem() == 0 ? 2 : 0;
    ASSERT_TRUE(editor.setEarthDetail(other));
    ASSERT_TRUE(z::planet);
    ASSERT_TRUE(z::planet->material(0).texture);
    EXPECT_EQ(z::planet->material(0).texture->width, other == 0 ? 512 : 2048) << "was " << oldWidth;
    EXPECT_EQ(z::planet->orientation.w, old->orientation.w);
    EXPECT_EQ(z::planet->visible, old->visible);
    for (z::ViewId id : {z::ViewId::capsuleWindow, z::ViewId::external, z::ViewId::periscope}) {
        EXPECT_TRUE(holds(id, z::planet));
        EXPECT_FALSE(holds(id, old)) << "one Earth in each view";
    }
    editor.cancel();
}

}  // namespace
