/*
 * Exercises the release of parts from the spacecraft, together with the scene behaviour that
 * release depends on: placing attached parts, emptying the scene, switching jet flames and linking
 * the attitude module to the scene. The scene lives in globals, so the fixture clears the jet
 * flags and rebuilds the vehicle before each test. Tests then set an orientation or rates, release
 * a part with jett3dObject, and advance time. step3dWorld advances without a picture, leaving
 * attached parts where they were, while update3dObject also places them. Results are read back
 * from the same global parts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/failures.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "tests/scene3d/model/fake_part_loader.hpp"

namespace {

namespace z = zno3DGlobals;
using scene::Quaternion;
using scene::Vector3;

// The tolerance applies to each axis separately, not to the distance between the points.
void expectNear(const Vector3& a, const Vector3& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class PartRelease : public ::testing::Test {
protected:
    void SetUp() override {
        attitudeMethods::sysAJetFiring.fill(false);
        attitudeMethods::sysBJetFiring.fill(false);
        ASSERT_TRUE(scene3d_testing::buildScene(models_, "Orbital", "Launch"));
        // With this value the pad lies at padOffset; climbing from it moves the scenery down by
        // the same amount.
        input_.vehicleYLoc = 6378150.0;
    }
    scene3d_testing::FakePartLoader models_;
    z::SceneStepInput input_;
};

TEST_F(PartRelease, ReleaseStoresItsValuesOnceWithRollBeforeYaw) {
    z::spacecraft->orientation = Quaternion::aboutAxis({0, 0, 1}, 0.3);
    // After the slot come life time, velocity X, Y, Z, then pitch, roll and yaw rate. Here that
    // gives 1200 s of life, velY 0.5 and rollRate 0.05.
    z::jett3dObject(10, 1200, 0, 0.5, 0, 0, 0.05, 0);
    const zno3dObject& sustainer = z::requirePart(z::part::atlasSustainer);
    EXPECT_TRUE(sustainer.jettisoned);
    EXPECT_EQ(sustainer.lifeTime, 1200.0);
    EXPECT_EQ(sustainer.velY, 0.5);
    EXPECT_EQ(sustainer.rollRate, 0.05);
    EXPECT_EQ(sustainer.pitchRate, 0.0);
    EXPECT_EQ(sustainer.yawRate, 0.0);
    EXPECT_EQ(sustainer.velX, 0.0);
    EXPECT_EQ(sustainer.velZ, 0.0);
    EXPECT_EQ(*sustainer.jettAngle, z::spacecraft->orientation);
    // The attach offset is turned by the orientation at release: 11.875 below the origin, turned
    // 0.3 rad about Z, becomes about 11.34 down and 3.51 sideways.
    expectNear(sustainer.position, z::spacecraft->orientation.transform({0, -11.875, 0}), 1e-12, "attach point");

    // Three different rates pin the order pitch, roll, yaw; swapping any two would fail the checks
    // below.
    z::jett3dObject(13, 7, 1, 2, 3, 0.1, 0.2, 0.3);
    const zno3dObject& booster = z::requirePart(z::part::atlasBooster);
    EXPECT_EQ(booster.pitchRate, 0.1);
    EXPECT_EQ(booster.rollRate, 0.2);
    EXPECT_EQ(booster.yawRate, 0.3);

    // A second release changes nothing.
    z::spacecraft->orientation = {};
    // The spacecraft's orientation was just set back to identity, so if this call captured it
    // again, jettAngle would no longer equal the 0.3 rad turn.
    z::jett3dObject(10, 5, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(sustainer.lifeTime, 1200.0);
    EXPECT_EQ(sustainer.velX, 0.0);
    EXPECT_EQ(*sustainer.jettAngle, Quaternion::aboutAxis({0, 0, 1}, 0.3));

    // Empty slots do nothing; outside the table is out of bounds.
    EXPECT_NO_THROW(z::jett3dObject(0, 1, 0, 0, 0, 0, 0, 0));
    z::spacecraft3dObjects[36].reset();
    EXPECT_NO_THROW(z::jett3dObject(36, 1, 0, 0, 0, 0, 0, 0));
    // The table has 54 entries, 0 to 53, so 54 is the first index past the end.
    EXPECT_THROW(z::jett3dObject(54, 1, 0, 0, 0, 0, 0, 0), zenora::OutOfBoundsException);
    EXPECT_THROW(z::jett3dObject(-1, 1, 0, 0, 0, 0, 0, 0), zenora::OutOfBoundsException);
}

// The loop places attached parts only when a picture is drawn: a part released after the
// spacecraft has turned since the last picture starts from the spacecraft's turn at release,
// and tumbles on from there.
TEST_F(PartRelease, APartReleasedBetweenTwoPicturesTakesTheSpacecraftsTurnAtRelease) {
    z::update3dObject(53, 0.002, input_);  // a picture: the tower placed on the spacecraft
    input_.pitchRate = 10.0;               // deg/s, for a quarter second without a picture
    // 125 steps of 0.002 s make 0.25 s, so at 10 deg/s the craft pitches 2.5 degrees while the
    // tower's stored orientation stays behind.
    for (int i = 0; i < 125; ++i) z::step3dWorld(53, 0.002, input_);
    const Quaternion atRelease = z::spacecraft->orientation;
    const zno3dObject& tower = z::requirePart(z::part::escapeTower);
    // Guards the test itself: if the tower already had the craft's orientation, the equality after
    // the release would prove nothing.
    ASSERT_FALSE(tower.orientation == atRelease) << "the tower stands as the last picture left it";

    z::jett3dObject(z::part::escapeTower, 20, 0, 20, 0, 0.5, 0, 0);
    EXPECT_EQ(tower.orientation, atRelease);
    EXPECT_EQ(*tower.jettAngle, atRelease);
    expectNear(tower.position, atRelease.transform(*tower.offset), 1e-12, "attach point");
    z::step3dWorld(53, 0.1, input_);
    Quaternion tumbled = atRelease;
    // A released part's rates are in radians per second, unlike the input's degrees: 0.5 for 0.1 s
    // is 0.05 rad. Multiplying on the right turns the part about its own axis, and the craft's
    // continuing pitch must not enter.
    tumbled = tumbled.times(Quaternion::aboutAxis({1, 0, 0}, 0.05));
    EXPECT_NEAR(tower.orientation.w, tumbled.w, 1e-12);
    EXPECT_NEAR(tower.orientation.x, tumbled.x, 1e-12);
    EXPECT_NEAR(tower.orientation.y, tumbled.y, 1e-12);
    EXPECT_NEAR(tower.orientation.z, tumbled.z, 1e-12);
}

TEST_F(PartRelease, ReleasedWithLifeTimeZeroIsHiddenAtTheNextStepWithoutMoving) {
    zno3dObject& flame = z::requirePart(z::part::retroFlameL);
    flame.visible = true;
    z::update3dObject(53, 0.002, input_);
    const Vector3 place = flame.position;
    z::jett3dObject(z::part::retroFlameL, 0, 0, 0, 0, 0, 0, 0);
    // Turns the craft 12.5 degrees in the next step, which would carry the flame along if it were
    // still treated as attached.
    input_.pitchRate = 50;
    z::update3dObject(53, 0.25, input_);
    EXPECT_FALSE(flame.visible);
    EXPECT_EQ(flame.position, place);
    // Hidden and released, it stays where it was hidden.
    z::update3dObject(53, 0.25, input_);
    EXPECT_EQ(flame.position, place);
}

TEST_F(PartRelease, DriftIsInTheBodyFrameFrozenAtRelease) {
    // Pitched 90 degrees, a release with velY 20 moves along the scene direction that was the
    // body's long axis, however the spacecraft turns afterwards.
    z::spacecraft->orientation = Quaternion::aboutAxis({1, 0, 0}, 1.5707963267948966);
    const Vector3 longAxis = z::spacecraft->orientation.transform({0, 1, 0});
    z::jett3dObject(z::part::escapeTower, 30, 0, 20, 0, 0, 0, 0);
    const Vector3 start = z::requirePart(z::part::escapeTower).position;
    input_.rollRate = 40;
    input_.yawRate = 15;
    z::update3dObject(53, 0.5, input_);
    z::update3dObject(53, 0.5, input_);
    // Two half-second steps at velY 20 give 20 units along the axis saved before the release. The
    // roll and yaw set meanwhile would bend the path if the drift used the craft's current
    // orientation.
    expectNear(z::requirePart(z::part::escapeTower).position, start + longAxis * 20.0, 1e-9, "drift");
    // Life time falls by the step length: 30 less two steps of 0.5 s.
    EXPECT_DOUBLE_EQ(z::requirePart(z::part::escapeTower).lifeTime, 29.0);

    // With no motion a released part stays at its attach point while the craft turns away.
    z::jett3dObject(z::part::antennaFairing, 30, 0, 0, 0, 0, 0, 0);
    const Vector3 fairing = z::requirePart(z::part::antennaFairing).position;
    z::update3dObject(53, 1.0, input_);
    expectNear(z::requirePart(z::part::antennaFairing).position, fairing, 1e-12, "still");
}

// Life time is tested before the move and reduced with it, so a part with 0.1 s left still travels
// the whole 0.25 s step: 2 * 0.25 = 0.5 along X, leaving -0.15. Only the following update finds it
// spent, hides it and leaves it in place.
TEST_F(PartRelease, PartUpdateRunsOutItsLifeTime) {
    zno3dObject part;
    part.offset = Vector3{0, 1, 0};
    part.jettAngle = Quaternion{};
    part.lifeTime = 0.1;
    part.velX = 2;
    part.pitchRate = 1;
    part.update(0.25);
    EXPECT_TRUE(part.visible);
    expectNear(part.position, {0.5, 1, 0}, 1e-12, "moved a full step");
    EXPECT_NEAR(part.lifeTime, -0.15, 1e-12);
    EXPECT_NE(part.orientation, Quaternion{});
    part.update(0.25);
    EXPECT_FALSE(part.visible);
    expectNear(part.position, {0.5, 1, 0}, 1e-12, "not moved once spent");
}

TEST_F(PartRelease, AttachedPartPlacementAndIgnoredOrientation) {
    zno3dObject part;
    part.offset = Vector3{0, 5, 0};
    z::spacecraft->orientation = {};
    z::updateSpacecraftGroup(part);
    EXPECT_EQ(part.position, (Vector3{0, 5, 0}));
    EXPECT_EQ(part.orientation, Quaternion{});

    const Quaternion turned = Quaternion::aboutAxis({1, 1, 0}, 0.8);
    z::spacecraft->orientation = turned;
    z::updateSpacecraftGroup(part);
    expectNear(part.position, turned.transform({0, 5, 0}), 1e-12, "turned");
    // The axis {1, 1, 0} is not of unit length; an unchanged distance of 5 shows that the turn
    // does not stretch the offset.
    EXPECT_NEAR(part.position.length(), 5.0, 1e-12);
    EXPECT_EQ(part.orientation, turned);

    zno3dObject glow;
    glow.offset = Vector3{0, 5, 0};
    // Such a part still has its offset turned with the craft, but keeps its own orientation.
    glow.ignoreOrientation = true;
    glow.orientation = Quaternion::aboutAxis({0, 1, 0}, 0.2);
    z::updateSpacecraftGroup(glow);
    expectNear(glow.position, turned.transform({0, 5, 0}), 1e-12, "glow place");
    EXPECT_EQ(glow.orientation, Quaternion::aboutAxis({0, 1, 0}, 0.2));

    zno3dObject noOffset;
    // An offset is a precondition for placing a part; without one the call throws instead of
    // assuming the origin.
    EXPECT_THROW(z::updateSpacecraftGroup(noOffset), zenora::NilObjectException);
}

// Emptying drops the parts and view contents and clears skyDone, but the sun and padOffset must
// survive.
TEST_F(PartRelease, Init3dEmptiesTheSceneButKeepsTheSun) {
    auto sun = std::make_shared<zno3dObject>();
    z::sun = sun;
    z::skyDone = true;
    z::padOffset = -31;
    z::init3d();
    EXPECT_EQ(z::spacecraft3dObjects.size(), 54u);
    for (const auto& p : z::spacecraft3dObjects) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(z::spacecraft, nullptr);
    EXPECT_EQ(z::pad, nullptr);
    EXPECT_EQ(z::epiInd, nullptr);
    EXPECT_EQ(z::sun, sun);
    EXPECT_EQ(z::padOffset, -31);
    EXPECT_FALSE(z::skyDone);
    EXPECT_EQ(z::capsuleCameraOffset, (Vector3{0, -2, 2}));
    for (auto id : {z::ViewId::external, z::ViewId::capsuleWindow, z::ViewId::periscope, z::ViewId::epi}) {
        EXPECT_EQ(z::view(id).objects().count(), 0);
    }
    // Repeating the call must leave the table at 54 entries, not add another 54.
    z::init3d();
    EXPECT_EQ(z::spacecraft3dObjects.size(), 54u);
    // Since init3d keeps the sun, this global would otherwise carry over into later tests.
    z::sun.reset();
}

TEST_F(PartRelease, JetFlamesFollowTheFiringFlags) {
    using attitudeMethods::sysAJetFiring;
    using attitudeMethods::sysBJetFiring;
    // The enumerator's value is the jet's index in the firing array.
    const auto rollRightH = static_cast<std::size_t>(attitudeMethods::SysAJet::rollRightH);
    const auto pitchDownL = static_cast<std::size_t>(attitudeMethods::SysAJet::pitchDownL);
    const auto rollRightB = static_cast<std::size_t>(attitudeMethods::SysBJet::rollRight);
    sysAJetFiring[rollRightH] = true;
    sysAJetFiring[pitchDownL] = true;
    z::update3dObject(53, 0.002, input_);
    EXPECT_TRUE(z::requirePart(z::part::sysARollRightHigh).visible);
    EXPECT_TRUE(z::requirePart(z::part::sysAPitchDownLow).visible);
    EXPECT_FALSE(z::requirePart(z::part::sysBRollRight).visible);  // same model, its own part

    sysAJetFiring[rollRightH] = false;
    sysBJetFiring[rollRightB] = true;
    z::update3dObject(53, 0.002, input_);
    EXPECT_FALSE(z::requirePart(z::part::sysARollRightHigh).visible);
    EXPECT_TRUE(z::requirePart(z::part::sysBRollRight).visible);

    // A flame hidden by someone else (the explosion) stays hidden while its flag holds.
    z::requirePart(z::part::sysAPitchDownLow).visible = false;
    // Visibility follows a change of the flag, not its level, so a step with the flag still true
    // does not show the flame again.
    z::update3dObject(53, 0.002, input_);
    EXPECT_FALSE(z::requirePart(z::part::sysAPitchDownLow).visible);

    // Every jet's flame slot is one of the eighteen flame parts.
    for (const auto& jet : attitudeMethods::sysAJets) {
        // Slots 20 to 31 hold twelve flames and 41 to 46 the other six.
        EXPECT_TRUE(jet.flameSlot >= 20 && jet.flameSlot <= 31) << jet.name;
    }
    for (const auto& jet : attitudeMethods::sysBJets) {
        EXPECT_TRUE(jet.flameSlot >= 41 && jet.flameSlot <= 46) << jet.name;
    }
    sysAJetFiring.fill(false);
    sysBJetFiring.fill(false);
}

TEST_F(PartRelease, AttitudeLinksReachTheSpacecraftAndTheCameras) {
    z::installAttitudeLinks();
    const attitudeMethods::Quaternion q = attitudeMethods::Quaternion::rotation(0.4, 0, 1, 0);
    attitudeMethods::spacecraftOrientation.write(q);
    EXPECT_NEAR(z::spacecraft->orientation.w, q.w, 1e-15);
    EXPECT_NEAR(z::spacecraft->orientation.y, q.y, 1e-15);
    // The attitude module's product and the scene's agree on the same rotation.
    const attitudeMethods::Quaternion p = attitudeMethods::Quaternion::rotation(0.7, 1, 0, 0);
    const auto product = attitudeMethods::product(q, p);
    // The order of the factors matters, as turns about different axes do not commute; both modules
    // must apply q and p in the same order.
    const Quaternion sceneProduct = Quaternion::aboutAxis({0, 1, 0}, 0.4).times(Quaternion::aboutAxis({1, 0, 0}, 0.7));
    EXPECT_NEAR(product.w, sceneProduct.w, 1e-12);
    EXPECT_NEAR(product.x, sceneProduct.x, 1e-12);
    EXPECT_NEAR(product.y, sceneProduct.y, 1e-12);
    EXPECT_NEAR(product.z, sceneProduct.z, 1e-12);

    attitudeMethods::capsuleWindowCameraOrientation.write(p);
    EXPECT_EQ(attitudeMethods::capsuleWindowCameraOrientation.read(), p);
    attitudeMethods::periscopeCameraOrientation.write(q);
    EXPECT_EQ(attitudeMethods::periscopeCameraOrientation.read(), q);
    // The camera writes between must not have disturbed the spacecraft's value, so each link needs
    // its own target.
    EXPECT_EQ(attitudeMethods::spacecraftOrientation.read(), q);

    z::spacecraft.reset();
    // The link looks the spacecraft up when it is read, so removing the craft after installation
    // gives an exception, not an old value.
    EXPECT_THROW(attitudeMethods::spacecraftOrientation.read(), zenora::NilObjectException);
}

}  // namespace
