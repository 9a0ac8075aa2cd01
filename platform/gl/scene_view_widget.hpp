#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/gl/frame_pacer.hpp"
#include "platform/gl/scene_renderer.hpp"
#include "platform/scene/picture_record.hpp"
#include "platform/scene/scene.hpp"

class QOffscreenSurface;
class QOpenGLContext;

namespace gl {

class SceneSurface;

// A widget that shows one scene::View. The view's update() asks the widget for a repaint;
// the widget keeps the view's pixel size for its aspect ratio and field-of-view tests.
//
// The picture is drawn straight into a native window of its own inside the widget and shown
// with a buffer swap of that window alone. An OpenGL widget would be drawn into a texture and
// the whole window around it composed again through OpenGL at every frame, which on a
// software renderer cost more than drawing the scene. The native window takes no input:
// presses and keys reach the widgets around it as if it were not there.
//
// A repaint is asked for only when the picture could look different from the one on the screen
// and the window can be seen (not minimised, not wholly covered): a software renderer spends
// most of a core on pictures nobody could tell apart. Exposures (shown, resized, uncovered)
// always draw, since the window system keeps no copy of the picture. Frames that cost the
// processor much for their size are spaced out (FramePacer), never below 30 a second.
class SceneViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit SceneViewWidget(QWidget* parent = nullptr);
    ~SceneViewWidget() override;

    void setView(std::shared_ptr<scene::View> view);
    // Asks for a repaint when the view, as it stands, would draw a visibly different picture
    // and the widget can be seen.
    void requestRedraw();
    // Draws the picture again at the next frame, changed or not, when it can show.
    void redrawNow();
    // Pictures drawn on the screen so far, for tests and measurements.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    const std::shared_ptr<scene::View>& view() const { return view_; }
    const SceneRenderer& renderer() const { return renderer_; }
    // Frees the GPU copies of what the scene no longer holds (after a scene is rebuilt).
    void releaseUnusedGl();
    // Empty until the context is made; why nothing can be drawn when it could not be made or
    // could not run the shaders.
    const QString& renderError() const { return error_; }
    // Draws the view as it stands into a picture of the widget's size in pixels, shown or not
    // (a null picture when OpenGL cannot be used). The screen is left as it is.
    QImage grabFramebuffer();

    // Mesa's software rasterizer spreads every frame over as many threads as the machine has
    // cores. The views' frames are small and several are drawn at once, so beyond four threads
    // the hand-offs between them cost more than they save. Keeps a count the user set; call
    // before the first OpenGL context is made.
    static void limitSoftwareRendererThreads();

    // The OpenGL 3.3 core format with a 24-bit depth buffer that the renderer needs.
    static QSurfaceFormat surfaceFormat();
    // Whether this machine can give the renderer its OpenGL (the start-up's test for 3D); the
    // reason in `why` when not. Needs the application object.
    static bool openGlAvailable(QString* why = nullptr);

signals:
    // A picture was drawn and put on the screen.
    void frameSwapped();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SceneSurface;

    // The native window asks for its picture: exposed, or a requested update is due.
    void drawOnScreen();
    // Makes the context current on the native window when it can show, or else on an
    // offscreen surface; makes the context and the renderer on first use. False when
    // OpenGL cannot be used (`error_` says why).
    bool makeCurrent(bool onScreen);
    void releaseGl();
    bool canBeSeen() const;
    QSize pixelSize() const;

    std::shared_ptr<scene::View> view_;
    SceneSurface* surface_ = nullptr;  // owned by its container, a child widget
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> offscreen_;
    bool contextFailed_ = false;
    bool rendererReady_ = false;
    SceneRenderer renderer_;
    QString error_;
    scene::PictureRecord shown_;  // what the last picture on the screen drew
    std::uint64_t framesDrawn_ = 0;
    FramePacer pacer_;
    QElapsedTimer lastFrame_;  // since the last picture on the screen began
    QElapsedTimer asked_;      // since the pending repaint was asked for
    QTimer paced_;             // a repaint held back by the pacer
};

}  // namespace gl
