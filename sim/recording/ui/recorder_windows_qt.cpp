/*
 * Builds each recorder window when it is first needed and holds it in a QPointer, which turns null
 * once the window is destroyed, so a later request builds a new one. Map updates go through
 * mapWindow(), while the visibility queries only look and never create a window.
 */
#include "sim/recording/ui/recorder_windows_qt.hpp"

#include "sim/recording/map_methods.hpp"
#include "sim/recording/ui/window_style.hpp"

namespace recordingui {

QtRecorderWindows::QtRecorderWindows(QWidget* parent, MenuLinks links) : parent_(parent), links_(std::move(links)) {}

QtRecorderWindows::~QtRecorderWindows() {
    // A parent destroyed earlier has already deleted its child windows; the null QPointers then
    // prevent a second delete. The chooser and map callbacks capture this, so those windows must
    // not outlive this object.
    if (chooser_) delete chooser_.data();
    if (recorder_) delete recorder_.data();
    if (map_) delete map_.data();
}

void QtRecorderWindows::showDataRecorder() {
    if (!recorder_) recorder_ = new RecorderWindow(parent_, links_.setSaveDataEnabled);
    recorder_->show();
    recorder_->raise();
}

void QtRecorderWindows::showGraphChooser() {
    if (!chooser_) {
        chooser_ = new GraphChooser(parent_, [this] {
            if (links_.setChecked) links_.setChecked("DataGraph", false);
        });
        // Above the middle, where the map window opens.
        placeOverParent(*chooser_, 0.25);
    }
    chooser_->show();
    chooser_->raise();
}

void QtRecorderWindows::closeGraphChooser() {
    if (chooser_) chooser_->close();
}

bool QtRecorderWindows::graphChooserVisible() const { return chooser_ && chooser_->isVisible(); }

MapWindow& QtRecorderWindows::mapWindow() {
    if (!map_) {
        map_ = new MapWindow(parent_, [this] {
            if (links_.setChecked) links_.setChecked("WindowsMap", false);
        });
        placeOverParent(*map_);
    }
    return *map_;
}

bool QtRecorderWindows::mapVisible() const { return map_ && map_->isVisible(); }

void QtRecorderWindows::setMapVisible(bool visible) {
    MapWindow& window = mapWindow();
    if (visible) {
        // The scene is loaded before show(), so a hidden map does not reappear with old positions.
        redrawMap();
        window.show();
        window.raise();
    } else {
        window.hide();
    }
}

void QtRecorderWindows::mapInitialised() {
    MapWindow& window = mapWindow();
    window.mccMap().showAllLayers();
    window.mccMap().setTrack(mapMethods::track().points());
    window.mccMap().drawMap();
}

void QtRecorderWindows::redrawMap() {
    trackingMap::TrackingMapWidget& map = mapWindow().mccMap();
    mapMethods::MapScene scene = mapMethods::currentScene();
    map.setTrack(mapMethods::track().points());
    // Moving the vectors out leaves the scene's contact and capsule values readable below. The
    // contact index counts within this same station list, so both must come from one scene.
    map.setStations(std::move(scene.stations));
    map.setContact(scene.contactStation, scene.contactLit);
    map.setZones(std::move(scene.zones));
    map.setCapsulePosition(scene.capsule.lat, scene.capsule.lon);
    map.drawMap();
}

}  // namespace recordingui
