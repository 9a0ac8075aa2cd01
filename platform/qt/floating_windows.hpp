#pragma once

// The owner of the program's floating windows (status box, progress box, Controller Position
// window): the full-screen main window. A window made with it as parent is a transient of it,
// which every window manager keeps above it; a parentless tool window falls behind a
// full-screen window once that one is raised. The program sets it once its main window
// exists; none before (tests), when the windows are made on their own.
//
// A floating window that holds a 3D view is not made as the main window's child but floats
// above it through floatAbove: Qt looks for OpenGL widgets through child windows too, so the
// full-screen main window would then compose every one of its repaints through OpenGL, and
// on X servers without a compositing manager (Xvfb with openbox, or with no window manager)
// the child window's 3D view stays black on the screen.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace platform::qt {

inline QPointer<QWidget>& floatingWindowOwnerSlot() {
    static QPointer<QWidget> owner;
    return owner;
}

inline void setFloatingWindowOwner(QWidget* owner) { floatingWindowOwnerSlot() = owner; }

inline QWidget* floatingWindowOwner() { return floatingWindowOwnerSlot().data(); }

namespace detail {

// Makes its window a transient of the owner's window each time it is shown, before it is
// mapped, so the window manager learns of the owner with the window itself.
class TransientLink final : public QObject {
public:
    TransientLink(QWidget& window, QWidget* owner) : QObject(&window), window_(&window), owner_(owner) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) link();
        return false;
    }

private:
    void link() {
        if (owner_.isNull() || window_->windowHandle() == nullptr) return;
        QWidget* top = owner_->window();
        // The owner may not be on show yet (tests); its native window is made for the link.
        if (top->windowHandle() == nullptr) top->winId();
        if (top->windowHandle() != nullptr) window_->windowHandle()->setTransientParent(top->windowHandle());
    }

    QWidget* window_;
    QPointer<QWidget> owner_;
};

// Moves its window while the left button drags on the window's background (or on a child
// that leaves mouse presses to it); the grabbed point stays under the pointer.
class BackgroundDrag final : public QObject {
public:
    explicit BackgroundDrag(QWidget& window) : QObject(&window), window_(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton) grab_ = mouse->globalPosition().toPoint() - window_->pos();
                break;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (grab_ && (mouse->buttons() & Qt::LeftButton)) {
                    window_->move(mouse->globalPosition().toPoint() - *grab_);
                }
                break;
            }
            case QEvent::MouseButtonRelease:
                grab_.reset();
                break;
            default:
                break;
        }
        return false;
    }

private:
    QWidget* window_;
    std::optional<QPoint> grab_;
};

// Keeps its window, one that waits for an answer, above the program's other windows while it
// is the window waited on: it is raised and made the active one when it shows, and raised again
// after any other window of the program shows meanwhile (a panel window, the Radio window), so
// the keys never go to a window the user cannot see. A window it waits on in turn (a message
// it shows) is left above it.
class KeepAboveWhileWaiting final : public QObject {
public:
    explicit KeepAboveWhileWaiting(QWidget& window) : QObject(&window), window_(&window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show) {
                // Every window's showing passes the application while this one is open.
                QCoreApplication::instance()->installEventFilter(this);
                bringForward();
            } else if (event->type() == QEvent::Hide) {
                QCoreApplication::instance()->removeEventFilter(this);
            }
            return false;
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            // A window of the program's own; not a menu, a help tag or another waiting window.
            auto* shown = static_cast<QWidget*>(watched);
            const Qt::WindowType type = shown->windowType();
            const bool ownWindow = type == Qt::Window || type == Qt::Tool || type == Qt::Dialog;
            if (shown->isWindow() && shown != window_ && ownWindow && !shown->isModal() &&
                QApplication::activeModalWidget() == window_) {
                bringForward();
            }
        }
        return false;
    }

private:
    // Once the window manager has the windows shown so far.
    void bringForward() {
        QTimer::singleShot(0, this, [this] {
            if (!window_->isVisible()) return;
            window_->raise();
            window_->activateWindow();
        });
    }

    QWidget* window_;
};

}  // namespace detail

// A small floating window without the window manager's frame (a title bar with its buttons
// would be wider than the window itself) is moved by dragging its background, as the panel
// windows are.
inline void dragByBackground(QWidget& window) { new detail::BackgroundDrag(window); }

// Where a window of the program opens when nothing else places it: at the left of `main`, just
// below its menu bar, which no window of ours covers (the panels keep below it too).
inline QPoint belowMenuBar(const QMainWindow& main) {
    const QMenuBar* bar = main.menuBar();
    return {main.mapToGlobal(QPoint(0, 0)).x(), bar->mapToGlobal(QPoint(0, bar->height())).y()};
}

namespace detail {

// The one placement rule of the program's top-level windows, applied as each is shown, before
// the window manager maps it (one with nowhere free beside a full-screen main window, or none at
// all, would open it in the top left corner, over the menus):
// - a window placed by its code, by a panel set or by the user keeps its place;
// - a dialog without a parent, or over a parent window on screen, is centred by Qt over the
//   screen or that window;
// - any other window opens at belowMenuBar(): a dialog over a window not yet on screen (which Qt
//   would centre over where that window has never been) and every window nobody placed.
// Nothing while the main window is not on screen (a later opening places it then).
class PlacementRule final : public QObject {
public:
    explicit PlacementRule(QMainWindow& main) : QObject(&main), main_(&main) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window == main_ || !main_->isVisible()) return false;
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
        // Seen before the window's own show event, where a dialog centres itself.
        if (window->testAttribute(Qt::WA_Moved)) return false;
        if ((window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) return false;
        const QWidget* parent = window->parentWidget();
        if (qobject_cast<QDialog*>(window) != nullptr && (parent == nullptr || parent->window()->isVisible())) {
            return false;
        }
        // The window exists by now: a plain move would place its inside there, and the window
        // manager its title bar above, over the menus. The place is the frame's.
        const QPoint spot = belowMenuBar(*main_);
        window->move(spot);
        if (QWindow* handle = window->windowHandle()) handle->setFramePosition(spot);
        return false;
    }

private:
    QMainWindow* main_;
};

}  // namespace detail

// Every top-level window of the program opens by the placement rule above, under the menu bar of
// `main`, for as long as `main` lives. The main window of each program calls it once.
inline void placeWindowsBelowMenuBar(QMainWindow& main) { new detail::PlacementRule(main); }

// A window that waits for an answer (the end-of-mission report window, a message or question):
// above every window of the program while it waits, so no panel window, Radio window or other
// floating window the program shows meanwhile hides it, and the active window from the moment
// it shows, so the keys go where the user sees them.
inline void waitsForAnswer(QWidget& window) { new detail::KeepAboveWhileWaiting(window); }

// Keeps `window`, a top-level widget made without a parent widget, above `owner`'s window as
// a child window would be: when shown it is the transient of that window (WM_TRANSIENT_FOR
// on X11, which Qt writes for tool and dialog windows). Nothing when `owner` is null.
inline void floatAbove(QWidget& window, QWidget* owner) {
    if (owner != nullptr) new detail::TransientLink(window, owner);
}

}  // namespace platform::qt
