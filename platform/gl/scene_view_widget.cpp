#include "platform/gl/scene_view_widget.hpp"

#include <QOffscreenSurface>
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

bool SceneViewWidget::openGlAvailable(QString* why) {
    QOpenGLContext context;
    context.setFormat(surfaceFormat());
    if (!context.create()) {
        if (why != nullptr) *why = QStringLiteral("No OpenGL context could be made");
        return false;
    }
    const QSurfaceFormat got = context.format();
    if (got.version() < qMakePair(3, 3)) {
        if (why != nullptr) {
            *why = QStringLiteral("OpenGL %1.%2 is older than the 3.3 needed").arg(got.majorVersion()).arg(got.minorVersion());
        }
        return false;
    }
    QOffscreenSurface surface;
    surface.setFormat(got);
    surface.create();
    if (!context.makeCurrent(&surface)) {
        if (why != nullptr) *why = QStringLiteral("The OpenGL context could not be used");
        return false;
    }
    SceneRenderer probe;
    QString error;
    const bool ok = probe.initialize(&error);
    probe.release();
    context.doneCurrent();
    if (!ok && why != nullptr) *why = error;
    return ok;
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

void SceneViewWidget::releaseUnusedGl() {
    if (context() == nullptr) return;
    makeCurrent();
    renderer_.releaseUnused();
    doneCurrent();
}

void SceneViewWidget::releaseGl() {
    if (context() == nullptr) return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

}  // namespace gl
