// Frames per second of the scene renderer: 60 frames of a scene of 60 lit, fogged objects
// (clones of the generated test model) drawn into a 640 x 480 framebuffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/gl/scene_renderer.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "bench/render/offscreen_gl.hpp"

namespace {

// Loads the model once and places its clones before the timed loop starts, so an iteration
// measures only the turning and drawing of the frames.
void drawSixtyFrames(benchmark::State& state) {
    OffscreenGl gl(640, 480);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run -a)");
        return;
    }

    const std::optional<std::filesystem::path> file =
        std::filesystem::path(ZENORA_TEST_MODEL_DIR_FOR_BENCH) / "testModel.obj";
    if (!std::filesystem::is_regular_file(*file)) {
        state.SkipWithError("the test model is missing");
        return;
    }
    scene::View view;
    view.width = 640;
    view.height = 480;
    view.hither = 1;
    view.yon = 300;
    view.fogVisible = true;
    view.skyColor = {0.4, 0.6, 0.9};
    view.addLight({{-50, 80, -40}, 110});
    view.camera.position = {0, 12, -30};
    view.camera.orientation = scene::Quaternion::aboutAxis({1, 0, 0}, 0.35);  // looking down a little
    auto model = std::make_shared<scene::Object>();
    model->addShape(scene::assets::loadShape(*file));
    for (int i = 0; i < 60; ++i) {
        auto clone = model->clone();
        // Ten columns 6 apart, centred on x = 0, and six rows 8 apart: clone 0 stands at (-27, 0,
        // 0), clone 59 at (27, 0, 40). The integer division i / 10 picks the row.
        clone->position = {(i % 10) * 6.0 - 27.0, 0.0, (i / 10) * 8.0};
        clone->yaw(i * 0.3);
        view.objects().append(clone);
    }

    // The frame number doubles as the object index, so the frame count must not exceed the 60
    // clones. Each frame turns a different clone, and the turns add up over iterations.
    gl.measureFrames(state, view, 60, [&view](int frame) { view.objects().item(frame)->yaw(0.01); });
}

}  // namespace

// Real time makes the fps counter a rate per wall-clock second, not per second of the main
// thread's CPU time.
BENCHMARK(drawSixtyFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
