#include "console/ui/display_frame.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace console {

DisplayFrame::DisplayFrame(QWidget& window, int frameMs) : QObject(&window), window_(window) {
    frame_.setSingleShot(true);
    frame_.setInterval(frameMs);
    connect(&frame_, &QTimer::timeout, this, [this] { endFrame(); });
    window_.installEventFilter(this);
}

bool DisplayFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::UpdateRequest) return false;
    if (frame_.isActive()) {
        // The frame has had its paint: what is asked now is painted at its end. The window's
        // dirty region is kept meanwhile, and Qt asks no more until a request is served.
        held_ = true;
        return true;
    }
    // This paint opens a frame.
    frame_.start();
    return false;
}

void DisplayFrame::endFrame() {
    frame_.stop();
    if (!held_) return;
    held_ = false;
    // The paint held is made by a request of the usual kind, at the usual (low) priority; it
    // opens the next frame.
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

}  // namespace console
