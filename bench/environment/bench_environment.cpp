// The per-step cost of the world around the spacecraft: one 3D sub-step (update3dObject and
// skyUpdate) with the environment built from the delivered data, against the same step with
// every environment object hidden (the part table only). The difference is what the
// environment adds to a loop sub-step.
//   bench/bench_environment   (from the build folder, after the data folder is assembled)

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/recovery.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"

namespace {

namespace z = zno3DGlobals;
namespace tm = trajectoryMethods;

// Builds the world once: an orbital mission in its descent over the sea under broken cloud,
// the recovery helicopter on its way.
void buildOnce() {
    static bool built = false;
    if (built) return;
    built = true;
    static scene::assets::FileAssetLoader files;
    zenora::setProgramFolder(std::filesystem::path(ZENORA_DATA_DIR_FOR_BENCH).parent_path());
    const std::filesystem::path config = std::filesystem::temp_directory_path() / "zenora-bench-environment";
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    scene::installAssetLoader(&files);
    z::installEnvironmentLinks();
    z::recoveryRadio = {};
    weatherMethods::createWeatherXML2(2, 2);
    globals::SimulatorMode = "Orbital";
    globals::simStartPoint = "Launch";
    globals::videoCardResolution = "0";
    tm::vehicleYLoc = tm::kEarthRadiusM;
    z::vectorScaleFactor = 1.0;
    z::init3d();
    z::loadPlanet();
    z::init3dEnvironment();
    tm::trajectoryState = globals::FlightPhase::descent;
    tm::rangeval = tm::rangePrev = 900000;
    tm::longitude = -70;
    tm::altitude = 2500;
    tm::vehicleYLoc = tm::kEarthRadiusM + 2500;
    z::skyUpdate(tm::altitude);
    z::init3dRecovery("7A", 2000);
}

// The step's inputs as the loop builds them, under a light north wind.
z::SceneStepInput input() {
    weatherMethods::descentWindNS = 1;
    return sceneStepInput();
}

void step(benchmark::State& state) {
    const z::SceneStepInput in = input();
    for (auto _ : state) {
        z::update3dObject(z::kLastPartSlot, 0.002, in);
        z::skyUpdate(in.altitude);
    }
    state.counters["per_substep"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                      benchmark::Counter::kInvert);
}

void BM_SceneStepWithEnvironment(benchmark::State& state) {
    buildOnce();
    for (auto* group : {&z::descentSea, &z::descentClouds}) (*group)->visible = true;
    z::chopper->visible = true;
    z::carrier->visible = true;
    step(state);
}
BENCHMARK(BM_SceneStepWithEnvironment);

void BM_SceneStepPartsOnly(benchmark::State& state) {
    buildOnce();
    for (auto* group : {&z::descentSea, &z::descentLand, &z::descentClouds, &z::DescentCloudsCabin, &z::ascentClouds,
                        &z::AscentCloudsCabin, &z::ascentLand, &z::pad, &z::smokeParticleGroup, &z::splashParticleGroup}) {
        (*group)->visible = false;
    }
    for (auto* object : {&z::chopper, &z::carrier, &z::dyeMarker, &z::explosion, &z::planet, &z::planetClouds, &z::epiInd}) {
        if (*object) (*object)->visible = false;
    }
    const z::SceneStepInput in = input();
    for (auto _ : state) z::update3dObject(z::kLastPartSlot, 0.002, in);
    state.counters["per_substep"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneStepPartsOnly);

}  // namespace
