#pragma once

// The console client's main window: the menu bar, the header with the console's title and the
// four mission clocks, and the page on show, drawn from the decoded instruments. The arrow
// keys step through the offered consoles. Closing the window asks as Quit does.

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

class QLabel;

namespace console {

class ConsoleWindow : public QMainWindow {
    Q_OBJECT
public:
    using Handlers = std::map<std::string, std::function<void()>>;
    explicit ConsoleWindow(Handlers handlers = {}, QWidget* parent = nullptr);

    QAction* action(const std::string& name) const;
    QAction* quitAction() const { return action("FileQuit"); }
    // The enabling pass; `connecting` keeps Log On off while an attempt runs.
    void refreshMenus(bool connecting);
    // Redraws the header and the page from the core's state.
    void refresh();
    QString pageText() const;
    QString titleText() const;

    // Asked before the window closes (the close box, the desktop's quit): true lets it close.
    std::function<bool()> mayClose;
    // An arrow key: +1 right, -1 left.
    std::function<void(int)> arrow;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::map<std::string, QAction*> actions_;
    QLabel* title_ = nullptr;
    QLabel* clocks_[4] = {};
    QLabel* page_ = nullptr;
    bool connecting_ = false;
};

}  // namespace console
