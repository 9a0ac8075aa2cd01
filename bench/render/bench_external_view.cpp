// Frames per second of the External View at 1024 x 768: the part table built from the data
// folder's models (and whatever else the 3D world holds), the camera placed by the window's own
// update each frame, during the ascent (around the Atlas on the pad) and in orbit (around the
// capsule). Run under an X server: xvfb-run -a bench/bench_external_view
#include <benchmark/benchmark.h>

#include "bench/render/offscreen_gl.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/gl/scene_renderer.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/scene3d/model/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"

namespace {

namespace z3 = zno3DGlobals;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class AlwaysShown final : public externalView::WindowHost {
public:
    bool shown() const override { return true; }
    void setShown(bool) override {}
};

void drawExternalView(benchmark::State& state, const char* startPoint, int secoTime) {
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run -a)");
        return;
    }

    zenora::setProgramFolder(std::filesystem::path(ZENORA_DATA_DIR_FOR_BENCH).parent_path());
    scene::assets::FileAssetLoader files;
    scene::installAssetLoader(&files);
    globals::SimulatorMode = "Orbital";
    globals::simStartPoint = startPoint;
    globals::secoTime = secoTime;
    z3::init3d();
    if (!z3::init3DSpacecraft()) {
        scene::installAssetLoader(nullptr);
        state.SkipWithError("the spacecraft's models did not load");
        return;
    }
    for (int slot = 1; slot <= z3::kLastPartSlot; ++slot) z3::updateSpacecraftGroup(z3::requirePart(slot));

    AlwaysShown shown;
    externalView::installWindowHost(&shown);
    externalView::externalViewWindow& window = externalView::externalViewWin();
    scene::View& view = window.external3dView();
    view.width = kWidth;
    view.height = kHeight;
    if (view.lightCount() == 0) view.addLight({{-3000, 2000, -1500}, 110});
    window.resetCamera();

    // The camera circles the vehicle, placed by the window's own command and update.
    gl.measureFrames(state, view, 30, [&window](int) { window.externalViewCommand("l"); });
    externalView::installWindowHost(nullptr);
    scene::installAssetLoader(nullptr);
}

void ascent(benchmark::State& state) { drawExternalView(state, "Launch", 0); }
void orbit(benchmark::State& state) { drawExternalView(state, "On Orbit", 302); }

}  // namespace

BENCHMARK(ascent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(orbit)->Unit(benchmark::kMillisecond)->UseRealTime();
