#include "console/ui/console_window.hpp"

#include <QApplication>
#include <QMenuBar>

namespace console {

ConsoleWindow::ConsoleWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zenora! MCC"));
    resize(1024, 768);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    quitAction_ = file->addAction(QStringLiteral("Quit"));
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);
    connect(quitAction_, &QAction::triggered, qApp, &QApplication::quit);
}

}  // namespace console
