/*
 * Feeds the ground track and gathers the picture that the map window draws. mapInit restarts the
 * one shared track, and mapPosition then adds to it from the mission clock and the trajectory's
 * position. currentScene builds its result afresh on each call and keeps nothing between calls.
 */
#include "sim/recording/map_methods.hpp"

#include "platform/base/numbers.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/recording/recorder_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"

namespace mapMethods {

trackingMap::MapTrack& track() {
    static trackingMap::MapTrack theTrack;
    return theTrack;
}

void mapInit() {
    DebugMethods::AddTrace("mapInit()", 0);
    track().restart();
    if (auto* windows = dataRecordingMethods::recorderWindows()) windows->mapInitialised();
}

void mapPosition() {
    track().sample(globals::currTime, trajectoryMethods::latitude, trajectoryMethods::longitude);
    // The track is sampled whether or not a window is installed or visible; only the redraw
    // depends on that.
    auto* windows = dataRecordingMethods::recorderWindows();
    if (windows != nullptr && windows->mapVisible()) windows->redrawMap();
}

MapScene currentScene() {
    namespace c = commMethods;
    namespace t = trajectoryMethods;
    MapScene scene;
    // Element 0 of the network table is skipped, so station i stands at scene index i - 1.
    for (std::size_t i = 1; i < c::stationID.size(); ++i) {
        trackingMap::MapStation station;
        station.id = c::stationID[i];
        // A station without a longitude (the sub-orbital network) cannot be placed.
        const bool placed = i < c::stationLon.size() && i < c::stationLat.size();
        station.lat = placed ? c::stationLat[i] : 0.0;
        station.lon = placed ? c::stationLon[i] : 0.0;
        station.onMap = placed && i < c::stationOnMap.size() && c::stationOnMap[i];
        scene.stations.push_back(std::move(station));
    }
    for (std::size_t i = 1; i < t::recoID.size() && i < t::recoLat.size() && i < t::recoLon.size(); ++i) {
        scene.zones.push_back({t::recoID[i], t::recoLat[i], t::recoLon[i]});
    }
    scene.capsule = {t::latitude, t::longitude};

    // This lookup comes before currStation is read because it can change the serving station. A
    // currStation of "3" then gives scene index 2; an empty result or a number out of range leaves
    // -1.
    const std::string serving = c::currStationID(t::longitude, t::latitude);
    const std::int32_t contact = zenora::toInt32(zenora::leadingDouble(c::currStation));
    if (!serving.empty() && contact >= 1 && static_cast<std::size_t>(contact) <= scene.stations.size()) {
        scene.contactStation = contact - 1;
    }
    scene.contactLit = globals::currTime % 2 == 0;
    return scene;
}

}  // namespace mapMethods
