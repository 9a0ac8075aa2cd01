/*
 * Checks that timed tasks act on the spacecraft's 3D parts through the installed links. The
 * fixture clears the part slots and then installs the links; a test puts parts into slots, steps a
 * task or calls a link, and reads the parts back. The slots are global, so teardown clears them
 * again.
 */
#include "sim/loop/model_links.hpp"
#include "sim/loop/tasks/beacon_flash.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "tests/loop/fixture.hpp"

namespace {

namespace z3 = zno3DGlobals;

class ModelLinksTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        z3::reset3dObjects();
        loopLinks::installModelLinks();
    }
    void TearDown() override {
        z3::reset3dObjects();
        LoopTest::TearDown();
    }
    // A part in its slot with an attach point.
    zno3dObject& place(int slot, bool visible) {
        auto part = std::make_shared<zno3dObject>();
        part->offset = scene::Vector3{};
        part->visible = visible;
        // The slot must hold the part once the local pointer goes, or the returned reference would
        // dangle.
        z3::spacecraft3dObjects[static_cast<std::size_t>(slot)] = part;
        return *part;
    }
};

TEST_F(ModelLinksTest, TasksMoveThePartsOfTheSpacecraftModel) {
    ASSERT_TRUE(timedTasks::partsLinked());
    zno3dObject& periscope = place(34, true);
    zno3dObject& door = place(35, true);
    periscopePositionUpdateClass task("retract");
    for (int i = 0; i < 32; ++i) task.update(0.1);
    EXPECT_TRUE(task.Done);
    EXPECT_NEAR(periscope.offset->z, 13 * 0.025, 1e-9);
    EXPECT_FALSE(door.visible);
    EXPECT_EQ(door.shapeIndex, 2);
    EXPECT_FALSE(z3::view(z3::ViewId::periscope).objects().visible);
}

TEST_F(ModelLinksTest, AnEmptySlotReadsAsHiddenAndIsLeftAlone) {
    beaconFlashUpdate task;
    task.update(2.0);  // no beacon part: nothing happens, nothing throws
    EXPECT_FALSE(timedTasks::links.partVisible(33));
    EXPECT_FALSE(timedTasks::links.partVisible(99));
    // A write to an empty slot is dropped, so the shape still reads 0 and not 1.
    timedTasks::links.setPartShape(33, 1);
    EXPECT_EQ(timedTasks::links.partShape(33), 0);
}

}  // namespace
