/*
 * Turns ground positions into pixels of the tracking map and keeps the ground track drawn on it.
 * MapTrack gathers points, trackSegments turns neighbouring points into lines, and the place
 * functions give positions for stations, zones and the capsule. The legend functions translate
 * mouse positions into layer switches. Positions stay unrounded until the last step, where pixel
 * cuts them to whole numbers.
 */
#include "sim/recording/tracking_map.hpp"

#include <cmath>
#include <limits>

namespace trackingMap {

namespace {

// Stations and zones are placed from a base of 309 instead of 315, with their own offsets.
double itemX(double lon) { return lon * 1.64 + 309.0; }
double itemY(double lat) { return lat * -1.7 + 93.0; }

}  // namespace

double trackX(double lon) { return lon * 1.64 + 315.0; }
double trackY(double lat) { return lat * -1.7 + 93.0; }

// NaN and out-of-range values are caught first because converting them to int is undefined in C++.
// The cast cuts toward zero, so 182.8 gives 182 and -0.5 gives 0.
int pixel(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Both points are equal, so trackSegments at once yields one zero-length segment, at pixel (182,
// 44).
void MapTrack::restart() { points_.assign(2, MapPoint{kLaunchLat, kLaunchLon}); }

bool MapTrack::sample(std::int32_t currTime, double lat, double lon) {
    // The remainder takes the dividend's sign: -120 and 0 qualify as well as 60.
    if (currTime % 60 != 0) return false;
    points_.push_back({lat, lon});
    return true;
}

std::vector<MapSegment> trackSegments(const std::vector<MapPoint>& points) {
    std::vector<MapSegment> out;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x1 = trackX(points[i - 1].lon);
        const double x2 = trackX(points[i].lon);
        // Crossing from longitude 179 to -179 moves x from 608.56 to 21.44, a gap of about 587, so
        // no line is drawn across the map. The limit of 20 pixels is about 12.2 degrees of
        // longitude.
        if (std::fabs(x1 - x2) >= 20.0) continue;
        out.push_back({pixel(x1), pixel(trackY(points[i - 1].lat)), pixel(x2), pixel(trackY(points[i].lat))});
    }
    return out;
}

// At width 629 the cells take x 536 to 560, 563 to 584 and 587 to 610. A press in the two-pixel
// gaps between them, or beside the legend, is still in the band but has no cell.
LegendHit legendHit(int x, int y, int width) {
    LegendHit hit;
    if (!(y > 16 && y < 40)) return hit;
    hit.inBand = true;
    if (x > width - 94 && x < width - 68) {
        hit.cell = LegendCell::capsule;
    } else if (x >= width - 66 && x < width - 44) {
        hit.cell = LegendCell::stations;
    } else if (x >= width - 42 && x < width - 18) {
        hit.cell = LegendCell::recovery;
    }
    return hit;
}

void toggleLayer(MapLayers& layers, LegendCell cell) {
    switch (cell) {
        case LegendCell::capsule: layers.capsule = !layers.capsule; break;
        case LegendCell::stations: layers.stations = !layers.stations; break;
        case LegendCell::recovery: layers.recovery = !layers.recovery; break;
        case LegendCell::none: break;
    }
}

bool overLegend(int x, int y, int width) { return y > 16 && y < 40 && x > width - 94 && x < width - 18; }

std::vector<StationPlace> stationPlaces(const std::vector<MapStation>& stations) {
    std::vector<StationPlace> out;
    int bottom = 22;
    int top = 322;
    for (const MapStation& station : stations) {
        if (!station.onMap) continue;
        StationPlace place{};
        place.circleLeft = pixel(itemX(station.lon) - 8.0);
        place.circleTop = pixel(itemY(station.lat) - 16.0);
        place.topRow = station.lon >= 0.0;
        // A reference, so the advance below moves only the cursor of this station's row. The third
        // bottom label lands at 22 + 2 * 28 = 78, however many top labels came between; stations
        // off the map use up no place.
        int& cursor = place.topRow ? top : bottom;
        place.labelX = cursor;
        place.lineX1 = cursor + 8;
        place.lineY1 = place.topRow ? 30 : 154;
        place.lineX2 = pixel(itemX(station.lon) + 7.0);
        place.lineY2 = pixel(itemY(station.lat) + (place.topRow ? -20.0 : 20.0));
        cursor += 28;
        out.push_back(place);
    }
    return out;
}

TextPlace zoneIdPlace(const MapZone& zone) {
    const double offset = zone.id.size() == 1 ? 4.0 : 1.5;
    return {pixel(itemX(zone.lon) + offset), pixel(itemY(zone.lat) + 3.0)};
}

// The corner lies 9 pixels left of and 11 above the point that trackX and trackY give for the same
// position.
TextPlace capsuleIconPlace(double lat, double lon) {
    return {pixel(lon * 1.64 + 306.0), pixel(lat * -1.7 + 82.0)};
}

}  // namespace trackingMap
