// Writes the tracking map's pictures from the data folder's Earth image:
//   zenora-map-pictures <Earth picture> <output folder>
// MCCMapPict.png is the 629 x 186 world map in the map's fixed projection (longitude 0 at x 315,
// 1.64 pixels per degree east; the equator at y 93, 1.7 pixels per degree north), so that the
// coastlines sit where the map draws the track, the stations and the zones. mapCapPict.png is
// the capsule icon, 18 x 22, placed by its top-left corner 9 pixels left of and 11 above the
// capsule's position.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/recording/tracking_map.hpp"

namespace {

// The source picture's colour at a ground position, interpolated between its four nearest
// pixels; longitudes wrap around the date line.
QColor sample(const QImage& earth, double lat, double lon) {
    const double w = earth.width();
    const double h = earth.height();
    const double sx = (lon + 180.0) / 360.0 * w - 0.5;
    const double sy = (90.0 - lat) / 180.0 * h - 0.5;
    const int x0 = static_cast<int>(std::floor(sx));
    const int y0 = static_cast<int>(std::floor(sy));
    const double fx = sx - x0;
    const double fy = sy - y0;
    auto at = [&](int x, int y) {
        x = ((x % earth.width()) + earth.width()) % earth.width();
        y = std::clamp(y, 0, earth.height() - 1);
        return QColor(earth.pixel(x, y));
    };
    double rgb[3] = {0, 0, 0};
    const QColor c[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
    const double weight[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    for (int k = 0; k < 4; ++k) {
        rgb[0] += c[k].redF() * weight[k];
        rgb[1] += c[k].greenF() * weight[k];
        rgb[2] += c[k].blueF() * weight[k];
    }
    return QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
}

QImage worldMap(const QImage& earth) {
    QImage map(trackingMap::kMapWidth, trackingMap::kMapHeight, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            // The inverse of the projection at the pixel's centre.
            const double lon = (x + 0.5 - 315.0) / 1.64;
            const double lat = (93.0 - (y + 0.5)) / 1.7;
            const QColor c = sample(earth, lat, lon);
            // Lightened like a plotting chart, so the dark track and the labels stand out.
            const auto light = [](float v) { return 0.55f * v + 0.45f; };
            map.setPixelColor(x, y, QColor::fromRgbF(light(c.redF()), light(c.greenF()), light(c.blueF())));
        }
    }
    // The equator and the prime meridian, faint.
    QPainter p(&map);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(0, 93, map.width(), 93);
    p.drawLine(315, 0, 315, map.height());
    return map;
}

QImage capsuleIcon() {
    QImage icon(18, 22, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Nose cylinder, conical body and the heat shield, point up.
    QPainterPath body;
    body.moveTo(7, 1);
    body.lineTo(11, 1);
    body.lineTo(11, 6);
    body.lineTo(16, 18);
    body.quadTo(9, 22, 2, 18);
    body.lineTo(7, 6);
    body.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.setBrush(QColor(225, 225, 230));
    p.drawPath(body);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawLine(QPointF(7, 6), QPointF(11, 6));
    p.setBrush(QColor(150, 40, 30));
    p.drawChord(QRectF(2, 15.5, 14, 5), 0, -180 * 16);
    return icon;
}

bool save(const QImage& image, const QString& file) {
    // Written beside the final name and renamed, so an interrupted run leaves no half file.
    const QString temporary = file + QStringLiteral(".part");
    if (!image.save(temporary, "PNG")) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(file);
    return QFile::rename(temporary, file);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zenora-map-pictures <Earth picture> <output folder>\n");
        return 2;
    }
    const QImage earth(QString::fromLocal8Bit(argv[1]));
    if (earth.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    // The icon first: the map picture stands for both in the build.
    if (!save(capsuleIcon(), folder + QStringLiteral("/mapCapPict.png")) ||
        !save(worldMap(earth.convertToFormat(QImage::Format_RGB32)), folder + QStringLiteral("/MCCMapPict.png"))) {
        std::fprintf(stderr, "cannot write the map pictures into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
