#include "platform/gl/scene_view_widget.hpp"

#include <QOpenGLContext>

namespace gl {

SceneViewWidget::SceneViewWidget(QWidget* parent) : QOpenGLWidget(parent) { setFormat(surfaceFormat()); }

SceneViewWidget::~SceneViewWidget() {
    if (view_) view_->setUpdateHandler({});
    // The context outlives this part of the widget; release now, not from its signal.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
    releaseGl();
}

QSurfaceFormat SceneViewWidget::surfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

void SceneViewWidget::setView(std::shared_ptr<scene::View> view) {
    if (view_) view_->setUpdateHandler({});
    view_ = std::move(view);
    if (view_) {
        view_->width = width();
        view_->height = height();
        view_->setUpdateHandler([this] { update(); });
    }
    update();
}

void SceneViewWidget::initializeGL() {
    if (!renderer_.initialize(&error_) && error_.isEmpty()) error_ = QStringLiteral("The shaders did not link");
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneViewWidget::releaseGl, Qt::UniqueConnection);
}

void SceneViewWidget::resizeGL(int w, int h) {
    if (view_) {
        view_->width = w;
        view_->height = h;
    }
}

void SceneViewWidget::paintGL() {
    if (!view_) return;
    const qreal ratio = devicePixelRatioF();
    renderer_.render(*view_, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

void SceneViewWidget::releaseGl() {
    if (context() == nullptr) return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

}  // namespace gl
