/*
 * Paces the external 3D view by the screen instead of by the simulation. Loop steps and the view's
 * own update requests merely raise two flags, and a timer turns these into at most one camera
 * update and one redraw per tick. Show, hide and window-state events start and stop that timer, so
 * a flag raised while the window is out of sight waits until it is shown again.
 */
#include "sim/scene3d/ui/external_view_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/gl/scene_view_widget.hpp"
#include "platform/qt/floating_windows.hpp"
#include "sim/input/ui/key_forwarding.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace scene3dui {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Milliseconds between displayed frames of the screen (60 Hz when it does not say).
int frameIntervalMs(const QScreen* screen) {
    double rate = screen != nullptr ? screen->refreshRate() : 60.0;
    if (rate < 20.0 || rate > 240.0) rate = 60.0;
    // The division truncates: 60 Hz gives 16 ms and 240 Hz gives 4 ms.
    return std::max(1, static_cast<int>(1000.0 / rate));
}

}  // namespace

ExternalViewWindow::ExternalViewWindow(QWidget* owner)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    platform::qt::floatAbove(*this, owner);
    setWindowTitle(QStringLiteral("External View"));
    resize(kWidth, kHeight);
    setMinimumSize(240, 180);
    setMaximumSize(1024, 768);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new gl::SceneViewWidget(this);
    view_->resize(kWidth, kHeight);
    layout->addWidget(view_);
    view_->setView(zno3DGlobals::viewPointer(zno3DGlobals::ViewId::external));
    // The view's redraw requests wait for the next displayed frame.
    view_->view()->setUpdateHandler([this] { repaintDue_ = true; });

    frame_.setInterval(frameIntervalMs(QGuiApplication::primaryScreen()));
    connect(&frame_, &QTimer::timeout, this, &ExternalViewWindow::onFrame);
    externalView::installWindowHost(this);
}

ExternalViewWindow::~ExternalViewWindow() {
    // Withdraws only its own registration, so a host installed since then stays in place.
    if (externalView::windowHost() == this) externalView::installWindowHost(nullptr);
}

bool ExternalViewWindow::shown() const { return isVisible() && !isMinimized(); }

void ExternalViewWindow::setShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    if (!placed_) {
        // Centred on the main screen the first time it is shown; where the user leaves it later.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        // Set even when no primary screen was found, so centring is tried only once.
        placed_ = true;
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
}

void ExternalViewWindow::loopStepped() { cameraDue_ = true; }

void ExternalViewWindow::onFrame() {
    if (!shown()) return;
    // The camera goes first: a redraw its update requests through the handler is then drawn in
    // this same frame. Each flag is cleared before its call, so a request raised during the call
    // is not lost.
    if (cameraDue_) {
        cameraDue_ = false;
        externalView::externalViewWin().update();
    }
    if (repaintDue_) {
        repaintDue_ = false;
        view_->requestRedraw();
    }
}

void ExternalViewWindow::closeEvent(QCloseEvent* event) {
    emit closedByUser();
    hide();
    // Closing only hides the window until the Quit command lets it go.
    if (externalView::externalViewWin().dontQuit) {
        // Ignoring the event makes Qt keep the window; the hide above has already stopped the
        // timer through hideEvent.
        event->ignore();
    } else {
        event->accept();
    }
}

void ExternalViewWindow::keyPressEvent(QKeyEvent* event) {
    inputui::forwardKeyPress(*event);
    event->accept();
}

void ExternalViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown as the last update left the camera.
    repaintDue_ = true;
    // A window shown minimised gets its timer from changeEvent once it is restored.
    if (!isMinimized()) frame_.start();
}

void ExternalViewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frame_.stop();
}

void ExternalViewWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        // Qt still counts a minimised window as visible, so hideEvent alone may not stop the
        // timer.
        frame_.stop();
    } else if (isVisible()) {
        repaintDue_ = true;
        frame_.start();
    }
}

}  // namespace scene3dui
