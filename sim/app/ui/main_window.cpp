#include "sim/app/ui/main_window.hpp"

#include <QApplication>
#include <QMenuBar>

namespace app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zenora! AoV"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    quitAction_ = file->addAction(QStringLiteral("Quit"));
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);
    connect(quitAction_, &QAction::triggered, qApp, &QApplication::quit);
}

}  // namespace app
