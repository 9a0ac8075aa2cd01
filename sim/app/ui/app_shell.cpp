/*
 * Carries out the simulator's requests for windows, menus and loop timing with Qt widgets, during
 * start-up as well as in flight. Marks and captions live in the menu model, so a change goes there
 * first and the menu bar is then synchronised or refreshed. The loop timer exists only after
 * loopTimerCreated; until then switching it does nothing and it reads as stopped. Messages and the
 * mission report are queued for the event loop, so that a modal box does not open inside a loop
 * tick.
 */
#include "sim/app/ui/app_shell.hpp"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "platform/base/data_folder.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/services/services.hpp"
#include "sim/app/menu_model.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/flight_plan_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/loop/qt/loop_timer.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/reports/ui/report_window.hpp"
#include "sim/prefs/ui/preferences_window.hpp"
#include "sim/scene3d/ui/external_view_window.hpp"

namespace app {

namespace {

// The controller axis window: 6 pixels from the right edge, 20 below the status window.
constexpr int kRightMargin = 6;
constexpr int kAxisGap = 20;

// Shows a message once the current event is over.
void showLater(platform::MessageKind kind, std::string text) {
    // The lambda owns its text, since the caller's string is gone by the time it runs. The dialog
    // service is looked up then too, as it may have been removed in between.
    QTimer::singleShot(0, [kind, text = std::move(text)] {
        if (platform::installedServices().dialogs != nullptr) platform::dialogs().showMessage(kind, text, "");
    });
}

}  // namespace

QtAppShell::QtAppShell(MainWindow& window, QObject* parent) : QObject(parent), window_(window) {
    // The window can close without its menu command, so the mark is cleared from its signal. With
    // this object as context, Qt drops the connection when the shell is destroyed.
    QObject::connect(&inputui::controllerAxisWin(), &inputui::ControllerAxisWindow::closed, this, [this] {
        menu().setChecked("WIndowsAxis", false);
        refreshMenus();
    });
    externalView_ = std::make_unique<scene3dui::ExternalViewWindow>(&window_);
    // The menu shortcuts work while the External View is the active window.
    externalView_->addActions(window_.menuBar()->findChildren<QAction*>());
    QObject::connect(externalView_.get(), &scene3dui::ExternalViewWindow::closedByUser, this, [this] {
        menu().setChecked("WindowsExternalView", false);
        refreshMenus();
    });
    // These links are global and the first one captures this shell, so the destructor has to clear
    // them.
    prefs::editorLinks.showWindow = [this] { prefsui::PreferencesWin::showModal(&window_); };
    prefs::editorLinks.showProgress = [](std::string_view text) { showProgressStage(text); };
    prefs::editorLinks.hideProgress = [] { app::hideProgress(); };
}

QtAppShell::~QtAppShell() {
    // A link left set would call into a destroyed shell.
    prefs::editorLinks.showWindow = nullptr;
    prefs::editorLinks.showProgress = nullptr;
    prefs::editorLinks.hideProgress = nullptr;
}

// ---- ShellHost ---------------------------------------------------------------------------

void QtAppShell::showStatusWindow(std::string_view text) { app::showStatusWindow(text); }

void QtAppShell::hideStatusWindow() { app::hideStatusWindow(); }

bool QtAppShell::statusWindowVisible() const { return statusWin().isVisible(); }

void QtAppShell::setHoldItemText(std::string_view text) {
    menu().setCaption("SimulationHold", std::string(text));
    // The caption has changed only in the model so far; this carries it to the menu bar.
    window_.menus().sync();
}

bool QtAppShell::fastForwardChecked() const { return menu().item("SimulationFastFwd").checked; }

void QtAppShell::refreshMenus() { window_.menus().refresh(); }

void QtAppShell::setLoopTimerRunning(bool running) {
    // Start-up and reset may call this before the timer is made; the request is then dropped, not
    // remembered.
    if (loopTimer_) loopTimer_->setRunning(running);
}

bool QtAppShell::loopTimerRunning() const { return loopTimer_ && loopTimer_->isRunning(); }

// The view is copied into a string here because the message is shown after this call has returned.
void QtAppShell::postMessage(platform::MessageKind kind, std::string_view text) { showLater(kind, std::string(text)); }

void QtAppShell::showMissionReport() {
    // Modal, once the current event (perhaps the loop tick that ended the mission) is over.
    QTimer::singleShot(0, &window_, [this] { reportui::showReportWindow(&window_); });
}

void QtAppShell::setMainPanelCursor(globals::PanelCursor cursor) {
    // The panel picture covers the window: its cursor is the one the user sees.
    QWidget* panel = window_.centralWidget() != nullptr ? window_.centralWidget() : &window_;
    panel->setCursor(cursor == globals::PanelCursor::controller ? Qt::CrossCursor : Qt::ArrowCursor);
}

void QtAppShell::refreshMainPanel() {
    window_.update();
    if (QWidget* panel = window_.centralWidget()) panel->update();
}

std::shared_ptr<zenora::UiObject> QtAppShell::openDocumentWindow(std::string_view title, std::int32_t top,
                                                                 std::int32_t left, std::int32_t width,
                                                                 std::int32_t height, const std::string& text) {
    return openFlightPlanWindow(title, top, left, width, height, text, &window_);
}

// ---- AppWindows --------------------------------------------------------------------------

void QtAppShell::showMainPanel() {
    // Cover the screen first: without a window manager (a bare X server) the full-screen state
    // alone leaves the window at its initial size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window_.setGeometry(screen->geometry());
    window_.showFullScreen();
    window_.unsetCursor();
}

bool QtAppShell::graphicsAvailable() {
    // The renderer of the 3D views must be able to start, not just any OpenGL.
    QString why;
    // On failure the reason goes to the trace log only; the caller gets just false.
    if (gl::SceneViewWidget::openGlAvailable(&why)) return true;
    DebugMethods::AddTrace("no 3D: " + why.toStdString(), 0);
    return false;
}

void QtAppShell::preloadImages() { panelsui::preloadPanelPixmaps(); }

void QtAppShell::showProgress(std::string_view text) { showProgressStage(text); }

void QtAppShell::hideProgress() { app::hideProgress(); }

void QtAppShell::placeStatusAndAxisWindows() {
    StatusWindow& status = statusWin();
    // The status window must be placed first, because the axis window's top is computed from its
    // position. With the status window 24 high at top 34, the axis window starts at 34 + 24 + 20 =
    // 78.
    status.placeOnMainScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 1024 stands in for the width when Qt reports no screen.
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
    inputui::ControllerAxisWindow& axis = inputui::controllerAxisWin();
    axis.move(screenWidth - axis.width() - kRightMargin, status.y() + status.height() + kAxisGap);
    // Placed but left hidden; setAxisWindowVisible shows it later at this position.
    axis.hide();
}

void QtAppShell::loopTimerCreated(MainLoopTimer& loop) {
    loopTimer_ = std::make_unique<LoopTimerQt>(loop);
    // The timer starts switched off and runs only once setLoopTimerRunning(true) is called.
    loopTimer_->setRunning(false);
    loopTimer_->showMessages = [](std::vector<loopMessages::Message> messages) {
        for (loopMessages::Message& m : messages) {
            // A detail follows its message on a new line: "A" with detail "B" becomes "A\nB", and
            // an empty detail adds no line. Each message gets its own box.
            std::string text = std::move(m.text);
            if (!m.detail.empty()) text += "\n" + m.detail;
            showLater(m.kind, std::move(text));
        }
    };
    loopTimer_->updatePanels = [this] {
        // displayUpdate is an optional hook, and it runs before the External View is told of the
        // step.
        if (displayUpdate) displayUpdate();
        externalView_->loopStepped();
    };
}

bool QtAppShell::axisWindowVisible() const { return inputui::controllerAxisWin().isVisible(); }

void QtAppShell::setAxisWindowVisible(bool visible) { inputui::controllerAxisWin().setVisible(visible); }


}  // namespace app
