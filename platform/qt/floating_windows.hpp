#pragma once

// The owner of the program's floating windows (status box, progress box, Controller Position
// window): the full-screen main window. A window made with it as parent is a transient of it,
// which every window manager keeps above it; a parentless tool window falls behind a
// full-screen window once that one is raised. The program sets it once its main window
// exists; none before (tests), when the windows are made on their own.

#include <QPointer>
#include <QWidget>

namespace platform::qt {

inline QPointer<QWidget>& floatingWindowOwnerSlot() {
    static QPointer<QWidget> owner;
    return owner;
}

inline void setFloatingWindowOwner(QWidget* owner) { floatingWindowOwnerSlot() = owner; }

inline QWidget* floatingWindowOwner() { return floatingWindowOwnerSlot().data(); }

}  // namespace platform::qt
