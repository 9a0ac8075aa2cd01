#pragma once

// Counts the paint events a widget receives: what a test of "drawn at most once a frame" or
// "drawn only on change" looks at.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace app_testing {

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace app_testing
