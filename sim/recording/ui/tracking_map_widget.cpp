/*
 * Composes the tracking map from the data its setters store. The setters do not repaint; drawMap()
 * requests a paint event, which has renderMap() build the whole picture from the stored state.
 * Later layers cover earlier ones, from the background up to the capsule icon. A press on the
 * legend changes the layer switches and takes the same repaint path.
 */
#include "sim/recording/ui/tracking_map_widget.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "platform/base/data_folder.hpp"
#include "sim/recording/ui/window_style.hpp"

namespace trackingMap {

namespace {

// The map picture and the capsule icon, made by tools/map for this projection; each is read
// once, on first use. A missing picture leaves a plain sea-blue map.
QImage loadPicture(const char* relative) {
    QImage image;
    if (const auto file = zenora::findDataFile(relative)) image.load(QString::fromStdString(file->string()));
    return image;
}

const QImage& mapPicture() {
    // A failed load is kept too, as a null image that draws nothing, so a file added later is not
    // picked up while the program runs.
    static const QImage image = loadPicture("images/MCCMapPict.png");
    return image;
}

const QImage& capsuleIcon() {
    static const QImage image = loadPicture("images/mapCapPict.png");
    return image;
}

const QColor kLegendFill(230, 230, 170);
const QColor kStationGreen(0, 200, 0);
const QColor kStationDark(60, 60, 60);
const QColor kTrack(20, 20, 20);

}  // namespace

TrackingMapWidget::TrackingMapWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(kMapWidth, kMapHeight);
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on hovering over the legend.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt may skip erasing the background because renderMap() covers the full widget; a picture
    // with gaps would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrackingMapWidget::setTrack(std::vector<MapPoint> points) { track_ = std::move(points); }
void TrackingMapWidget::setStations(std::vector<MapStation> stations) { stations_ = std::move(stations); }
void TrackingMapWidget::setContact(int stationIndex, bool lit) {
    contact_ = stationIndex;
    contactLit_ = lit;
}
void TrackingMapWidget::setZones(std::vector<MapZone> zones) { zones_ = std::move(zones); }
void TrackingMapWidget::setCapsulePosition(double lat, double lon) { capsule_ = {lat, lon}; }
void TrackingMapWidget::setStationsAndZonesShown(bool shown) { stationsAndZonesShown_ = shown; }
void TrackingMapWidget::setLayers(const MapLayers& layers) { layers_ = layers; }
// update() only queues the paint, so several setters and redraw requests in one go normally end in
// a single repaint.
void TrackingMapWidget::drawMap() { update(); }

QImage TrackingMapWidget::renderMap() const {
    const int w = width();
    QImage image(w, height(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so this fill must come before any drawing.
    image.fill(QColor(40, 70, 120));
    QPainter p(&image);
    p.drawImage(0, 0, mapPicture());

    // The legend: capsule, station and recovery cells.
    p.fillRect(QRect(w - 92, 15, 75, 26), kLegendFill);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(w - 92, 15, 75, 26));
    // The dividers are measured from the right edge: at a width of 629 the box starts at 537 and
    // the lines stand at 561 and 585. Mouse hits are tested separately through legendHit() and
    // overLegend(), so moving the cells here means checking those as well.
    p.drawLine(w - 68, 15, w - 68, 38);
    p.drawLine(w - 44, 15, w - 44, 38);
    p.drawImage(w - 89, 17, capsuleIcon());
    p.setPen(QPen(kStationGreen, 2));
    p.drawEllipse(QRect(w - 65, 18, 20, 20));
    p.setPen(kTrack);
    p.setFont(recordingui::windowFont(16, false));
    p.drawText(w - 36, 34, QStringLiteral("R"));

    p.setPen(QPen(kTrack, 2));
    for (const MapSegment& s : trackSegments(track_)) p.drawLine(s.x1, s.y1, s.x2, s.y2);

    p.setFont(recordingui::windowFont(10, true));
    if (stationsAndZonesShown_ && layers_.stations) {
        const std::vector<StationPlace> places = stationPlaces(stations_);
        std::size_t next = 0;
        for (std::size_t i = 0; i < stations_.size() && next < places.size(); ++i) {
            if (!stations_[i].onMap) continue;
            // Places are matched to on-map stations only, while i still counts the full list as
            // contact_ does. With stations on, off, on and contact_ 2, the third station takes
            // places[1] yet is still recognised as the contact.
            const StationPlace& place = places[next++];
            // A contact_ of -1 equals no index, so every drawn station stays green.
            const bool dark = static_cast<int>(i) == contact_ && !contactLit_;
            p.setPen(QPen(dark ? kStationDark : kStationGreen, 2));
            p.drawEllipse(QRect(place.circleLeft, place.circleTop, 32, 32));
            const int c = place.labelX;
            p.fillRect(place.topRow ? QRect(c - 2, 16, 30, 12) : QRect(c - 2, 158, 28, 12), kLegendFill);
            p.setPen(QPen(Qt::black, 1));
            // drawText takes the baseline as y: 26 lies inside the top label box (16 to 28), and
            // 168 inside the bottom one (158 to 170).
            p.drawText(c, place.topRow ? 26 : 168, QString::fromStdString(stations_[i].id));
            p.drawLine(place.lineX1, place.lineY1, place.lineX2, place.lineY2);
        }
    }
    if (stationsAndZonesShown_ && layers_.recovery) {
        p.setFont(recordingui::windowFont(10, false));
        p.setPen(kTrack);
        for (const MapZone& zone : zones_) {
            const TextPlace at = zoneIdPlace(zone);
            p.drawText(at.x, at.y, QString::fromStdString(zone.id));
        }
    }
    // The capsule depends on its own switch alone; stationsAndZonesShown_ does not hide it.
    if (layers_.capsule) {
        const TextPlace at = capsuleIconPlace(capsule_.lat, capsule_.lon);
        p.drawImage(at.x, at.y, capsuleIcon());
    }
    return image;
}

void TrackingMapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, renderMap());
}

void TrackingMapWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const LegendHit hit = legendHit(at.x(), at.y(), width());
    // Not taken: the press goes on to the window as well.
    event->ignore();
    // A press outside the legend band leaves the layers alone and costs no repaint.
    if (!hit.inBand) return;
    toggleLayer(layers_, hit.cell);
    drawMap();
}

void TrackingMapWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    setCursor(overLegend(at.x(), at.y(), width()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

}  // namespace trackingMap
