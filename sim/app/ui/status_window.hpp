#pragma once

// The small floating status window: "HOLDING" while the simulation holds, "FAST FWD" in fast
// forward, hidden while the mission clock runs at normal speed. Keys typed while it is the
// front window go to the simulator's keyboard commands, as on the main panel window.

#include <QLabel>
#include <QWidget>

#include <string_view>

namespace app {

class StatusWindow final : public QWidget {
public:
    explicit StatusWindow(QWidget* parent = nullptr);

    QLabel* statusText() const { return statusText_; }

    // Sets the word and shows the window.
    void showText(std::string_view text);
    // Program start: top right of a screen `screenWidth` pixels wide, then hidden.
    void place(int screenWidth);
    // The same on the primary screen.
    void placeOnMainScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* statusText_ = nullptr;
};

// The one status window, created hidden on first use and kept for the whole run.
StatusWindow& statusWin();

// The shell's side of globals' status window calls (ShellHost::showStatusWindow and
// hideStatusWindow).
void showStatusWindow(std::string_view text);
void hideStatusWindow();

}  // namespace app
