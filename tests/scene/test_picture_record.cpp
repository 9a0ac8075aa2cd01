// Whether a view would draw a visibly different picture: what moves by half a pixel or more,
// what changes colour, shape or visibility, and slow drifts that add up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/picture_record.hpp"
#include "platform/scene/scene.hpp"

namespace {

using scene::Object;
using scene::PictureRecord;
using scene::Quaternion;
using scene::Vector3;
using scene::View;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A box of the given half size, one mesh of one material.
std::shared_ptr<scene::Shape> box(double half) {
    auto shape = std::make_shared<scene::Shape>();
    scene::Mesh mesh;
    const auto h = static_cast<float>(half);
    for (int i = 0; i < 8; ++i) {
        mesh.positions.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
        mesh.normals.push_back({0.0f, 0.0f, 1.0f});
    }
    mesh.indices = {0, 1, 2, 1, 3, 2};
    shape->meshes.push_back(mesh);
    return shape;
}

// A view looking along +Z at a lit box 10 units ahead, a second shape ready, and a sun far off.
struct Stage {
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<Object> cube = std::make_shared<Object>();
    PictureRecord record;

    Stage() {
        view->fieldOfView = 45;
        view->hither = 1;
        view->yon = 10000;
        view->width = kWidth;
        view->height = kHeight;
        view->addLight({{-3000, 2000, -1500}, 100, 0.0, {1, 1, 1}});
        cube->addShape(box(1.0));
        cube->addShape(box(2.0));
        cube->position = {0, 0, 10};
        view->objects().append(cube);
        record.take(*view, kWidth, kHeight);
    }
    bool differs() { return record.differs(*view, kWidth, kHeight); }
};

struct Change {
    std::string what;
    std::function<void(Stage&)> make;
    bool shows;
};

TEST(PictureRecord, TellsWhichChangesTheScreenWouldShow) {
    const double perRadian = PictureRecord::pixelsPerRadian(45, kWidth, kHeight);
    // Sideways at 9 units (the box's near face): a tenth of a pixel, then three pixels.
    const double tenthOfAPixel = 0.1 / perRadian * 9;
    const std::vector<Change> changes = {
        {"nothing", [](Stage&) {}, false},
        {"the box a tenth of a pixel aside", [&](Stage& s) { s.cube->position.x += tenthOfAPixel; }, false},
        {"the box three pixels aside", [&](Stage& s) { s.cube->position.x += 30 * tenthOfAPixel; }, true},
        {"the camera turned by a tenth of a pixel",
         [&](Stage& s) { s.view->camera.orientation = Quaternion::aboutAxis({0, 1, 0}, 0.1 / perRadian / 2); }, false},
        {"the camera turned by a degree",
         [](Stage& s) { s.view->camera.orientation = Quaternion::aboutAxis({0, 1, 0}, 0.0175); }, true},
        {"the camera and the box moved together", [](Stage& s) {
             s.view->camera.position.x += 0.5;
             s.cube->position.x += 0.5;
         }, false},
        {"the box hidden", [](Stage& s) { s.cube->visible = false; }, true},
        {"the box's other shape", [](Stage& s) { s.cube->shapeIndex = 1; }, true},
        {"the box recoloured", [](Stage& s) { s.cube->material(0).diffuse.r = 0.5; }, true},
        {"the box drawn unlit", [](Stage& s) { s.cube->nullShader = true; }, true},
        {"a sky of another colour", [](Stage& s) { s.view->skyColor = {0.1, 0.2, 0.3}; }, true},
        {"the sun dimmed", [](Stage& s) { s.view->light(0).brightness = 90; }, true},
        {"the fog turned on", [](Stage& s) { s.view->fogVisible = true; }, true},
        {"a second object", [](Stage& s) { s.view->objects().append(std::make_shared<Object>(*s.cube)); }, true},
        {"the box turned a fortieth of a degree",
         [](Stage& s) { s.cube->orientation = Quaternion::aboutAxis({0, 1, 0}, 0.0004); }, false},
        {"the box turned a degree", [](Stage& s) { s.cube->orientation = Quaternion::aboutAxis({0, 1, 0}, 0.0175); },
         true},
        {"the box far away and moved by as much as a pixel there would take a tenth",
         [&](Stage& s) {
             s.cube->position.z = 5000;
             s.record.take(*s.view, kWidth, kHeight);
             s.cube->position.x += tenthOfAPixel * 5000 / 9;
         },
         false},
        {"the box behind the camera moved a long way", [](Stage& s) {
             s.cube->position.z = -50;
             s.record.take(*s.view, kWidth, kHeight);
             s.cube->position.x += 20;
         }, false},
    };
    for (const Change& change : changes) {
        Stage stage;
        change.make(stage);
        EXPECT_EQ(stage.differs(), change.shows) << change.what;
    }
}

TEST(PictureRecord, AnotherSizeOrNoPictureYetAlwaysDraws) {
    Stage stage;
    EXPECT_TRUE(stage.record.differs(*stage.view, kWidth + 1, kHeight));
    stage.record.clear();
    EXPECT_TRUE(stage.differs());
    PictureRecord fresh;
    EXPECT_TRUE(fresh.empty());
    EXPECT_TRUE(fresh.differs(*stage.view, kWidth, kHeight));
}

TEST(PictureRecord, SmallMovesAddUpUntilTheyShow) {
    Stage stage;
    const double perRadian = PictureRecord::pixelsPerRadian(45, kWidth, kHeight);
    const double step = 0.05 / perRadian * 9;  // a twentieth of a pixel at the near face
    int steps = 0;
    while (!stage.differs() && steps < 1000) {
        stage.cube->position.x += step;
        ++steps;
    }
    // Half a pixel of the box's near face takes ten such steps; the bound may count a little
    // more of the move, never less.
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 11);
    // Drawn: the next move starts from the new picture.
    stage.record.take(*stage.view, kWidth, kHeight);
    stage.cube->position.x += step;
    EXPECT_FALSE(stage.differs());
}

TEST(PictureRecord, ARoundShapeIsBoundByItsOwnRadius) {
    // A globe of radius 50 seen from 91 units, as the clock panel's Earth path indicator shows
    // it: turning it by what moves its nearest surface a tenth of a pixel stays unseen; a box's
    // half diagonal (87) would put that surface at the near plane and call it a change.
    auto globe = std::make_shared<scene::Shape>();
    scene::Mesh mesh;
    constexpr int kRings = 12;
    for (int i = 0; i <= kRings; ++i) {
        for (int j = 0; j < 2 * kRings; ++j) {
            const double lat = M_PI * i / kRings - M_PI / 2;
            const double lon = M_PI * j / kRings;
            mesh.positions.push_back({static_cast<float>(50 * std::cos(lat) * std::cos(lon)),
                                      static_cast<float>(50 * std::sin(lat)),
                                      static_cast<float>(50 * std::cos(lat) * std::sin(lon))});
            mesh.normals.push_back({0.0f, 1.0f, 0.0f});
        }
    }
    mesh.indices = {0, 1, 2};
    globe->meshes.push_back(mesh);
    View view;
    view.fieldOfView = 45;
    view.hither = 5;
    view.camera.position = {0, 0, -91};
    auto object = std::make_shared<Object>();
    object->addShape(globe);
    object->nullShader = true;
    view.objects().append(object);
    PictureRecord record;
    record.take(view, 99, 181);
    const double perRadian = PictureRecord::pixelsPerRadian(45, 99, 181);
    const double turn = 0.1 / perRadian * 41 / 50;  // a tenth of a pixel at 41 units
    object->orientation = Quaternion::aboutAxis({0, 1, 0}, turn);
    EXPECT_FALSE(record.differs(view, 99, 181));
    object->orientation = Quaternion::aboutAxis({0, 1, 0}, 20 * turn);
    EXPECT_TRUE(record.differs(view, 99, 181));
}

TEST(PictureRecord, OnlyThePartOfAnObjectInTheViewCounts) {
    // An Earth of radius 6378 seen from 160 above it. Looking at the horizon, the nearest ground in
    // the view lies about 290 away; looking straight down, 160.
    auto ball = std::make_shared<scene::Shape>();
    scene::Mesh mesh;
    for (int i = 0; i < 6; ++i) {
        std::array<float, 3> p{0.0f, 0.0f, 0.0f};
        p[static_cast<std::size_t>(i / 2)] = (i % 2 == 0 ? 6378.0f : -6378.0f);
        mesh.positions.push_back(p);
        mesh.normals.push_back({0.0f, 1.0f, 0.0f});
    }
    mesh.indices = {0, 2, 4};
    ball->meshes.push_back(mesh);
    const double perRadian = PictureRecord::pixelsPerRadian(45, 640, 480);
    // A move that turns a point 290 away by 0.3 pixels turns one 160 away by more than half a pixel.
    const double move = 0.3 / perRadian * 290;
    for (bool down : {false, true}) {
        View view;
        view.fieldOfView = 45;
        view.hither = 0.01;
        view.yon = 20000;
        if (down) view.camera.orientation = Quaternion::aboutAxis({1, 0, 0}, M_PI / 2);  // +Z turned to -Y
        auto earth = std::make_shared<Object>();
        earth->addShape(ball);
        earth->nullShader = true;
        earth->position = {0, -(6378 + 160), 0};
        view.objects().append(earth);
        PictureRecord record;
        record.take(view, 640, 480);
        earth->position.x += move;
        EXPECT_EQ(record.differs(view, 640, 480), down) << (down ? "looking down" : "looking at the horizon");
    }
}

}  // namespace
