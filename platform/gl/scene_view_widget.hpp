#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <cstdint>
#include <memory>

#include "platform/gl/scene_renderer.hpp"
#include "platform/scene/picture_record.hpp"
#include "platform/scene/scene.hpp"

namespace gl {

// A widget that shows one scene::View. The view's update() asks the widget for a repaint;
// the widget keeps the view's pixel size for its aspect ratio and field-of-view tests.
//
// A repaint is asked for only when the picture could look different from the one on the screen
// and the window can be seen (not minimised, not wholly covered): a software renderer spends
// most of a core on pictures nobody could tell apart. Qt's own repaints (shown, resized) always
// draw; a window that shows again after being wholly covered draws what changed meanwhile.
class SceneViewWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit SceneViewWidget(QWidget* parent = nullptr);
    ~SceneViewWidget() override;

    void setView(std::shared_ptr<scene::View> view);
    // Asks for a repaint when the view, as it stands, would draw a visibly different picture
    // and the widget can be seen.
    void requestRedraw();
    // Pictures drawn so far, for tests and measurements.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    const std::shared_ptr<scene::View>& view() const { return view_; }
    const SceneRenderer& renderer() const { return renderer_; }
    // Frees the GPU copies of what the scene no longer holds (after a scene is rebuilt).
    void releaseUnusedGl();
    // Empty until the context is made; the shader log when the context could not run them.
    const QString& renderError() const { return error_; }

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

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;

private:
    void releaseGl();
    bool canBeSeen() const;

    std::shared_ptr<scene::View> view_;
    SceneRenderer renderer_;
    QString error_;
    scene::PictureRecord shown_;  // what the last picture drew
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace gl
