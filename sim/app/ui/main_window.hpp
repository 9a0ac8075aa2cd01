#pragma once

#include <QMainWindow>

namespace app {

// The simulator's full-screen main window with its menu bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QAction* quitAction() const { return quitAction_; }

private:
    QAction* quitAction_ = nullptr;
};

}  // namespace app
