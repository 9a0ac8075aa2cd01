#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <memory>

#include "platform/gl/scene_renderer.hpp"
#include "platform/scene/scene.hpp"

namespace gl {

// A widget that shows one scene::View. The view's update() asks the widget for a repaint;
// the widget keeps the view's pixel size for its aspect ratio and field-of-view tests.
class SceneViewWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit SceneViewWidget(QWidget* parent = nullptr);
    ~SceneViewWidget() override;

    void setView(std::shared_ptr<scene::View> view);
    const std::shared_ptr<scene::View>& view() const { return view_; }
    const SceneRenderer& renderer() const { return renderer_; }
    // Frees the GPU copies of what the scene no longer holds (after a scene is rebuilt).
    void releaseUnusedGl();
    // Empty until the context is made; the shader log when the context could not run them.
    const QString& renderError() const { return error_; }

    // The OpenGL 3.3 core format with a 24-bit depth buffer that the renderer needs.
    static QSurfaceFormat surfaceFormat();
    // Whether this machine can give the renderer its OpenGL (the start-up's test for 3D); the
    // reason in `why` when not. Needs the application object.
    static bool openGlAvailable(QString* why = nullptr);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void releaseGl();

    std::shared_ptr<scene::View> view_;
    SceneRenderer renderer_;
    QString error_;
};

}  // namespace gl
