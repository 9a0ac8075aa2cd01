#pragma once

// The orbital tracking map's geometry and track, shared by the simulator and the console
// client: the fixed projection of the 629 x 186 map picture, the ground track sampled once
// per minute of mission time, the three layers the legend switches, and where each item of
// the map goes. Standard library only; the Qt widget (ui/tracking_map_widget) paints it.

#include <cstdint>
#include <string>
#include <vector>

namespace trackingMap {

// The map's size in both programs; the projection is fixed in pixels and does not scale.
inline constexpr int kMapWidth = 629;
inline constexpr int kMapHeight = 186;

// The launch site, where a new track starts.
inline constexpr double kLaunchLat = 28.6;
inline constexpr double kLaunchLon = -80.6;

// Map pixel of a ground position, unrounded: longitude 0 at x 315, 1.64 pixels per degree
// east; the equator at y 93, 1.7 pixels per degree north (upward).
double trackX(double lon);
double trackY(double lat);
// A double to a whole pixel: the fraction dropped.
int pixel(double v);

struct MapPoint {
    double lat = 0.0;
    double lon = 0.0;
    bool operator==(const MapPoint&) const = default;
};

// A station of the network, in the network file's order.
struct MapStation {
    std::string id;
    double lat = 0.0;
    double lon = 0.0;
    bool onMap = false;
};

// A recovery zone.
struct MapZone {
    std::string id;
    double lat = 0.0;
    double lon = 0.0;
};

// The three layers the legend's cells switch.
struct MapLayers {
    bool capsule = false;
    bool stations = false;
    bool recovery = false;
};

// The ground track: one point per whole minute of mission time, never trimmed.
class MapTrack {
public:
    // As constructed: one point (0, 0); a single point draws nothing.
    MapTrack() = default;
    // Starts again with two points at the launch site.
    void restart();
    // At a mission second that is a multiple of 60 (the countdown's negative minutes too),
    // appends the position; other seconds append nothing. True when a point was added.
    bool sample(std::int32_t currTime, double lat, double lon);
    const std::vector<MapPoint>& points() const { return points_; }
    void clear() { points_.clear(); }

private:
    std::vector<MapPoint> points_{MapPoint{}};
};

// A segment of the drawn track, in whole pixels.
struct MapSegment {
    int x1, y1, x2, y2;
};
// The segments joining neighbouring points whose unrounded x lie less than 20 pixels apart:
// the jump across the 180-degree meridian is left out.
std::vector<MapSegment> trackSegments(const std::vector<MapPoint>& points);

// The legend of a map `width` pixels wide: a 75 x 26 box at (width - 92, 15) with three cells.
enum class LegendCell { none, capsule, stations, recovery };
struct LegendHit {
    bool inBand = false;  // 16 < y < 40: the press redraws the map
    LegendCell cell = LegendCell::none;
};
LegendHit legendHit(int x, int y, int width);
// Toggles the layer of a cell; none toggles nothing.
void toggleLayer(MapLayers& layers, LegendCell cell);
// The open-hand cursor shows over the legend.
bool overLegend(int x, int y, int width);

// Where the items of a station, a zone and the capsule go (whole pixels).
struct StationPlace {
    int circleLeft, circleTop;  // 32 x 32 circle rectangle
    bool topRow;                // label in the top row (east longitudes, 0 included)
    int labelX;                 // the row's label cursor for this station
    int lineX1, lineY1, lineX2, lineY2;  // leader line from the label to the circle
};
// The stations on the map in index order with their label places; the cursors start at 22
// (bottom row) and 322 (top row) and advance 28 pixels per label, without wrapping.
std::vector<StationPlace> stationPlaces(const std::vector<MapStation>& stations);
struct TextPlace {
    int x, y;  // start of the baseline
};
TextPlace zoneIdPlace(const MapZone& zone);
TextPlace capsuleIconPlace(double lat, double lon);  // top-left of the icon

}  // namespace trackingMap
