// Draws the world around the spacecraft from the delivered data with the OpenGL renderer, as
// the External View shows it: the pad at launch with its smoke, the Earth from orbit with the
// day and night sides, the cloud deck on the descent and the sea with the recovery forces.
// Each picture is saved in the program's picture folder (its path is printed) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "platform/base/data_folder.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/particles.hpp"
#include "sim/scene3d/environment/recovery.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/environment/weather.hpp"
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
        static char name[] = "test_environment_render";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

namespace z = zno3DGlobals;
namespace tm = trajectoryMethods;

// The camera at `eye` looking at `target`, +Y up.
void lookAt(scene::Camera& camera, const scene::Vector3& eye, const scene::Vector3& target) {
    const scene::Vector3 d = target - eye;
    const double yaw = std::atan2(d.x, d.z);
    const double pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    camera.position = eye;
    camera.orientation = scene::Quaternion::aboutAxis({0, 1, 0}, yaw).times(scene::Quaternion::aboutAxis({1, 0, 0}, pitch));
}

struct Share {
    double r, g, b;  // mean colour
    double spread;   // mean distance from the mean: a picture of one colour has none
};

Share measure(const QImage& image) {
    double r = 0, g = 0, b = 0;
    const int n = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    }
    r /= n;
    g /= n;
    b /= n;
    double spread = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            spread += std::abs(c.red() - r) + std::abs(c.green() - g) + std::abs(c.blue() - b);
        }
    }
    return {r, g, b, spread / n};
}

class EnvironmentRender : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = zenora::programFolder();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        scene::installAssetLoader(&files_);
        z::installEnvironmentLinks();
        globals::videoCardResolution = "1";
        z::globalCloudCover = globals::CloudCover::on;
        view_ = z::viewPointer(z::ViewId::external);
        view_->fieldOfView = 45;
        view_->hither = 1;
        widget_.setView(view_);
        widget_.resize(480, 360);
        widget_.show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }
    void TearDown() override {
        scene::installAssetLoader(nullptr);
        zenora::setProgramFolder(previous_);
        ::unsetenv("XDG_CONFIG_HOME");
        z::globalCloudCover = globals::CloudCover::unset;
        z::init3d();
    }

    void build(const char* startPoint, int ascent, int descent) {
        weatherMethods::createWeatherXML2(ascent, descent);
        globals::SimulatorMode = "Orbital";
        globals::simStartPoint = startPoint;
        tm::vehicleXLoc = tm::vehicleZLoc = 0;
        tm::vehicleYLoc = tm::kEarthRadiusM;
        tm::altitude = 0;
        z::vectorScaleFactor = 1.0;
        z::init3d();
        z::loadPlanet();
        ASSERT_TRUE(z::init3dEnvironment());
        ASSERT_TRUE(services_.dialogs.messages.empty()) << services_.dialogs.messages[0].text;
    }
    // The climb through 34 km (the pad and launch area go) and the fall back below it at the
    // longitude (the landing scenery comes), with only the capsule left of the vehicle.
    void flyToTheLandingScenery(double longitude, double altitude) {
        tm::trajectoryState = globals::FlightPhase::ascent;
        tm::altitude = 40000;
        step(0.25);
        for (int s = 2; s <= z::kLastPartSlot; ++s) {
            if (zno3dObject* part = z::partAt(s)) part->visible = false;
        }
        tm::trajectoryState = globals::FlightPhase::descent;
        z::skyDone = false;  // as the trajectory clears it when the flight turns down
        tm::rangeval = 900000;
        tm::longitude = longitude;
        tm::altitude = altitude;
        tm::vehicleYLoc = tm::kEarthRadiusM + altitude;
        view_->fogVisible = true;
        view_->yon = 150000;
        step(0.25);
        step(0.25);  // the scenery shown by the switch is placed from the next step on
    }
    // One 3D step at the present trajectory values, then the sky.
    void step(double dt) {
        z::SceneStepInput in;
        in.vehicleXLoc = tm::vehicleXLoc;
        in.vehicleYLoc = tm::vehicleYLoc;
        in.vehicleZLoc = tm::vehicleZLoc;
        in.altitude = tm::altitude;
        in.trajectoryState = tm::trajectoryState;
        z::update3dObject(z::kLastPartSlot, dt, in);
        z::skyUpdate(tm::altitude);
    }
    QImage frame(const std::string& file) {
        widget_.update();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        QImage image = widget_.grabFramebuffer();
        EXPECT_TRUE(widget_.renderError().isEmpty()) << widget_.renderError().toStdString();
        image.save(QString::fromStdString((testing_support::pictureFolder("environment-render") / file).string()));
        return image;
    }

    testing_support::TempFolder config_;
    testing_support::FakeServices services_;
    scene::assets::FileAssetLoader files_;
    std::filesystem::path previous_;
    std::shared_ptr<scene::View> view_;
    gl::SceneViewWidget widget_;
};

TEST_F(EnvironmentRender, ThePadAtLaunchWithItsSmoke) {
    build("Launch", 1, 0);
    view_->fogVisible = true;
    view_->yon = 150000;
    tm::trajectoryState = globals::FlightPhase::ignition;
    step(0.25);
    zno3dParticleGlobals::start3dParticle(*z::smokeParticleGroup, *z::smokeParticleArray);
    for (int i = 0; i < 12; ++i) step(0.25);
    lookAt(view_->camera, {60, -12, -110}, {0, -18, 0});
    const QImage image = frame("zenora_env_pad_launch.png");
    const Share top = measure(image.copy(0, 0, 480, 60));
    EXPECT_GT(top.b, top.r) << "blue sky above";
    const Share middle = measure(image.copy(0, 150, 480, 150));
    EXPECT_GT(middle.spread, 20) << "ground, apron, stand and smoke";
}

TEST_F(EnvironmentRender, TheEarthFromOrbitByDayAndInTheShadow) {
    build("On Orbit", 0, 0);
    view_->fogVisible = false;
    view_->yon = 310000;
    z::vectorScaleFactor = 0.1;
    tm::trajectoryState = globals::FlightPhase::orbit;
    tm::vehicleYLoc = tm::kEarthRadiusM + 161147;
    tm::altitude = 161147;
    step(0.25);
    z::SetSunLevel(-1, z::kFullSun);
    z::CalculateSkyColor(tm::altitude);
    // From behind the capsule, toward the horizon ahead: the lit Earth, its limb, black space.
    lookAt(view_->camera, {0, 4, -12}, {0, -150, 1000});
    const QImage day = frame("zenora_env_earth_orbit.png");
    const Share space = measure(day.copy(0, 0, 480, 40));
    EXPECT_LT(space.r + space.g + space.b, 30) << "black space above the horizon";
    const Share ground = measure(day.copy(0, 260, 480, 100));
    EXPECT_GT(ground.r + ground.g + ground.b, 120) << "the Earth lit below";
    EXPECT_GT(ground.spread, 5) << "land, sea and clouds";

    // In the Earth's shadow the sun ramps down to night: the Earth goes dark.
    for (int i = 0; i < 60; ++i) z::SetSunLevel(0.25, z::kNight);
    const QImage night = frame("zenora_env_earth_night.png");
    const Share dark = measure(night.copy(0, 260, 480, 100));
    EXPECT_LT(dark.r + dark.g + dark.b, (ground.r + ground.g + ground.b) / 2);
}

TEST_F(EnvironmentRender, TheCloudDeckOnTheDescent) {
    build("Launch", 0, 2);
    flyToTheLandingScenery(-75, 3500);
    ASSERT_TRUE(z::descentSea->visible);
    ASSERT_TRUE(z::descentClouds->visible);
    lookAt(view_->camera, {0, 0, -40}, {0, -3000, 8000});
    const QImage image = frame("zenora_env_descent_clouds.png");
    EXPECT_GT(measure(image).spread, 10) << "clouds over the sea";
}

TEST_F(EnvironmentRender, TheSeaWithTheCarrierAndTheHelicopter) {
    build("Launch", 0, 1);
    flyToTheLandingScenery(-75, 2500);
    z::init3dRecovery("7A", 2000);
    tm::altitude = 0.5;
    tm::trajectoryState = globals::FlightPhase::landing;
    // About six minutes: the helicopter's flight in to its hover over the capsule.
    for (int i = 0; i < 1600; ++i) step(0.25);
    ASSERT_TRUE(z::carrier->visible);
    EXPECT_EQ(z::chopperStatus, "hover");
    lookAt(view_->camera, z::carrier->position + scene::Vector3{-260, 70, -330}, z::carrier->position);
    const QImage carrier = frame("zenora_env_sea_carrier.png");
    EXPECT_GT(measure(carrier.copy(140, 120, 200, 120)).spread, 10);
    const scene::Vector3 heli = z::chopper->position;
    lookAt(view_->camera, heli + scene::Vector3{-30, 5, -40}, heli);
    const QImage chopper = frame("zenora_env_sea_chopper.png");
    EXPECT_GT(measure(chopper.copy(190, 130, 100, 100)).spread, 10);
}

}  // namespace
