#include "platform/gl/scene_view_widget.hpp"

#include "platform/gl/cover_watch.hpp"


#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace gl {

SceneViewWidget::SceneViewWidget(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(surfaceFormat());
    // Shown again after being wholly covered: draw what changed meanwhile.
    connect(&CoverWatch::instance(), &CoverWatch::uncovered, this, [this](QWindow* uncovered) {
        if (uncovered == window()->windowHandle()) requestRedraw();
    });
}

SceneViewWidget::~SceneViewWidget() {
    if (view_) view_->setUpdateHandler({});
    // The context outlives this part of the widget; release now, not from its signal.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
    releaseGl();
}

void SceneViewWidget::limitSoftwareRendererThreads() {
    constexpr int kMostThreads = 4;
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS")) return;
    qputenv("LP_NUM_THREADS", QByteArray::number(std::clamp(QThread::idealThreadCount(), 1, kMostThreads)));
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
        view_->setUpdateHandler([this] { requestRedraw(); });
    }
    shown_.clear();
    update();
}

bool SceneViewWidget::canBeSeen() const {
    if (!isVisible()) return false;
    // Minimised, or wholly covered by other windows.
    const QWindow* handle = window()->windowHandle();
    return handle == nullptr || (handle->isExposed() && !CoverWatch::instance().covered(handle));
}

void SceneViewWidget::showEvent(QShowEvent* event) {
    QOpenGLWidget::showEvent(event);
    CoverWatch::instance().watch(window()->windowHandle());
}

void SceneViewWidget::requestRedraw() {
    if (!view_ || !canBeSeen()) return;
    const qreal ratio = devicePixelRatioF();
    if (shown_.differs(*view_, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio))) update();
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
    const int w = static_cast<int>(width() * ratio);
    const int h = static_cast<int>(height() * ratio);
    renderer_.render(*view_, w, h);
    shown_.take(*view_, w, h);
    ++framesDrawn_;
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
