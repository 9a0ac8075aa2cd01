/*
 * Draws the single controls of an instrument panel with QPainter: surfaces, screws, switches,
 * knobs, handles, lamps, dials and gauge scales. The painters get their place and setting as
 * arguments and layer the parts from back to front, shadows before the parts that throw them.
 * Private helpers supply shared pieces such as clock-angle points, the chrome gradient, soft
 * shadows and lens fills. Public painters open with a SavedPainter object; the private helpers do
 * not and may leave their pen and brush behind, so callers set both again before drawing on. Only
 * the grain tile is kept between calls.
 */
#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/art/saved_painter.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

namespace zenora::art {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

using Saved = SavedPainter;

// Angles run clockwise with 0 straight up, so 90 gives the point right of the centre; subtracting
// the cosine does this, since y grows downward. With a zero centre the result is a plain offset,
// which paintScrew uses.
QPointF clockPoint(const QPointF& c, double radius, double clockDeg) {
    const double a = clockDeg * kDegToRad;
    return {c.x() + radius * std::sin(a), c.y() - radius * std::cos(a)};
}

// The fine grain of the panel paint: a fixed tile of faint light and dark specks, the same on
// every run so that the pictures come out identical.
const QImage& grainTile() {
    // Built on the first call and reused after that, since a static local is initialised once.
    static const QImage tile = [] {
        QImage t(64, 64, QImage::Format_ARGB32_Premultiplied);
        t.fill(Qt::transparent);
        std::uint32_t state = 0x2545F491u;
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                // The top byte decides the speck. Values 0 to 39 give black with alpha 10 to 19,
                // values 221 to 255 give white with alpha 4 to 9, and the rest stay clear, so 75
                // of 256 values, about 29 percent, leave a mark.
                const int v = static_cast<int>((state >> 24) & 0xFFu);
                if (v < 40) {
                    t.setPixelColor(x, y, QColor(0, 0, 0, 10 + v / 4));
                } else if (v > 220) {
                    t.setPixelColor(x, y, QColor(255, 255, 255, 4 + (v - 220) / 6));
                }
            }
        }
        return t;
    }();
    return tile;
}

// Suggests polished metal with a bright band a quarter of the way along and a dark one at 0.8. The
// points are in painter coordinates, so callers pass the edges of the part they fill; other points
// would shift the bands.
QLinearGradient chromeGradient(const QPointF& from, const QPointF& to) {
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(105, 108, 114));
    g.setColorAt(0.25, QColor(246, 247, 250));
    g.setColorAt(0.5, QColor(176, 180, 186));
    g.setColorAt(0.8, QColor(92, 95, 100));
    g.setColorAt(1.0, QColor(150, 153, 158));
    return g;
}

// Draws a circle of the larger radius and squeezes its height about the centre, so the round
// gradient turns into an ellipse along with it. Callers pass rx no smaller than ry: 8 by 7 becomes
// a circle of 8 scaled by 0.875. The radii must be positive.
void paintShadowEllipse(QPainter& p, const QPointF& c, double rx, double ry, int alpha) {
    QRadialGradient g(c, std::max(rx, ry));
    g.setColorAt(0.0, QColor(0, 0, 0, alpha));
    g.setColorAt(0.7, QColor(0, 0, 0, alpha / 2));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    // Set before the save, so the empty pen and the shadow gradient are still in place after the
    // restore. Callers choose their own pen and brush next.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    p.translate(c);
    p.scale(1.0, ry / std::max(rx, ry));
    p.translate(-c);
    p.drawEllipse(c, std::max(rx, ry), std::max(rx, ry));
    p.restore();
}

// A round chrome boss: the socket of rings and handles, the bushing of knobs.
void paintBoss(QPainter& p, const QPointF& c, double radius) {
    paintShadowEllipse(p, c + QPointF(1.5, 2.0), radius + 2, radius + 2, 120);
    p.setPen(QPen(QColor(20, 20, 22), 1.0));
    p.setBrush(chromeGradient(c - QPointF(radius, radius), c + QPointF(radius, radius)));
    p.drawEllipse(c, radius, radius);
}

// Off leaves the switch and gets the grey at the end, as does a value outside the list, so there
// is a colour for any input.
QColor lensColour(Lamp status) {
    switch (status) {
        case Lamp::Red: return QColor(236, 40, 28);
        case Lamp::Green: return QColor(40, 210, 70);
        case Lamp::Test: return QColor(255, 176, 30);
        case Lamp::On: return QColor(255, 96, 32);
        case Lamp::Off: break;
    }
    return QColor(150, 150, 146);
}

// A glowing lens filling `lens`: a bright core fading to the saturated colour at the rim.
void paintLitLens(QPainter& p, const QPainterPath& lens, const QRectF& box, const QColor& colour) {
    QRadialGradient g(box.center(), std::max(box.width(), box.height()) * 0.62);
    // The core mixes 35 percent of the colour with a high base, so it is pale but keeps a hint of
    // the hue: red 236, 40, 28 becomes about 255, 187, 168. The caps are needed because 0.925 *
    // 0.35 + 0.68 is just over 1, the top of the range fromRgbF takes.
    const QColor core = QColor::fromRgbF(std::min(1.0, colour.redF() * 0.35 + 0.68),
                                         std::min(1.0, colour.greenF() * 0.35 + 0.68),
                                         std::min(1.0, colour.blueF() * 0.35 + 0.62));
    g.setColorAt(0.0, core);
    g.setColorAt(0.45, colour.lighter(118));
    g.setColorAt(1.0, colour.darker(135));
    p.fillPath(lens, g);
    // A soft bloom along the lens edge, as if the light spills over the bezel.
    p.setBrush(Qt::NoBrush);
    // The stroke is 2 wide and centred on the edge, so half of it falls outside the lens.
    p.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 90), 2.0));
    p.drawPath(lens);
}

// The look of an unlit lamp: a fade from top to bottom gives the lens depth, then a nearly clear
// second fill lays a soft stripe over it. Both use fillPath, so the painter's pen and brush stay
// as they were.
void paintFrostedLens(QPainter& p, const QPainterPath& lens, const QRectF& box, const QColor& tint) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, tint.lighter(118));
    g.setColorAt(0.5, tint);
    g.setColorAt(1.0, tint.darker(125));
    p.fillPath(lens, g);
    // A faint horizontal sheen.
    QLinearGradient sheen(box.topLeft(), box.topRight());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.3, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.6, QColor(255, 255, 255, 0));
    p.fillPath(lens, sheen);
}

}  // namespace

QColor panelColour() { return QColor(43, 45, 47); }
QColor panelEdgeColour() { return QColor(22, 23, 25); }
// Dial ticks, knob pointers, selector marks, fuse dots and group frames take this colour as well
// as the lettering, so a change here shows on them too.
QColor stencilColour() { return QColor(236, 234, 224); }

// QFont needs a pixel size above 0, so smaller computed sizes are raised to 1. paintGroupFrame and
// paintHandleGrip measure text with this same font, so a change of stretch or spacing carries into
// their gaps and fits.
QFont stencilFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(true);
    f.setStretch(QFont::Condensed);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void paintPanelSurface(QPainter& p, const QRectF& r, const QColor& base) {
    Saved s(p);
    p.fillRect(r, base);
    // A texture brush is laid out from the painter's brush origin and not from the corner of r, so
    // surfaces that touch share one unbroken grain.
    p.fillRect(r, QBrush(grainTile()));
}

void paintBevel(QPainter& p, const QRectF& r, bool raised, double width) {
    Saved s(p);
    const QColor light(255, 255, 255, raised ? 46 : 20);
    const QColor dark(0, 0, 0, raised ? 150 : 170);
    const double h = width / 2;
    // Moves the lines in by half their width, so the strokes stay inside r and do not touch
    // neighbouring controls.
    const QRectF in = r.adjusted(h, h, -h, -h);
    p.setBrush(Qt::NoBrush);
    // Light from the upper left makes the top and left edges of a raised part bright and the other
    // two dark. For a sunken part the pens are swapped, which is the whole difference between the
    // two looks.
    p.setPen(QPen(raised ? light : dark, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(QPen(raised ? dark : light, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
}

void paintRecess(QPainter& p, const QRectF& r, double radius) {
    Saved s(p);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Translucent, so the panel's grain still shows through the sunken area.
    p.fillPath(path, QColor(0, 0, 0, 55));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.2));
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 26), 1.0));
    // The light outline sits 1 further in than the dark one at the top left, but outside it at the
    // bottom right, where the lip of a hollow would catch the light.
    p.drawRoundedRect(r.adjusted(1.6, 1.6, -0.2, -0.2), radius, radius);
}

// slotDeg is a clock angle. The slot is drawn through the centre to both sides, so 30 and 210 look
// alike, and angles over 360 need no reducing because sine and cosine repeat.
void paintScrew(QPainter& p, const QPointF& c, double radius, double slotDeg) {
    Saved s(p);
    paintShadowEllipse(p, c + QPointF(0.8, 1.0), radius + 1, radius + 1, 110);
    QRadialGradient g(c - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    g.setColorAt(0.0, QColor(190, 192, 196));
    g.setColorAt(1.0, QColor(70, 72, 76));
    p.setPen(QPen(QColor(15, 15, 16), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(20, 20, 22), std::max(1.0, radius * 0.3), Qt::SolidLine, Qt::FlatCap));
    const QPointF d = clockPoint(QPointF(0, 0), radius * 0.8, slotDeg);
    p.drawLine(c - d, c + d);
}

// The rectangle places the text but does not limit it: with TextDontClip, long lettering runs past
// the edges instead of being cut. Callers that need a fit, such as paintHandleGrip, have to
// measure first.
void paintStencil(QPainter& p, const QRectF& r, const QString& text, int pixelSize, Qt::Alignment align,
                  const QColor& colour) {
    Saved s(p);
    p.setFont(stencilFont(pixelSize));
    // A dark under-stroke one pixel down keeps small lettering crisp on the grain.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(r.translated(0.0, 0.8), static_cast<int>(align) | Qt::TextDontClip, text);
    p.setPen(colour);
    p.drawText(r, static_cast<int>(align) | Qt::TextDontClip, text);
}

void paintEngravedLine(QPainter& p, const QPointF& a, const QPointF& b) {
    Saved s(p);
    // Without smoothing, the dark line and the light one beside it stay two separate one-pixel
    // lines; smoothing would blur them into a grey band.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
    p.drawLine(a + QPointF(1, 1), b + QPointF(1, 1));
}

void paintGroupFrame(QPainter& p, const QRectF& r, const QString& title, int titlePx) {
    Saved s(p);
    const QColor line = stencilColour();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(line.red(), line.green(), line.blue(), 150), 1.0));
    if (title.isEmpty()) {
        p.drawRoundedRect(r, 3, 3);
        return;
    }
    const QFontMetricsF fm(stencilFont(titlePx));
    // Leaves 4 free on each side of the title. The title has to be narrower than the top edge,
    // since the frame is drawn outward from this gap.
    const double w = fm.horizontalAdvance(title) + 8;
    const double x0 = r.center().x() - w / 2;
    const double x1 = r.center().x() + w / 2;
    QPainterPath path;
    // Starts at the left end of the gap, runs down the left side, along the bottom and up the
    // right side, and ends at the right end of the gap. The path stays open so that no line
    // crosses the title.
    path.moveTo(x0, r.top());
    path.lineTo(r.left() + 3, r.top());
    path.quadTo(r.topLeft(), QPointF(r.left(), r.top() + 3));
    path.lineTo(r.left(), r.bottom() - 3);
    path.quadTo(r.bottomLeft(), QPointF(r.left() + 3, r.bottom()));
    path.lineTo(r.right() - 3, r.bottom());
    path.quadTo(r.bottomRight(), QPointF(r.right(), r.bottom() - 3));
    path.lineTo(r.right(), r.top() + 3);
    path.quadTo(r.topRight(), QPointF(r.right() - 3, r.top()));
    path.lineTo(x1, r.top());
    p.drawPath(path);
    // The box is twice the lettering's size in height and centred on the top edge, so the frame
    // line meets the title at mid height.
    paintStencil(p, QRectF(x0, r.top() - titlePx, w, 2.0 * titlePx), title, titlePx);
}

// The measures below are in units of a 62 by 25 switch. The smaller ratio sets the scale, so a box
// of another shape leaves a margin instead of stretching the switch: 40 by 16 gives 0.64 from the
// height, against 0.645 from the width.
void paintToggleSwitch(QPainter& p, const QRectF& r, Lever lever) {
    Saved s(p);
    const QPointF c = r.center();
    const double scale = std::min(r.height() / 25.0, r.width() / 62.0);
    // Washer and hex nut of the bushing.
    paintShadowEllipse(p, c + QPointF(1.5, 2.0), 12 * scale, 12 * scale, 130);
    p.setPen(QPen(QColor(12, 12, 14), 1.0));
    QRadialGradient washer(c - QPointF(3, 3) * scale, 13 * scale);
    washer.setColorAt(0.0, QColor(150, 152, 156));
    washer.setColorAt(1.0, QColor(52, 54, 58));
    p.setBrush(washer);
    p.drawEllipse(c, 11.5 * scale, 11.5 * scale);
    QPolygonF hex;
    // Corners at 30, 90, 150 degrees and so on put one point of the nut at the left and one at the
    // right, with flat sides at the top and bottom.
    for (int i = 0; i < 6; ++i) hex << clockPoint(c, 8.5 * scale, 30.0 + 60.0 * i);
    p.setBrush(chromeGradient(c - QPointF(8, 8) * scale, c + QPointF(8, 8) * scale));
    p.drawPolygon(hex);
    p.setBrush(QColor(28, 28, 30));
    p.drawEllipse(c, 4.2 * scale, 4.2 * scale);

    if (lever == Lever::Centre) {
        // The bat points at the viewer: its ball tip seen end-on.
        paintShadowEllipse(p, c + QPointF(3.5, 4.5) * scale, 8 * scale, 7 * scale, 140);
        QRadialGradient ball(c - QPointF(2.2, 2.6) * scale, 7.5 * scale);
        ball.setColorAt(0.0, QColor(255, 255, 255));
        ball.setColorAt(0.35, QColor(214, 217, 222));
        ball.setColorAt(0.8, QColor(96, 99, 105));
        ball.setColorAt(1.0, QColor(56, 58, 62));
        p.setPen(QPen(QColor(20, 20, 22), 0.8));
        p.setBrush(ball);
        p.drawEllipse(c, 6.2 * scale, 6.2 * scale);
        return;
    }
    // Left and right are mirror images, so one sign serves both; anything that is not Left or
    // Centre is drawn as Right.
    const double dir = lever == Lever::Left ? -1.0 : 1.0;
    // The ball has a radius of 5 units, so its far side is at 28.5 of the 31 units between the
    // centre and the edge of the box.
    const double tipX = c.x() + dir * 23.5 * scale;
    const double baseHalf = 2.8 * scale;
    const double tipHalf = 4.4 * scale;
    QPainterPath bat;
    bat.moveTo(c.x(), c.y() - baseHalf);
    bat.lineTo(tipX, c.y() - tipHalf);
    bat.lineTo(tipX, c.y() + tipHalf);
    bat.lineTo(c.x(), c.y() + baseHalf);
    bat.closeSubpath();
    // Shadow of the bat on the panel, thrown down and to the right.
    p.save();
    p.translate(2.5 * scale, 3.5 * scale);
    p.fillPath(bat, QColor(0, 0, 0, 95));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 95));
    p.drawEllipse(QPointF(tipX, c.y()), 5.6 * scale, 5.6 * scale);
    p.restore();
    // The x values do not matter, as the gradient runs straight down. The bright stop at 0.28 lies
    // above the middle, which makes the flat shape look like a round bar lit from above.
    QLinearGradient g(QPointF(0, c.y() - tipHalf), QPointF(0, c.y() + tipHalf));
    g.setColorAt(0.0, QColor(120, 123, 128));
    g.setColorAt(0.28, QColor(252, 252, 253));
    g.setColorAt(0.55, QColor(176, 179, 185));
    g.setColorAt(1.0, QColor(60, 62, 66));
    p.setPen(QPen(QColor(24, 24, 26), 0.8));
    p.setBrush(g);
    p.drawPath(bat);
    QRadialGradient ball(QPointF(tipX - dir * 1.0 * scale, c.y() - 2.0 * scale), 6.0 * scale);
    ball.setColorAt(0.0, QColor(255, 255, 255));
    ball.setColorAt(0.5, QColor(186, 189, 194));
    ball.setColorAt(1.0, QColor(62, 64, 68));
    p.setBrush(ball);
    p.drawEllipse(QPointF(tipX, c.y()), 5.0 * scale, 5.0 * scale);
}

// Position 0 draws the lever up, 1 end-on, and any other value down. The box is filled with an
// opaque colour first, so a fuse can be repainted in a new position over the old one.
void paintFuse(QPainter& p, const QRectF& r, int position) {
    Saved s(p);
    p.fillRect(r, panelEdgeColour());
    paintBevel(p, r, true, 1.5);
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) * 0.40;
    // Bakelite fuse cap with a chrome collar.
    p.setPen(QPen(QColor(10, 10, 10), 1.0));
    p.setBrush(chromeGradient(c - QPointF(radius, radius), c + QPointF(radius, radius)));
    p.drawEllipse(c, radius, radius);
    QRadialGradient cap(c - QPointF(radius * 0.3, radius * 0.35), radius);
    cap.setColorAt(0.0, QColor(86, 80, 74));
    cap.setColorAt(1.0, QColor(16, 14, 13));
    p.setBrush(cap);
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    // The selector lever: up for the primary fuse, end-on for OFF, down for the alternate.
    const double len = radius * 0.95;
    if (position == 1) {
        QRadialGradient tip(c - QPointF(1, 1), radius * 0.4);
        tip.setColorAt(0.0, QColor(255, 255, 255));
        tip.setColorAt(1.0, QColor(120, 122, 126));
        p.setBrush(tip);
        p.drawEllipse(c, radius * 0.32, radius * 0.32);
    } else {
        // Negative is up, because y grows downward.
        const double dir = position == 0 ? -1.0 : 1.0;
        p.setPen(QPen(QColor(0, 0, 0, 110), radius * 0.42, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(1.2, 1.5), c + QPointF(1.2, 1.5 + dir * len));
        QLinearGradient g(QPointF(c.x() - 2, 0), QPointF(c.x() + 2, 0));
        g.setColorAt(0.0, QColor(110, 112, 116));
        g.setColorAt(0.4, QColor(250, 250, 252));
        g.setColorAt(1.0, QColor(90, 92, 96));
        p.setPen(QPen(QBrush(g), radius * 0.36, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, dir * len));
    }
    // Index dots for the two fuse positions.
    p.setPen(Qt::NoPen);
    p.setBrush(stencilColour());
    // One dot marks the upper position and two dots the lower one. Their places count from the
    // right edge and do not scale with the box.
    p.drawEllipse(QPointF(r.right() - 3.5, r.top() + 3.5), 1.1, 1.1);
    p.drawEllipse(QPointF(r.right() - 3.5, r.bottom() - 3.5), 1.1, 1.1);
    p.drawEllipse(QPointF(r.right() - 5.5, r.bottom() - 3.5), 1.1, 1.1);
}

void paintPullRing(QPainter& p, const QRectF& r, bool pulled) {
    Saved s(p);
    // The ring is laid out in units of 36 by 63, and k turns them into painter units. Both states
    // share the socket, the shadow pen and the colours; the seated one returns early.
    const double k = std::min(r.width() / 36.0, r.height() / 63.0);
    const QPointF socket(r.center().x(), r.top() + 13 * k);
    paintBoss(p, socket, 8.5 * k);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 11));
    p.drawEllipse(socket, 3.6 * k, 3.6 * k);
    const QPen ringShadow(QColor(0, 0, 0, 110), 4.5 * k);
    QLinearGradient ringGrad(r.topLeft(), r.topRight());
    ringGrad.setColorAt(0.0, QColor(150, 120, 20));
    ringGrad.setColorAt(0.35, QColor(255, 226, 90));
    ringGrad.setColorAt(0.7, QColor(196, 150, 24));
    ringGrad.setColorAt(1.0, QColor(110, 84, 10));
    const QPen ringPen(QBrush(ringGrad), 3.8 * k, Qt::SolidLine, Qt::RoundCap);
    if (!pulled) {
        // Seated: the ring hangs flat against the panel below its socket.
        const QRectF ring(socket.x() - 12 * k, socket.y() + 1 * k, 24 * k, 30 * k);
        p.setBrush(Qt::NoBrush);
        p.setPen(ringShadow);
        p.drawEllipse(ring.translated(1.5 * k, 2 * k));
        p.setPen(ringPen);
        p.drawEllipse(ring);
        // The shackle that holds it in the socket.
        p.setPen(QPen(QColor(30, 30, 32), 1.0));
        p.setBrush(chromeGradient(socket - QPointF(4, 0) * k, socket + QPointF(4, 0) * k));
        // Painted after the ring, so it covers the ring's top and the ring seems to pass through
        // it.
        p.drawRoundedRect(QRectF(socket.x() - 3.5 * k, socket.y() - 1 * k, 7 * k, 6 * k), 1.5, 1.5);
        return;
    }
    // Pulled: the cable runs out of the socket to the ring, which hangs lower and nearer.
    const QPointF ringTop(socket.x(), r.top() + 30 * k);
    p.setPen(QPen(QColor(0, 0, 0, 100), 2.4 * k));
    // The shadow lies further from the cable at the ring's end than at the socket, which makes the
    // cable seem to rise from the panel.
    p.drawLine(socket + QPointF(2 * k, 3 * k), ringTop + QPointF(3 * k, 4 * k));
    p.setPen(QPen(QColor(200, 202, 206), 1.8 * k));
    p.drawLine(socket, ringTop);
    p.setPen(QPen(QColor(110, 112, 116), 0.8 * k));
    p.drawLine(socket + QPointF(0.6 * k, 0), ringTop + QPointF(0.6 * k, 0));
    const QRectF ring(socket.x() - 14 * k, ringTop.y(), 28 * k, 30 * k);
    p.setBrush(Qt::NoBrush);
    p.setPen(ringShadow);
    p.drawEllipse(ring.translated(3 * k, 4 * k));
    p.setPen(QPen(QBrush(ringGrad), 4.4 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
}

namespace {

// Shared by the pull handle, with a lying grip, and the side handle, with an upright one. It
// leaves its pen and brush on the painter, so both callers paint the grip last.
void paintHandleGrip(QPainter& p, const QRectF& grip, const QString& label, bool vertical) {
    QPainterPath path;
    path.addRoundedRect(grip, 4, 4);
    QLinearGradient g(grip.topLeft(), vertical ? grip.topRight() : grip.bottomLeft());
    g.setColorAt(0.0, QColor(70, 70, 72));
    g.setColorAt(0.25, QColor(44, 44, 46));
    g.setColorAt(1.0, QColor(10, 10, 11));
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(g);
    p.drawPath(path);
    // Yellow and black hazard band along the grip's edge.
    p.save();
    // Keeps the band and its slanted stripes inside the rounded corners. The restore below removes
    // the clip before the label is printed.
    p.setClipPath(path);
    const QRectF band = vertical ? QRectF(grip.left(), grip.top(), grip.width(), 4)
                                 : QRectF(grip.left(), grip.bottom() - 4, grip.width(), 4);
    p.fillRect(band, QColor(232, 190, 30));
    p.setPen(QPen(QColor(15, 15, 15), 2.2));
    // Starting at -6 and running past the width fills both ends, since the stripes lean 4 to the
    // right on their way up.
    for (double x = -6; x < grip.width() + 6; x += 6) {
        p.drawLine(QPointF(grip.left() + x, band.bottom()), QPointF(grip.left() + x + 4, band.top()));
    }
    p.restore();
    if (label.isEmpty()) return;
    if (vertical) {
        p.save();
        p.translate(grip.center());
        // Turned a quarter counterclockwise, the label reads from bottom to top, and the grip's
        // height becomes the width of the text box.
        p.rotate(-90);
        const QRectF t(-grip.height() / 2, -grip.width() / 2 + 2, grip.height(), grip.width());
        paintStencil(p, t, label, static_cast<int>(std::min(9.0, grip.width() * 0.55)));
        p.restore();
    } else {
        const int px = static_cast<int>(std::min(9.0, grip.height() * 0.45));
        // The size drops one step at a time until the label fits with 3 to spare on each side, but
        // no lower than 5; a label that is still too long runs past the grip.
        int fit = px;
        while (fit > 5 && QFontMetricsF(stencilFont(fit)).horizontalAdvance(label) > grip.width() - 6) --fit;
        // Raising the top edge by 3 lifts the centred text by 1.5, away from the striped band at
        // the bottom.
        paintStencil(p, grip.adjusted(0, -3, 0, 0), label, fit);
    }
}

}  // namespace

// Most sizes are fixed and count from the bottom edge, where the socket sits; the height of r sets
// how far the grip travels. In a box 100 high the socket is at 87, the seated grip spans 45 to 67
// and the pulled one 3 to 25. The box must be over 58 high for the pulled grip to stand higher.
void paintPullHandle(QPainter& p, const QRectF& r, const QString& label, bool pulled) {
    Saved s(p);
    const double cx = r.center().x();
    const QPointF socket(cx, r.bottom() - 13);
    // Escutcheon plate with two screws.
    const QRectF plate(cx - 15, socket.y() - 9, 30, 18);
    p.setPen(QPen(QColor(10, 10, 10), 1.0));
    p.setBrush(chromeGradient(plate.topLeft(), plate.bottomRight()));
    p.drawRoundedRect(plate, 4, 4);
    paintScrew(p, QPointF(plate.left() + 5, socket.y()), 2.2);
    paintScrew(p, QPointF(plate.right() - 5, socket.y()), 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 9));
    p.drawEllipse(socket, 4.5, 4.5);
    const double gripW = r.width() - 6;
    const double gripH = 22;
    const double gripTop = pulled ? r.top() + 3 : socket.y() - 8 - gripH - 12;
    const QRectF grip(cx - gripW / 2, gripTop, gripW, gripH);
    // Shaft from the socket to the grip; pulled out, more of it shows and the shadow falls further.
    const double shadow = pulled ? 7.0 : 3.0;
    p.setPen(QPen(QColor(0, 0, 0, 100), 7, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(cx + shadow * 0.6, grip.bottom()), QPointF(cx + shadow * 0.3, socket.y()));
    QLinearGradient shaft(QPointF(cx - 3.5, 0), QPointF(cx + 3.5, 0));
    shaft.setColorAt(0.0, QColor(100, 102, 106));
    shaft.setColorAt(0.35, QColor(246, 247, 250));
    shaft.setColorAt(1.0, QColor(80, 82, 86));
    p.setPen(QPen(QBrush(shaft), 6, Qt::SolidLine, Qt::FlatCap));
    // The shaft starts 2 inside the grip, and the grip is painted over it later, so no gap shows
    // at the joint.
    p.drawLine(QPointF(cx, grip.bottom() - 2), QPointF(cx, socket.y()));
    QPainterPath gripShadow;
    gripShadow.addRoundedRect(grip.translated(shadow * 0.7, shadow), 4, 4);
    p.fillPath(gripShadow, QColor(0, 0, 0, pulled ? 80 : 120));
    paintHandleGrip(p, grip, label, false);
}

// The pull handle's scheme turned sideways: the socket sits 10 from the right edge and the grip
// travels left. In a box 60 wide the seated grip spans 16 to 36 and the pulled one 2 to 22, so the
// width has to be over 46 for the two to differ in the right direction.
void paintSideHandle(QPainter& p, const QRectF& r, const QString& label, bool pulled) {
    Saved s(p);
    const double cy = r.center().y();
    const QPointF socket(r.right() - 10, cy);
    const QRectF plate(socket.x() - 7, cy - 14, 14, 28);
    p.setPen(QPen(QColor(10, 10, 10), 1.0));
    p.setBrush(chromeGradient(plate.topLeft(), plate.bottomRight()));
    p.drawRoundedRect(plate, 3, 3);
    paintScrew(p, QPointF(socket.x(), plate.top() + 4.5), 2.0);
    paintScrew(p, QPointF(socket.x(), plate.bottom() - 4.5), 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 9));
    p.drawEllipse(socket, 3.5, 3.5);
    const double gripW = 20;
    const double gripH = r.height() - 6;
    const double gripLeft = pulled ? r.left() + 2 : socket.x() - 14 - gripW;
    const QRectF grip(gripLeft, cy - gripH / 2, gripW, gripH);
    // The light comes from the upper left: the shadows fall down and to the right, further
    // with the grip pulled out.
    const double shadow = pulled ? 6.0 : 3.0;
    p.setPen(QPen(QColor(0, 0, 0, 100), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(grip.right(), cy + shadow), QPointF(socket.x(), cy + shadow * 0.5));
    QLinearGradient shaft(QPointF(0, cy - 3), QPointF(0, cy + 3));
    shaft.setColorAt(0.0, QColor(100, 102, 106));
    shaft.setColorAt(0.35, QColor(246, 247, 250));
    shaft.setColorAt(1.0, QColor(80, 82, 86));
    p.setPen(QPen(QBrush(shaft), 5.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(grip.right() - 2, cy), QPointF(socket.x(), cy));
    QPainterPath gripShadow;
    gripShadow.addRoundedRect(grip.translated(shadow, shadow * 0.8), 4, 4);
    p.fillPath(gripShadow, QColor(0, 0, 0, pulled ? 80 : 120));
    paintHandleGrip(p, grip, label, true);
}

void paintPushButton(QPainter& p, const QRectF& r, bool pressed) {
    Saved s(p);
    p.fillRect(r, panelEdgeColour());
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(chromeGradient(r.topLeft(), r.bottomRight()));
    const QRectF collar = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.drawRoundedRect(collar, 4, 4);
    // The collar takes 12 percent of the width but at least 3, so it does not vanish on small
    // buttons. A width of 30 gives 3.6, which puts the well 2.6 inside the collar.
    const double inset = std::max(3.0, r.width() * 0.12);
    const QRectF well = collar.adjusted(inset - 1, inset - 1, -(inset - 1), -(inset - 1));
    p.setBrush(QColor(6, 6, 7));
    p.drawRoundedRect(well, 3, 3);
    const double capInset = pressed ? 2.2 : 0.8;
    QRectF cap = well.adjusted(capInset, capInset, -capInset, -capInset);
    // A raised cap shifts toward the light by at most 0.8, the margin left around it, so it does
    // not leave the well.
    if (!pressed) cap.translate(-0.6, -0.8);
    QLinearGradient g(cap.topLeft(), cap.bottomRight());
    // Pressed, the shading runs from dark to light instead of light to dark, and the bright top
    // edge further down is left out, which makes the cap look sunk.
    if (pressed) {
        g.setColorAt(0.0, QColor(22, 22, 24));
        g.setColorAt(1.0, QColor(52, 52, 56));
    } else {
        g.setColorAt(0.0, QColor(96, 96, 100));
        g.setColorAt(0.45, QColor(48, 48, 52));
        g.setColorAt(1.0, QColor(18, 18, 20));
    }
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(cap, 2.5, 2.5);
    if (!pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
        p.drawLine(cap.topLeft() + QPointF(2, 1.2), cap.topRight() + QPointF(-2, 1.2));
    }
}

// pointerDeg is a clock angle, and NaN means a knob without a pointer. For the knurling only the
// parity of the phase counts, so stepping it by one makes the skirt appear to turn.
void paintKnurledKnob(QPainter& p, const QRectF& r, int knurlPhase, double pointerDeg) {
    Saved s(p);
    paintPanelSurface(p, r);
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2 - 2;
    paintShadowEllipse(p, c + QPointF(1.5, 2.2), radius + 1.5, radius + 1.5, 150);
    // The knurled skirt: alternating light and dark teeth.
    const int teeth = radius > 16 ? 36 : 24;
    const double step = 360.0 / teeth;
    // Half a pitch puts the teeth where the gaps were. Comparing with 0 also handles negative odd
    // phases, whose remainder is -1.
    const double offset = knurlPhase % 2 == 0 ? 0.0 : step / 2;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < teeth; ++i) {
        const double a0 = offset + i * step;
        QPainterPath wedge;
        wedge.moveTo(c);
        // arcTo counts counterclockwise from 3 o'clock, so the clock angle is turned into 90 - a0
        // and the sweep is negative. A tooth takes half the pitch: 36 teeth give 10 degrees each,
        // 5 of them tooth and 5 gap.
        wedge.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 90 - a0, -step / 2);
        wedge.closeSubpath();
        // Lit from the upper left: teeth facing that way are lighter.
        const double facing = std::cos((a0 + step / 4 + 45) * kDegToRad);
        const int v = static_cast<int>(62 + 42 * facing);
        p.setBrush(QColor(v, v, v + 3));
        p.drawPath(wedge);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(8, 8, 9), 1.0));
    p.drawEllipse(c, radius, radius);
    // The smooth cap.
    const double cap = radius * 0.72;
    QRadialGradient g(c - QPointF(cap * 0.35, cap * 0.45), cap * 1.3);
    g.setColorAt(0.0, QColor(92, 92, 96));
    g.setColorAt(0.6, QColor(34, 34, 36));
    g.setColorAt(1.0, QColor(14, 14, 15));
    p.setBrush(g);
    p.drawEllipse(c, cap, cap);
    if (!std::isnan(pointerDeg)) {
        p.setPen(QPen(stencilColour(), std::max(1.5, radius * 0.12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(clockPoint(c, cap * 0.25, pointerDeg), clockPoint(c, cap * 0.92, pointerDeg));
    }
}

// Marks and handle use the same rule, firstDeg + index * stepDeg, so the handle meets its mark:
// with -60 and 30, position 2 points straight up. The position is not limited here and must lie
// from 0 to positions - 1 to meet a mark.
void paintRotarySelector(QPainter& p, const QRectF& r, int position, int positions, double firstDeg,
                         double stepDeg) {
    Saved s(p);
    paintPanelSurface(p, r);
    paintBevel(p, r, true, 1.0);
    const QPointF c = r.center();
    const double outer = std::min(r.width(), r.height()) / 2;
    p.setPen(QPen(stencilColour(), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < positions; ++i) {
        const double a = firstDeg + i * stepDeg;
        p.drawLine(clockPoint(c, outer - 7, a), clockPoint(c, outer - 2.5, a));
    }
    // The knob ends 2 inside the inner ends of the marks, and the bar handle, 1 longer than the
    // knob at each end, still stays clear of them.
    const double skirt = outer - 9;
    paintShadowEllipse(p, c + QPointF(1.5, 2.0), skirt + 2, skirt + 2, 150);
    QRadialGradient g(c - QPointF(skirt * 0.3, skirt * 0.4), skirt * 1.3);
    g.setColorAt(0.0, QColor(80, 80, 84));
    g.setColorAt(1.0, QColor(12, 12, 13));
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, skirt, skirt);
    // The bar handle across the knob, its pointing end marked white.
    const double a = firstDeg + position * stepDeg;
    p.save();
    p.translate(c);
    // Qt turns clockwise for positive angles, so an upright bar turned by a points to the clock
    // angle a, the same as clockPoint.
    p.rotate(a);
    const QRectF bar(-5, -skirt - 1, 10, 2 * skirt + 2);
    p.fillRect(bar.translated(1.5, 2.0), QColor(0, 0, 0, 90));
    QLinearGradient bg(QPointF(-5, 0), QPointF(5, 0));
    bg.setColorAt(0.0, QColor(70, 70, 74));
    bg.setColorAt(0.4, QColor(40, 40, 43));
    bg.setColorAt(1.0, QColor(8, 8, 9));
    p.setBrush(bg);
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.drawRoundedRect(bar, 4, 4);
    p.setPen(QPen(stencilColour(), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -skirt + 1.5), QPointF(0, -skirt * 0.45));
    p.restore();
}

// One phase turns the wheel by 22.5 degrees. After four phases the spokes look the same again, as
// they stand 90 apart, but the white index has moved on by a quarter, so 16 phases make a full
// turn.
void paintValveWheel(QPainter& p, const QRectF& r, int phase) {
    Saved s(p);
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2 - 3;
    paintShadowEllipse(p, c + QPointF(2.5, 3.5), radius + 3, radius + 3, 140);
    const QColor metal(58, 74, 92);
    // Rim with finger scallops.
    QPainterPath rim;
    const int bumps = 12;
    const double turn = phase * (90.0 / 4.0);
    for (int i = 0; i <= bumps * 8; ++i) {
        const double a = turn + i * (360.0 / (bumps * 8));
        // The cosine lets the edge swing between the full radius and 3.2 less, twelve times
        // around. With 8 points per scallop the straight pieces pass for a curve.
        const double rr = radius - 1.6 * (1 + std::cos(bumps * a * kDegToRad));
        const QPointF pt = clockPoint(c, rr, a);
        if (i == 0) rim.moveTo(pt); else rim.lineTo(pt);
    }
    rim.closeSubpath();
    QPainterPath inner;
    inner.addEllipse(c, radius - 8, radius - 8);
    QRadialGradient rg(c - QPointF(radius * 0.4, radius * 0.5), radius * 1.5);
    rg.setColorAt(0.0, metal.lighter(190));
    rg.setColorAt(0.5, metal);
    rg.setColorAt(1.0, metal.darker(220));
    p.setPen(QPen(QColor(8, 10, 14), 1.0));
    p.setBrush(rg);
    // Cutting out the inner circle leaves a true ring, so the panel stays visible between the
    // spokes.
    p.drawPath(rim.subtracted(inner));
    // Four spokes and the hub, turned by the phase.
    for (int i = 0; i < 4; ++i) {
        const double a = turn + 45 + i * 90;
        p.save();
        p.translate(c);
        p.rotate(a);
        // The spoke ends 1 beyond the inner edge of the rim, so no gap opens there. Its inner end
        // is covered by the hub, which has to be painted after the spokes.
        const QRectF spoke(-3.2, -(radius - 7), 6.4, radius - 7);
        QLinearGradient sg(QPointF(-3.2, 0), QPointF(3.2, 0));
        sg.setColorAt(0.0, metal.lighter(160));
        sg.setColorAt(1.0, metal.darker(200));
        p.setBrush(sg);
        p.drawRect(spoke);
        p.restore();
    }
    QRadialGradient hub(c - QPointF(4, 5), 16);
    hub.setColorAt(0.0, QColor(230, 232, 236));
    hub.setColorAt(0.5, QColor(130, 134, 140));
    hub.setColorAt(1.0, QColor(40, 42, 46));
    p.setBrush(hub);
    p.drawEllipse(c, 10, 10);
    p.setBrush(QColor(20, 20, 22));
    p.drawEllipse(c, 3, 3);
    // A white index on the rim, so that the wheel's turning shows.
    p.setPen(QPen(stencilColour(), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(clockPoint(c, radius - 7, turn), clockPoint(c, radius - 2.5, turn));
}

void paintThumbwheel(QPainter& p, const QRectF& r, int phase) {
    Saved s(p);
    p.fillRect(r, QColor(6, 6, 7));
    paintBevel(p, r, false, 1.5);
    const QRectF wheel = r.adjusted(3, 2.5, -3, -2.5);
    QLinearGradient g(wheel.topLeft(), wheel.bottomLeft());
    g.setColorAt(0.0, QColor(14, 14, 15));
    g.setColorAt(0.5, QColor(104, 104, 108));
    g.setColorAt(1.0, QColor(14, 14, 15));
    p.fillRect(wheel, g);
    // Ribs round the cylinder: closer together toward its top and bottom, as seen on a drum.
    const double pitch = 12.0;
    const double shift = phase % 2 == 0 ? 0.0 : pitch / 2;
    const double h = wheel.height() / 2;
    // Ribs are 12 degrees apart on the drum and are projected with a sine. In units of the half
    // height, two ribs beside the middle are 0.21 apart and the outermost two only 0.02. An odd
    // phase shifts them by half a pitch, so alternating phases look like rolling.
    for (double a = -90 + shift; a < 90; a += pitch) {
        const double y = wheel.center().y() + h * std::sin(a * kDegToRad);
        const int light = static_cast<int>(90 * std::cos(a * kDegToRad));
        p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
        p.drawLine(QPointF(wheel.left(), y), QPointF(wheel.right(), y));
        // The light edge fades toward the top and bottom of the drum. There the cosine brings
        // light - 20 below 0, which is not a valid alpha, hence the max.
        p.setPen(QPen(QColor(255, 255, 255, std::max(0, light - 20)), 0.8));
        p.drawLine(QPointF(wheel.left(), y + 1), QPointF(wheel.right(), y + 1));
    }
}

// window is given relative to the top left corner of r and is moved into place here. The captions,
// the slot and the grip follow from its lower edge, which must lie more than 22 above the bottom
// of r to leave room for the slot.
void paintRetroHandle(QPainter& p, const QRectF& r, const QRectF& window) {
    Saved s(p);
    paintPanelSurface(p, r);
    const QRectF win = window.translated(r.topLeft());
    paintReadoutWindow(p, win);
    paintStencil(p, QRectF(win.left(), win.bottom() + 1, win.width(), 10), QStringLiteral("TIME TO RETRO"), 7);
    // Guard slot in which the handle travels.
    const QRectF slot(r.left() + r.width() / 2 - 5, win.bottom() + 16, 10, r.bottom() - win.bottom() - 22);
    paintRecess(p, slot.adjusted(-6, -4, 6, 4), 5);
    p.fillRect(slot, QColor(6, 6, 7));
    paintStencil(p, QRectF(slot.right() + 8, slot.top(), 30, 10), QStringLiteral("DEC"), 7, Qt::AlignLeft | Qt::AlignTop);
    paintStencil(p, QRectF(slot.right() + 8, slot.bottom() - 10, 30, 10), QStringLiteral("INC"), 7,
                 Qt::AlignLeft | Qt::AlignBottom);
    // The striped handle, a T across the slot.
    const QRectF grip(r.left() + 14, slot.center().y() - 11, r.width() - 28 - 16, 22);
    // After this shift the grip has 22 free on both sides: in a panel 100 wide it spans 22 to 78,
    // centred on the slot.
    const QRectF gripShifted = grip.translated(8, 0);
    QPainterPath path;
    path.addRoundedRect(gripShifted, 5, 5);
    p.fillPath(path.translated(3, 4), QColor(0, 0, 0, 120));
    p.save();
    p.setClipPath(path);
    p.fillRect(gripShifted, QColor(236, 194, 28));
    p.setPen(QPen(QColor(18, 18, 18), 5.0));
    // The stripes lean 18 to the right, so they start 30 before the grip and run 30 past it to
    // fill its corners. The clip trims the ends.
    for (double x = gripShifted.left() - 30; x < gripShifted.right() + 30; x += 12) {
        p.drawLine(QPointF(x, gripShifted.bottom()), QPointF(x + 18, gripShifted.top()));
    }
    QLinearGradient shade(gripShifted.topLeft(), gripShifted.bottomLeft());
    shade.setColorAt(0.0, QColor(255, 255, 255, 70));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 90));
    // Laid over the stripes as a translucent light and shade, which makes the flat pattern look
    // rounded. It has to come after them and before the clip is lifted.
    p.fillRect(gripShifted, shade);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    paintStencil(p, QRectF(r.left() + 4, slot.top(), 40, 10), QStringLiteral("RETRO"), 8, Qt::AlignLeft | Qt::AlignTop);
}

void paintTelelight(QPainter& p, const QRectF& r, const QString& label, Lamp status) {
    Saved s(p);
    p.fillRect(r, QColor(8, 8, 9));
    paintBevel(p, r, true, 1.5);
    const QRectF lensBox = r.adjusted(3, 3, -3, -3);
    QPainterPath lens;
    lens.addRoundedRect(lensBox, 2, 2);
    // The state picks both the fill and, through lensColour, the colour: Off gets the frosted grey
    // and any other state the glowing lens.
    if (status == Lamp::Off) {
        paintFrostedLens(p, lens, lensBox, lensColour(status));
    } else {
        paintLitLens(p, lens, lensBox, lensColour(status));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(lensBox, 2, 2);
    if (!label.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        // Printed without TextDontClip, so a caption wider than the lamp is cut at its edge,
        // unlike lettering from paintStencil.
        p.drawText(r, Qt::AlignCenter, label);
    }
}

void paintRoundLamp(QPainter& p, const QRectF& r, const QString& label, bool lit, const QColor& litColour) {
    Saved s(p);
    p.fillRect(r, panelEdgeColour());
    paintBevel(p, r, true, 1.5);
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2 - 2.5;
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(chromeGradient(c - QPointF(radius, radius), c + QPointF(radius, radius)));
    p.drawEllipse(c, radius, radius);
    const double lensR = radius * 0.8;
    QPainterPath lens;
    lens.addEllipse(c, lensR, lensR);
    const QRectF box(c.x() - lensR, c.y() - lensR, 2 * lensR, 2 * lensR);
    if (lit) {
        paintLitLens(p, lens, box, litColour);
    } else {
        // One part of the lit colour to two parts of a warm grey, so an unlit lamp still hints at
        // its colour: 255, 176, 30 becomes 171, 137, 84.
        paintFrostedLens(p, lens, box, QColor((litColour.red() + 2 * 130) / 3, (litColour.green() + 2 * 118) / 3,
                                               (litColour.blue() + 2 * 112) / 3));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, lensR, lensR);
    if (!label.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Lettering scales with the lens but does not drop below 7: a lens radius of 20 gives 8,
        // one of 10 would give 4 and gets 7.
        f.setPixelSize(std::max(7, static_cast<int>(lensR * 0.42)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0, 0, 0, lit ? 230 : 170));
        p.drawText(box, Qt::AlignCenter, label);
    }
}

void paintNamePlate(QPainter& p, const QRectF& r, const QString& label) {
    Saved s(p);
    p.fillRect(r, QColor(8, 8, 9));
    paintBevel(p, r, true, 1.5);
    const QRectF plate = r.adjusted(3, 3, -3, -3);
    QLinearGradient g(plate.topLeft(), plate.bottomLeft());
    g.setColorAt(0.0, QColor(40, 40, 42));
    g.setColorAt(1.0, QColor(20, 20, 22));
    p.fillRect(plate, g);
    paintScrew(p, QPointF(plate.left() + 5, plate.center().y()), 2.4);
    paintScrew(p, QPointF(plate.right() - 5, plate.center().y()), 2.4, 110);
    paintStencil(p, plate, label, 10);
}

void paintReadoutWindow(QPainter& p, const QRectF& r) {
    Saved s(p);
    // The frame lies 2 outside r, which leaves the whole of r for the digits. Callers have to keep
    // that margin free around the window.
    p.fillRect(r.adjusted(-2, -2, 2, 2), QColor(12, 12, 13));
    paintBevel(p, r.adjusted(-2, -2, 2, 2), false, 1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(2, 2, 2));
    g.setColorAt(1.0, QColor(18, 18, 20));
    p.fillRect(r, g);
}

// radius is the face alone. The rim reaches 3.5 further and the shadow 5, shifted down and right,
// so leave that much room around the dial.
void paintRoundDial(QPainter& p, const QPointF& c, double radius) {
    Saved s(p);
    paintShadowEllipse(p, c + QPointF(1.5, 2.5), radius + 5, radius + 5, 150);
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(chromeGradient(c - QPointF(radius, radius), c + QPointF(radius, radius)));
    p.drawEllipse(c, radius + 3.5, radius + 3.5);
    QRadialGradient face(c - QPointF(radius * 0.2, radius * 0.3), radius * 1.2);
    face.setColorAt(0.0, QColor(34, 35, 37));
    face.setColorAt(1.0, QColor(8, 8, 9));
    p.setBrush(face);
    p.drawEllipse(c, radius, radius);
}

// The inverse of clockPoint's angle rule: an offset straight up gives 0, to the right 90 and to
// the left -90. Results run from -180 to 180, so a caller that expects 0 to 360 has to wrap them.
double clockAngleOf(const QPointF& v) { return std::atan2(v.x(), -v.y()) / kDegToRad; }

// Marks are placed through scale.at, which turns a value and a distance into an offset from the
// pivot; a pointer placed by the same function therefore meets them. minorStep must not be 0 and
// has to lead from from toward to.
void paintGaugeScale(QPainter& p, const GaugeScale& scale) {
    Saved s(p);
    // Added to the value handed to the label function, so that one a hair under a round number
    // after the multiplication does not print as the number below when digits are cut off.
    const double eps = scale.minorStep * 1e-6;
    // The small addition keeps the last mark: 0.3 / 0.1 comes out just under 3 in floating point,
    // and floor alone would give 2 steps instead of 3.
    const int count = static_cast<int>(std::floor((scale.to - scale.from) / scale.minorStep + 1e-6));
    // Majors are counted in whole minor steps from the start of the scale, not from 0: a scale
    // from 3 with steps of 1 and 5 has majors at 3, 8 and 13. The max keeps the remainder below
    // from dividing by 0.
    const int perMajor = std::max(1, static_cast<int>(std::lround(scale.majorStep / scale.minorStep)));
    for (int i = 0; i <= count; ++i) {
        // Multiplying instead of adding up the step keeps rounding errors from growing along the
        // scale.
        const double v = scale.from + i * scale.minorStep;
        const bool major = i % perMajor == 0;
        const double rin = major ? scale.majorIn : scale.minorIn;
        p.setPen(QPen(stencilColour(), major ? 1.6 : 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(scale.pivot + scale.at(v, rin), scale.pivot + scale.at(v, scale.out));
        if (major && scale.label) {
            // The label function is optional, and an empty text from it leaves this one mark
            // unlabelled, so a face can skip single numbers.
            const QString text = scale.label(v + eps);
            if (!text.isEmpty()) {
                const QPointF at = scale.pivot + scale.at(v, scale.labelAt);
                paintStencil(p, QRectF(at.x() - 20, at.y() - scale.labelPx, 40, 2.0 * scale.labelPx), text,
                             scale.labelPx);
            }
        }
    }
}

// Lays a coloured wedge over the scale at one value, from 1 short of the major marks to 1 past
// their outer end. As it goes through scale.at as well, it stays on its value if the scale
// changes; it is meant to be painted after the marks, which would otherwise cross it.
void paintScaleMark(QPainter& p, const GaugeScale& scale, double value, const QColor& colour) {
    Saved s(p);
    const QPointF tip = scale.pivot + scale.at(value, scale.majorIn - 1);
    const QPointF outer = scale.pivot + scale.at(value, scale.out + 1);
    const QPointF dir = outer - tip;
    // The offset turned by a quarter and cut to 0.35, applied to both sides, so a wedge 10 long is
    // 7 wide at its outer end.
    const QPointF side(-dir.y() * 0.35, dir.x() * 0.35);
    QPolygonF wedge;
    wedge << tip << outer + side << outer - side;
    p.setPen(QPen(QColor(0, 0, 0), 0.6));
    p.setBrush(colour);
    p.drawPolygon(wedge);
}

}  // namespace zenora::art
