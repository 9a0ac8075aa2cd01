#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

namespace app {

class MenuBarView;

// The simulator's full-screen main window with the program's menu bar. Menu choices go to the
// command handlers by item name; an item whose command is not available stays disabled.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // A handler answers whether it handled the command; false from Quit lets the program end.
    using Handler = std::function<bool()>;

    explicit MainWindow(std::map<std::string, Handler> handlers, QWidget* parent = nullptr);

    MenuBarView& menus() const { return *menus_; }

protected:
    // Every key typed while the window is active goes to the keyboard handler, handled or not.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window (its close button, the window manager's close key) is File > Quit:
    // the same question and the same saving; a "no" keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void runCommand(const std::string& name);
    // Runs Quit's handler; true when the program may end (it then ends once the event is over).
    bool quitConfirmed();

    std::map<std::string, Handler> handlers_;
    MenuBarView* menus_ = nullptr;
    bool quitting_ = false;  // Quit confirmed: the closing that follows asks nothing more
};

}  // namespace app
