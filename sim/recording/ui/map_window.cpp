#include "sim/recording/ui/map_window.hpp"

#include <QCloseEvent>

namespace recordingui {

MapWindow::MapWindow(QWidget* parent, std::function<void()> closed)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      map_(new trackingMap::TrackingMapWidget(this)),
      closed_(std::move(closed)) {
    setWindowTitle(QStringLiteral("Orbital Tracking Map"));
    setFixedSize(trackingMap::kMapWidth, trackingMap::kMapHeight);
    map_->move(0, 0);
}

void MapWindow::closeEvent(QCloseEvent* event) {
    // Accepted without WA_DeleteOnClose: the window is only hidden, and a quitting application
    // is never held up by it.
    event->accept();
    if (closed_) closed_();
}

}  // namespace recordingui
