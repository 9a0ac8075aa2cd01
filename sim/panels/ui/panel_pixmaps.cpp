/*
 * Turns picture names into pixmaps through one map kept for the whole process, and builds the two
 * cursors. panelPixmap looks in the map first and on a miss has load go from name to picture
 * record to data file. preloadPanelPixmaps sends each name of the picture table down the same
 * path, so later paints find their entries waiting.
 */
#include "sim/panels/ui/panel_pixmaps.hpp"

#include <QPainter>
#include <QPen>

#include <map>
#include <string>

#include "platform/base/data_folder.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/panels/art/panel_pictures.hpp"

namespace panelsui {

namespace {

// The transparent comparator lets find take a string_view without building a string. Map nodes
// stay put when others are added, so references handed out earlier remain valid.
std::map<std::string, QPixmap, std::less<>>& cache() {
    static std::map<std::string, QPixmap, std::less<>> pixmaps;
    return pixmaps;
}

QPixmap load(std::string_view name) {
    QPixmap pixmap;
    if (const zenora::art::PanelPicture* picture = zenora::art::findPanelPicture(name)) {
        const std::string relative = zenora::art::panelPictureFile(*picture).toStdString();
        if (const auto file = zenora::findDataFile(relative)) pixmap.load(QString::fromStdString(file->string()));
    }
    // A name with no record and a file that cannot be found or read both end here. The caller
    // stores the null pixmap as well, so neither the search nor the trace is repeated for that
    // name.
    if (pixmap.isNull()) DebugMethods::AddTrace("panel picture missing: " + std::string(name), 0);
    return pixmap;
}

}  // namespace

const QPixmap& panelPixmap(std::string_view name) {
    auto& pixmaps = cache();
    if (const auto it = pixmaps.find(name); it != pixmaps.end()) return it->second;
    return pixmaps.emplace(std::string(name), load(name)).first->second;
}

void preloadPanelPixmaps() {
    for (const zenora::art::PanelPicture& picture : zenora::art::panelPictures()) panelPixmap(picture.name);
}

QCursor openHandCursor() { return QCursor(Qt::OpenHandCursor); }

QCursor magnifyInCursor() {
    // A lens with a plus, drawn once: the platform has no magnifier of its own.
    static const QCursor cursor = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The wide white stroke goes first and the narrower black one over it, leaving a white rim
        // of 1.25 pixels on each side so the lens shows on dark pictures.
        for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 5.0}, std::pair{QColor(0, 0, 0), 2.5}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(12, 12), 8, 8);
            p.drawLine(QPointF(18, 18), QPointF(28, 28));
        }
        p.setPen(QPen(QColor(0, 0, 0), 2.0));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.end();
        // The hot spot is the centre of the lens, where the plus crosses.
        return QCursor(pixmap, 12, 12);
    }();
    return cursor;
}

}  // namespace panelsui
