#pragma once

// The "Orbital Tracking Map" window (mapWin): a small floating window holding nothing but the
// tracking map widget. It is created once; closing it only hides it, so the map and its track
// live on, and it never stands in the way of quitting.

#include <QWidget>
#include <functional>

#include "sim/recording/ui/tracking_map_widget.hpp"

namespace recordingui {

class MapWindow : public QWidget {
    Q_OBJECT
public:
    // `closed` runs when the user closes the window (the Windows menu's check mark goes).
    MapWindow(QWidget* parent, std::function<void()> closed);

    trackingMap::TrackingMapWidget& mccMap() { return *map_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    trackingMap::TrackingMapWidget* map_;
    std::function<void()> closed_;
};

}  // namespace recordingui
