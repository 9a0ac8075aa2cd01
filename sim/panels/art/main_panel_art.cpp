// The main panel picture and the about-box picture.

#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/art/saved_painter.hpp"
#include "sim/panels/art/panel_backdrops.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zenora::art {

namespace {

using Saved = SavedPainter;

// Kinds of miniature controls on the main panel's picture of each panel.
enum class Mini { Dial, Toggle, Lamp, Fuse, Ring, Knob, Button, Wheel, Gap };

// Draws one control centred in its cell. The index is the control's place in the panel's list and
// stands in for a setting: it picks pointer angles and the lever, fuse and knob positions, so
// neighbours differ while the same list gives the same picture on each run.
void paintMini(QPainter& p, const QRectF& cell, Mini kind, int index) {
    const QPointF c = cell.center();
    const double m = std::min(cell.width(), cell.height());
    switch (kind) {
        case Mini::Dial: {
            // paintRoundDial takes the radius of the face and adds a rim of 3.5 around it. A 56 by
            // 56 cell gives a face of 25 and a rim of 28.5, about the width of the cell.
            const double r = m / 2 - 3;
            paintRoundDial(p, c, r);
            Saved s(p);
            p.setPen(QPen(stencilColour(), 0.8));
            for (int i = 0; i < 12; ++i) {
                const double a = i * 30 * 3.14159265358979323846 / 180;
                p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * (r * 0.78),
                           c + QPointF(std::sin(a), -std::cos(a)) * (r * 0.95));
            }
            // The pointer turns 67 degrees per index, wrapped at a full turn: index 2 points to
            // 134 degrees and index 6 to 402 - 360 = 42. Angles run clockwise from straight up,
            // because y grows downward and the cosine is negated.
            const double a = (index * 67 % 360) * 3.14159265358979323846 / 180;
            p.setPen(QPen(QColor(250, 250, 250), 1.4));
            p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * (r * 0.75));
            break;
        }
        case Mini::Toggle: {
            // Keeps the 62 to 25 shape that paintToggleSwitch is drawn for, inside 80 percent of
            // the cell. A 50 by 20 cell allows 16 by height and 16.1 by width, so the switch
            // becomes 39.7 by 16.
            const double h = std::min(cell.height() * 0.8, cell.width() * 0.8 * 25 / 62);
            paintToggleSwitch(p, QRectF(c.x() - h * 62 / 50, c.y() - h / 2, h * 62 / 25, h),
                              index % 3 == 0 ? Lever::Left : (index % 3 == 1 ? Lever::Right : Lever::Centre));
            break;
        }
        case Mini::Lamp: {
            const double w = cell.width() * 0.9, h = std::min(cell.height() * 0.8, w * 0.32);
            paintTelelight(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), QString(), Lamp::Off);
            break;
        }
        case Mini::Fuse: {
            const double s = m * 0.82;
            // Position 1 shows the lever end-on, so the fuses at index 3, 7, 11 and so on look
            // switched off among levers that point up.
            paintFuse(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), index % 4 == 3 ? 1 : 0);
            break;
        }
        case Mini::Ring: {
            // The box is a tenth taller than the cell's shorter side, yet the seated ring stays
            // inside: paintPullRing uses about the upper 48 of its 63 units for it.
            const double h = m * 1.1, w = h * 36 / 63;
            paintPullRing(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), false);
            break;
        }
        case Mini::Knob: {
            const double s = m * 0.85;
            paintKnurledKnob(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), index % 2, index * 40.0 - 60);
            break;
        }
        case Mini::Button: {
            const double s = m * 0.7;
            paintPushButton(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), false);
            break;
        }
        case Mini::Wheel: {
            const double w = m * 0.45, h = w * 37 / 17;
            paintThumbwheel(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), index % 2);
            break;
        }
        // Nothing is drawn, but the entry still uses up a grid cell in miniPanel, which keeps the
        // controls after it in their columns.
        case Mini::Gap: break;
    }
}

// A panel of the main picture: a raised plate, its title, and its controls in a grid.
void miniPanel(QPainter& p, const QRectF& r, const QString& title, int cols, const std::vector<Mini>& kinds,
               double titleHeight = 11) {
    paintPanelSurface(p, r);
    paintBevel(p, r, true, 1.5);
    if (!title.isEmpty()) paintStencil(p, QRectF(r.left(), r.top() + 2, r.width(), titleHeight), title, 7);
    const QRectF area = r.adjusted(3, title.isEmpty() ? 3 : titleHeight + 3, -3, -3);
    // Rounds up so that a partly filled last row still counts: 14 controls in 2 columns give 15 /
    // 2 = 7 rows. cols must be positive. An empty list gives 0 rows, and the max in the next line
    // then keeps the division valid.
    const int rows = static_cast<int>((kinds.size() + cols - 1) / cols);
    const double cw = area.width() / cols, ch = area.height() / std::max(1, rows);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        paintMini(p, QRectF(area.left() + col * cw, area.top() + row * ch, cw, ch), kinds[i], static_cast<int>(i));
    }
}

// n must not be negative, as the cast would turn it into a huge length.
std::vector<Mini> repeat(Mini kind, int n) { return std::vector<Mini>(static_cast<std::size_t>(n), kind); }
// Keeps the order of the parts, and with it cells and poses: in the attitude panel four toggles
// come first, so the two rings get indexes 4 and 5 and fill the third row.
std::vector<Mini> join(std::initializer_list<std::vector<Mini>> parts) {
    std::vector<Mini> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Deterministic star field.
void paintStars(QPainter& p, const QRectF& r, int count, std::uint32_t seed) {
    Saved s(p);
    p.setPen(Qt::NoPen);
    std::uint32_t state = seed;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The upper 24 bits
        // are used because the low bits of such a generator repeat quickly; dividing by 2^24 gives
        // a value from 0 up to, but not including, 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Four numbers are drawn per star, in this order: x, y, brightness, tint. An extra call or
        // a changed order gives a different sky from the same seed.
        const double x = r.left() + next() * r.width(), y = r.top() + next() * r.height();
        const double b = next();
        const double size = b > 0.97 ? 1.4 : (b > 0.85 ? 0.9 : 0.55);
        const int alpha = static_cast<int>(90 + 165 * b);
        p.setBrush(QColor(220 + static_cast<int>(35 * next()), 225, 255, alpha));
        p.drawEllipse(QPointF(x, y), size, size);
    }
}

// Earth seen from orbit below a horizon arc through the given points, with its blue limb glow.
void paintEarthLimb(QPainter& p, const QRectF& r, const QPointF& centre, double radius, bool day) {
    Saved s(p);
    // IntersectClip keeps the clip the caller has set, such as the window glass or the round
    // periscope screen. Replacing it would let the Earth spill over their frames.
    p.setClipRect(r, Qt::IntersectClip);
    QRadialGradient glow(centre, radius + 30);
    // The glow is brightest just inside the ground's edge and fades out 30 units beyond it. With
    // radius 470 the stop is 470 / 500 - 0.01 = 0.93, at 465 units; the ground disc painted over
    // it hides the inner part, so no gap shows.
    glow.setColorAt(radius / (radius + 30) - 0.01, QColor(120, 190, 255, 200));
    glow.setColorAt(1.0, QColor(40, 90, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius + 30, radius + 30);
    QRadialGradient ground(centre + QPointF(0, -radius * 0.4), radius * 1.2);
    if (day) {
        ground.setColorAt(0.0, QColor(40, 90, 160));
        ground.setColorAt(0.8, QColor(60, 120, 190));
        ground.setColorAt(1.0, QColor(150, 200, 240));
    } else {
        ground.setColorAt(0.0, QColor(4, 8, 16));
        ground.setColorAt(0.9, QColor(10, 20, 40));
        ground.setColorAt(1.0, QColor(50, 90, 150));
    }
    p.setBrush(ground);
    p.drawEllipse(centre, radius, radius);
    if (day) {
        // A few cloud bands.
        p.setBrush(QColor(255, 255, 255, 70));
        // A fixed seed keeps the clouds the same on each run. Angles from 0 to pi, with both terms
        // negated, place them on the upper half of the disc at 0.75 to 0.99 of its radius.
        std::uint32_t state = 77u;
        for (int i = 0; i < 40; ++i) {
            state = state * 1664525u + 1013904223u;
            const double a = (static_cast<double>(state >> 8) / (1u << 24)) * 3.14159265358979323846;
            state = state * 1664525u + 1013904223u;
            const double d = radius * (0.75 + 0.24 * (static_cast<double>(state >> 8) / (1u << 24)));
            const QPointF at = centre + QPointF(-std::cos(a) * d, -std::sin(a) * d);
            p.drawEllipse(at, 14, 3.5);
        }
    }
}

// The capsule seen from the side: a truncated cone with its cylindrical neck and antenna
// canister, the heat shield down and to the left.
QPainterPath capsuleOutline() {
    // In these local coordinates x is 0 on the axis, the rim is at y = 40 and the top at y = -104.
    // paintSplash fits the shading, seams, window and shield to the same numbers, so a change here
    // has to be carried over there.
    QPainterPath path;
    path.moveTo(-60, 40);   // heat shield rim, lower left
    path.lineTo(-20, -55);  // cone up to the neck
    path.lineTo(-14, -58);
    path.lineTo(-14, -82);  // recovery compartment
    path.lineTo(-9, -86);
    path.lineTo(-9, -104);  // antenna canister
    path.lineTo(9, -104);
    path.lineTo(9, -86);
    path.lineTo(14, -82);
    path.lineTo(14, -58);
    path.lineTo(20, -55);
    path.lineTo(60, 40);
    path.quadTo(0, 56, -60, 40);  // the heat shield's shallow dish
    path.closeSubpath();
    return path;
}

}  // namespace

// Paints from back to front in a fixed space of 1024 by 768. The window and the small panels take
// their places from rectOf and the layout constants, so moving a hot spot moves its picture too,
// while the plate, trim and lettering use numbers written here.
void paintMainPanel(QPainter& p) {
    namespace L = zenora::panels::layout::mainPanel;
    Saved s(p);
    // The cabin: dark structure round the panel.
    QLinearGradient cabin(QPointF(0, 0), QPointF(0, 768));
    cabin.setColorAt(0.0, QColor(26, 27, 29));
    cabin.setColorAt(1.0, QColor(8, 8, 9));
    p.fillRect(QRectF(0, 0, 1024, 768), cabin);
    // The panel itself, a wide plate with a notch for the window at the top centre.
    QPainterPath plate;
    plate.moveTo(0, 138);
    plate.lineTo(372, 138);
    plate.lineTo(380, 150);
    plate.lineTo(558, 150);
    plate.lineTo(566, 138);
    plate.lineTo(1024, 138);
    plate.lineTo(1024, 605);
    plate.lineTo(0, 605);
    plate.closeSubpath();
    p.save();
    // paintPanelSurface fills a rectangle, so the clip is what gives it the notched shape. It is
    // lifted before the outline is drawn, or the outer half of that stroke would be cut off.
    p.setClipPath(plate);
    paintPanelSurface(p, QRectF(0, 0, 1024, 768), panelColour().darker(125));
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(plate);
    // Trim along the panel's top edge, with its fixing screws.
    p.setPen(QPen(QColor(120, 122, 128), 1.5));
    p.drawLine(QPointF(0, 140), QPointF(370, 140));
    p.drawLine(QPointF(568, 140), QPointF(1024, 140));
    // Screws stand 64 apart, and those at 408, 472 and 536 are skipped, where the edge drops for
    // the window. Passing x as the slot angle turns neighbouring slots differently.
    for (double x = 24; x < 1024; x += 64) {
        if (x > 360 && x < 580) continue;
        paintScrew(p, QPointF(x, 146), 2.8, x);
    }
    for (double x = 24; x < 1024; x += 64) paintScrew(p, QPointF(x, 598), 2.8, x + 30);
    // Capsule window: the trapezoid of the real window showing the sky and the horizon.
    {
        const QRectF r = rectOf(L::capsuleWindowButton);
        QPainterPath frame;
        frame.addRoundedRect(r.adjusted(-4, 0, 4, 2), 10, 10);
        p.fillPath(frame, QColor(60, 62, 66));
        QPolygonF glass;
        glass << QPointF(r.left() + 30, r.top() + 12) << QPointF(r.right() - 30, r.top() + 12)
              << QPointF(r.right() - 10, r.bottom() - 12) << QPointF(r.left() + 10, r.bottom() - 12);
        QPainterPath g;
        g.addPolygon(glass);
        // addPolygon leaves the outline open; without this the frame stroke further down would
        // miss the left side.
        g.closeSubpath();
        p.save();
        p.setClipPath(g);
        p.fillRect(r, QColor(2, 3, 8));
        paintStars(p, r, 60, 11u);
        paintEarthLimb(p, r, QPointF(r.center().x() + 40, r.bottom() + 420), 470, true);
        p.restore();
        p.setPen(QPen(QColor(150, 152, 158), 3));
        p.drawPath(g);
        paintScrew(p, QPointF(r.left() + 8, r.top() + 10), 3);
        paintScrew(p, QPointF(r.right() - 8, r.top() + 10), 3);
    }
    // The panels, each under its hot spot.
    miniPanel(p, rectOf(L::attitudeButton), QStringLiteral("ATT CONTROL"), 2,
              join({repeat(Mini::Toggle, 4), {Mini::Ring, Mini::Ring}, repeat(Mini::Toggle, 6), {Mini::Lamp, Mini::Toggle}}));
    miniPanel(p, rectOf(L::seq1Button), QStringLiteral("SEQUENCE 1"), 3,
              {Mini::Toggle, Mini::Lamp, Mini::Dial, Mini::Ring, Mini::Lamp, Mini::Dial, Mini::Toggle, Mini::Lamp,
               Mini::Dial, Mini::Button, Mini::Lamp, Mini::Toggle});
    miniPanel(p, rectOf(L::seq2Button), QStringLiteral("SEQUENCE 2"), 3,
              {Mini::Ring, Mini::Lamp, Mini::Dial, Mini::Ring, Mini::Lamp, Mini::Button, Mini::Ring, Mini::Lamp,
               Mini::Toggle, Mini::Ring, Mini::Lamp, Mini::Toggle});
    {
        // Clock and Earth path indicator.
        const QRectF r = rectOf(L::epiClockButton);
        paintPanelSurface(p, r);
        paintBevel(p, r, true, 1.5);
        const QRectF globe(r.left() + 24, r.top() + 14, 44, 86);
        p.fillRect(globe.adjusted(-3, -3, 3, 3), QColor(120, 122, 128));
        p.fillRect(globe, QColor(0, 0, 0));
        p.save();
        p.setClipRect(globe);
        QRadialGradient earth(globe.center() - QPointF(8, 8), 30);
        earth.setColorAt(0.0, QColor(90, 150, 220));
        earth.setColorAt(1.0, QColor(20, 50, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(earth);
        p.drawEllipse(globe.center(), 20, 20);
        p.restore();
        // The last argument stands in for a list index: 2 sets this pointer to 134 degrees, and
        // the three knobs below get -20, 20 and 60 degrees.
        paintMini(p, QRectF(r.left() + 100, r.top() + 8, 56, 56), Mini::Dial, 2);
        paintMini(p, QRectF(r.left() + 2, r.top() + 20, 20, 20), Mini::Knob, 1);
        paintMini(p, QRectF(r.left() + 2, r.top() + 76, 20, 20), Mini::Knob, 2);
        paintMini(p, QRectF(r.left() + 72, r.top() + 40, 24, 24), Mini::Knob, 3);
        paintReadoutWindow(p, QRectF(r.left() + 104, r.top() + 76, 40, 9));
        paintRoundLamp(p, QRectF(r.left() + 162, r.top() + 14, 26, 26), QString(), false, QColor(255, 176, 30));
        paintStencil(p, QRectF(r.left() + 150, r.top() + 70, 44, 30), QStringLiteral("RETRO"), 7);
        paintStencil(p, QRectF(r.left(), r.bottom() - 12, r.width(), 10), QStringLiteral("CLOCK - EPI"), 7);
    }
    miniPanel(p, rectOf(L::environmentalButton), QStringLiteral("ENVIRONMENTAL"), 2,
              {Mini::Dial, Mini::Dial, Mini::Dial, Mini::Dial, Mini::Dial, Mini::Toggle});
    miniPanel(p, rectOf(L::electricalButton), QStringLiteral("ELECTRICAL"), 3,
              {Mini::Dial, Mini::Dial, Mini::Lamp, Mini::Knob, Mini::Toggle, Mini::Toggle, Mini::Toggle, Mini::Dial,
               Mini::Toggle});
    miniPanel(p, rectOf(L::warningButton1), QStringLiteral("WARNING"), 1, repeat(Mini::Lamp, 8));
    miniPanel(p, rectOf(L::communicationButton1), QString(), 5, repeat(Mini::Toggle, 5));
    miniPanel(p, rectOf(L::communicationButton2), QStringLiteral("COMM"), 2,
              {Mini::Fuse, Mini::Fuse, Mini::Fuse, Mini::Fuse, Mini::Button, Mini::Button});
    miniPanel(p, rectOf(L::communicationButton3), QStringLiteral("AUDIO"), 1,
              {Mini::Wheel, Mini::Wheel, Mini::Wheel, Mini::Button});
    miniPanel(p, rectOf(L::warningButton2), QStringLiteral("COOLANT - O2"), 2,
              {Mini::Knob, Mini::Toggle, Mini::Knob, Mini::Toggle, Mini::Toggle, Mini::Toggle});
    miniPanel(p, rectOf(L::fuseButton), QStringLiteral("FUSES"), 3, repeat(Mini::Fuse, 24));
    miniPanel(p, rectOf(L::attitudeInstrumentsButton), QString(), 4, {Mini::Dial, Mini::Dial, Mini::Dial, Mini::Dial});
    {
        // Periscope screen.
        const QRectF r = rectOf(L::periscopeButton);
        paintPanelSurface(p, r);
        paintBevel(p, r, true, 1.5);
        const QPointF c = r.center();
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(QColor(120, 122, 128));
        p.drawEllipse(c, 64, 64);
        QPainterPath screen;
        screen.addEllipse(c, 59, 59);
        p.save();
        p.setClipPath(screen);
        p.fillRect(r, QColor(2, 4, 10));
        // The centre lies 240 below the screen's and the radius is 250, so the horizon peaks 10
        // above the crossing of the hair lines and sky fills the part over it.
        paintEarthLimb(p, QRectF(c.x() - 60, c.y() - 60, 120, 120), QPointF(c.x(), c.y() + 240), 250, true);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
        p.drawLine(QPointF(c.x() - 59, c.y()), QPointF(c.x() + 59, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 59), QPointF(c.x(), c.y() + 59));
        p.restore();
        paintStencil(p, QRectF(r.left() + 4, r.top() + 4, 60, 10), QStringLiteral("SCOPE"), 7, Qt::AlignLeft);
    }
    // Lower console.
    paintStencil(p, QRectF(0, 640, 1024, 30), QStringLiteral("ZENORA!  AoV"), 22, Qt::AlignCenter,
                 QColor(180, 178, 170));
    paintStencil(p, QRectF(0, 674, 1024, 14), QStringLiteral("ONE-MAN SPACECRAFT - INSTRUMENT PANEL"), 9,
                 Qt::AlignCenter, QColor(150, 148, 140));
}

// Paints a 480 by 500 picture from back to front. The order matters: the ground hides the stars
// behind the Earth, and the capsule and title go over both.
void paintSplash(QPainter& p) {
    Saved s(p);
    const QRectF r(0, 0, 480, 500);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(1, 2, 8));
    sky.setColorAt(0.6, QColor(4, 8, 24));
    sky.setColorAt(1.0, QColor(2, 4, 12));
    p.fillRect(r, sky);
    paintStars(p, r, 380, 2026u);
    // Night side of the Earth at the bottom with the first light on its limb.
    paintEarthLimb(p, r, QPointF(150, 1420), 990, false);
    // A sunrise glint on the limb.
    {
        QRadialGradient sun(QPointF(452, 428), 70);
        sun.setColorAt(0.0, QColor(255, 240, 210, 230));
        sun.setColorAt(0.15, QColor(255, 190, 120, 120));
        sun.setColorAt(1.0, QColor(255, 120, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sun);
        p.drawEllipse(QPointF(452, 428), 70, 70);
    }
    // The capsule, lit from the right.
    {
        p.save();
        // Qt applies these to the shape in reverse: the capsule is enlarged, turned 24 degrees
        // counterclockwise, then moved so that its origin lands at 326, 214. The restore at the
        // end keeps the title upright.
        p.translate(326, 214);
        p.rotate(-24);
        p.scale(1.12, 1.12);
        const QPainterPath body = capsuleOutline();
        QLinearGradient shade(QPointF(-60, 0), QPointF(60, 0));
        shade.setColorAt(0.0, QColor(8, 8, 10));
        shade.setColorAt(0.55, QColor(40, 42, 48));
        shade.setColorAt(0.85, QColor(150, 150, 156));
        shade.setColorAt(1.0, QColor(220, 210, 196));
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(shade);
        p.drawPath(body);
        // Shingle lines on the cone.
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.7));
        for (int i = 1; i < 9; ++i) {
            const double t = i / 9.0;
            // Follows the cone's straight sides, from half width 60 at y = 40 to 20 at y = -55.
            // For i = 3, t is 1/3, which gives y = 8.3 and a half width of 46.7.
            const double y = 40 - t * 95, half = 60 - t * 40;
            p.drawLine(QPointF(-half, y), QPointF(half, y));
        }
        p.setPen(QPen(QColor(0, 0, 0, 50), 0.6));
        for (int i = -3; i <= 3; ++i) {
            p.drawLine(QPointF(i * 15.0, 40), QPointF(i * 5.0, -55));
        }
        // Window and heat shield.
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(QColor(20, 30, 50));
        QPolygonF window;
        window << QPointF(8, -30) << QPointF(22, -30) << QPointF(26, -14) << QPointF(10, -14);
        p.drawPolygon(window);
        QPainterPath shield;
        shield.moveTo(-60, 40);
        // The first curve repeats the lower edge of the outline and the second has a lower control
        // point, so the shield is 5 thick in the middle and thins to nothing at the rim.
        shield.quadTo(0, 56, 60, 40);
        shield.quadTo(0, 66, -60, 40);
        p.setBrush(QColor(60, 40, 30));
        p.drawPath(shield);
        p.restore();
    }
    // Title.
    {
        QFont f = stencilFont(46);
        f.setStretch(QFont::Unstretched);
        p.setFont(f);
        const QRectF title(0, 22, 480, 60);
        p.setPen(QColor(0, 0, 0, 160));
        p.drawText(title.translated(2, 3), Qt::AlignCenter, QStringLiteral("Zenora! AoV"));
        QLinearGradient g(title.topLeft(), title.bottomLeft());
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(1.0, QColor(190, 205, 230));
        // Text takes its colour from the pen, so the gradient is passed in as the pen's brush.
        p.setPen(QPen(QBrush(g), 1));
        p.drawText(title, Qt::AlignCenter, QStringLiteral("Zenora! AoV"));
        paintStencil(p, QRectF(0, 74, 480, 16), QStringLiteral("THE ARCS OF VELMAR"), 11, Qt::AlignCenter,
                     QColor(170, 185, 210));
    }
}

}  // namespace zenora::art
