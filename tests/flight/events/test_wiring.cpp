// The timeline's links reach the communications queue, the cabin model and the 3D parts.

#include <memory>

#include "sim/app/event_wiring.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "tests/flight/events/events_fixture.hpp"

namespace {

// Runs the event handlers with the real links that ev::installLinks() puts in place, so the checks
// read the subsystems' own globals. The scene vector and spacecraft pointer are saved in SetUp and
// put back in TearDown.
class Wiring : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Comes after the base set-up, so nothing the base installs can replace these links.
        ev::installLinks();
        commMethods::commClear();
        commMethods::commStatus = "go";
        ecsMethods::leakRate = 0;
        saved_ = zno3DGlobals::spacecraft3dObjects;
        savedSpacecraft_ = zno3DGlobals::spacecraft;
        // All 54 slots start null and only 13, 14 and 40 get a part, so handlers that touch
        // another slot meet an empty one.
        zno3DGlobals::spacecraft3dObjects.assign(54, nullptr);
        zno3DGlobals::spacecraft = std::make_shared<zno3dObject>();
        for (int slot : {13, 14, 40}) {
            auto p = std::make_shared<zno3dObject>();
            p->offset = scene::Vector3{0.0, -5.0, 0.0};
            p->jettAngle = scene::Quaternion{};
            zno3DGlobals::spacecraft3dObjects[static_cast<std::size_t>(slot)] = p;
        }
    }
    void TearDown() override {
        zno3DGlobals::spacecraft3dObjects = saved_;
        zno3DGlobals::spacecraft = savedSpacecraft_;
        commMethods::commClear();
        // These link tables are globals and would otherwise carry over into the next test.
        traj::links = traj::Links{};
        powerMethods::links = powerMethods::Links{};
        EventsTest::TearDown();
    }
    std::vector<std::shared_ptr<zno3dObject>> saved_;
    std::shared_ptr<zno3dObject> savedSpacecraft_;
};

TEST_F(Wiring, HandlersReachTheSubsystems) {
    ev::beco();  // orbital: hides the booster flames, schedules the booster's release
    EXPECT_FALSE(zno3DGlobals::spacecraft3dObjects[14]->visible);
    // Comparing the whole queue also proves that exactly one message was sent, since SetUp emptied
    // it.
    EXPECT_EQ(std::vector<std::string>(commMethods::commText.begin(), commMethods::commText.end()),
              (std::vector<std::string>{"beco go"}));
    // Called directly, so the test need not wait for the release that beco scheduled.
    ev::jettBooster();
    EXPECT_TRUE(zno3DGlobals::spacecraft3dObjects[13]->jettisoned);
    EXPECT_DOUBLE_EQ(zno3DGlobals::spacecraft3dObjects[13]->lifeTime, 60);
    // A slot the part table does not fill is passed over.
    ev::seco();

    ev::cabinPressureFailureEvent();
    EXPECT_DOUBLE_EQ(ecsMethods::leakRate, 0.1);

    // ASSERT ends the test here if a link is missing, before the call below relies on it.
    ASSERT_TRUE(traj::links.landingEvent);
    ASSERT_TRUE(traj::links.explosionStart);
    traj::links.explosionStart(globals::EndReason::incorrectReentryAttitude);
    EXPECT_EQ(explosions, (std::vector<std::string>{"Incorrect Reentry Attitude"}));
}

TEST_F(Wiring, HandlersStartAndStopTheLoopsTasks) {
    ev::enableChutes();
    // The cast gives null both for an empty slot and for a task of another class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<barostatsUpdateClass*>(globals::bu.get()), nullptr);
    EXPECT_NE(dynamic_cast<parachuteUpdateClass*>(globals::pu.get()), nullptr);

    globals::currTime = 16316;
    ev::fireRetro();
    ASSERT_NE(currentRetrofire(), nullptr);
    EXPECT_FALSE(currentRetrofire()->Stop);
    // The retropack jettison stops the retrofire task.
    armSquibs();
    seq1Panel.autoRetroJettSwPos = 0;
    // One second after the clock's 16316.
    globals::retro1Time = globals::retro2Time = globals::retro3Time = 16317;
    ev::jettRetro();
    // The task object stays reachable after the jettison; stopping it raises its flag and does not
    // empty the slot.
    EXPECT_TRUE(currentRetrofire()->Stop);

    ex::bloodTimer = 12.5;
    ASSERT_TRUE(powerMethods::links.bloodTimer);
    // The value written to ex::bloodTimer comes back through the power link, so the link reads
    // that variable.
    EXPECT_DOUBLE_EQ(powerMethods::links.bloodTimer(), 12.5);
    EXPECT_TRUE(timedTasks::links.drogueDeploy);
    EXPECT_TRUE(timedTasks::links.mainReefedDeploy);
}

}  // namespace
