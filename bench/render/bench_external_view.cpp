// Frames per second of the External View with the 3D world built as a mission start builds it
// (part table, Earth with its cloud shell at the finest detail, sun and sky, launch site, smoke,
// clouds of an overcast day, landing scenery, recovery forces), the camera placed by the
// window's own command and update and the world by the loop's per-step update each frame:
// during the ascent (around the Atlas on the pad, smoke rising), in orbit (around the capsule,
// the Earth below) and on the descent (under the clouds, over the sea with the carrier and the
// helicopter). Each at 1024 x 768 and 1280 x 1024. And the seconds after ignition as the window
// shows them at its opening size, the smoke spreading, with the CPU time of the whole process per
// frame (the software rasterizer's threads included). Run under an X server from the build folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_external_view
// With ZENORA_BENCH_PICTURES set to a folder, the last frame of each case is saved there.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/render/offscreen_gl.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/particles.hpp"
#include "sim/scene3d/environment/recovery.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"

namespace {

namespace z3 = zno3DGlobals;
namespace tm = trajectoryMethods;

class AlwaysShown final : public externalView::WindowHost {
public:
    bool shown() const override { return true; }
    void setShown(bool) override {}
};

// A message of the 3D world's loaders goes to standard error and fails the case.
class PrintedDialogs final : public platform::DialogService {
public:
    void showMessage(platform::MessageKind, std::string_view text, std::string_view detail) override {
        std::fprintf(stderr, "%.*s %.*s\n", int(text.size()), text.data(), int(detail.size()), detail.data());
        ++messages;
    }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    bool askOkCancel(std::string_view, std::string_view) override { return false; }
    std::optional<std::filesystem::path> chooseFileToOpen(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> chooseFileToSave(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    int messages = 0;
};
PrintedDialogs dialogs;

enum class Phase { ascent, orbit, descent };

// The world of a new orbital mission, as Run builds it after the setup: the weather file of an
// overcast day written to a scratch configuration folder, the Earth loaded at start-up.
bool buildWorld(const char* startPoint, int secoTime) {
    static scene::assets::FileAssetLoader files;
    static bool once = false;
    if (!once) {
        once = true;
        zenora::setProgramFolder(std::filesystem::path(ZENORA_DATA_DIR_FOR_BENCH).parent_path());
        const std::filesystem::path config = std::filesystem::temp_directory_path() / "zenora-bench-external-view";
        std::filesystem::create_directories(config);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        platform::installServices({nullptr, &dialogs, nullptr, nullptr});
        scene::installAssetLoader(&files);
        z3::installEnvironmentLinks();
        z3::recoveryRadio = {};
        weatherMethods::createWeatherXML2(2, 2);
        // Start-up makes the window after the Earth, before any mission: its layout comes first.
        z3::init3d();
        z3::loadPlanet();
        externalView::externalViewWin();
    }
    globals::SimulatorMode = "Orbital";
    globals::simStartPoint = startPoint;
    globals::secoTime = secoTime;
    globals::videoCardResolution = "2";
    z3::globalCloudCover = globals::CloudCover::on;
    tm::trajectoryState = globals::FlightPhase::ascent;
    tm::altitude = tm::altitudePrev = 0;
    tm::vehicleXLoc = tm::vehicleZLoc = 0;
    tm::vehicleYLoc = tm::kEarthRadiusM;
    z3::vectorScaleFactor = 1.0;
    z3::init3d();
    z3::loadPlanet();
    return z3::init3dEnvironment() && dialogs.messages == 0;
}

// The vehicle where the phase has it, and the scenery the loop would have switched to.
void placeVehicle(Phase phase) {
    scene::View& external = z3::view(z3::ViewId::external);
    switch (phase) {
        case Phase::ascent:
            external.fogVisible = true;
            external.yon = 150000;
            z3::skyUpdate(tm::altitude);
            if (z3::smokeParticleGroup && z3::smokeParticleArray) {
                zno3dParticleGlobals::start3dParticle(*z3::smokeParticleGroup, *z3::smokeParticleArray);
            }
            break;
        case Phase::orbit:
            // As the "On Orbit" start leaves it: 161 km up, the Earth at a tenth of its scale.
            z3::vectorScaleFactor = 0.1;
            tm::trajectoryState = globals::FlightPhase::orbit;
            tm::altitude = tm::altitudePrev = 161147.0;
            tm::vehicleYLoc = tm::kEarthRadiusM + tm::altitude;
            external.fogVisible = false;
            external.yon = 310000;
            z3::skyUpdate(tm::altitude);
            break;
        case Phase::descent:
            // Over the Atlantic under the cloud deck, the helicopter on its way.
            tm::trajectoryState = globals::FlightPhase::descent;
            tm::rangeval = tm::rangePrev = 900000;
            tm::longitude = -70;
            tm::altitude = tm::altitudePrev = 2500;
            tm::vehicleYLoc = tm::kEarthRadiusM + tm::altitude;
            z3::skyDone = false;
            z3::skyUpdate(tm::altitude);
            z3::init3dRecovery("7A", 2000);
            break;
    }
}

// The step's inputs as the loop builds them, under a light north wind.
z3::SceneStepInput stepInput() {
    weatherMethods::ascentWindNS = 2;
    weatherMethods::descentWindNS = 1;
    return sceneStepInput();
}

void savePicture(const OffscreenGl& gl, const std::string& name) {
    const char* folder = std::getenv("ZENORA_BENCH_PICTURES");
    if (folder == nullptr || *folder == '\0') return;
    gl.picture().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
}

// The case's surface and world, built as a mission start builds it; false (the case skipped)
// when either cannot be had.
bool ready(benchmark::State& state, const OffscreenGl& gl, const char* startPoint, int secoTime) {
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run -a)");
        return false;
    }
    if (!buildWorld(startPoint, secoTime)) {
        state.SkipWithError("the 3D world did not load (see the messages above)");
        return false;
    }
    return true;
}

// The External View window, taken as shown, its view at the case's size.
externalView::externalViewWindow& openWindow(externalView::WindowHost& host, int width, int height) {
    externalView::installWindowHost(&host);
    externalView::externalViewWindow& window = externalView::externalViewWin();
    window.external3dView().width = width;
    window.external3dView().height = height;
    return window;
}

void drawExternalView(benchmark::State& state, Phase phase, const char* name) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    OffscreenGl gl(width, height);
    const bool onPad = phase == Phase::ascent;
    if (!ready(state, gl, onPad ? "Launch" : "On Orbit", onPad ? globals::kNotYet : 302)) return;
    placeVehicle(phase);
    const z3::SceneStepInput in = stepInput();
    z3::update3dObject(z3::kLastPartSlot, 0.25, in);

    AlwaysShown shown;
    externalView::externalViewWindow& window = openWindow(shown, width, height);
    window.resetCamera();

    // A displayed frame at 60 Hz follows eight 2 ms sub-steps of the loop; the camera circles
    // the vehicle by the window's own command and update.
    gl.measureFrames(state, window.external3dView(), 30, [&window, &in](int) {
        for (int step = 0; step < 8; ++step) {
            z3::update3dObject(z3::kLastPartSlot, 0.002, in);
            z3::skyUpdate(in.altitude);
        }
        window.externalViewCommand("l");
    });
    savePicture(gl, std::string("external_view_") + name + "_" + std::to_string(width) + "x" + std::to_string(height));
    externalView::installWindowHost(nullptr);
}

// Three seconds from ignition at 60 frames a second, the camera where the window's reset puts
// it, each frame finished before the next: its cpu_ms_per_frame is the case's figure.
void liftoff(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    OffscreenGl gl(width, height);
    if (!ready(state, gl, "Launch", globals::kNotYet)) return;
    const z3::SceneStepInput in = stepInput();
    AlwaysShown shown;
    externalView::externalViewWindow& window = openWindow(shown, width, height);
    constexpr int kFrames = 180;
    gl.measureFrames(
        state, window.external3dView(), kFrames,
        [&window, &in](int frame) {
            if (frame == 0) {
                placeVehicle(Phase::ascent);
                z3::update3dObject(z3::kLastPartSlot, 0.25, in);
                window.resetCamera();
            }
            for (int step = 0; step < 8; ++step) z3::update3dObject(z3::kLastPartSlot, 0.002, in);
        },
        true);
    savePicture(gl, std::string("external_view_liftoff_") + std::to_string(width) + "x" + std::to_string(height));
    externalView::installWindowHost(nullptr);
}

void ascent(benchmark::State& state) { drawExternalView(state, Phase::ascent, "ascent"); }
void orbit(benchmark::State& state) { drawExternalView(state, Phase::orbit, "orbit"); }
void descent(benchmark::State& state) { drawExternalView(state, Phase::descent, "descent"); }

}  // namespace

BENCHMARK(liftoff)->Args({640, 480})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ascent)->Args({1024, 768})->Args({1280, 1024})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(orbit)->Args({1024, 768})->Args({1280, 1024})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(descent)->Args({1024, 768})->Args({1280, 1024})->Unit(benchmark::kMillisecond)->UseRealTime();
