#pragma once

// The orbital tracking map widget, used by the simulator's map window and by the console
// client's world-map page: a world map in the fixed projection of trackingMap with the ground
// track, the network's stations (the one in contact blinking), the recovery zones and the
// capsule, and a legend whose three cells switch the capsule, station and zone layers.
//
// The host sets what to show and asks for a redraw; the widget keeps only the legend's layer
// switches. Everything is painted off screen and copied in one go.
//
//     map->setTrack(track.points());
//     map->setStations(stations);  map->setContact(index, lit);
//     map->setZones(zones);        map->setCapsulePosition(lat, lon);
//     map->drawMap();

#include <QImage>
#include <QWidget>
#include <vector>

#include "sim/recording/tracking_map.hpp"

namespace trackingMap {

class TrackingMapWidget : public QWidget {
    Q_OBJECT
public:
    // 629 x 186 pixels; every layer off until the host switches them on (showAllLayers).
    explicit TrackingMapWidget(QWidget* parent = nullptr);

    // The ground track, in time order.
    void setTrack(std::vector<MapPoint> points);
    const std::vector<MapPoint>& track() const { return track_; }
    // The network, in its file's order; stations not on the map are skipped when drawn.
    void setStations(std::vector<MapStation> stations);
    // The station in contact (an index into the stations, -1: none) and its blink phase:
    // lit green, or dark grey.
    void setContact(int stationIndex, bool lit);
    void setZones(std::vector<MapZone> zones);
    void setCapsulePosition(double lat, double lon);
    // False draws neither stations nor zones whatever the legend says (the console client's
    // map in a sub-orbital mission). True as constructed.
    void setStationsAndZonesShown(bool shown);

    MapLayers layers() const { return layers_; }
    void setLayers(const MapLayers& layers);
    void showAllLayers() { setLayers({true, true, true}); }

    // Redraws the whole map (a repaint request).
    void drawMap();
    // The picture the widget shows now.
    QImage renderMap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<MapPoint> track_;
    std::vector<MapStation> stations_;
    std::vector<MapZone> zones_;
    MapPoint capsule_;
    int contact_ = -1;
    bool contactLit_ = true;
    bool stationsAndZonesShown_ = true;
    MapLayers layers_;
};

}  // namespace trackingMap
