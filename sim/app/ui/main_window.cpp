#include "sim/app/ui/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QKeyEvent>
#include <QMenuBar>

#include "platform/qt/app_platform.hpp"
#include "platform/qt/floating_windows.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/input/ui/key_forwarding.hpp"

namespace app {

MainWindow::MainWindow(std::map<std::string, Handler> handlers, QWidget* parent)
    : QMainWindow(parent), handlers_(std::move(handlers)) {
    setWindowTitle(QStringLiteral("Zenora! AoV"));
    platform::qt::placeWindowsBelowMenuBar(*this);
    menus_ = new MenuBarView(
        menu(), menuBar(), [this](const std::string& name) { runCommand(name); },
        [] { enableMenuItems(menu(), currentMenuInputs()); },
        [this](const std::string& name) { return handlers_.count(name) > 0; });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    inputui::forwardKeyPress(*event);
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A termination signal ends the program without a question; so does a quit already confirmed.
    if (quitting_ || platform::qt::terminationRequested() || quitConfirmed()) {
        event->accept();
        return;
    }
    event->ignore();
}

bool MainWindow::quitConfirmed() {
    const auto it = handlers_.find("FileQuit");
    // Without a Quit command (a window made for a test) closing simply ends.
    if (it != handlers_.end() && it->second()) return false;
    quitting_ = true;
    // After this event: quit() closes the windows, this one included, and ends the event loop.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

void MainWindow::runCommand(const std::string& name) {
    if (name == "FileQuit") {
        quitConfirmed();
        return;
    }
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    it->second();
}

}  // namespace app
