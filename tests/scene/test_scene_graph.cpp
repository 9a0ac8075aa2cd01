/*
 * Exercises the scene library with small objects built in memory, so no window is needed. A shape
 * helper feeds the object and group tests, which go from the choice of a shape to its bounds; the
 * view test then holds hand-made bounds against the visible volume. The part tests call update()
 * step by step and read life, place and visibility in between, so the order of their steps
 * matters. The picture test passes an image through a channel table, a mask and a textured board,
 * and each stage uses the result of the one before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/failures.hpp"
#include "platform/scene/image.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/zno3d_object.hpp"

namespace {

// Three vertices are enough here: two of them are opposite corners, so the bounds equal those of a
// full cube. Size 4 gives h = 2 and bounds from -2 to 2.
std::shared_ptr<scene::Shape> unitCube(double size = 1.0) {
    auto shape = std::make_shared<scene::Shape>();
    scene::Mesh mesh;
    const auto h = static_cast<float>(size / 2);
    mesh.positions = {{-h, -h, -h}, {h, h, h}, {h, -h, h}};
    mesh.normals.assign(3, {0, 0, 1});
    mesh.indices = {0, 1, 2};
    shape->meshes.push_back(mesh);
    return shape;
}

TEST(SceneObject, ShapeIndexChoosesTheDrawnShapeAndClonesShareShapes) {
    scene::Object part;
    EXPECT_EQ(part.currentShape(), nullptr);
    part.addShape(unitCube(1));
    part.addShape(unitCube(4));
    ASSERT_EQ(part.shapeCount(), 2);
    EXPECT_EQ(part.currentShape(), part.shapes()[0].get());
    part.shapeIndex = 1;
    EXPECT_NEAR(part.computeBounds().max.x, 2.0, 1e-6);
    part.shapeIndex = 7;  // past the last shape: the last one is drawn
    EXPECT_EQ(part.currentShape(), part.shapes()[1].get());
    part.shapeIndex = -1;  // no shape: nothing drawn, no bounds
    EXPECT_EQ(part.currentShape(), nullptr);
    EXPECT_TRUE(part.computeBounds().empty());
    EXPECT_THROW(part.material(0), zenora::OutOfBoundsException);
    EXPECT_THROW(part.addShape(nullptr), zenora::NilObjectException);

    // A valid index is needed again, because material(0) throws while no shape is chosen.
    part.shapeIndex = 0;
    part.position = {5, 0, 0};
    part.nullShader = true;
    const auto copy = part.clone();
    EXPECT_EQ(copy->shapes()[0], part.shapes()[0]);
    EXPECT_EQ(copy->position, part.position);
    EXPECT_TRUE(copy->nullShader);
    copy->material(0).diffuse = {0, 1, 0};  // shared material
    EXPECT_EQ(part.material(0).diffuse, (scene::Color{0, 1, 0}));
}

TEST(SceneObject, BoundsFollowPositionOrientationAndScale) {
    scene::Object o;
    o.addShape(unitCube(2));
    o.position = {10, 0, 0};
    o.setScale(3);
    // The scaled box is 6 wide. Turned 45 degrees about the vertical it spans its diagonal in x, 6
    // * 1.414 = 8.49, while its height stays 6.
    o.yaw(M_PI / 4);
    const auto b = o.computeBounds();
    EXPECT_NEAR(b.center().x, 10, 1e-9);
    EXPECT_NEAR(b.max.x - b.min.x, 2 * 3 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(b.max.y - b.min.y, 6, 1e-6);

    scene::Group g;
    g.position = {0, 100, 0};
    // The group shares ownership of its items, so the local object goes in as a heap copy. That
    // copy sits at y = 0, and the group's own position lifts its bounds to 100.
    g.append(std::make_shared<scene::Object>(o));
    EXPECT_NEAR(g.computeBounds().center().y, 100, 1e-9);
    EXPECT_THROW(g.item(1), zenora::OutOfBoundsException);
    EXPECT_THROW(g.append(nullptr), zenora::NilObjectException);
}

TEST(SceneView, FieldOfViewTestOnBounds) {
    scene::View view;
    view.fieldOfView = 45;
    view.hither = 10;
    view.yon = 1000;
    view.width = 400;
    view.height = 200;
    auto box = [](scene::Vector3 c, double h) {
        scene::Bounds b;
        b.add(c - scene::Vector3{h, h, h});
        b.add(c + scene::Vector3{h, h, h});
        return b;
    };
    struct Row {
        scene::Vector3 center;
        double half;
        bool inside;
        const char* why;
    };
    // At 100 ahead half the picture's height is 41.4, and the 400 by 200 aspect doubles that to
    // 82.8 sideways. So a box at x = 70 is in and one at 90, whose near edge is at 89, is out. The
    // box at y = 60 with half size 25 reaches down to 35 and counts.
    const Row rows[] = {
        {{0, 0, 100}, 1, true, "straight ahead"},
        {{0, 0, -100}, 1, false, "behind"},
        {{0, 0, 5}, 1, false, "before the near plane"},
        {{0, 0, 1200}, 1, false, "beyond the far plane"},
        {{0, 0, 1000.5}, 1, true, "straddles the far plane"},
        {{0, 60, 100}, 1, false, "above: tan(22.5) * 100 = 41"},
        {{0, 35, 100}, 1, true, "just below the top edge"},
        {{70, 0, 100}, 1, true, "sideways within twice the height"},
        {{90, 0, 100}, 1, false, "sideways beyond the aspect"},
        {{0, 60, 100}, 25, true, "large box reaching in"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(view.inFieldOfView(box(r.center, r.half)), r.inside) << r.why;
    }
    EXPECT_FALSE(view.inFieldOfView(scene::Bounds{}));

    // The same object seen through a turned camera.
    view.camera.orientation = scene::Quaternion::aboutAxis({0, 1, 0}, M_PI);
    // After half a turn about Y the camera looks along -Z, so the first two rows swap their
    // answers.
    EXPECT_TRUE(view.inFieldOfView(box({0, 0, -100}, 1)));
    EXPECT_FALSE(view.inFieldOfView(box({0, 0, 100}, 1)));

    // A periscope's 179-degree view sees nearly everything in front.
    view.camera.orientation = {};
    // Half of 179 degrees has a tangent of about 114.6, so at 900 ahead the edge lies some 103000
    // up, far above the box at 1800.
    view.fieldOfView = 179;
    EXPECT_TRUE(view.inFieldOfView(box({0, 2000 * 0.9, 900}, 1)));
}

TEST(SceneView, LightsGroupsAndUpdates) {
    scene::View a, b;
    EXPECT_THROW(a.light(0), zenora::OutOfBoundsException);
    EXPECT_EQ(a.addLight({{0, 100, 0}, 110}), 0);
    a.light(0).brightness = 0;
    EXPECT_EQ(a.light(0).brightness, 0);

    auto shared = std::make_shared<scene::Object>();
    a.objects().append(shared);
    b.objects().append(shared);  // one object shown in two views
    EXPECT_EQ(a.objects().item(0), b.objects().item(0));
    // The flag belongs to the view's own group, so hiding it in one view leaves the other alone
    // although both hold the same object.
    a.objects().visible = false;
    EXPECT_TRUE(b.objects().visible);

    int redraws = 0;
    a.setUpdateHandler([&] { ++redraws; });
    a.update();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(a.updateRequests(), 1u);
    EXPECT_THROW(a.setObjects(nullptr), zenora::NilObjectException);
}

TEST(PartObject, DriftsInTheFrameFrozenAtReleaseAndHidesWhenSpent) {
    zno3dObject part;
    part.offset = scene::Vector3{0, 1, 0};
    part.jettAngle = scene::Quaternion::aboutAxis({1, 0, 0}, M_PI / 2);  // pitched 90 degrees
    part.velY = 20;
    part.lifeTime = 0.1;
    part.pitchRate = 1.0;
    // The drift covers the whole step: y = 1 + 20 * 0.25 = 6. Life goes below zero, 0.1 - 0.25 =
    // -0.15, and the pitch of 0.25 rad shows as a quaternion w of cos(0.125).
    part.update(0.25);  // a full step although only 0.1 s of life was left
    EXPECT_NEAR(part.lifeTime, -0.15, 1e-12);
    EXPECT_NEAR(part.offset->y, 6.0, 1e-12);
    // Body Y turned 90 degrees about X lies along scene +Z.
    EXPECT_NEAR(part.position.z, 6.0, 1e-9);
    EXPECT_NEAR(part.position.y, 0.0, 1e-9);
    EXPECT_NEAR(part.orientation.w, std::cos(0.125), 1e-12);
    EXPECT_TRUE(part.visible);
    part.update(0.25);
    EXPECT_FALSE(part.visible);
    EXPECT_NEAR(part.offset->y, 6.0, 1e-12);  // a spent part does not move

    zno3dObject fresh;  // lifetime 0: hidden at once, not moved
    fresh.update(0.25);
    EXPECT_FALSE(fresh.visible);
    // With life left the part has to be placed, and without an offset and a release attitude that
    // throws. The spent part above has neither as well, but is hidden before they are needed.
    zno3dObject bare;
    bare.lifeTime = 1;
    EXPECT_THROW(bare.update(0.1), zenora::NilObjectException);
}

// A life of whole seconds counted down in the loop's steps ends on the step that spends it, at
// zero, with the part still shown; a placement of no time (an opened mission's) keeps it shown,
// and the next step hides it.
TEST(PartObject, ALifeCountedDownInStepsEndsAtZeroAndHidesOnTheNextStep) {
    for (const double dt : {0.05, 0.002, 0.1}) {
        SCOPED_TRACE(dt);
        zno3dObject part;
        part.offset = scene::Vector3{0, 0, 0};
        part.jettAngle = scene::Quaternion{};
        part.velY = 1;
        part.lifeTime = 10;
        // Rounded, not truncated, since 10 / dt may land just under a whole number. The three
        // steps give 200, 5000 and 100 updates.
        const int steps = static_cast<int>(std::lround(10 / dt));
        for (int i = 0; i < steps; ++i) part.update(dt);
        // Compared exactly on purpose: these steps have no exact binary form, and a tiny positive
        // remainder would buy the part one more step of drift.
        EXPECT_EQ(part.lifeTime, 0.0);
        EXPECT_TRUE(part.visible);
        const double travelled = part.offset->y;
        EXPECT_NEAR(travelled, 10.0, 1e-9) << "one step of drift for each step of life";
        part.update(0.0);
        EXPECT_TRUE(part.visible) << "a placement of no time hides nothing";
        part.update(dt);
        EXPECT_FALSE(part.visible);
        EXPECT_EQ(part.offset->y, travelled);
    }
}

TEST(Pictures, ChannelTableAndMask) {
    scene::Image picture(3, 1);
    picture.setPixel(0, 0, {255, 255, 255, 255});
    picture.setPixel(1, 0, {0, 0, 0, 255});
    picture.setPixel(2, 0, {200, 200, 200, 255});
    std::array<std::int32_t, 256> inversion{};
    for (int i = 0; i < 256; ++i) inversion[static_cast<std::size_t>(i)] = 255 - i;
    const auto negative = scene::transformChannels(picture, inversion);
    // The table turns 200 into 55 but leaves alpha alone; run through it, 255 would have become 0.
    EXPECT_EQ(negative.pixel(2, 0), (std::array<std::uint8_t, 4>{55, 55, 55, 255}));
    scene::setMask(picture, negative);
    const auto mask = scene::maskOf(picture);
    EXPECT_EQ(mask.pixel(0, 0)[0], 0);    // white cloud: opaque
    EXPECT_EQ(mask.pixel(1, 0)[0], 255);  // black sky: transparent
    EXPECT_EQ(mask.pixel(2, 0)[0], 55);
    EXPECT_EQ(picture.pixel(2, 0)[0], 200);  // the colours stay
    EXPECT_THROW(picture.pixel(3, 0), zenora::OutOfBoundsException);

    scene::Object board;
    scene::addShapePictureWithMask(board, picture, negative, 2.0);
    ASSERT_EQ(board.shapeCount(), 1);
    const auto b = board.computeBounds();
    EXPECT_NEAR(b.max.x - b.min.x, 6.0, 1e-6);
    EXPECT_NEAR(b.max.y - b.min.y, 2.0, 1e-6);
    // The mask is stored inverted as alpha: 255 - 55 = 200.
    EXPECT_EQ(board.material(0).texture->pixel(2, 0)[3], 200);
    EXPECT_TRUE(board.currentShape()->meshes[0].twoSided);
    EXPECT_THROW(scene::addShapePictureWithMask(board, picture, scene::Image(1, 1), 1.0), zenora::OutOfBoundsException);
    // The mask of the wrong size is refused before a shape is added, so the board keeps its single
    // shape.
    EXPECT_EQ(board.shapeCount(), 1);
    EXPECT_THROW(scene::setMask(picture, scene::Image(2, 2)), zenora::OutOfBoundsException);
}

}  // namespace
