#pragma once

// Waits of the tests that look at windows: each runs the events until what the test looks for
// holds, for as long as a machine with every core busy needs (and the X server and the window
// manager, as busy, with it), and ends as soon as it holds.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace window_waits {

// The limit only ends a test that fails: five minutes, as a window drawn by software OpenGL
// beside two busy processes per core (and the X server and the window manager as busy) can take
// a minute to reach the screen.
inline constexpr int kLimitMs = 300000;

// Runs the events until `done` holds or `limitMs` has passed; answers `done`.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = kLimitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The whole screen as the X server holds it.
inline QImage screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// The screen once `shows` holds for it (or the last one read when the limit ran out).
inline QImage screenUntil(const std::function<bool(const QImage&)>& shows) {
    QImage shot;
    waitUntil([&] {
        shot = screen();
        return shows(shot);
    });
    return shot;
}

// `w` is on the screen: shown, its window mapped and exposed, and, with a window manager
// (`managed`), framed by it (it places a window before it frames and maps it).
inline bool onTheScreen(const QWidget& w, bool managed) {
    const QWindow* window = w.window()->windowHandle();
    return w.isVisible() && window != nullptr && window->isExposed() && (!managed || window->frameMargins().top() > 0);
}

}  // namespace window_waits
