/*
 * Checks the table-driven build of the spacecraft's parts: which models fill each slot, in what
 * order, how parts start out, and what is left after a model fails to load. The fixture's build
 * empties the scene, sets the mode and start point and runs init3DSpacecraft with a fake loader,
 * after which the tests read the result from the slots and the view groups. Slot numbers are the
 * common key, and loadingOrder is the reference for both the table and the failure cases. Scene
 * and globals are shared state, so a test has to build before it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/base/failures.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "tests/scene3d/model/fake_part_loader.hpp"

namespace {

namespace z = zno3DGlobals;
using scene3d_testing::FakePartLoader;
using scene3d_testing::frameNames;
using z::ViewId;

// The slots of each view's group, in their order there.
std::vector<int> slotsIn(ViewId id) {
    std::vector<int> slots;
    for (const auto& item : z::view(id).objects().items()) {
        for (int s = 1; s <= z::kLastPartSlot; ++s) {
            // Matching is by address, so slots with the same models stay distinct. An object that
            // is in the view but in no slot is left out of the result, so a stray one shows up
            // only in the view's count.
            if (z::partAt(s) == item.get()) slots.push_back(s);
        }
    }
    return slots;
}

// All 53 slots in the order the build fills them, which is not numeric. The index of a slot is
// also the number of parts loaded before it: slot 3 is at index 37, so a failure there leaves 37
// parts.
std::vector<int> loadingOrder() {
    return {1,  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 41, 42, 43, 44, 45, 46, 39, 2,  47, 19, 34, 35, 17, 18,
            6,  7,  50, 53, 9,  52, 49, 8,  51, 48, 3,  4,  5,  33, 32, 37, 38, 10, 11, 12, 13, 14, 40, 36, 15, 16};
}

class PartAssembly : public ::testing::Test {
protected:
    bool build(const std::string& mode = "Orbital", const std::string& start = "Launch") {
        // Has to come first: init3DSpacecraft throws on a table that still has entries, and
        // several tests build more than once.
        z::init3d();
        globals::SimulatorMode = mode;
        globals::simStartPoint = start;
        return z::init3DSpacecraft(models_.loader());
    }
    FakePartLoader models_;
};

TEST_F(PartAssembly, EverySlotFilledWithItsFramesInOrder) {
    ASSERT_TRUE(build());
    ASSERT_NE(z::spacecraft, nullptr);
    // The craft object has no shapes of its own; the models belong to the parts in the slots.
    EXPECT_EQ(z::spacecraft->shapeCount(), 0);
    for (int s = 1; s <= z::kLastPartSlot; ++s) {
        ASSERT_NE(z::partAt(s), nullptr) << "slot " << s;
        EXPECT_EQ(z::requirePart(s).shapeIndex, 0) << "slot " << s;
        EXPECT_TRUE(z::requirePart(s).offset.has_value()) << "slot " << s;
        EXPECT_EQ(z::requirePart(s).jettAngle, scene::Quaternion{}) << "slot " << s;
        EXPECT_FALSE(z::requirePart(s).jettisoned) << "slot " << s;
    }
    // Slots count from 1, so entry 0 holds no part.
    EXPECT_EQ(z::partAt(0), nullptr);
    EXPECT_EQ(z::requirePart(z::part::empty).shapeCount(), 0);
    EXPECT_FALSE(z::partTableIncomplete());

    // Lists just the slots with more than one frame. The loop below expects exactly one frame in
    // the others, apart from the empty part, which was checked above. Order matters because
    // shapeIndex selects a frame by position, and the Atlas flames repeat two files to get four
    // frames.
    const std::map<int, std::vector<std::string>> frames{
        {4, {"capsuleTowerFlames.3dmf", "capsuleTowerFlames1.3dmf", "capsuleTowerFlames2.3dmf", "capsuleTowerFlames3.3dmf"}},
        {11, {"atlasflame2.3dmf", "atlasflame1.3dmf", "atlasflame2.3dmf", "atlasflame1.3dmf"}},
        {12, {"atlasVernierFlames1.3dmf", "atlasVernierFlames2.3dmf", "atlasVernierFlames3.3dmf", "atlasVernierFlames4.3dmf"}},
        {14, {"atlasflame2.3dmf", "atlasflame1.3dmf", "atlasflame2.3dmf", "atlasflame1.3dmf"}},
        {40, {"atlasflame2.3dmf", "atlasflame1.3dmf", "atlasflame2.3dmf", "atlasflame1.3dmf"}},
        {16, {"redstoneFlame1.3dmf", "redstoneFlame2.3dmf"}},
        {17, {"capsuleDrogue0.3dmf", "capsuleDrogue25.3dmf", "capsuleDrogue50.3dmf", "capsuleDrogueFull.3dmf"}},
        {18, {"capsuleMain0.3dmf", "capsuleMain20.3dmf", "capsuleMain40.3dmf", "capsuleMain60.3dmf", "capsuleMain80.3dmf",
              "capsuleMainFull.3dmf"}},
        {19, {"capsuleLandingBag50.3dmf", "capsuleLandingBagFull.3dmf"}},
        {33, {"beaconOff.3dmf", "beaconOn.3dmf"}},
        {35, {"capsulePeriscopeDoorFull.3dmf", "capsulePeriscopeDoor60.3dmf", "capsulePeriscopeDoor30.3dmf"}},
        {37, {"reentryFlame0.3dmf", "reentryFlame1.3dmf", "reentryFlame2.3dmf", "reentryFlame3.3dmf"}},
        {38, {"cabinReentryFlame0.3dmf", "cabinReentryFlame1.3dmf", "cabinReentryFlame2.3dmf", "cabinReentryFlame3.3dmf",
              "cabinReentryFlame4.3dmf"}},
    };
    for (int s = 1; s <= z::kLastPartSlot; ++s) {
        const auto it = frames.find(s);
        const auto names = frameNames(z::requirePart(s));
        if (it != frames.end()) {
            EXPECT_EQ(names, it->second) << "slot " << s;
        } else if (s != z::part::empty) {
            EXPECT_EQ(names.size(), 1u) << "slot " << s;
        }
    }
    // The same flame file gives each slot an object of its own.
    EXPECT_NE(z::partAt(11), z::partAt(14));
    EXPECT_NE(z::partAt(20), z::partAt(41));
}

TEST_F(PartAssembly, LoadsInTheFixedOrderAndAppendsInThatOrder) {
    ASSERT_TRUE(build());
    std::vector<int> tableOrder;
    // The table itself is compared first, so a changed row order is told apart from a part that
    // went into the wrong view.
    for (const z::PartRow& r : z::partRows()) tableOrder.push_back(r.slot);
    EXPECT_EQ(tableOrder, loadingOrder());

    // Both view lists are loadingOrder with slots taken out, because a part joins its views as it
    // is loaded. The external view lacks only slots 36 and 38, which gives 51 entries.
    const std::vector<int> external{1,  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 41, 42, 43, 44, 45, 46,
                                    39, 2,  47, 19, 34, 35, 17, 18, 6,  7,  50, 53, 9,  52, 49, 8,  51, 48, 3,
                                    4,  5,  33, 32, 37, 10, 11, 12, 13, 14, 40, 15, 16};
    const std::vector<int> capsuleWindow{1,  25, 31, 46, 39, 2,  47, 17, 18, 6,  50, 53, 52, 49,
                                         51, 48, 3,  4,  5,  33, 38, 10, 13, 15};
    EXPECT_EQ(slotsIn(ViewId::external), external);
    EXPECT_EQ(slotsIn(ViewId::capsuleWindow), capsuleWindow);
    // Slot 33 is the one part that is in all three of these views, as a single shared object.
    EXPECT_EQ(slotsIn(ViewId::periscope), std::vector<int>{33});
    EXPECT_EQ(z::view(ViewId::epi).objects().count(), 0);
}

// Expected starting state of one slot; `scale` is a single number because it applies to all three
// axes.
struct RowCase {
    int slot;
    scene::Vector3 offset;
    bool visible;  // after an orbital launch build
    bool nullShader;
    bool backFaces;
    double scale;
};

TEST_F(PartAssembly, OffsetsVisibilityAndDrawingSwitchesOfTheRows) {
    ASSERT_TRUE(build("Orbital", "Launch"));
    // Visibility here is the row's own setting combined with the start-point step, so slot 15 is
    // hidden because an orbital launch has no Redstone. The beacon's height stays written as -1.1
    // + 0.15, since a rounded -0.95 could differ in the last digit and fail an exact comparison.
    // Slots 14 and 40 mirror each other at x = 1.5 and -1.5.
    const RowCase cases[] = {
        {1, {0, 0, 0}, true, false, false, 1},          {2, {0, 1.65, 0}, true, false, false, 1},
        {3, {0, 3.55, 0}, true, false, false, 1},       {4, {0, 3.55, 0}, false, true, false, 1},
        {5, {0, 3.55, 0}, false, true, false, 1},       {6, {0, -1.1, 0}, true, false, false, 1},
        {7, {0, -1.1, 0}, false, true, true, 1},        {8, {0, -1.1, 0}, false, true, true, 1},
        {9, {0, -1.1, 0}, false, true, true, 1},        {10, {0, -11.875, 0}, true, false, false, 1},
        {11, {0, -13.0, 0}, false, false, false, 1},    {12, {0, -11.875, 0}, false, false, false, 1},
        {13, {0, -20.6, 0}, true, false, false, 1},     {14, {1.5, -13.1, 0}, false, false, false, 1},
        {15, {0, -11.25, 0}, false, false, false, 1},   {16, {0, -11.25, 0}, false, false, false, 1},
        {17, {0, -14, 0}, false, false, true, 1},       {18, {0, -14, 0}, false, false, true, 1},
        {19, {0, 0, 0}, false, false, false, 1},        {25, {0, 0, 0}, false, false, false, 1},
        {32, {0, 0, 0}, true, false, false, 1},         {33, {0, -1.1 + 0.15, -0.75}, false, true, false, 1},
        {34, {0, 0, 0}, true, false, false, 1},         {35, {0, 0, 0}, true, false, false, 1},
        {36, {0, 0, 0}, true, false, false, 1},         {37, {0, 0, 0}, false, true, true, 1},
        {38, {0, 0, 0}, false, false, false, 1.75},     {39, {0, 0, 0}, false, false, false, 1},
        {40, {-1.5, -13.1, 0}, false, false, false, 1}, {41, {0, 0, 0}, false, false, false, 1},
        {46, {0, 0, 0}, false, false, false, 1},        {47, {0, 1.65, 0}, false, false, false, 1},
        {48, {0, -1.26, 0}, true, false, false, 1},     {50, {0, -1.26, 0}, true, false, false, 1},
        {51, {0, -1.125, 0}, true, false, false, 1},    {53, {0, -1.125, 0}, true, false, false, 1},
    };
    for (const RowCase& c : cases) {
        const zno3dObject& p = z::requirePart(c.slot);
        EXPECT_EQ(*p.offset, c.offset) << "slot " << c.slot;
        EXPECT_EQ(p.visible, c.visible) << "slot " << c.slot;
        EXPECT_EQ(p.nullShader, c.nullShader) << "slot " << c.slot;
        EXPECT_EQ(p.renderBackFaces, c.backFaces) << "slot " << c.slot;
        EXPECT_EQ(p.scale, (scene::Vector3{c.scale, c.scale, c.scale})) << "slot " << c.slot;
    }
    // Covers the two runs of slots that the table above only samples: nothing in 20 to 31 or 41 to
    // 46 shows after the build.
    for (int s = 20; s <= 31; ++s) EXPECT_FALSE(z::requirePart(s).visible) << s;
    for (int s = 41; s <= 46; ++s) EXPECT_FALSE(z::requirePart(s).visible) << s;
}

TEST_F(PartAssembly, CabinModelByMissionMode) {
    // The mode is compared as a whole word without regard to letter case: "orbital" counts as
    // orbital, "Orbit" does not. Anything else, even an empty mode, gets the Freedom 7 cabin.
    const std::pair<const char*, const char*> cases[] = {{"Orbital", "capsuleCabin.3dmf"},
                                                         {"orbital", "capsuleCabin.3dmf"},
                                                         {"Sub-Orbital", "capsuleCabinFreedom7.3DMF"},
                                                         {"", "capsuleCabinFreedom7.3DMF"},
                                                         {"Orbit", "capsuleCabinFreedom7.3DMF"}};
    for (const auto& [mode, model] : cases) {
        ASSERT_TRUE(build(mode));
        EXPECT_EQ(frameNames(z::requirePart(1)), std::vector<std::string>{model}) << "mode " << mode;
    }
}

// Expected visibility for one start point and mode; the five flags stand for slots 3, 10, 13, 15
// and 32 in that order.
struct StartCase {
    const char* start;
    const char* mode;
    bool tower, sustainer, booster, redstone, beaconCase;
};

TEST_F(PartAssembly, StartPointVisibility) {
    // At "Countdown" and "Launch" the mode decides: orbital hides the Redstone, any other mode
    // hides both Atlas sections and the beacon case. "On Orbit" hides the tower and all boosters
    // in either mode. Another start point changes nothing, so the Atlas and the Redstone are both
    // visible, as their rows set them.
    const StartCase cases[] = {
        {"Countdown", "Orbital", true, true, true, false, true},
        {"Launch", "Orbital", true, true, true, false, true},
        {"launch", "orbital", true, true, true, false, true},
        {"Launch", "Sub-Orbital", true, false, false, true, false},
        {"Countdown", "", true, false, false, true, false},
        {"On Orbit", "Orbital", false, false, false, false, true},
        {"on orbit", "Sub-Orbital", false, false, false, false, true},
        {"Final Descent", "Orbital", true, true, true, true, true},
        {"", "Sub-Orbital", true, true, true, true, true},
    };
    for (const StartCase& c : cases) {
        ASSERT_TRUE(build(c.mode, c.start));
        const std::string where = std::string(c.start) + " / " + c.mode;
        EXPECT_EQ(z::requirePart(3).visible, c.tower) << where;
        EXPECT_EQ(z::requirePart(10).visible, c.sustainer) << where;
        EXPECT_EQ(z::requirePart(13).visible, c.booster) << where;
        EXPECT_EQ(z::requirePart(15).visible, c.redstone) << where;
        EXPECT_EQ(z::requirePart(32).visible, c.beaconCase) << where;
        EXPECT_FALSE(z::requirePart(33).visible) << where;
        // Flames start hidden whatever the start point, even where their engine section is
        // visible.
        for (int flame : {11, 12, 14, 16, 40}) EXPECT_FALSE(z::requirePart(flame).visible) << where << " " << flame;
    }
}

// One model taken away and the state the build should leave behind.
struct MissingCase {
    const char* missing;
    const char* mode;
    bool result;
    int firstEmpty;  // in loading order; 0 when every slot is filled
};

TEST_F(PartAssembly, MissingFirstModelStopsTheBuildThere) {
    // Apart from the third row, the missing model is the first frame of its slot, which is what
    // makes the build fail. In the third row the build succeeds because a sub-orbital mission
    // never asks for the orbital cabin.
    const MissingCase cases[] = {
        {"capsuleCabin.3dmf", "Orbital", false, 1},
        {"capsuleCabinFreedom7.3DMF", "Sub-Orbital", false, 1},
        {"capsuleCabin.3dmf", "Sub-Orbital", true, 0},
        {"lowThrusterFlameYawLeft.3dmf", "Orbital", false, 29},
        {"lowThrusterFlamePitchUp.3dmf", "Orbital", false, 30},
        {"capsuleRecoAntenna.3dmf", "Orbital", false, 39},
        {"capsuleLandingBag50.3dmf", "Orbital", false, 19},
        {"capsuleDrogue0.3dmf", "Orbital", false, 17},
        {"capsuleRetroCapB.3dmf", "Orbital", false, 50},
        {"capsuleRetroFlameR.3dmf", "Orbital", false, 9},
        {"capsuleTower.3dmf", "Orbital", false, 3},
        {"beaconOff.3dmf", "Orbital", false, 33},
        {"atlasSustainer.3dmf", "Orbital", false, 10},
        {"redstone.3dmf", "Sub-Orbital", false, 15},
    };
    const std::vector<int> order = loadingOrder();
    for (const MissingCase& c : cases) {
        models_.missing = {c.missing};
        models_.calls.clear();
        // The previous round may have left a half-filled table; build empties it before it loads
        // again.
        const bool result = build(c.mode, "Launch");
        EXPECT_EQ(result, c.result) << c.missing;
        ASSERT_NE(z::spacecraft, nullptr);
        bool reached = false;
        for (int s : order) {
            // Once the failed slot is met, it and the slots after it in loading order must be
            // empty, and those before it filled. With firstEmpty 0 this never becomes true, as no
            // slot has that number.
            if (s == c.firstEmpty) reached = true;
            EXPECT_EQ(z::partAt(s) == nullptr, reached) << c.missing << " slot " << s;
        }
        EXPECT_EQ(z::partTableIncomplete(), !c.result) << c.missing;
        // No part of the failed slot or later slots sits in a view.
        std::size_t filled = 0;
        for (int s = 1; s <= z::kLastPartSlot; ++s) filled += z::partAt(s) != nullptr ? 1 : 0;
        if (c.firstEmpty == 1) {
            EXPECT_EQ(z::view(ViewId::external).objects().count(), 0) << c.missing;
            EXPECT_EQ(z::view(ViewId::capsuleWindow).objects().count(), 0) << c.missing;
        }
        // The index of the failed slot equals the number of parts loaded before it: with
        // capsuleDrogue0 missing, slot 17 is at index 25, so 25 slots are filled.
        EXPECT_EQ(filled, c.result ? 53u : static_cast<std::size_t>(std::find(order.begin(), order.end(), c.firstEmpty) -
                                                                    order.begin()))
            << c.missing;
    }
    // Without the Redstone the start-point step is not made: both Atlas sections stay visible
    // even in a sub-orbital mission.
    models_.missing = {"redstone.3dmf"};
    ASSERT_FALSE(build("Sub-Orbital", "Launch"));
    // After a complete build with the same mode and start point these three are hidden, as
    // StartPointVisibility expects.
    EXPECT_TRUE(z::requirePart(10).visible);
    EXPECT_TRUE(z::requirePart(13).visible);
    EXPECT_TRUE(z::requirePart(32).visible);
}

TEST_F(PartAssembly, MissingFurtherFrameLeavesFewerFramesInOrder) {
    struct Case {
        const char* missing;
        int slot;
        std::vector<std::string> frames;
    };
    // Each missing model is a second or later frame, so the build still succeeds. Frames behind
    // the gap move up: without capsuleDrogue50, capsuleDrogueFull goes from index 3 to index 2, so
    // a fixed frame index no longer means the same shape.
    const Case cases[] = {
        {"capsuleDrogue50.3dmf", 17, {"capsuleDrogue0.3dmf", "capsuleDrogue25.3dmf", "capsuleDrogueFull.3dmf"}},
        {"capsuleMain40.3dmf", 18,
         {"capsuleMain0.3dmf", "capsuleMain20.3dmf", "capsuleMain60.3dmf", "capsuleMain80.3dmf", "capsuleMainFull.3dmf"}},
        {"capsuleTowerFlames2.3dmf", 4,
         {"capsuleTowerFlames.3dmf", "capsuleTowerFlames1.3dmf", "capsuleTowerFlames3.3dmf"}},
        {"capsuleLandingBagFull.3dmf", 19, {"capsuleLandingBag50.3dmf"}},
        {"atlasVernierFlames4.3dmf", 12,
         {"atlasVernierFlames1.3dmf", "atlasVernierFlames2.3dmf", "atlasVernierFlames3.3dmf"}},
        {"beaconOn.3dmf", 33, {"beaconOff.3dmf"}},
    };
    for (const Case& c : cases) {
        models_.missing = {c.missing};
        EXPECT_TRUE(build()) << c.missing;
        EXPECT_EQ(frameNames(z::requirePart(c.slot)), c.frames) << c.missing;
        EXPECT_FALSE(z::partTableIncomplete()) << c.missing;
    }
}

TEST_F(PartAssembly, SecondBuildMakesNewObjectsAndViewsHoldOnlyThem) {
    ASSERT_TRUE(build());
    const auto oldCraft = z::spacecraft;
    const auto oldCapsule = z::spacecraft3dObjects[1];
    ASSERT_TRUE(build());
    EXPECT_NE(z::spacecraft, oldCraft);
    EXPECT_NE(z::spacecraft3dObjects[1], oldCapsule);
    // The same sizes as after a single build. If the reset left the old parts in the views, the
    // external count would be 102 and not 51.
    EXPECT_EQ(z::view(ViewId::external).objects().count(), 51);
    EXPECT_EQ(z::view(ViewId::capsuleWindow).objects().count(), 24);
    EXPECT_EQ(z::view(ViewId::periscope).objects().count(), 1);
}

TEST_F(PartAssembly, BuildRefusesATableThatWasNotEmptied) {
    z::init3d();
    // A single leftover entry, even one without a part, is enough to make the build throw before
    // the table is complete.
    z::spacecraft3dObjects.resize(1);
    EXPECT_THROW(z::init3DSpacecraft(models_.loader()), zenora::OutOfBoundsException);
    EXPECT_TRUE(z::partTableIncomplete());
}

TEST_F(PartAssembly, EveryModelNameListedOnce) {
    const auto names = z::allPartModelNames();
    // The count is of distinct files, not of frames: atlasflame1.3dmf serves three slots but is
    // listed once. Both cabin models are in it although a build loads only one of them. A new
    // model in the table changes this number.
    EXPECT_EQ(names.size(), 72u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(std::count(names.begin(), names.end(), names[i]), 1) << names[i];
    }
}

}  // namespace
