// Paints the emblem of the Vidized Spacecraft Center that heads every mission report:
//   zenora-report-pictures <data folder>
// writes "<data folder>/images/report_nl.jpg", 200 by 200 pixels (the report shows it at 100).
//
// The emblem is the agency's own: a gold-rimmed hexagon on a deep teal field, a capsule
// climbing on its trail above the curve of the Earth, three tracking-station dots along an
// orbit, and the letters VSC.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 200;

QPolygonF hexagon(QPointF centre, double radius) {
    QPolygonF p;
    for (int i = 0; i < 6; ++i) {
        const double a = (60.0 * i - 90.0) * M_PI / 180.0;
        p << QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    return p;
}

QImage paintEmblem() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSize / 2.0, kSize / 2.0);

    // Gold rim and teal field.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC9, 0x9A, 0x2E));
    p.drawPolygon(hexagon(centre, 97));
    p.setBrush(QColor(0x0E, 0x4D, 0x5C));
    p.drawPolygon(hexagon(centre, 88));

    p.save();
    QPainterPath field;
    field.addPolygon(hexagon(centre, 88));
    p.setClipPath(field);

    // The Earth's limb along the bottom.
    p.setBrush(QColor(0x2F, 0x8F, 0x6B));
    p.drawEllipse(QPointF(kSize / 2.0, 300), 170, 150);
    p.setBrush(QColor(0x6F, 0xB8, 0xD8));
    p.drawEllipse(QPointF(kSize / 2.0, 306), 172, 148);

    // The orbit with three station dots.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF2, 0xE6, 0xC8), 2.0, Qt::DashLine));
    p.drawEllipse(QPointF(kSize / 2.0, 92), 70, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xE6, 0xC8));
    for (const QPointF dot : {QPointF(34, 96), QPointF(164, 82), QPointF(118, 117)}) p.drawEllipse(dot, 4, 4);
    p.restore();

    // The capsule on its trail: a blunt cone, nose up and to the right.
    p.save();
    p.translate(100, 86);
    p.rotate(35);
    QLinearGradient trail(0, 8, 0, 70);
    trail.setColorAt(0.0, QColor(0xFF, 0xB3, 0x47));
    trail.setColorAt(1.0, QColor(0xFF, 0xB3, 0x47, 0));
    p.setBrush(trail);
    p.drawPolygon(QPolygonF({QPointF(-9, 10), QPointF(9, 10), QPointF(3, 70), QPointF(-3, 70)}));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    p.drawPolygon(QPolygonF({QPointF(-13, 10), QPointF(13, 10), QPointF(5, -18), QPointF(-5, -18)}));
    p.drawRect(QRectF(-3.5, -28, 7, 10));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRect(QRectF(-14, 8, 28, 5));
    p.restore();

    // The letters.
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(30);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    p.setPen(QColor(0xC9, 0x9A, 0x2E));
    p.drawText(QRectF(0, 128, kSize, 40), Qt::AlignCenter, "VSC");
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zenora-report-pictures <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(data.filePath("images"))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(data.filePath("images")));
        return 1;
    }
    const QString file = data.filePath("images/report_nl.jpg");
    // Written beside the final name and renamed, so an interrupted run leaves no half file.
    const QString temporary = file + QStringLiteral(".part");
    if (!paintEmblem().save(temporary, "JPG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(temporary));
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(file);
    if (!QFile::rename(temporary, file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
