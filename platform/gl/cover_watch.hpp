#pragma once

// Tells which of the program's windows the X server reports wholly covered by other windows,
// so that their 3D views draw nothing until some part of them shows again. Qt keeps such a
// window "exposed", since without a compositing manager X says nothing of covering unless a
// window asks for visibility notices; this asks for them on the windows it watches.
//
// Under a compositing manager or another platform no window is ever reported covered, and
// every view draws as before.

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>

class QWindow;

namespace gl {

class CoverWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The one watch of the application (made on first use, with the application object).
    static CoverWatch& instance();

    // Starts asking X for the visibility notices of the top-level window (once per native
    // window; the window must have been created).
    void watch(QWindow* window);
    // True while X reports the window wholly covered.
    bool covered(const QWindow* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // Some part of the window shows again after it was wholly covered.
    void uncovered(QWindow* window);

private:
    CoverWatch();

    QHash<quintptr, QWindow*> watched_;  // by native window id
    QHash<quintptr, bool> covered_;
};

}  // namespace gl
