#pragma once

#include <QMainWindow>

namespace console {

// The console client's main window with its menu bar.
class ConsoleWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ConsoleWindow(QWidget* parent = nullptr);

    QAction* quitAction() const { return quitAction_; }

private:
    QAction* quitAction_ = nullptr;
};

}  // namespace console
