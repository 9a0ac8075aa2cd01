// Draws the assembled vehicle from the generated models with the OpenGL renderer: the Atlas
// and the Redstone on the pad, and the capsule with its flames and chute shown. Each vehicle is
// built from a clean scene; each picture is saved in the program's picture folder (its path is
// printed) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "platform/base/data_folder.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/euler.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_scene3d_render";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr scene::Color kSky{0.35, 0.55, 0.85};

namespace z = zno3DGlobals;

class SpacecraftRender : public ::testing::Test {
protected:
    void SetUp() override {
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        scene::installAssetLoader(&files_);
        z::init3d();
        view_ = z::viewPointer(z::ViewId::external);
        // The camera at its start: each test places it, and one turned by an earlier test
        // would look past the vehicle.
        view_->camera = scene::Camera{};
        view_->skyColor = kSky;
        view_->fieldOfView = 45;
        view_->hither = 1;
        view_->yon = 2000;
        view_->ambientLight = 40;
        if (view_->lightCount() == 0) view_->addLight({{-200, 150, -300}, 110, 0.0, {1, 1, 1}});
        widget_.setView(view_);
        widget_.resize(300, 400);
        widget_.show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }

    bool build(const char* mode, const char* startPoint) {
        globals::SimulatorMode = mode;
        globals::simStartPoint = startPoint;
        // A clean scene for each vehicle, as mission start builds it.
        z::init3d();
        const bool built = z::init3DSpacecraft();
        for (int s = 1; s <= z::kLastPartSlot; ++s) {
            if (z::partAt(s) != nullptr) z::updateSpacecraftGroup(z::requirePart(s));
        }
        return built;
    }

    QImage frame(const std::string& file) {
        widget_.update();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        QImage image = widget_.grabFramebuffer();
        EXPECT_TRUE(widget_.renderError().isEmpty()) << widget_.renderError().toStdString();
        image.save(QString::fromStdString((testing_support::pictureFolder("spacecraft-render") / file).string()));
        return image;
    }

    // Share of pixels that are not the sky colour.
    static double drawnShare(const QImage& image) {
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - int(kSky.r * 255)) > 8 || std::abs(c.green() - int(kSky.g * 255)) > 8 ||
                    std::abs(c.blue() - int(kSky.b * 255)) > 8) {
                    ++drawn;
                }
            }
        }
        return double(drawn) / (image.width() * image.height());
    }

    void TearDown() override { scene::installAssetLoader(nullptr); }

    scene::assets::FileAssetLoader files_;
    // Shows the part alone at each of its frames; each frame must draw something.
    void zno3DObjectFrames(int slot, scene::Vector3 eye) {
        view_->camera.position = eye;
        zno3dObject& part = z::requirePart(slot);
        part.visible = true;
        for (int f = 0; f < part.shapeCount(); ++f) {
            part.shapeIndex = f;
            const QImage image = frame("zenora_spacecraft_slot" + std::to_string(slot) + "_frame" + std::to_string(f) + ".png");
            EXPECT_GT(drawnShare(image), 0.0002) << "slot " << slot << " frame " << f;
        }
        part.shapeIndex = 0;
        part.visible = false;
    }

    std::shared_ptr<scene::View> view_;
    testing_support::FakeServices services_;
    gl::SceneViewWidget widget_;
};

TEST_F(SpacecraftRender, AtlasOnThePadIsDrawnFromTheGeneratedModels) {
    ASSERT_TRUE(build("Orbital", "Launch"));
    EXPECT_TRUE(services_.dialogs.messages.empty());
    view_->camera.position = {0, -7.5, -40};
    const QImage image = frame("zenora_spacecraft_atlas_pad.png");
    const double share = drawnShare(image);
    EXPECT_GT(share, 0.04) << "share " << share;
    EXPECT_LT(share, 0.6) << "share " << share;
    // The vehicle stands in the middle of the picture, the sky on both sides.
    EXPECT_GT(drawnShare(image.copy(135, 40, 30, 320)), 0.8);
    EXPECT_LT(drawnShare(image.copy(0, 0, 60, 400)), 0.01);
}

TEST_F(SpacecraftRender, RedstoneOnThePadIsDrawnFromTheGeneratedModels) {
    ASSERT_TRUE(build("Sub-Orbital", "Launch"));
    view_->camera.position = {0, -7.0, -38};
    const QImage image = frame("zenora_spacecraft_redstone_pad.png");
    EXPECT_GT(drawnShare(image), 0.03);
    EXPECT_GT(drawnShare(image.copy(140, 40, 20, 300)), 0.8);
}

TEST_F(SpacecraftRender, CapsuleWithFlamesAndChuteShown) {
    ASSERT_TRUE(build("Orbital", "On Orbit"));
    for (int s : {z::part::sysAPitchDownHigh, z::part::sysARollRightHigh, z::part::retroFlameL, z::part::beaconLight,
                  z::part::destabilizerFlap}) {
        z::requirePart(s).visible = true;
    }
    z::requirePart(z::part::beaconLight).shapeIndex = z::frame::beaconOn;
    view_->camera.position = {-5.0, 0.6, -6.0};
    view_->camera.orientation.setRotateAboutAxis(0, 1, 0, 0.69);
    const QImage image = frame("zenora_spacecraft_capsule.png");
    EXPECT_GT(drawnShare(image), 0.08);

    z::requirePart(z::part::mainChute).visible = true;
    z::requirePart(z::part::mainChute).shapeIndex = z::frame::mainFull;
    z::requirePart(z::part::mainChute).offset->y = 1.25;
    z::updateSpacecraftGroup(z::requirePart(z::part::mainChute));
    view_->camera.orientation = {};
    view_->camera.position = {0, 8, -40};
    const QImage chute = frame("zenora_spacecraft_main_chute.png");
    EXPECT_GT(drawnShare(chute), 0.05);
}

TEST_F(SpacecraftRender, EnginesBurningAtIgnition) {
    ASSERT_TRUE(build("Orbital", "Launch"));
    for (int s : {z::part::atlasSustainerFlame, z::part::atlasVernierFlames, z::part::atlasBoosterFlameA,
                  z::part::atlasBoosterFlameB}) {
        z::requirePart(s).visible = true;
        z::requirePart(s).shapeIndex = z::frame::engineFlame1;
    }
    view_->camera.position = {0, -14, -52};
    const QImage atlas = frame("zenora_spacecraft_atlas_ignition.png");
    EXPECT_GT(drawnShare(atlas.copy(125, 285, 50, 50)), 0.2);

    ASSERT_TRUE(build("Sub-Orbital", "Launch"));
    z::requirePart(z::part::redstoneFlame).visible = true;
    view_->camera.position = {0, -12, -46};
    const QImage redstone = frame("zenora_spacecraft_redstone_ignition.png");
    // The flame under the engine, with nothing of the Atlas left in the scene.
    EXPECT_GT(drawnShare(redstone.copy(142, 285, 16, 40)), 0.5);
    EXPECT_LT(drawnShare(atlas.copy(0, 0, 100, 400)), 0.01);
    EXPECT_LT(drawnShare(redstone.copy(0, 0, 100, 400)), 0.01);
}

// Every frame of the parts animated by frame index draws something of its own.
TEST_F(SpacecraftRender, EveryFrameOfTheAnimatedPartsIsDrawn) {
    ASSERT_TRUE(build("Orbital", "On Orbit"));
    const int animated[] = {z::part::towerFlames, z::part::drogueChute, z::part::mainChute, z::part::landingBag,
                            z::part::beaconLight, z::part::periscopeDoor, z::part::reentryGlow};
    for (int s = 1; s <= z::kLastPartSlot; ++s) z::requirePart(s).visible = false;
    for (int s : animated) {
        // Small parts are looked at from close by.
        const bool small = s == z::part::beaconLight || s == z::part::periscopeDoor;
        zno3DObjectFrames(s, small ? scene::Vector3{0, -0.8, -4} : scene::Vector3{0, 2, -30});
    }
    // The re-entry glow around the heat shield, strongest frame.
    z::requirePart(z::part::capsule).visible = true;
    z::requirePart(z::part::reentryGlow).visible = true;
    z::requirePart(z::part::reentryGlow).shapeIndex = z::frame::glow3g;
    view_->camera.position = {-4, 1.5, -5};
    view_->camera.orientation.setRotateAboutAxis(0, 1, 0, 0.67);
    frame("zenora_spacecraft_reentry.png");
}

// The capsule window's view from its camera on the body, with the cabin re-entry glow.
TEST_F(SpacecraftRender, CabinGlowThroughTheCapsuleWindow) {
    ASSERT_TRUE(build("Orbital", "On Orbit"));
    auto window = z::viewPointer(z::ViewId::capsuleWindow);
    window->skyColor = {0, 0, 0};
    window->hither = 0.1;
    window->yon = 2000;
    if (window->lightCount() == 0) window->addLight({{-200, 150, -300}, 110, 0.0, {1, 1, 1}});
    widget_.setView(window);
    z::WindowOrientationOffset = z::euler2Quat(90, 0, 180);
    window->camera.orientation = z::spacecraft->orientation.times(z::WindowOrientationOffset);
    window->camera.position = z::spacecraft->orientation.transform({0, -2, 2});
    const QImage dark = frame("zenora_spacecraft_window.png");
    z::requirePart(z::part::cabinReentryGlow).visible = true;
    z::requirePart(z::part::cabinReentryGlow).shapeIndex = z::frame::glow4g;
    const QImage glow = frame("zenora_spacecraft_window_glow.png");
    int brighter = 0;
    for (int y = 0; y < glow.height(); y += 4) {
        for (int x = 0; x < glow.width(); x += 4) {
            if (glow.pixelColor(x, y).red() > dark.pixelColor(x, y).red() + 30) ++brighter;
        }
    }
    EXPECT_GT(brighter, 50);
    widget_.setView(view_);
}

}  // namespace
