#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "platform/gl/frame_pacer.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The widgets need an application object for the whole program.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_render";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr scene::Color kSky{0.1, 0.2, 0.6};

// A flat unlit square of one colour, facing the camera at the origin when placed on +Z.
std::shared_ptr<scene::Object> square(scene::Color colour, double size, std::uint8_t alpha = 255) {
    auto picture = std::make_shared<scene::Image>(
        2, 2,
        std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
                                    static_cast<std::uint8_t>(colour.b * 255), alpha});
    auto object = std::make_shared<scene::Object>();
    object->addShape(scene::makePictureShape(picture, size, size));
    object->nullShader = true;
    return object;
}

bool near(QColor c, scene::Color expected, int tolerance = 6) {
    return std::abs(c.red() - int(expected.r * 255)) <= tolerance &&
           std::abs(c.green() - int(expected.g * 255)) <= tolerance &&
           std::abs(c.blue() - int(expected.b * 255)) <= tolerance;
}

// Where a picture is saved for a look.
QString picture(const std::string& name) {
    return QString::fromStdString((testing_support::pictureFolder("render") / name).string());
}

std::string describe(QColor c) {
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = std::make_shared<scene::View>();
        view_->skyColor = kSky;
        view_->fieldOfView = 45;
        view_->hither = 10;
        view_->yon = 310000;
        view_->ambientLight = 30;
        widget_.setView(view_);
        widget_.resize(200, 160);
        widget_.show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }
    QImage frame() {
        QImage image = widget_.grabFramebuffer();
        EXPECT_TRUE(widget_.renderError().isEmpty()) << widget_.renderError().toStdString();
        return image;
    }
    QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

    std::shared_ptr<scene::View> view_;
    gl::SceneViewWidget widget_;
};

TEST(OpenGl, AvailableUnderMesa) {
    QString why;
    EXPECT_TRUE(gl::SceneViewWidget::openGlAvailable(&why)) << why.toStdString();
}

TEST_F(RenderTest, GeneratedModelSeenWhereTheCameraLooksAndHiddenWhenInvisible) {
    const std::filesystem::path file = std::filesystem::path(ZENORA_TEST_MODEL_DIR) / "testModel.obj";
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "the generated test model is missing: " << file;
    auto model = std::make_shared<scene::Object>();
    model->addShape(scene::assets::loadShape(file));
    view_->objects().append(model);
    view_->addLight({{-30, 40, -60}, 110});
    view_->camera.position = {0, 1.2, -12};  // looking along +Z at the model
    model->position = {0, 0, 0};

    const QImage seen = frame();
    seen.save(picture("zenora_render_test_model.png"));
    EXPECT_FALSE(near(centre(seen), kSky)) << describe(centre(seen));
    EXPECT_TRUE(near(seen.pixelColor(2, 2), kSky)) << describe(seen.pixelColor(2, 2));

    // Turned away, the model leaves the picture.
    view_->camera.orientation = scene::Quaternion::aboutAxis({0, 1, 0}, M_PI);
    EXPECT_TRUE(near(centre(frame()), kSky));
    view_->camera.orientation = {};

    model->visible = false;
    EXPECT_TRUE(near(centre(frame()), kSky)) << describe(centre(frame()));
    model->visible = true;
    view_->objects().visible = false;  // the whole view's group hidden
    EXPECT_TRUE(near(centre(frame()), kSky));
    view_->objects().visible = true;
    EXPECT_FALSE(near(centre(frame()), kSky));
}

TEST_F(RenderTest, CameraLooksAlongPlusZWithPlusYUp) {
    // Looking along +Z with +Y up, +X lies to the left (a right-handed frame).
    auto left = square({1, 0, 0}, 4);
    left->position = {10, 0, 50};
    auto top = square({0, 1, 0}, 4);
    top->position = {0, 10, 50};
    view_->objects().append(left);
    view_->objects().append(top);
    const QImage image = frame();
    int redX = -1, greenY = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixelColor(x, image.height() / 2), {1, 0, 0})) redX = x;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (near(image.pixelColor(image.width() / 2, y), {0, 1, 0})) greenY = y;
    }
    EXPECT_GE(redX, 0);
    EXPECT_LT(redX, image.width() / 2);
    EXPECT_GE(greenY, 0);
    EXPECT_LT(greenY, image.height() / 2);
}

TEST_F(RenderTest, IndexedLightsWithIntegerBrightnessAndAmbient) {
    auto wall = square({1, 1, 1}, 200);
    wall->nullShader = false;  // lit
    wall->position = {0, 0, 50};
    view_->objects().append(wall);
    view_->ambientLight = 30;
    const int sun = view_->addLight({{0, 0, 0}, 110});  // at the eye, straight onto the wall
    const int full = centre(frame()).red();
    view_->light(sun).brightness = 0;  // night
    const int night = centre(frame()).red();
    view_->ambientLight = 0;
    const int dark = centre(frame()).red();
    EXPECT_GE(full, 250);
    EXPECT_NEAR(night, 0.30 * 255, 3);
    EXPECT_LE(dark, 1);
    // An unlit object keeps its own colour in the dark.
    wall->nullShader = true;
    EXPECT_GE(centre(frame()).red(), 250);
}

TEST_F(RenderTest, LitAndUnlitWithAndWithoutPicturesShareAFrame) {
    // Drawn in one frame, one after another: whatever was drawn before, each gets the frame's
    // projection, lights and fog, and the next frame's lights reach all of them.
    view_->ambientLight = 0;
    view_->yon = 1000;
    view_->fogVisible = true;
    view_->fogStart = 0.99;  // no fog this near
    const int sun = view_->addLight({{0, 0, 0}, 100});  // at the eye
    auto unlitPicture = square({0, 1, 0}, 8);
    unlitPicture->position = {12, 0, 50};  // left
    auto litPicture = square({1, 1, 1}, 8);
    litPicture->nullShader = false;
    litPicture->position = {0, 0, 50};
    auto litPlain = square({1, 1, 1}, 8);
    litPlain->nullShader = false;
    scene::Material& plain = litPlain->shapes()[0]->meshes[0].material;
    plain.texture = nullptr;
    plain.diffuse = {0, 0, 1};
    litPlain->position = {-12, 0, 50};  // right
    view_->objects().append(unlitPicture);
    view_->objects().append(litPicture);
    view_->objects().append(litPlain);
    const auto at = [](const QImage& image, int dx) { return image.pixelColor(image.width() / 2 + dx, image.height() / 2); };
    QImage image = frame();
    EXPECT_TRUE(near(at(image, -50), {0, 1, 0})) << describe(at(image, -50));
    EXPECT_GE(at(image, 0).red(), 245) << describe(at(image, 0));
    EXPECT_TRUE(near(at(image, 50), {0, 0, 1}, 12)) << describe(at(image, 50));
    view_->light(sun).brightness = 50;
    image = frame();
    EXPECT_TRUE(near(at(image, -50), {0, 1, 0})) << describe(at(image, -50));
    EXPECT_NEAR(at(image, 0).red(), 128, 8) << describe(at(image, 0));
    EXPECT_NEAR(at(image, 50).blue(), 128, 8) << describe(at(image, 50));
    // Past the fog's start every kind fades to the sky alike.
    view_->fogStart = 0.0;
    for (auto& object : {unlitPicture, litPicture, litPlain}) object->position.z = 990;
    image = frame();
    EXPECT_TRUE(near(centre(image), kSky, 8)) << describe(centre(image));
}

TEST_F(RenderTest, PicturesKeepTheirTopUp) {
    // A picture red above green, drawn as a picture shape facing the camera (each texel 32
    // pixels high; the checks sit past the texel centres, clear of the filtering between them).
    scene::Image picture(4, 4, {0, 255, 0, 255});
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, {255, 0, 0, 255});
        picture.setPixel(x, 1, {255, 0, 0, 255});
    }
    auto board = std::make_shared<scene::Object>();
    scene::addShapePictureWithMask(*board, picture, scene::Image(4, 4, {0, 0, 0, 255}), 10.0);
    board->nullShader = true;
    board->position = {0, 0, 60};
    view_->objects().append(board);
    const QImage image = frame();
    const int cx = image.width() / 2, cy = image.height() / 2;
    EXPECT_TRUE(near(image.pixelColor(cx, cy - 20), {1, 0, 0})) << describe(image.pixelColor(cx, cy - 20));
    EXPECT_TRUE(near(image.pixelColor(cx, cy + 20), {0, 1, 0})) << describe(image.pixelColor(cx, cy + 20));
}

TEST_F(RenderTest, GpuCopiesGoWithTheirShapes) {
    auto a = square({1, 0, 0}, 10);
    auto b = a->clone();  // shares the shape and its picture
    a->position = {-10, 0, 50};
    b->position = {10, 0, 50};
    view_->objects().append(a);
    view_->objects().append(b);
    frame();
    EXPECT_EQ(widget_.renderer().cachedShapes(), 1u);
    EXPECT_EQ(widget_.renderer().cachedTextures(), 1u);
    view_->setObjects(std::make_shared<scene::Group>());  // the scene rebuilt
    b.reset();
    widget_.releaseUnusedGl();
    EXPECT_EQ(widget_.renderer().cachedShapes(), 1u);  // `a` still holds it
    a.reset();
    widget_.releaseUnusedGl();
    EXPECT_EQ(widget_.renderer().cachedShapes(), 0u);
    EXPECT_EQ(widget_.renderer().cachedTextures(), 0u);
}

TEST_F(RenderTest, FogTakesTheSkyColourAtTheFarPlane) {
    view_->yon = 1000;
    view_->fogVisible = true;
    auto wall = square({1, 0, 0}, 2000);
    wall->position = {0, 0, 995};
    view_->objects().append(wall);
    QImage image = frame();
    EXPECT_TRUE(near(centre(image), kSky, 8)) << describe(centre(image));
    wall->position = {0, 0, 50};
    image = frame();
    EXPECT_GT(centre(image).red(), 200) << describe(centre(image));
    view_->fogVisible = false;
    wall->position = {0, 0, 995};
    image = frame();
    EXPECT_TRUE(near(centre(image), {1, 0, 0})) << describe(centre(image));
}

TEST_F(RenderTest, DepthHoldsFarApartNearAndFarPlanes) {
    // Near plane 10, far plane 310000: two walls 30 units apart at 100 km still sort by depth,
    // whatever order they are drawn in.
    auto blue = square({0, 0, 1}, 200000);
    blue->position = {0, 0, 100030};
    auto red = square({1, 0, 0}, 20000);
    red->position = {0, 0, 100000};
    view_->objects().append(red);
    view_->objects().append(blue);
    QImage image = frame();
    EXPECT_TRUE(near(centre(image), {1, 0, 0})) << describe(centre(image));
    EXPECT_TRUE(near(image.pixelColor(4, image.height() / 2), {0, 0, 1})) << describe(image.pixelColor(4, 80));
    // And something just beyond the near plane is drawn in front of both.
    auto close = square({0, 1, 0}, 2);
    close->position = {0, 0, 11};
    view_->objects().append(close);
    image = frame();
    EXPECT_TRUE(near(centre(image), {0, 1, 0})) << describe(centre(image));
}

TEST_F(RenderTest, ShapeIndexTransparencyAndAWideFieldOfView) {
    auto part = square({1, 0, 0}, 10);
    part->addShape(square({0, 1, 0}, 10)->shapes()[0]);
    part->position = {0, 0, 50};
    view_->objects().append(part);
    EXPECT_TRUE(near(centre(frame()), {1, 0, 0}));
    part->shapeIndex = 1;
    EXPECT_TRUE(near(centre(frame()), {0, 1, 0}));
    part->shapeIndex = 5;  // past the last shape: the last one is drawn
    EXPECT_TRUE(near(centre(frame()), {0, 1, 0}));
    part->shapeIndex = -1;  // no shape at all
    EXPECT_TRUE(near(centre(frame()), kSky));
    part->shapeIndex = 0;

    // A picture whose mask is white lets the sky through.
    auto clear = square({1, 1, 1}, 100, 0);
    clear->position = {0, 0, 20};
    view_->objects().append(clear);
    EXPECT_TRUE(near(centre(frame()), {1, 0, 0}));

    // 179 degrees (the periscope) is drawn as a fisheye: a square reaching 45 degrees to each
    // side fills about half of the picture's half-height around the middle, and a wall at 88.6
    // degrees off to the -X side shows near the right edge.
    view_->fieldOfView = 179;
    part->position = {0, 0, 12};
    part->setScale(2.4);  // 24 units across at 12: 45 degrees to each side
    auto side = square({1, 1, 0}, 1000);
    side->position = {-4000, 0, 100};
    side->yaw(M_PI / 2);
    side->renderBackFaces = true;
    view_->objects().append(side);
    const QImage wide = frame();
    wide.save(picture("zenora_render_wide.png"));
    const int cx = wide.width() / 2, cy = wide.height() / 2;
    EXPECT_TRUE(near(centre(wide), {1, 0, 0})) << describe(centre(wide));
    EXPECT_TRUE(near(wide.pixelColor(cx, cy - cy * 4 / 10), {1, 0, 0})) << describe(wide.pixelColor(cx, cy - cy * 4 / 10));
    EXPECT_TRUE(near(wide.pixelColor(cx, cy - cy * 6 / 10), kSky)) << describe(wide.pixelColor(cx, cy - cy * 6 / 10));
    int yellowFrom = -1;
    for (int x = 0; x < wide.width(); ++x) {
        if (yellowFrom < 0 && near(wide.pixelColor(x, cy), {1, 1, 0})) yellowFrom = x;
    }
    EXPECT_GT(yellowFrom, cx + cy * 8 / 10) << yellowFrom;

    // Orientation holds in the fisheye: +X on the left, +Y at the top.
    part->visible = false;
    auto leftMark = square({0, 1, 0}, 10);
    leftMark->position = {30, 0, 30};
    leftMark->yaw(M_PI / 4);  // facing the camera
    auto topMark = square({0, 0, 1}, 10);
    topMark->position = {0, 30, 30};
    topMark->pitch(-M_PI / 4);
    view_->objects().append(leftMark);
    view_->objects().append(topMark);
    const QImage marks = frame();
    marks.save(picture("zenora_render_wide_marks.png"));
    // 45 degrees off the axis: half way to the edge.
    EXPECT_TRUE(near(marks.pixelColor(cx - cy / 2, cy), {0, 1, 0})) << describe(marks.pixelColor(cx - cy / 2, cy));
    EXPECT_TRUE(near(marks.pixelColor(cx, cy - cy / 2), {0, 0, 1})) << describe(marks.pixelColor(cx, cy - cy / 2));
}

}  // namespace

namespace {

TEST_F(RenderTest, NearAndFarSortRightAtEveryViewsPlanes) {
    // The capsule window's, the External View's and the periscope's near planes with the far
    // plane of orbit: a square just past the near plane covers two walls 0.1% apart at 100 km,
    // which sort by depth whichever is drawn first.
    struct Case {
        double hither;
        bool nearerWallFirst;
    };
    for (const Case& c : {Case{2, true}, Case{2, false}, Case{5, true}, Case{10, false}}) {
        SCOPED_TRACE("hither " + std::to_string(c.hither) + (c.nearerWallFirst ? ", nearer wall first" : ", farther wall first"));
        view_->setObjects(std::make_shared<scene::Group>());
        view_->hither = c.hither;
        auto nearer = square({1, 0, 0}, 40000);
        nearer->position = {0, 0, 100000};
        auto farther = square({0, 0, 1}, 400000);
        farther->position = {0, 0, 100100};
        auto close = square({0, 1, 0}, c.hither * 0.1);
        close->position = {0, 0, c.hither * 1.05};
        view_->objects().append(c.nearerWallFirst ? nearer : farther);
        view_->objects().append(c.nearerWallFirst ? farther : nearer);
        view_->objects().append(close);
        const QImage image = frame();
        const int cx = image.width() / 2, cy = image.height() / 2;
        EXPECT_TRUE(near(centre(image), {0, 1, 0})) << describe(centre(image));
        EXPECT_TRUE(near(image.pixelColor(cx + 30, cy), {1, 0, 0})) << describe(image.pixelColor(cx + 30, cy));
        EXPECT_TRUE(near(image.pixelColor(4, cy), {0, 0, 1})) << describe(image.pixelColor(4, cy));
    }
}

TEST_F(RenderTest, ASurfaceReachingFromNearToBeyondTheFarPlaneShowsNoGap) {
    // A floor from under the eye to past the far plane, seen down to the bottom edge: its depth
    // spans every range, and no row between the bottom and the horizon shows the sky through
    // it. A post stands on it half way out, in front of the floor beyond.
    view_->hither = 2;
    auto floor = square({0, 1, 0}, 800000);
    floor->pitch(M_PI / 2);
    floor->position = {0, -110, 0};
    floor->renderBackFaces = true;
    auto post = square({1, 0, 0}, 60);
    post->position = {0, -80, 600};
    view_->objects().append(floor);
    view_->objects().append(post);
    const QImage image = frame();
    image.save(picture("zenora_render_floor.png"));
    const int cy = image.height() / 2;
    for (int x = 2; x < image.width(); x += 3) {
        for (int y = cy + 3; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_TRUE(near(c, {0, 1, 0}) || near(c, {1, 0, 0})) << "x " << x << " y " << y << " " << describe(c);
        }
    }
    EXPECT_TRUE(near(image.pixelColor(image.width() / 2, cy + 20), {1, 0, 0}));
    EXPECT_TRUE(near(image.pixelColor(4, 4), kSky));
}

TEST_F(RenderTest, OnlyWhatTheViewCanShowIsDrawn) {
    auto ahead = square({1, 0, 0}, 10);
    ahead->position = {0, 0, 50};
    view_->objects().append(ahead);
    EXPECT_EQ(centre(frame()).red(), 255);
    EXPECT_EQ(widget_.renderer().lastTriangles(), 2u);

    // Behind the eye, off to the side, beyond the far plane: none of them reaches the picture.
    auto behind = square({0, 1, 0}, 10);
    behind->position = {0, 0, -50};
    auto beside = square({0, 1, 0}, 10);
    beside->position = {200, 0, 50};
    auto beyond = square({0, 1, 0}, 10);
    beyond->position = {0, 0, 320000};
    for (const auto& object : {behind, beside, beyond}) view_->objects().append(object);
    frame();
    EXPECT_EQ(widget_.renderer().lastTriangles(), 2u);

    // Turned to face it, the one behind is drawn.
    view_->camera.orientation = scene::Quaternion::aboutAxis({0, 1, 0}, M_PI);
    EXPECT_TRUE(near(centre(frame()), {0, 1, 0}));
    EXPECT_EQ(widget_.renderer().lastTriangles(), 2u);
}

// A lit ball of `rows` x `columns` quads, faces outward, the Earth's kind of mesh: one mesh, or
// bands of `bandRows` rows each (a few hundred triangles, drawn whole).
std::shared_ptr<scene::Object> ball(double radius, int rows, int columns, int bandRows) {
    auto shape = std::make_shared<scene::Shape>();
    const int bands = bandRows > 0 ? (rows + bandRows - 1) / bandRows : 1;
    for (int band = 0; band < bands; ++band) {
        const int first = bandRows > 0 ? band * bandRows : 0;
        const int last = bandRows > 0 ? std::min(rows, first + bandRows) : rows;
        scene::Mesh mesh;
        mesh.material.diffuse = {0.2, 0.7, 0.3};
        for (int r = first; r <= last; ++r) {
            const double lat = M_PI * r / rows - M_PI / 2;
            for (int c = 0; c <= columns; ++c) {
                const double lon = 2 * M_PI * c / columns;
                const std::array<float, 3> n{float(std::cos(lat) * std::cos(lon)), float(std::sin(lat)),
                                             float(-std::cos(lat) * std::sin(lon))};
                mesh.normals.push_back(n);
                mesh.positions.push_back({float(radius * n[0]), float(radius * n[1]), float(radius * n[2])});
            }
        }
        const auto at = [columns](int r, int c) { return std::uint32_t(r * (columns + 1) + c); };
        for (int r = 0; r < last - first; ++r) {
            for (int c = 0; c < columns; ++c) {
                mesh.indices.insert(mesh.indices.end(),
                                    {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r + 1, c)});
            }
        }
        shape->meshes.push_back(std::move(mesh));
    }
    auto object = std::make_shared<scene::Object>();
    object->addShape(shape);
    return object;
}

TEST_F(RenderTest, ALargeMeshDrawsOnlyThePiecesThatCanShowAndLooksTheSame) {
    // A ball the Earth's size seen from 160 km up, looking down, at the horizon and away from
    // it: drawn as one mesh of 20,000 triangles, it sends only the pieces in view and facing the
    // eye, and the picture is the same pixel for pixel as the same triangles drawn in bands.
    constexpr double kRadius = 6371000.0 / 10, kUp = 16100.0;
    view_->hither = 2;
    view_->addLight({{0, 1e9, 0}, 100});
    struct Look {
        double pitch;  // radians below the level
        const char* name;
    };
    const Look looks[] = {{M_PI / 2, "down"}, {0.07, "horizon"}, {-0.3, "above the horizon"}};
    auto whole = ball(kRadius, 100, 100, 0);
    auto banded = ball(kRadius, 100, 100, 4);
    view_->objects().append(whole);
    view_->objects().append(banded);
    for (const Look& look : looks) {
        view_->camera.position = {0, kRadius + kUp, 0};
        view_->camera.orientation = scene::Quaternion::aboutAxis({1, 0, 0}, look.pitch);
        whole->visible = true;
        banded->visible = false;
        const QImage one = frame();
        EXPECT_LT(widget_.renderer().lastTriangles(), 20000u / 4) << look.name;
        whole->visible = false;
        banded->visible = true;
        const QImage bands = frame();
        one.save(picture(std::string("ball_") + look.name + ".png"));
        EXPECT_EQ(one, bands) << look.name << ": one mesh and bands differ";
    }
}

// The direction in the camera's frame (+X left, +Y up, +Z ahead) that the periscope's fisheye
// shows at a pixel's centre: equidistant, half the field at the top and bottom edges.
scene::Vector3 fisheyeDirection(int x, int y, int width, int height, double fieldDegrees) {
    const double px = ((x + 0.5) / width * 2.0 - 1.0) * width / height;
    const double py = 1.0 - (y + 0.5) / height * 2.0;
    const double r = std::hypot(px, py);
    const double theta = r * fieldDegrees * M_PI / 360.0;
    const double across = r > 0 ? std::sin(theta) / r : 0.0;
    return {-across * px, across * py, std::cos(theta)};
}

TEST_F(RenderTest, PeriscopeShowsEveryWallAroundTheEyeWhereItLooks) {
    // A room of six walls of six colours around the eye. Each pixel of the fisheye shows the
    // wall its direction meets, on the faces it reads whole, in part, or barely (the picture's
    // corners look behind the eye), frame after frame as the eye turns.
    const std::array<scene::Color, 6> colours{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}};
    for (std::size_t i = 0; i < 6; ++i) {
        auto wall = square(colours[i], 102);
        const double side = i % 2 == 0 ? 50 : -50;
        if (i < 2) {
            wall->position = {side, 0, 0};
            wall->yaw(M_PI / 2);
        } else if (i < 4) {
            wall->position = {0, side, 0};
            wall->pitch(M_PI / 2);
        } else {
            wall->position = {0, 0, side};
        }
        wall->renderBackFaces = true;
        view_->objects().append(wall);
    }
    view_->fieldOfView = 179;
    view_->hither = 10;
    const auto wallSeen = [&colours](scene::Vector3 d) -> const scene::Color* {
        const std::array<double, 3> a{std::abs(d.x), std::abs(d.y), std::abs(d.z)};
        const auto most = static_cast<std::size_t>(std::max_element(a.begin(), a.end()) - a.begin());
        for (std::size_t k = 0; k < 3; ++k) {
            if (k != most && a[k] > a[most] * 0.96) return nullptr;  // too near a corner of the room
        }
        const double v = most == 0 ? d.x : most == 1 ? d.y : d.z;
        return &colours[most * 2 + (v > 0 ? 0 : 1)];
    };
    for (const double turn : {0.0, 0.7, M_PI / 2}) {
        SCOPED_TRACE("turned " + std::to_string(turn));
        view_->camera.orientation = scene::Quaternion::aboutAxis({0, 1, 0}, turn);
        const QImage image = frame();
        image.save(picture("zenora_render_periscope_room.png"));
        int checked = 0, wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const scene::Vector3 d = view_->camera.orientation.transform(fisheyeDirection(x, y, image.width(), image.height(), 179));
                const scene::Color* expected = wallSeen(d);
                if (expected == nullptr) continue;
                ++checked;
                if (!near(image.pixelColor(x, y), *expected, 10)) {
                    if (++wrong <= 5) ADD_FAILURE() << "x " << x << " y " << y << " " << describe(image.pixelColor(x, y));
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(checked, image.width() * image.height() * 3 / 4);
    }
}

TEST_F(RenderTest, PeriscopeDrawsNothingItsPictureDoesNotShow) {
    // A picture taller than wide reads nothing behind the eye: an object there is not drawn,
    // nor is one ahead drawn again for the side views it does not reach.
    widget_.resize(120, 160);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    view_->fieldOfView = 179;
    auto ahead = square({1, 0, 0}, 4);
    ahead->position = {0, 0, 50};
    auto behind = square({0, 1, 0}, 4);
    behind->position = {0, 0, -50};
    view_->objects().append(ahead);
    view_->objects().append(behind);
    EXPECT_TRUE(near(centre(frame()), {1, 0, 0}));
    EXPECT_EQ(widget_.renderer().lastTriangles(), 2u);
}

}  // namespace

// Frame spacing from what frames cost: no wait while frames are cheap for their size, dearer
// frames spread out in proportion, never fewer than 30 a second, the same for a larger view at
// the same cost per pixel.
TEST(FramePacer, SpacesDearFramesInProportionDownToThirtyASecond) {
    using gl::FramePacer;
    constexpr long long kSmall = 640LL * 480, kLarge = 1024LL * 768;
    const double budgetMs = FramePacer::kCpuNsPerPixel * kSmall / 1e6;
    const double display = FramePacer::kDisplayMs, slowest = 1000.0 / FramePacer::kFewestPerSecond;
    struct Case {
        const char* what;
        double cpuMs;
        long long pixels;
        double spacing;
    };
    const Case cases[] = {
        {"cheap", budgetMs * 0.5, kSmall, display},
        {"at the budget", budgetMs, kSmall, display},
        {"a fifth over", budgetMs * 1.2, kSmall, display * 1.2},
        {"five times over", budgetMs * 5.0, kSmall, slowest},
        {"larger view, same cost per pixel", budgetMs * 1.2 * kLarge / kSmall, kLarge, display * 1.2},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        EXPECT_EQ(pacer.waitMs(0.0), 0.0) << c.what << ": nothing drawn yet";
        for (int i = 0; i < 40; ++i) pacer.frameDrawn(c.cpuMs, c.pixels);
        EXPECT_NEAR(pacer.spacingMs(), c.spacing, 0.01) << c.what;
        // Asked just after a frame began: waits out the spacing, only when it is longer than a display frame.
        const double wait = pacer.waitMs(2.0);
        if (c.spacing > display) {
            EXPECT_NEAR(wait, c.spacing - 2.0, 0.01) << c.what;
        } else {
            EXPECT_EQ(wait, 0.0) << c.what;
        }
        EXPECT_EQ(pacer.waitMs(c.spacing), 0.0) << c.what << ": the spacing is over";
    }
}

TEST(FramePacer, FollowsTheCostSmoothlyAndAllowsForTheWindowSystemsDelay) {
    gl::FramePacer pacer;
    const long long pixels = 640LL * 480;
    const double cheap = gl::FramePacer::kCpuNsPerPixel * pixels / 1e6 * 0.5;
    for (int i = 0; i < 20; ++i) pacer.frameDrawn(cheap, pixels);
    // Frames that turn three times dearer slow the rate over a few frames, not at once.
    pacer.frameDrawn(cheap * 3.0, pixels);
    const double afterOne = pacer.spacingMs();
    for (int i = 0; i < 20; ++i) pacer.frameDrawn(cheap * 3.0, pixels);
    EXPECT_LT(afterOne, pacer.spacingMs());
    EXPECT_NEAR(pacer.spacingMs(), gl::FramePacer::kDisplayMs * 1.5, 0.01);
    // Frames begin 4 ms after they are asked for: they are asked for 4 ms sooner.
    const double before = pacer.waitMs(5.0);
    for (int i = 0; i < 20; ++i) pacer.frameBeganAfter(4.0);
    EXPECT_NEAR(pacer.waitMs(5.0), before - 4.0, 0.01);
    // Nonsense figures change nothing.
    const double spacing = pacer.spacingMs();
    pacer.frameDrawn(100.0, 0);
    pacer.frameDrawn(-1.0, pixels);
    EXPECT_EQ(pacer.spacingMs(), spacing);
}
