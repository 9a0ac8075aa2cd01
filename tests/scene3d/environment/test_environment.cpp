// The assembly of the world around the spacecraft from the delivered data folder, and the
// start-point set-up of a new mission.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/data_folder.hpp"
#include "platform/base/random.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/particles.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace z = zno3DGlobals;
using z::ViewId;
namespace fs = std::filesystem;

// The views that show the world outside. The tests loop over them for what they have in common;
// the epi view has its own contents and is checked apart.
constexpr ViewId kOutside[] = {ViewId::capsuleWindow, ViewId::external, ViewId::periscope};

// Compares pointers, so it finds this very element and not an equal one. It looks at the view's
// direct items and does not descend into groups.
bool holds(ViewId id, const std::shared_ptr<scene::Element>& element) {
    for (const auto& item : z::view(id).objects().items()) {
        if (item == element) return true;
    }
    return false;
}

// Builds the real world from the delivered data. SetUp prepares the folders, the loader and the
// global flight state, and build() then runs the start-up calls for one mission mode and start
// point. Since nearly all of this state is global, TearDown has to put it back.
class Environment : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = zenora::programFolder();
        // The data folder is found from the program folder, so the parent of the test data is
        // given here, not the data folder itself.
        zenora::setProgramFolder(fs::path(ZENORA_TEST_DATA_DIR).parent_path());
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        scene::installAssetLoader(&files_);
        z::setQuitRequest([this] { ++quits_; });
        globals::videoCardResolution = "0";
        z::globalCloudCover = globals::CloudCover::on;
        // The vehicle's Y is measured from the Earth's centre: one Earth radius together with
        // altitude 0 puts it on the ground.
        trajectoryMethods::vehicleYLoc = trajectoryMethods::kEarthRadiusM;
        trajectoryMethods::altitude = 0;
        z::vectorScaleFactor = 1.0;
        // The weather has to be written before build() makes the cloud layers from it. The 2 is
        // the cover on the way up, broken, and the 3 the cover on the way down, overcast.
        weatherMethods::createWeatherXML2(2, 3);
    }
    void TearDown() override {
        // The request captured this fixture, so it must be gone before the fixture is destroyed.
        z::setQuitRequest({});
        scene::installAssetLoader(nullptr);
        zenora::setProgramFolder(previous_);
        ::unsetenv("XDG_CONFIG_HOME");
        z::globalCloudCover = globals::CloudCover::unset;
        z::init3d();
    }
    // The mode and start point are set first because the calls after them read them: they decide
    // the pad offset and what is visible. loadPlanet() comes before init3dEnvironment(), which
    // keeps that Earth. A failed ASSERT here leaves this helper but not the test that called it.
    void build(const char* mode, const char* startPoint) {
        globals::SimulatorMode = mode;
        globals::simStartPoint = startPoint;
        z::init3d();
        z::loadPlanet();
        ASSERT_TRUE(z::init3dEnvironment());
        EXPECT_TRUE(services_.dialogs.messages.empty())
            << (services_.dialogs.messages.empty() ? "" : services_.dialogs.messages[0].text);
        EXPECT_EQ(quits_, 0);
    }

    testing_support::TempFolder config_;
    testing_support::FakeServices services_;
    scene::assets::FileAssetLoader files_;
    fs::path previous_;
    int quits_ = 0;
};

TEST_F(Environment, EveryObjectIsBuiltFromTheDeliveredDataIntoItsViews) {
    build("Orbital", "Launch");
    // An ASSERT, because the lines below dereference these pointers.
    ASSERT_TRUE(z::sun && z::planet && z::planetClouds && z::descentLand && z::descentSea && z::carrier &&
                z::chopper && z::dyeMarker && z::pad && z::ascentLand && z::explosion && z::epiInd &&
                z::smokeParticleGroup && z::splashParticleGroup && z::spacecraft);
    for (ViewId id : kOutside) {
        EXPECT_TRUE(holds(id, z::sun));
        EXPECT_TRUE(holds(id, z::planet)) << "the Earth of start-up, kept";
        EXPECT_TRUE(holds(id, z::descentSea));
        EXPECT_TRUE(holds(id, z::ascentLand));
        EXPECT_TRUE(holds(id, z::splashParticleGroup));
        EXPECT_TRUE(holds(id, z::chopper));
    }
    EXPECT_TRUE(holds(ViewId::external, z::carrier) && holds(ViewId::periscope, z::carrier));
    EXPECT_FALSE(holds(ViewId::capsuleWindow, z::carrier));
    EXPECT_FALSE(holds(ViewId::capsuleWindow, z::pad));
    EXPECT_TRUE(holds(ViewId::external, z::smokeParticleGroup));
    EXPECT_FALSE(holds(ViewId::capsuleWindow, z::smokeParticleGroup) || holds(ViewId::periscope, z::smokeParticleGroup));
    EXPECT_TRUE(holds(ViewId::external, z::ascentClouds) && holds(ViewId::capsuleWindow, z::AscentCloudsCabin));
    EXPECT_GT(z::ascentClouds->count(), 1) << "broken cover on the way up";
    EXPECT_GT(z::descentClouds->count(), z::ascentClouds->count()) << "overcast on the way down";
    EXPECT_EQ(z::view(ViewId::epi).objects().count(), 2);

    EXPECT_FALSE(z::planet->visible) << "hidden on the pad";
    EXPECT_FALSE(z::planetClouds->visible) << "the cloud shell goes with the Earth";
    EXPECT_FALSE(z::descentLand->visible || z::descentSea->visible || z::carrier->visible || z::chopper->visible ||
                 z::dyeMarker->visible || z::explosion->visible || z::smokeParticleGroup->visible ||
                 z::splashParticleGroup->visible || z::descentClouds->visible);
    EXPECT_TRUE(z::descentSea->item(0)->renderBackFaces);
    // The orbital pad offset. The pad, the land around it and the smoke group share it, so they
    // stay aligned; the sub-orbital mission uses -24.1 instead.
    EXPECT_DOUBLE_EQ(z::padOffset, -31);
    EXPECT_DOUBLE_EQ(z::pad->position.y, -31);
    EXPECT_DOUBLE_EQ(z::ascentLand->position.y, -31);
    // 2.094396 radians are 120 degrees about the vertical. A quaternion holds the sine of half the
    // angle, so y is sin 60 degrees, about 0.866.
    EXPECT_NEAR(z::pad->orientation.y, std::sin(2.094396 / 2), 1e-9);
    EXPECT_DOUBLE_EQ(z::smokeParticleGroup->position.y, -31);
    EXPECT_GT(z::smokeParticleArray->size(), 10u);
    EXPECT_GT(z::splashParticleArray->size(), 10u);
    EXPECT_TRUE(z::sun->nullShader);

    // The per-step update runs over the whole world; the ignition's smoke moves and stays on
    // the pad.
    z::installEnvironmentLinks();
    z::SceneStepInput in;
    in.vehicleYLoc = trajectoryMethods::kEarthRadiusM;
    in.trajectoryState = globals::FlightPhase::pad;
    // Ten short steps, 0.02 s in all, run the update while the smoke has not been started yet.
    for (int i = 0; i < 10; ++i) z::update3dObject(z::kLastPartSlot, 0.002, in);
    // The ignition starts the smoke; the update then moves it and keeps it on the pad.
    zno3dParticleGlobals::start3dParticle(*z::smokeParticleGroup, *z::smokeParticleArray);
    // A copy, not a reference, or the comparison after the loop would compare the position with
    // itself.
    const scene::Vector3 before = z::smokeParticleArray->particles[0]->position;
    // One second in 100 steps. The particles move inside their group while the group keeps its own
    // height, which is why the two checks below look at different objects.
    for (int i = 0; i < 100; ++i) z::update3dObject(z::kLastPartSlot, 0.01, in);
    EXPECT_FALSE(z::smokeParticleArray->particles[0]->position == before);
    EXPECT_DOUBLE_EQ(z::smokeParticleGroup->position.y, -31);
}

// The frames a machine manages decide how often the view lays out clouds, spreads smoke and
// writes the weather again (after a hold, an Open, a view switch): none of it may move the
// flight's generator, or a flight would depend on the screen that shows it.
TEST_F(Environment, BuildingAndRunningTheWorldDrawsNothingFromTheFlightsGenerator) {
    // The seed and one draw put the generator at a known place past its start, so a draw and also
    // a return to the seed would show up in the comparison.
    zenora::random().seed(11);
    zenora::random().uniform();
    const zenora::Random::Place flight = zenora::random().place();
    const zenora::Random::Place scene = zenora::sceneRandom().place();
    build("Orbital", "Launch");
    // Writing the weather again is one of the things a view may do during a flight, so it is
    // included between the two readings.
    weatherMethods::createWeatherXML2(3, 3);
    z::installEnvironmentLinks();
    zno3dParticleGlobals::start3dParticle(*z::smokeParticleGroup, *z::smokeParticleArray);
    z::SceneStepInput in;
    in.vehicleYLoc = trajectoryMethods::kEarthRadiusM;
    in.trajectoryState = globals::FlightPhase::ascent;
    for (int i = 0; i < 50; ++i) z::update3dObject(z::kLastPartSlot, 0.02, in);
    EXPECT_EQ(zenora::random().place(), flight);
    // Guards against an empty pass: had the world drawn no random numbers at all, the check above
    // would hold without proving anything.
    EXPECT_NE(zenora::sceneRandom().place(), scene) << "the world drew its looks from its own generator";
}

TEST_F(Environment, EachOutsideViewHasOneSunLightHoweverOftenTheSceneIsBuilt) {
    // The second round would find two lights in a view if building the scene added one without
    // removing the last.
    for (int i = 0; i < 2; ++i) {
        build("Sub-Orbital", "Launch");
        for (ViewId id : kOutside) {
            ASSERT_EQ(z::view(id).lightCount(), 1);
            EXPECT_EQ(z::view(id).light(0).position, (scene::Vector3{0, 202000, 202000}));
            EXPECT_DOUBLE_EQ(z::view(id).light(0).attenuation, 0);
            EXPECT_DOUBLE_EQ(z::view(id).light(0).brightness, 110);
        }
    }
    EXPECT_EQ(z::view(ViewId::epi).lightCount(), 0);
    EXPECT_DOUBLE_EQ(z::padOffset, -24.1);
    // A w of 1 is the quaternion of no turn; the 120 degree turn of the orbital pad would give cos
    // 60 degrees = 0.5.
    EXPECT_DOUBLE_EQ(z::pad->orientation.w, 1.0) << "the sub-orbital pad is not turned";
}

TEST_F(Environment, OnOrbitKeepsTheEarthAndHidesThePadScenery) {
    build("Orbital", "On Orbit");
    EXPECT_TRUE(z::planet->visible);
    EXPECT_TRUE(z::planetClouds->visible);
    EXPECT_FALSE(z::pad->visible);
    EXPECT_FALSE(z::ascentLand->visible);
    EXPECT_FALSE(z::ascentClouds->visible);
    EXPECT_FALSE(z::descentClouds->visible);
    // Nose along the orbit, pitched 30 degrees: the long axis no longer points up.
    const scene::Vector3 roll = z::spacecraft->orientation.transform({0, 1, 0});
    // An upright craft gives y = 1. Below 0.9 its long axis leans more than about 26 degrees from
    // the vertical, a loose bound that needs no exact attitude.
    EXPECT_LT(roll.y, 0.9);
}

}  // namespace
