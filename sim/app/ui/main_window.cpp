#include "sim/app/ui/main_window.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "sim/app/menu_model.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/input/ui/key_forwarding.hpp"

namespace app {

MainWindow::MainWindow(std::map<std::string, Handler> handlers, QWidget* parent)
    : QMainWindow(parent), handlers_(std::move(handlers)) {
    setWindowTitle(QStringLiteral("Zenora! AoV"));
    menus_ = new MenuBarView(
        menu(), menuBar(), [this](const std::string& name) { runCommand(name); },
        [] { enableMenuItems(menu(), currentMenuInputs()); },
        [this](const std::string& name) { return handlers_.count(name) > 0; });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    inputui::forwardKeyPress(*event);
    event->accept();
}

void MainWindow::runCommand(const std::string& name) {
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    const bool handled = it->second();
    if (!handled && name == "FileQuit") QApplication::quit();
}

}  // namespace app
