#pragma once

// The simulator's side of the orbital tracking map: its ground track, fed once per mission
// second by the loop in orbital missions, and the picture of the moment that the map window
// draws (network stations with the one in contact, recovery zones, the capsule).

#include <cstdint>
#include <vector>

#include "sim/recording/tracking_map.hpp"

namespace mapMethods {

// The track the map window shows; it lives for the whole program run.
trackingMap::MapTrack& track();

// Start-up and reset: trace "mapInit()", the track starts again at the launch site, and the
// map window switches every layer on.
void mapInit();

// Once per new whole mission second, after the second's sample: a point each whole minute;
// while the map window is visible, it redraws.
void mapPosition();

// What the map draws now, from the network, the recovery zones and the trajectory.
struct MapScene {
    std::vector<trackingMap::MapStation> stations;  // every station of the network, in order
    std::vector<trackingMap::MapZone> zones;
    trackingMap::MapPoint capsule;
    int contactStation = -1;  // index into stations of the station in contact, -1: none
    bool contactLit = true;   // the station in contact blinks: lit on even seconds
};
// Asks the network which station serves the capsule's present position (the network's own
// lookup, with its effect on the serving-station state). Stations of the sub-orbital
// network have no longitude and are left off the map.
MapScene currentScene();

}  // namespace mapMethods
