// The 3D step's inputs, read from where each lives now: the flight's place and phase, the
// attitude's rates, the weather's winds, the explosion task and the panel windows shown.

#include <gtest/gtest.h>

#include <memory>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/globals.hpp"
#include "tests/loop/fixture.hpp"

namespace {

namespace tm = trajectoryMethods;
namespace wm = weatherMethods;
using globals::PanelWindow;

// Each numeric input gets its own value, so a field read from another's source fails a check. The
// numbers pass through unconverted, which is why exact comparison works even for -0.0635.
TEST_F(LoopTest, TheSceneStepReadsEveryInputFromWhereItLivesNow) {
    tm::vehicleXLoc = 12;
    // Y is the Earth's radius plus the altitude, so mixing up the two fields would show.
    tm::vehicleYLoc = tm::kEarthRadiusM + 160000;
    tm::vehicleZLoc = 880000;
    tm::altitude = 160000;
    tm::trajectoryState = globals::FlightPhase::orbit;
    tm::orbitalPitchRate = -0.0635;
    attitudeMethods::pitchRate = 1.5;
    attitudeMethods::yawRate = -2.5;
    attitudeMethods::rollRate = 3.5;
    wm::ascentWindNS = 4;
    wm::ascentWindEW = -5;
    wm::descentWindNS = 6;
    wm::descentWindEW = -7;
    // The reason comes from the task held in globals::eu, and the enum value arrives as display
    // text.
    globals::eu = std::make_unique<explosionUpdateClass>(globals::EndReason::boosterCapsuleCollision);
    panels.shown = {PanelWindow::periscope};

    const zno3DGlobals::SceneStepInput in = sceneStepInput();
    EXPECT_EQ(in.vehicleXLoc, 12);
    EXPECT_EQ(in.vehicleYLoc, tm::kEarthRadiusM + 160000);
    EXPECT_EQ(in.vehicleZLoc, 880000);
    EXPECT_EQ(in.altitude, 160000);
    EXPECT_EQ(in.trajectoryState, "orbit");
    EXPECT_EQ(in.orbitalPitchRate, -0.0635);
    EXPECT_EQ(in.pitchRate, 1.5);
    EXPECT_EQ(in.yawRate, -2.5);
    EXPECT_EQ(in.rollRate, 3.5);
    EXPECT_EQ(in.ascentWindNS, 4);
    EXPECT_EQ(in.ascentWindEW, -5);
    EXPECT_EQ(in.descentWindNS, 6);
    EXPECT_EQ(in.descentWindEW, -7);
    EXPECT_EQ(in.explosionReason, "Booster/Capsule Collision");
    EXPECT_FALSE(in.capsuleWindowVisible);
    EXPECT_TRUE(in.periscopeVisible);

    // No explosion task, the capsule window alone shown; then no panel windows at all.
    globals::eu.reset();
    // Assigning the whole set drops the periscope, so the two visibility flags swap.
    panels.shown = {PanelWindow::capsuleWindow};
    const zno3DGlobals::SceneStepInput calm = sceneStepInput();
    // Without a task the reason is an absent optional, not an empty text.
    EXPECT_FALSE(calm.explosionReason.has_value());
    EXPECT_TRUE(calm.capsuleWindowVisible);
    EXPECT_FALSE(calm.periscopeVisible);
    // The fixture still lists the capsule window as shown, but no host is installed to report it,
    // so both flags must read false.
    globals::installHelperHosts({});
    const zno3DGlobals::SceneStepInput windowless = sceneStepInput();
    EXPECT_FALSE(windowless.capsuleWindowVisible);
    EXPECT_FALSE(windowless.periscopeVisible);

    // The winds are globals set by hand above; back at 0 they cannot leak into a later test.
    wm::ascentWindNS = wm::ascentWindEW = wm::descentWindNS = wm::descentWindEW = 0;
}

}  // namespace
