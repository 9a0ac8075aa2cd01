#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/failures.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "tests/scene3d/model/fake_part_loader.hpp"

namespace {

namespace z = zno3DGlobals;
using scene::Quaternion;
using scene::Vector3;

constexpr double kPadY = 6378150.0;

void expectNear(const Vector3& a, const Vector3& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Same rotation (q and -q alike).
void expectSameTurn(const Quaternion& a, const Quaternion& b, const std::string& what) {
    const double dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    EXPECT_NEAR(std::fabs(dot), 1.0, 1e-12) << what;
}

class SceneUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        attitudeMethods::sysAJetFiring.fill(false);
        attitudeMethods::sysBJetFiring.fill(false);
        ASSERT_TRUE(scene3d_testing::buildScene(models_, "Orbital", "Launch"));
        input_.vehicleYLoc = kPadY;
    }
    scene3d_testing::FakePartLoader models_;
    z::SceneStepInput input_;
};

TEST_F(SceneUpdate, PadLaunchAreaAndSmokeOnThePad) {
    for (double padOffset : {-31.0, -24.1}) {
        z::padOffset = padOffset;
        z::pad->visible = true;
        z::ascentLand->visible = true;
        z::smokeParticleGroup->visible = true;
        z::update3dObject(53, 0.25, input_);
        EXPECT_DOUBLE_EQ(z::pad->position.y, padOffset);
        EXPECT_DOUBLE_EQ(z::pad->position.z, 0.0);
        EXPECT_DOUBLE_EQ(z::ascentLand->position.y, padOffset);
        expectNear(z::smokeParticleGroup->position, {0, padOffset, 0}, 0, "smoke");
    }
    // Climbing 1000 m and 200 m downrange moves the pad down and back.
    input_.vehicleYLoc = kPadY + 1000;
    input_.vehicleZLoc = 200;
    input_.vehicleXLoc = 7;
    z::pad->position.x = 3;
    z::update3dObject(53, 0.002, input_);
    expectNear(z::pad->position, {3, -1000 - 24.1, -200}, 1e-9, "pad climbing");
    expectNear(z::smokeParticleGroup->position, {-7, -1000 - 24.1, -200}, 1e-9, "smoke climbing");
    // In the landing phases (any letter case) the pad lies the altitude below.
    for (const char* phase : {"Landing", "descent", "ABORTDESCENT"}) {
        ASSERT_TRUE(input_.trajectoryState.setNamed(phase)) << phase;  // as a restored file may spell it
        input_.altitude = 1234;
        z::update3dObject(53, 0.002, input_);
        EXPECT_DOUBLE_EQ(z::pad->position.y, -1234) << phase;
        EXPECT_DOUBLE_EQ(z::pad->position.z, -200) << phase;
        EXPECT_DOUBLE_EQ(z::ascentLand->position.y, -1234) << phase;
    }
    // Hidden scenery is left where it is.
    z::pad->visible = false;
    input_.altitude = 99;
    z::update3dObject(53, 0.002, input_);
    EXPECT_DOUBLE_EQ(z::pad->position.y, -1234);
}

TEST_F(SceneUpdate, AttitudeTurnsAboutTheBodyAxesFromTheRates) {
    const double k = 0.0174533;
    input_.yawRate = 1;
    z::update3dObject(53, 1.0, input_);
    expectSameTurn(z::spacecraft->orientation, Quaternion::aboutAxis({0, 0, 1}, -k), "yaw +1 deg/s");

    z::spacecraft->orientation = {};
    input_.yawRate = 0;
    input_.pitchRate = 1;
    input_.orbitalPitchRate = 0.5;
    z::update3dObject(53, 1.0, input_);
    expectSameTurn(z::spacecraft->orientation, Quaternion::aboutAxis({1, 0, 0}, 1.5 * k), "pitch 1 + 0.5");

    // Yawed round, the vehicle still follows the horizon the way the orbit turns it: about the
    // scene's X axis, not its own reversed pitch axis.
    const Quaternion yawedRound =
        Quaternion::aboutAxis({1, 0, 0}, -1.5).times(Quaternion::aboutAxis({0, 0, 1}, 3.1415927));
    z::spacecraft->orientation = yawedRound;
    input_.pitchRate = 0;
    input_.orbitalPitchRate = 4;
    z::update3dObject(53, 1.0, input_);
    expectSameTurn(z::spacecraft->orientation, Quaternion::aboutAxis({1, 0, 0}, 4 * k).times(yawedRound),
                   "orbital pitch, yawed round");

    // Pitched 90 degrees, a roll turns about the body's long axis: the long axis keeps its
    // scene direction while the pitch axis moves.
    z::spacecraft->orientation = Quaternion::aboutAxis({1, 0, 0}, 1.5707963);
    const Vector3 longAxis = z::spacecraft->orientation.transform({0, 1, 0});
    const Vector3 pitchAxis = z::spacecraft->orientation.transform({1, 0, 0});
    input_ = {};
    input_.vehicleYLoc = kPadY;
    input_.rollRate = 30;
    z::update3dObject(53, 1.0, input_);
    expectNear(z::spacecraft->orientation.transform({0, 1, 0}), longAxis, 1e-12, "long axis");
    EXPECT_LT(z::spacecraft->orientation.transform({1, 0, 0}).dot(pitchAxis), 0.9);

    // dt 0 turns nothing.
    const Quaternion before = z::spacecraft->orientation;
    z::update3dObject(53, 0.0, input_);
    expectSameTurn(z::spacecraft->orientation, before, "dt 0");
}

TEST_F(SceneUpdate, AttachedPartsFollowTheSpacecraftHiddenOrNot) {
    input_.pitchRate = 90;
    z::update3dObject(53, 1.0, input_);
    const Quaternion q = z::spacecraft->orientation;
    for (int s : {z::part::escapeTower, z::part::atlasBoosterFlameA, z::part::mainChute, z::part::beaconLight}) {
        const zno3dObject& p = z::requirePart(s);
        expectNear(p.position, q.transform(*p.offset), 1e-12, "slot " + std::to_string(s));
        EXPECT_EQ(p.orientation, q) << s;
    }
    // The tower, 3.55 m up the long axis, lies along the pitched axis now.
    expectNear(z::requirePart(z::part::escapeTower).position, q.transform({0, 3.55, 0}), 1e-12, "tower");
    EXPECT_NEAR(std::fabs(z::requirePart(z::part::escapeTower).position.z), 3.55, 1e-4);
}

// The loop's step turns the spacecraft exactly as a fresh turn per step would (a repeated rate
// reuses its turn bit for bit), and leaves what only a picture shows for updatePicture: the
// attached parts, the Earth's turn and the cameras wait; a released part drifts at once.
TEST_F(SceneUpdate, TheLoopsStepLeavesThePictureForTheDisplay) {
    const double k = z::kDegToRad;
    input_.orbitalPitchRate = 0.0636;
    input_.capsuleWindowVisible = true;
    z::planet = std::make_shared<zno3dObject>();
    z::jett3dObject(z::part::escapeTower, 10, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0);
    const Vector3 towerAtRelease = z::requirePart(z::part::escapeTower).position;
    const Quaternion earthBefore = z::planet->orientation;
    const Quaternion cameraBefore = z::view(z::ViewId::capsuleWindow).camera.orientation;
    Quaternion expected = z::spacecraft->orientation;
    const double rates[][3] = {{1, 0, 0}, {1, 0, 0}, {1, -2, 0.5}, {1, -2, 0.5}, {0, 0, 0}, {-1, 3, 0}};
    for (const auto& rate : rates) {
        input_.pitchRate = rate[0];
        input_.yawRate = rate[1];
        input_.rollRate = rate[2];
        z::step3dWorld(53, 0.002, input_);
        Quaternion r;
        r.setRotateAboutAxis(1, 0, 0, input_.orbitalPitchRate * 0.002 * k);
        expected = r.times(expected);
        r.setRotateAboutAxis(1, 0, 0, input_.pitchRate * 0.002 * k);
        expected = expected.times(r);
        r.setRotateAboutAxis(0, 0, 1, -input_.yawRate * 0.002 * k);
        expected = expected.times(r);
        r.setRotateAboutAxis(0, 1, 0, input_.rollRate * 0.002 * k);
        expected = expected.times(r);
        EXPECT_EQ(z::spacecraft->orientation, expected) << rate[0] << " " << rate[1] << " " << rate[2];
    }
    const Quaternion q = z::spacecraft->orientation;
    const zno3dObject& chute = z::requirePart(z::part::mainChute);
    EXPECT_EQ(chute.position, Vector3{}) << "placed before the picture asked";
    EXPECT_EQ(z::planet->orientation, earthBefore);
    EXPECT_EQ(z::view(z::ViewId::capsuleWindow).camera.orientation, cameraBefore);
    EXPECT_GT(z::requirePart(z::part::escapeTower).position.y, towerAtRelease.y) << "the released tower drifts";

    z::updatePicture();
    expectNear(chute.position, q.transform(*chute.offset), 1e-12, "chute");
    EXPECT_EQ(chute.orientation, q);
    expectSameTurn(z::planet->orientation,
                   earthBefore.times(Quaternion::aboutAxis({0, 1, 0}, 6 * 0.002 * z::kEarthTurnRadPerS)), "Earth");
    expectSameTurn(z::view(z::ViewId::capsuleWindow).camera.orientation, q.times(z::WindowOrientationOffset),
                   "camera");
    // Nothing more is pending.
    z::view(z::ViewId::capsuleWindow).camera.orientation = cameraBefore;
    z::updatePicture();
    EXPECT_EQ(z::view(z::ViewId::capsuleWindow).camera.orientation, cameraBefore);
    z::planet.reset();
}

// An opened file may give a rotation a little longer than a unit one (each part within its
// limit): stepped for minutes while turning, the spacecraft, a released part, the Earth and
// its cloud shell stay unit rotations, so no part swings past 1 and their save is one Open
// takes.
TEST_F(SceneUpdate, LongerRotationsAreSteppedAsUnitOnes) {
    const Quaternion longer{1.000001, -1.000001, 1.000001, -1.000001};
    z::jett3dObject(z::part::escapeTower, 600, 0.0, 5.0, 0.0, 7.0, 11.0, -13.0);
    z::planet = std::make_shared<zno3dObject>();
    z::planetClouds = std::make_shared<zno3dObject>();
    // Only the first part a little long, as an edited Earth of a saved ascent gives it.
    z::planet->orientation = {1.000001, 0.0, -0.13, 0.0};
    z::planetClouds->orientation = longer;
    z::spacecraft->orientation = longer;
    z::requirePart(z::part::escapeTower).orientation = longer;
    input_.pitchRate = 7;
    input_.yawRate = -11;
    input_.rollRate = 13;
    for (int step = 0; step < 5 * 60 * 4; ++step) {
        z::step3dWorld(53, 0.25, input_);
        z::updatePicture();
    }
    for (const Quaternion& q : {z::spacecraft->orientation, z::requirePart(z::part::escapeTower).orientation,
                                z::planet->orientation, z::planetClouds->orientation}) {
        EXPECT_NEAR(q.norm(), 1.0, 1e-9);
    }
    z::planet.reset();
    z::planetClouds.reset();
}

TEST_F(SceneUpdate, CountLimitsThePartsStepped) {
    input_.rollRate = 10;
    zno3dObject& tower = z::requirePart(z::part::escapeTower);
    // A firing jet's flame is a part: a walk of no part leaves it hidden.
    attitudeMethods::sysAJetFiring[0] = true;
    z::update3dObject(0, 1.0, input_);
    attitudeMethods::sysAJetFiring[0] = false;
    EXPECT_FALSE(z::requirePart(attitudeMethods::sysAJets[0].flameSlot).visible);
    EXPECT_EQ(tower.position, Vector3{});
    EXPECT_NE(z::spacecraft->orientation, Quaternion{});
    EXPECT_THROW(z::update3dObject(54, 1.0, input_), zenora::OutOfBoundsException);
}

TEST_F(SceneUpdate, AnEmptySlotIsANilObjectAndSceneryNotBuiltIsPassedOver) {
    z::spacecraft3dObjects[20].reset();
    EXPECT_THROW(z::update3dObject(53, 0.002, input_), zenora::NilObjectException);
    ASSERT_TRUE(scene3d_testing::buildScene(models_, "Orbital", "Launch"));
    z::ascentLand.reset();
    EXPECT_THROW(z::update3dObject(53, 0.002, input_), zenora::NilObjectException);
    // A pad whose scene file is missing is tolerated.
    ASSERT_TRUE(scene3d_testing::buildScene(models_, "Orbital", "Launch"));
    z::pad.reset();
    EXPECT_NO_THROW(z::update3dObject(53, 0.002, input_));
}

TEST_F(SceneUpdate, CapsuleWindowCameraRidesOnTheBody) {
    z::WindowOrientationOffset = Quaternion::aboutAxis({1, 0, 0}, 1.2);
    z::PeriscopeOrientationOffset = Quaternion::aboutAxis({0, 1, 0}, 3.14);
    input_.capsuleWindowVisible = true;
    input_.periscopeVisible = true;
    input_.pitchRate = 20;
    input_.yawRate = -7;
    input_.rollRate = 3;
    for (int i = 0; i < 3; ++i) {
        z::update3dObject(53, 1.0, input_);
        const Quaternion q = z::spacecraft->orientation;
        const scene::Camera& c = z::view(z::ViewId::capsuleWindow).camera;
        expectNear(c.position, q.transform({0, -2, 2}), 1e-12, "camera position");
        // Fixed to the body: the camera's view direction in body axes never changes.
        expectNear(q.conjugate().transform(c.forward()), z::WindowOrientationOffset.transform({0, 0, 1}), 1e-9,
                   "camera forward in body axes");
        const scene::Camera& p = z::view(z::ViewId::periscope).camera;
        expectNear(q.conjugate().transform(p.forward()), z::PeriscopeOrientationOffset.transform({0, 0, 1}), 1e-9,
                   "periscope forward in body axes");
    }
    // A hidden panel's camera is left alone.
    input_.capsuleWindowVisible = false;
    const scene::Camera before = z::view(z::ViewId::capsuleWindow).camera;
    z::update3dObject(53, 1.0, input_);
    EXPECT_EQ(z::view(z::ViewId::capsuleWindow).camera.orientation, before.orientation);
}

TEST_F(SceneUpdate, EarthPlacementAndSunLightByTheShadowTest) {
    std::vector<int> levels;
    z::sceneStepHooks.setSunLevel = [&](double, int level) { levels.push_back(level); };
    z::planet = std::make_shared<zno3dObject>();
    z::vectorScaleFactor = 1.0;
    struct Case {
        double px, py, pz;  // planet position wanted (scene units)
        int level;
    };
    const Case cases[] = {
        {0, -100, -100, 110},         {0, 0, 0, 110},           {0, -3299999, 565999, 110},
        {0, -3300000, 0, 0},          {0, -100, 566000, 0},     {0, 1, -322523, 110},
        {0, 1, -322522, 0},           {0, 579329, -6587699, 110}, {0, 579330, -400000, 0},
        {0, -100, -6587700, 0},
    };
    for (const Case& c : cases) {
        levels.clear();
        input_.vehicleXLoc = -c.px;
        input_.vehicleYLoc = -c.py;
        input_.vehicleZLoc = -c.pz;
        z::update3dObject(53, 0.002, input_);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0], c.level) << "py " << c.py << " pz " << c.pz << " at " << z::planet->position.y << ", "
                                      << z::planet->position.z;
    }
    // The Earth turns 0.0039 degrees per second about its own yaw axis; its clouds go along.
    z::planet->orientation = {};
    z::planetClouds = std::make_shared<zno3dObject>();
    z::update3dObject(53, 1000.0, input_);
    expectSameTurn(z::planet->orientation, Quaternion::aboutAxis({0, 1, 0}, 1000 * 6.806787e-5), "earth turn");
    EXPECT_EQ(z::planetClouds->position, z::planet->position);
    // Hidden, it neither turns nor asks for a sun level.
    z::planet->visible = false;
    const Quaternion before = z::planet->orientation;
    levels.clear();
    z::update3dObject(53, 1.0, input_);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(z::planet->orientation, before);
}

TEST_F(SceneUpdate, ExplosionStaysOnThePadOnlyWithoutAReason) {
    z::explosion->visible = true;
    z::pad->position = {5, 6, 7};
    input_.explosionReason = std::nullopt;
    z::update3dObject(53, 0.002, input_);
    EXPECT_EQ(z::explosion->position, Vector3{});
    input_.explosionReason = "Booster failure";
    z::update3dObject(53, 0.002, input_);
    EXPECT_EQ(z::explosion->position, Vector3{});
    input_.explosionReason = "";
    z::update3dObject(53, 0.002, input_);
    EXPECT_EQ(z::explosion->position, (Vector3{5, 6, 7}));
}

TEST_F(SceneUpdate, SceneryBelowAndCloudsDriftWithTheWind) {
    for (auto* o : {&z::carrier, &z::dyeMarker}) (*o)->visible = true;
    z::descentSea->visible = true;
    z::ascentClouds->visible = true;
    z::AscentCloudsCabin->visible = true;
    z::ascentClouds->append(std::make_shared<scene::Object>());
    z::ascentClouds->append(std::make_shared<scene::Object>());
    int turned = 0;
    z::sceneStepHooks.pointToObject = [&](scene::Element&, const Vector3&) { ++turned; };
    input_.altitude = 500;
    input_.ascentWindNS = 4;
    input_.ascentWindEW = -2;
    z::update3dObject(53, 0.5, input_);
    EXPECT_DOUBLE_EQ(z::carrier->position.y, -500);
    EXPECT_DOUBLE_EQ(z::dyeMarker->position.y, -500);
    EXPECT_DOUBLE_EQ(z::descentSea->position.y, -500);
    EXPECT_EQ(turned, 2);
    expectNear(z::ascentClouds->position, {2, -500, -1}, 1e-12, "external layer");
    expectNear(z::AscentCloudsCabin->position, {0.2, -500, -0.1}, 1e-12, "cabin layer");
}

}  // namespace
