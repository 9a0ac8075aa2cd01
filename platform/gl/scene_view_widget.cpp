/*
 * Shows a scene in a widget by drawing it with OpenGL into an embedded native window, spacing the
 * frames by what they cost. A change in the view, or the window being uncovered, asks for a
 * redraw. The request is dropped when nothing would show or differ, put off by a timer when the
 * pacer wants a wait, and otherwise becomes an update request on the surface. That request, like
 * an exposure, ends in the same drawing routine, which records the picture's state and cost for
 * the next decision. The context and renderer are set up on first use and shared by drawing on
 * screen and grabbing.
 */
#include "platform/gl/scene_view_widget.hpp"

#include "platform/base/clock.hpp"
#include "platform/gl/cover_watch.hpp"

#include <QEvent>
#include <QExposeEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace gl {

// The native window the picture is drawn into. It takes no input (X hands presses to the
// window under it, the widget's own) and hands its exposures and update requests to the widget.
class SceneSurface final : public QWindow {
public:
    explicit SceneSurface(SceneViewWidget& owner) : owner_(owner) {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(SceneViewWidget::surfaceFormat());
        setFlag(Qt::WindowTransparentForInput);
    }

protected:
    void exposeEvent(QExposeEvent*) override {
        // The window system keeps no copy of the picture: draw it whenever any part shows.
        if (isExposed()) owner_.drawOnScreen();
    }

    // requestUpdate() on this window comes back here as an event, so several requests before the
    // next one is delivered cost a single drawing.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            owner_.drawOnScreen();
            return true;
        }
        return QWindow::event(event);
    }

private:
    SceneViewWidget& owner_;
};

SceneViewWidget::SceneViewWidget(QWidget* parent) : QWidget(parent) {
    surface_ = new SceneSurface(*this);
    QWidget* container = QWidget::createWindowContainer(surface_, this);
    // Keys stay with the window around the view.
    container->setFocusPolicy(Qt::NoFocus);
    container->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    paced_.setSingleShot(true);
    connect(&paced_, &QTimer::timeout, this, &SceneViewWidget::requestRedraw);
    // Shown again after being wholly covered: draw what changed meanwhile.
    connect(&CoverWatch::instance(), &CoverWatch::uncovered, this, [this](QWindow* uncovered) {
        // The signal carries whichever window was uncovered, so compare it with the top-level
        // window holding this view.
        if (uncovered == window()->windowHandle()) requestRedraw();
    });
}

SceneViewWidget::~SceneViewWidget() {
    // The view is shared and may outlive the widget, while its handler captures `this`.
    if (view_) view_->setUpdateHandler({});
    releaseGl();
}

void SceneViewWidget::limitSoftwareRendererThreads() {
    constexpr int kMostThreads = 4;
    // A value already set in the environment wins. Otherwise 16 processors give 4 threads and 2
    // give 2. The variable has to be set before the driver reads it.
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

// Tries the whole path on a throwaway context, up to compiling the shaders, and puts the reason
// for a failure in `why` unless that is null.
bool SceneViewWidget::openGlAvailable(QString* why) {
    QOpenGLContext context;
    context.setFormat(surfaceFormat());
    if (!context.create()) {
        if (why != nullptr) *why = QStringLiteral("No OpenGL context could be made");
        return false;
    }
    const QSurfaceFormat got = context.format();
    // A driver may hand back another version than was asked for. Pairs compare major first, so 3.2
    // is refused and 4.1 passes.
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
    // The probe's GPU resources have to go while their context is still current.
    probe.release();
    context.doneCurrent();
    if (!ok && why != nullptr) *why = error;
    return ok;
}

// Takes a null view too: drawing and redraw requests then return early.
void SceneViewWidget::setView(std::shared_ptr<scene::View> view) {
    if (view_) view_->setUpdateHandler({});
    view_ = std::move(view);
    if (view_) {
        const QSize pixels = pixelSize();
        view_->width = pixels.width();
        view_->height = pixels.height();
        view_->setUpdateHandler([this] { requestRedraw(); });
    }
    // Forget the picture last shown, so that the new view is not compared with the old one's.
    shown_.clear();
    // Another scene: what the last one cost says nothing of it.
    pacer_.reset();
    redrawNow();
}

// Skips the comparison and the pacing of requestRedraw(). A surface not exposed needs no request,
// since its next exposure draws it.
void SceneViewWidget::redrawNow() {
    if (surface_->isExposed()) surface_->requestUpdate();
}

// The widget's size in device pixels, fractions dropped: 801 wide at a ratio of 1.25 gives 1001.
QSize SceneViewWidget::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)};
}

bool SceneViewWidget::canBeSeen() const {
    if (!isVisible() || !surface_->isExposed()) return false;
    // Minimised, or wholly covered by other windows.
    const QWindow* handle = window()->windowHandle();
    return handle == nullptr || (handle->isExposed() && !CoverWatch::instance().covered(handle));
}

void SceneViewWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CoverWatch::instance().watch(window()->windowHandle());
}

void SceneViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!view_) return;
    const QSize pixels = pixelSize();
    view_->width = pixels.width();
    view_->height = pixels.height();
}

void SceneViewWidget::requestRedraw() {
    // While the timer runs a request can be dropped, because the timeout calls this again and
    // compares the view as it is by then.
    if (!view_ || !canBeSeen() || paced_.isActive()) return;
    const QSize pixels = pixelSize();
    if (!shown_.differs(*view_, pixels.width(), pixels.height())) return;
    const double wait = lastFrame_.isValid() ? pacer_.waitMs(static_cast<double>(lastFrame_.nsecsElapsed()) / 1e6) : 0.0;
    // Rounded up so that the timer does not end before the wait does: 7.2 ms becomes 8.
    if (wait > 0.0) {
        // Asked again when the wait is over, for the picture as it stands then.
        paced_.start(static_cast<int>(std::ceil(wait)));
        return;
    }
    // Keeps the time of the first request still unanswered; later ones do not restart it, so the
    // pacer hears the full delay.
    if (!asked_.isValid()) asked_.start();
    surface_->requestUpdate();
}

// A context that cannot be created, or shaders that fail, set contextFailed_ and end all later
// tries at once. A surface that cannot be made current is not recorded, so the next call tries
// again.
bool SceneViewWidget::makeCurrent(bool onScreen) {
    if (contextFailed_) return false;
    if (!context_) {
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(surfaceFormat());
        if (!context_->create()) {
            error_ = QStringLiteral("No OpenGL context could be made");
            contextFailed_ = true;
            return false;
        }
    }
    bool current = false;
    if (onScreen) {
        current = context_->makeCurrent(surface_);
    } else {
        if (!offscreen_) {
            offscreen_ = std::make_unique<QOffscreenSurface>();
            offscreen_->setFormat(context_->format());
            offscreen_->create();
        }
        current = context_->makeCurrent(offscreen_.get());
    }
    if (!current) return false;
    if (!rendererReady_ && !contextFailed_) {
        if (!renderer_.initialize(&error_)) {
            if (error_.isEmpty()) error_ = QStringLiteral("The shaders did not link");
            contextFailed_ = true;
            context_->doneCurrent();
            return false;
        }
        rendererReady_ = true;
    }
    return true;
}

void SceneViewWidget::drawOnScreen() {
    if (!view_ || !surface_->isExposed()) return;
    if (!makeCurrent(true)) return;
    const QSize pixels = surface_->size() * surface_->devicePixelRatio();
    // Started before drawing, so the pacer's wait counts from one frame's beginning, not its end.
    lastFrame_.start();
    if (asked_.isValid()) {
        pacer_.frameBeganAfter(static_cast<double>(asked_.nsecsElapsed()) / 1e6);
        asked_.invalidate();
    }
    // The swap waits for a software renderer's threads to finish the picture, so the
    // process's processor time across both is what the frame cost.
    const double before = zenora::processCpuS();
    context_->functions()->glBindFramebuffer(GL_FRAMEBUFFER, context_->defaultFramebufferObject());
    renderer_.render(*view_, pixels.width(), pixels.height());
    context_->swapBuffers(surface_);
    const double after = zenora::processCpuS();
    // A negative reading counts as no measurement, and the pacer is then told nothing. Seconds
    // become milliseconds: 0.012 is passed as 12.
    if (before >= 0.0 && after >= 0.0) {
        pacer_.frameDrawn((after - before) * 1e3, static_cast<long long>(pixels.width()) * pixels.height());
    }
    shown_.take(*view_, pixels.width(), pixels.height());
    ++framesDrawn_;
    emit frameSwapped();
}

// Draws afresh into its own framebuffer, leaving the pacing and the record of the shown picture
// alone. Gives a null image without a view, a size or a usable context.
QImage SceneViewWidget::grabFramebuffer() {
    const QSize pixels = pixelSize();
    // Before the native window exists, the offscreen surface stands in for it.
    if (!view_ || pixels.isEmpty() || !makeCurrent(surface_->handle() != nullptr)) return {};
    // The renderer needs a depth buffer, which this class attaches only on request.
    QOpenGLFramebufferObject target(pixels, QOpenGLFramebufferObject::Depth);
    target.bind();
    renderer_.render(*view_, pixels.width(), pixels.height());
    QImage picture = target.toImage();
    target.release();
    return picture.convertToFormat(QImage::Format_RGB32);
}

void SceneViewWidget::releaseUnusedGl() {
    if (!rendererReady_ || !makeCurrent(surface_->handle() != nullptr)) return;
    renderer_.releaseUnused();
    context_->doneCurrent();
}

// Does nothing if the renderer was never set up; otherwise the context must be current for its
// resources to be freed.
void SceneViewWidget::releaseGl() {
    if (!rendererReady_ || !makeCurrent(surface_->handle() != nullptr)) return;
    renderer_.release();
    context_->doneCurrent();
}

}  // namespace gl
