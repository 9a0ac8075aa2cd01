/*
 * Paints the still artwork of the control console: the upright gauge faces, the signal dial, the
 * lamps, the event light sockets and the splash picture. Each paint function stands alone, taking
 * a painter and a rectangle, making a SavedPainter before it touches pen, brush or font, and
 * building the picture from back to front, so the order of the calls decides what covers what.
 * Many offsets are fixed pixels from the rectangle's top left corner and do not scale with it.
 * Mark positions come from mcc::geometry, so pointers and needles placed by the same functions
 * meet the marks. Those moving parts are not drawn here.
 */
#include "sim/panels/art/console_art.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "console/core/gauge_geometry.hpp"
#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/art/saved_painter.hpp"

namespace zenora::art {

namespace geo = mcc::geometry;

namespace {

// On a fraction scale every value that is not near empty, half or full is named by its side of the
// half, so labels are right only for quarter steps: with steps of 0.2 both 0.2 and 0.4 would read
// 1/4. The tolerances absorb the rounding of computed mark values.
QString reading(const geo::GaugeFace& face, double v) {
    if (face.fractionOfFull) {
        if (v < 0.01) return QStringLiteral("E");
        if (v > 0.99) return QStringLiteral("F");
        if (std::abs(v - 0.5) < 0.01) return QStringLiteral("1/2");
        return v < 0.5 ? QStringLiteral("1/4") : QStringLiteral("3/4");
    }
    return QString::number(static_cast<int>(std::lround(v)));
}

QFont scaleFont(int px) {
    QFont f = stencilFont(px);
    f.setStretch(QFont::Condensed);
    return f;
}

}  // namespace

// The left 20 pixels carry labels and marks, and the next 20 are the track. An unknown name still
// gets the bezel, the face and an empty track, but no scale.
void paintConsoleGaugeFace(QPainter& p, const QRectF& r, std::string_view name) {
    SavedPainter s(p);
    const geo::GaugeFace* face = geo::findGaugeFace(name);
    // A black face in a dark bezel, with a recessed track for the pointer.
    p.fillRect(r, QColor(58, 58, 60));
    p.fillRect(r.adjusted(1, 1, -1, -1), QColor(14, 14, 16));
    p.fillRect(QRectF(r.left() + 20, r.top() + 3, 20, r.height() - 6), QColor(26, 26, 30));
    if (face == nullptr) return;
    const double low = face->low, high = face->high;
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = stencilColour();
    const double top = r.top() + geo::faceMarkRow(*face, high), bottom = r.top() + geo::faceMarkRow(*face, low);
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(r.left() + 19.5, top), QPointF(r.left() + 19.5, bottom + 1));
    // Rounded, not cut off: 0.3 / 0.1 comes out just below 3 in doubles, and truncating would lose
    // the last mark. The minor step must not be zero.
    const int count = static_cast<int>(std::lround((high - low) / face->minor));
    // At least 1, because the loop takes a remainder by it.
    const int perMajor = std::max(1, static_cast<int>(std::lround(face->major / face->minor)));
    for (int i = 0; i <= count; ++i) {
        // Worked out from i each time, so rounding errors do not add up along the scale.
        const double v = low + i * face->minor;
        // Majors are counted from the low end, not from zero: with low -25, minor 5 and major 10
        // they fall on -25, -15, -5. For round labels low has to be a multiple of the major step.
        const bool major = i % perMajor == 0;
        const double y = r.top() + geo::faceMarkRow(*face, v) + 0.5;
        p.setPen(QPen(ink, major ? 2 : 1));
        p.drawLine(QPointF(r.left() + (major ? 12 : 15), y), QPointF(r.left() + 19, y));
        if (major) {
            p.setPen(ink);
            const QString text = reading(*face, v);
            // Four characters or more, such as "-100", take the smaller size to fit the 12 pixel
            // label column.
            p.setFont(scaleFont(text.size() > 3 ? 6 : 8));
            // Kept inside the face at both ends of the scale.
            const double boxTop = std::clamp(y - 5, r.top() + 1, r.bottom() - 11);
            // The box is 10 high, centred on its mark until the clamp holds it, and ends where the
            // major marks begin. The clamp needs a face at least 12 pixels high, or its lower
            // bound would pass its upper one.
            p.drawText(QRectF(r.left(), boxTop, 12, 10), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }
    // A zero line across the track where the scale passes through zero.
    if (low < 0 && high > 0) {
        // Drawn half transparent over the track. A scale that merely starts or ends at zero does
        // not get this line.
        p.setPen(QPen(QColor(200, 200, 200, 90), 1));
        const double y = r.top() + geo::faceMarkRow(*face, 0) + 0.5;
        p.drawLine(QPointF(r.left() + 20, y), QPointF(r.left() + 39, y));
    }
}

void paintConsoleDial(QPainter& p, const QRectF& r) {
    SavedPainter s(p);
    p.fillRect(r, QColor(68, 68, 68));
    // The inner disc drawn below covers most of this gradient. On a dial 100 wide the ring left in
    // view runs from radius 44 to 49, which is 0.88 to 0.98 of the gradient, with the bright stop
    // at 0.93 near its middle.
    QRadialGradient bezel(r.center(), r.width() / 2);
    bezel.setColorAt(0.86, QColor(40, 40, 42));
    bezel.setColorAt(0.93, QColor(150, 150, 155));
    bezel.setColorAt(1.0, QColor(50, 50, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setBrush(QColor(12, 12, 14));
    p.drawEllipse(r.adjusted(6, 6, -6, -6));
    const QPointF pivot(r.left() + geo::kPivotX, r.top() + geo::kPivotY);
    GaugeScale scale;
    scale.pivot = pivot;
    // Gives the offset from the pivot, not a point on the panel; the pivot is handed over
    // separately. The angle is the needle's own, so marks and needle agree. As y grows downward in
    // Qt, a growing angle turns clockwise on the screen.
    scale.at = [](double v, double radius) {
        const double a = geo::needleAngle(v);
        return QPointF(std::cos(a) * radius, std::sin(a) * radius);
    };
    scale.from = geo::kDialLow;
    scale.to = geo::kDialHigh;
    scale.minorStep = geo::kDialMinor;
    scale.majorStep = geo::kDialMajor;
    scale.minorIn = 40;
    scale.majorIn = 37;
    scale.out = 44;
    scale.labelAt = 29;
    scale.labelPx = 8;
    scale.label = [](double v) { return QString::number(static_cast<int>(v)); };
    paintGaugeScale(p, scale);
    // The hub the needle turns about.
    QRadialGradient hub(pivot - QPointF(2, 2), 10);
    // The gradient's centre lies 2 pixels up and left of the pivot, so the hub looks lit from that
    // side while the disc itself stays centred on the pivot.
    hub.setColorAt(0.0, QColor(190, 190, 195));
    hub.setColorAt(1.0, QColor(60, 60, 64));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(hub);
    p.drawEllipse(pivot, 9, 9);
    paintStencil(p, QRectF(r.left(), r.top() + 82, r.width(), 10), QStringLiteral("SIGNAL"), 7);
}

void paintConsoleLamp(QPainter& p, const QRectF& r, ConsoleLamp lamp) {
    SavedPainter s(p);
    // Metal bezel.
    QLinearGradient metal(r.topLeft(), r.bottomRight());
    metal.setColorAt(0.0, QColor(170, 170, 174));
    metal.setColorAt(0.5, QColor(96, 96, 100));
    metal.setColorAt(1.0, QColor(50, 50, 54));
    p.fillRect(r, metal);
    const QRectF lens = r.adjusted(5, 5, -5, -5);
    p.fillRect(lens.adjusted(-1, -1, 1, 1), QColor(20, 20, 20));
    // Both start as invalid colours, so a further lamp state needs its own case below.
    QColor centre, edge;
    switch (lamp) {
        case ConsoleLamp::Off:
            centre = QColor(206, 204, 196);
            edge = QColor(150, 148, 140);
            break;
        case ConsoleLamp::Yellow:
            centre = QColor(255, 246, 170);
            edge = QColor(236, 190, 30);
            break;
        case ConsoleLamp::Blue:
            centre = QColor(200, 228, 255);
            edge = QColor(70, 140, 240);
            break;
        case ConsoleLamp::Red:
            centre = QColor(255, 170, 150);
            edge = QColor(226, 40, 28);
            break;
    }
    // On a square lens the middle of a side lies at 0.5 / 0.62, about 0.81 of the gradient, and
    // the corners beyond its end, so the full edge colour shows only towards the corners.
    QRadialGradient glow(lens.center(), lens.width() * 0.62);
    glow.setColorAt(0.0, centre);
    glow.setColorAt(1.0, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(lens, 3, 3);
    // Frosting: faint horizontal ribs across the lens.
    p.setPen(QPen(QColor(255, 255, 255, lamp == ConsoleLamp::Off ? 40 : 60), 1));
    // The ribs are 4 pixels apart and keep clear of the rounded corners: a lens 30 high gets
    // seven, from 3 to 27 pixels below its top.
    for (double y = lens.top() + 3; y < lens.bottom() - 2; y += 4) p.drawLine(QPointF(lens.left() + 3, y), QPointF(lens.right() - 3, y));
    // A highlight along the top edge.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(lens.left() + 4, lens.top() + 1.5), QPointF(lens.right() - 4, lens.top() + 1.5));
}

// Only the background follows the rectangle's size. The socket is centred 10 pixels in from the
// top left corner, which suits a 20 by 20 area.
void paintEventLightSocket(QPainter& p, const QRectF& r) {
    SavedPainter s(p);
    p.fillRect(r, QColor(68, 68, 68));
    const QPointF c(r.left() + 10, r.top() + 10);
    QRadialGradient ring(c - QPointF(2, 2), 10);
    ring.setColorAt(0.0, QColor(200, 200, 205));
    ring.setColorAt(1.0, QColor(70, 70, 74));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(ring);
    p.drawEllipse(c, 8.5, 8.5);
    p.setBrush(QColor(8, 8, 8));
    p.drawEllipse(c, 6.6, 6.6);
}

// Heights are fixed: title from 18, wall from 110 to 280, desk from 300 to 400. The wall and desk
// follow the width, but the consoles do not: the fifth screen ends at 20 + 4 * 96 + 76 = 480, so
// the picture is laid out for about 500 by 400.
void paintConsoleSplash(QPainter& p, const QRectF& r) {
    SavedPainter s(p);
    // A darkened control room: the tracking wall with its world map and the orbit's sine track.
    p.fillRect(r, QColor(10, 12, 16));
    const QRectF wall(r.left() + 30, r.top() + 110, r.width() - 60, 170);
    QLinearGradient sea(wall.topLeft(), wall.bottomLeft());
    sea.setColorAt(0.0, QColor(12, 34, 60));
    sea.setColorAt(1.0, QColor(6, 20, 38));
    p.fillRect(wall, sea);
    p.setPen(QPen(QColor(60, 110, 150, 120), 1));
    // Inner grid lines only; the wall's frame, drawn after the map, closes the outside.
    for (int i = 1; i < 12; ++i) {
        const double x = wall.left() + wall.width() * i / 12;
        p.drawLine(QPointF(x, wall.top()), QPointF(x, wall.bottom()));
    }
    for (int i = 1; i < 6; ++i) {
        const double y = wall.top() + wall.height() * i / 6;
        p.drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
    }
    // Land masses as soft blobs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 84, 56));
    // Centre x, centre y, half width and half height, as fractions of the wall. The third row
    // spans 0.38 to 0.58 of its width.
    const double blobs[][4] = {{0.12, 0.35, 0.14, 0.22}, {0.22, 0.68, 0.07, 0.2}, {0.48, 0.3, 0.1, 0.16},
                               {0.52, 0.6, 0.08, 0.22}, {0.7, 0.32, 0.2, 0.2},   {0.82, 0.72, 0.07, 0.1}};
    for (const auto& b : blobs) {
        p.drawEllipse(QPointF(wall.left() + b[0] * wall.width(), wall.top() + b[1] * wall.height()), b[2] * wall.width(),
                      b[3] * wall.height());
    }
    // Three orbits of ground track, drifting west each revolution.
    for (int orbit = 0; orbit < 3; ++orbit) {
        QPainterPath track;
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            const double x = wall.left() + wall.width() * t;
            // Subtracted because y grows downward, so the sine's positive half rises above the
            // middle line. The swing is 0.3 of 170, or 51 pixels each way.
            const double y = wall.center().y() - std::sin((t - 0.08 * orbit) * 2 * M_PI) * wall.height() * 0.3;
            if (i == 0) {
                track.moveTo(x, y);
            } else {
                track.lineTo(x, y);
            }
        }
        // The opacity falls from 220 to 170 to 120. More than five orbits would take it below
        // zero.
        p.setPen(QPen(QColor(255, 210, 60, 220 - 50 * orbit), 1.6));
        // The land colour is still the brush at this point, and drawPath() would fill the open
        // curve with it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(track);
    }
    p.setPen(QPen(QColor(90, 90, 96), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(wall);
    // The row of consoles in front of the wall, their lamps glowing.
    const QRectF desk(r.left(), r.top() + 300, r.width(), 100);
    QLinearGradient deskShade(desk.topLeft(), desk.bottomLeft());
    deskShade.setColorAt(0.0, QColor(58, 60, 64));
    deskShade.setColorAt(1.0, QColor(18, 18, 20));
    p.fillRect(desk, deskShade);
    const QColor lamps[] = {QColor(255, 220, 60), QColor(110, 170, 255), QColor(240, 70, 60), QColor(0, 220, 0)};
    for (int c = 0; c < 5; ++c) {
        const QRectF screen(r.left() + 20 + c * 96, r.top() + 312, 76, 44);
        p.fillRect(screen, QColor(8, 10, 8));
        p.setPen(QPen(QColor(120, 120, 126), 1));
        p.drawRect(screen);
        for (int k = 0; k < 4; ++k) {
            p.setPen(Qt::NoPen);
            // Each console starts one colour further on, so neighbours differ: the first begins
            // with yellow, the second with blue.
            p.setBrush(lamps[(c + k) % 4]);
            p.drawEllipse(QPointF(screen.left() + 12 + k * 17, screen.bottom() + 14), 3.2, 3.2);
        }
        p.setPen(QPen(QColor(0, 230, 0), 1.2));
        QPainterPath wave;
        for (int i = 0; i <= 60; ++i) {
            // The trace runs from 8 to 68 of the screen's 76 pixels and swings at most 12 from a
            // middle that has 22 on each side, so it stays on the screen. Adding c to the phase
            // gives each console its own curve.
            const double x = screen.left() + 8 + i;
            const double y = screen.center().y() - std::sin(i * 0.35 + c) * std::cos(i * 0.12) * 12;
            if (i == 0) {
                wave.moveTo(x, y);
            } else {
                wave.lineTo(x, y);
            }
        }
        // Clears the last lamp's colour, which would otherwise fill the wave.
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    // The title.
    QFont f = stencilFont(44);
    // Sets the normal width, whatever stretch stencilFont() chose.
    f.setStretch(QFont::Unstretched);
    p.setFont(f);
    const QRectF title(r.left(), r.top() + 18, r.width(), 56);
    // The shadow goes first, 2 pixels right and 3 down, so that the bright title covers all but
    // its edge.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(title.translated(2, 3), Qt::AlignCenter, QStringLiteral("Zenora! MCC"));
    p.setPen(QColor(235, 240, 250));
    p.drawText(title, Qt::AlignCenter, QStringLiteral("Zenora! MCC"));
    paintStencil(p, QRectF(r.left(), r.top() + 74, r.width(), 16), QStringLiteral("VIDIZED CONTROL CENTER"), 11,
                 Qt::AlignCenter, QColor(170, 185, 210));
}

}  // namespace zenora::art
