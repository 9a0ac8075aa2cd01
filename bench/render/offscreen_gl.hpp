#pragma once

// The render benchmarks' drawing surface: a context of the renderer's OpenGL format, current on
// an offscreen surface, drawing into a framebuffer with depth of the given size. Without an X
// server the application runs on the offscreen platform and ok() tells that no context came.

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/base/clock.hpp"
#include "platform/gl/scene_renderer.hpp"
#include "platform/gl/scene_view_widget.hpp"

class OffscreenGl {
public:
    OffscreenGl(int width, int height) {
        context_.setFormat(gl::SceneViewWidget::surfaceFormat());
        if (!context_.create()) return;
        surface_.setFormat(context_.format());
        surface_.create();
        context_.makeCurrent(&surface_);
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
        fbo_->bind();
    }
    ~OffscreenGl() {
        if (!fbo_) return;
        fbo_->release();
        fbo_.reset();
        context_.doneCurrent();
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return fbo_ != nullptr; }

    // What the framebuffer holds now (the last frame drawn).
    QImage picture() const { return fbo_ ? fbo_->toImage() : QImage(); }

    // The benchmark's loop: each iteration draws `frames` frames of the view at the surface's
    // size, each after `beforeFrame(frame)`, and waits for the drawing to finish (after each
    // frame with `eachFrameFinished`, as a window shows it, else at the iteration's end). The
    // counters give the frames per second over all iterations, the rate of the slowest
    // iteration (the first one includes the software rasterizer's compiling of each program at
    // its first draw), the process's CPU time per frame (the rasterizer's threads included) and
    // the triangles of the last frame.
    void measureFrames(benchmark::State& state, const scene::View& view, int frames,
                       const std::function<void(int frame)>& beforeFrame, bool eachFrameFinished = false) {
        gl::SceneRenderer renderer;
        QString error;
        if (!renderer.initialize(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        std::int64_t drawn = 0;
        double slowest = 0.0, cpu = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = zenora::processCpuS();
            for (int frame = 0; frame < frames; ++frame) {
                beforeFrame(frame);
                renderer.render(view, fbo_->width(), fbo_->height());
                if (eachFrameFinished) context_.functions()->glFinish();
            }
            context_.functions()->glFinish();
            cpu += zenora::processCpuS() - cpuStart;
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            drawn += frames;
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
        state.counters["worst_fps"] = slowest > 0.0 ? frames / slowest : 0.0;
        state.counters["cpu_ms_per_frame"] = drawn > 0 ? cpu * 1e3 / static_cast<double>(drawn) : 0.0;
        state.counters["triangles"] = static_cast<double>(renderer.lastTriangles());
        renderer.release();
    }

private:
    static QGuiApplication& application() {
        static int argc = 1;
        static char name[] = "bench_render";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Drawn as the program draws: as many software renderer threads.
        gl::SceneViewWidget::limitSoftwareRendererThreads();
        static QGuiApplication app(argc, argv);
        return app;
    }

    // The application comes first: the surface needs its screens.
    QGuiApplication& app_ = application();
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
};
