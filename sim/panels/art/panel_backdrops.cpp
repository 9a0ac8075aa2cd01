/*
 * Paints the fixed artwork of the instrument panels: faces, frames, stencilled words, dial faces
 * and scales, but no needles, switches or lamps. Each public function paints one panel
 * independently, in panel coordinates with the origin at the top left and with backgrounds first,
 * because later strokes cover earlier ones. Controls are located through the layout rectangles,
 * and words are offset from those. A gauge is built by filling a GaugeScale whose `at` function
 * turns a value and a radius into an offset from the pivot, using the same dial rules as the
 * needles, and handing it to paintGaugeScale. Nothing is kept between calls apart from what is
 * painted.
 */
#include "sim/panels/art/panel_backdrops.hpp"
#include "sim/panels/art/saved_painter.hpp"

#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/needles.hpp"
#include "sim/panels/sequence2_dials.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace zenora::art {

namespace {

namespace seq1Dials = zenora::panels::seq1Dials;
namespace envDials = zenora::panels::envDials;
namespace seq2Dials = zenora::panels::seq2Dials;
namespace attitudeDials = zenora::panels::attitudeDials;
namespace elecDials = zenora::panels::elecDials;
namespace layout = zenora::panels::layout;

// Serves clockAt, which takes its angles in degrees, while cosSin and sinCos take radians straight
// from the dial rules.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Needle rules of the instruments use the literal constants 3.14 and 1.57; the scales below use
// them too, so that every mark lies exactly where the needle stands for its value.
constexpr double kPi = 3.14;
constexpr double kHalfPi = 1.57;

// Screen y grows downward, so theta 0 points right, a quarter turn points down, and growing theta
// runs clockwise. Use this for needles whose rule counts from the right-hand horizontal.
QPointF cosSin(double theta, double r) { return {r * std::cos(theta), r * std::sin(theta)}; }
// The same offset with the axes swapped: theta 0 points straight down, a quarter turn points
// right, and growing theta runs counter-clockwise on the screen. Picking the wrong one of the two
// mirrors the whole scale.
QPointF sinCos(double theta, double r) { return {r * std::sin(theta), r * std::cos(theta)}; }
// Clock-face angles: 0 is straight up, 90 is right, and growing angles run clockwise. The minus
// sign on the cosine turns "up" into the negative y of the screen.
QPointF clockAt(double clockDeg, double r) {
    return {r * std::sin(clockDeg * kDegToRad), -r * std::cos(clockDeg * kDegToRad)};
}

// Rounds down, so a value that drifted to 2.9999 would print as 2. Callers working on scale values
// therefore round first.
QString number(double v) { return QString::number(static_cast<long long>(std::floor(v))); }
// A label only on multiples of `every`.
std::function<QString(double)> every(double every, double divisor = 1.0) {
    // Captures by value, because the returned function is stored in a scale and called after the
    // arguments here are gone.
    return [every, divisor](double v) {
        const double k = v / every;
        // The tolerance accepts values that picked up a small floating-point error while stepping
        // along the scale. With `every` at 10, the value 20 gives k = 2 and a label, while 25
        // gives k = 2.5 and an empty string.
        if (std::fabs(k - std::round(k)) > 1e-3) return QString();
        return number(std::round(v) / divisor);
    };
}

using Saved = SavedPainter;

// The plain panel: matte face, raised edge and a screw in each corner.
void framePanel(QPainter& p, double w, double h) {
    // The panel size comes from the caller, and the screws sit 8 in from each edge, so a panel of
    // 510 by 342 has them at x 8 and 502 and at y 8 and 334. Face and edge go first, or they would
    // cover the screws.
    const QRectF r(0, 0, w, h);
    paintPanelSurface(p, r);
    paintBevel(p, r, true, 2.0);
    paintScrew(p, QPointF(8, 8), 3.6, 20);
    paintScrew(p, QPointF(w - 8, 8), 3.6, 75);
    paintScrew(p, QPointF(8, h - 8), 3.6, 130);
    paintScrew(p, QPointF(w - 8, h - 8), 3.6, 160);
}

// Shorthand for paintStencil without a colour argument. Words that need a colour of their own call
// paintStencil or axisLabel instead.
void text(QPainter& p, double x, double y, double w, double h, const QString& s, int px,
          Qt::Alignment align = Qt::AlignCenter) {
    paintStencil(p, QRectF(x, y, w, h), s, px, align);
}

// Position words over a toggle lying on its side (left, [centre,] right), just above it.
void toggleWords(QPainter& p, const QRectF& r, const QStringList& words, int px = 7) {
    // The word boxes are px + 2 high, so they end exactly at the top edge of the toggle. With px 7
    // and a top of 100 they span 91 to 100.
    const double y = r.top() - px - 2;
    // A list of fewer than two words draws nothing at all. A switch with a single word must still
    // pass an empty entry for the other end.
    if (words.size() >= 2) {
        // Each end word gets a box 34 wide that overhangs the toggle by 14 and reaches 20 inward.
        // On a toggle 40 wide the two boxes just meet in the middle, and on a narrower one they
        // overlap.
        text(p, r.left() - 14, y, 34, px + 2, words.front(), px);
        text(p, r.right() - 20, y, 34, px + 2, words.back(), px);
    }
    // The centre word stands one row higher, since the end words leave no room between them. With
    // px 7 and a top of 100 its box spans 83 to 92, just above the row of the others.
    if (words.size() == 3) text(p, r.center().x() - 17, y - px - 1, 34, px + 2, words.at(1), px);
}

// The box is 100 wide whatever the width of the control, so a long name may overhang a narrow
// switch on both sides and still be centred on it.
void nameBelow(QPainter& p, const QRectF& r, const QString& name, int px = 7, double gap = 1) {
    text(p, r.center().x() - 50, r.bottom() + gap, 100, px + 2, name, px);
}

// A small round mounting plate under a pull ring or handle socket.
void ringSeat(QPainter& p, const QRectF& r) { paintRecess(p, r.adjusted(2, 2, -2, -2), 6); }

// A face plate for the narrow fuel and oxygen instruments: one black face for the pair.
void pairFace(QPainter& p, const QRectF& r) {
    Saved s(p);
    QPainterPath path;
    path.addRoundedRect(r, 10, 10);
    // The shadow is the same rounded outline shifted right and down. It has to be painted before
    // the bezel, which then covers all of it except a strip along the lower right.
    p.fillPath(path.translated(1.5, 2.5), QColor(0, 0, 0, 120));
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    QLinearGradient bezel(r.topLeft(), r.bottomRight());
    bezel.setColorAt(0.0, QColor(200, 202, 206));
    bezel.setColorAt(0.5, QColor(110, 112, 116));
    bezel.setColorAt(1.0, QColor(60, 62, 66));
    p.setBrush(bezel);
    p.drawRoundedRect(r, 10, 10);
    // The inner face is inset by 3 on each side, which leaves that much of the metal gradient
    // showing as a rim. The black pen set for the bezel is still active and outlines this face
    // too.
    p.setBrush(QColor(12, 12, 13));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
}

// `dy` is measured from the pivot to the top of the text box, so negative values put the words
// above the pivot. With px 7 the box is 9 high: dy -30 spans -30 to -21, and a second line can
// start at -21.
void axisLabel(QPainter& p, const QPointF& c, double dy, const QString& s, const QColor& colour, int px = 8) {
    paintStencil(p, QRectF(c.x() - 30, c.y() + dy, 60, px + 2), s, px, Qt::AlignCenter, colour);
}

// Where a needle turns: its pivot in the canvas of the gauge lying at `gauge`.
QPointF pivotOf(const zenora::panels::Rect& gauge, const zenora::panels::NeedleGeometry& needle) {
    return {gauge.left + needle.pivot.x, gauge.top + needle.pivot.y};
}

// Callers paint the cap after the scale and its labels so that it lies on top at the centre. Pen
// and brush are changed here, hence the Saved object.
void pivotCap(QPainter& p, const QPointF& c, double r = 3.0) {
    Saved s(p);
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.setBrush(QColor(70, 70, 74));
    p.drawEllipse(c, r, r);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void paintAttitudeControlPanel(QPainter& p) {
    Saved s(p);
    // The size given here is the coordinate space for every literal below. Group frames and
    // placards stand at fixed coordinates, while words follow the layout rectangles, so moving a
    // switch in the layout leaves its frame behind.
    framePanel(p, 510, 342);
    // Mode switches across the top.
    paintGroupFrame(p, QRectF(180, 9, 320, 60), QStringLiteral("ATTITUDE CONTROL"));
    namespace L = layout::attitudeControl;
    const QRectF mode = rectOf(L::ascsModeSelSw), gyro = rectOf(L::ascsGyroSw), rate = rectOf(L::rateCmdSw);
    toggleWords(p, mode, {QStringLiteral("NORM"), QStringLiteral("AUX DAMP"), QStringLiteral("FBW")});
    nameBelow(p, mode, QStringLiteral("ASCS MODE"));
    toggleWords(p, gyro, {QStringLiteral("NORM"), QStringLiteral("FREE"), QStringLiteral("CAGE")});
    nameBelow(p, gyro, QStringLiteral("GYRO"));
    toggleWords(p, rate, {QStringLiteral("AUTO"), QStringLiteral("RATE COMD")});
    nameBelow(p, rate, QStringLiteral("RATE CMD"));
    // Cabin pressure handles.
    paintGroupFrame(p, QRectF(186, 84, 167, 112), QStringLiteral("CABIN PRESSURE"));
    // Both handle seats and both names follow the layout rectangles, but the frame titled CABIN
    // PRESSURE around them does not.
    const QRectF decompress = rectOf(L::decomprSw), repress = rectOf(L::repressSw);
    ringSeat(p, decompress);
    ringSeat(p, repress);
    text(p, decompress.left() - 10, decompress.bottom() + 2, 70, 9, QStringLiteral("DECOMPRESS"), 7);
    text(p, repress.left() - 10, repress.bottom() + 2, 70, 9, QStringLiteral("REPRESS"), 7);
    // Beacon and retro delay.
    const QRectF beacon = rectOf(L::beaconDeploySw), delay = rectOf(L::retroDelaySw);
    toggleWords(p, beacon, {QStringLiteral("OFF"), QStringLiteral("DEPLOY")});
    nameBelow(p, beacon, QStringLiteral("FLASHING BEACON"));
    toggleWords(p, delay, {QStringLiteral("NORM"), QStringLiteral("INST")});
    nameBelow(p, delay, QStringLiteral("RETRO DELAY"));
    // Lights and telemetry.
    const QRectF photo = rectOf(L::photoLitesSw), cabin = rectOf(L::cabinLitesSw), tlm = rectOf(L::hiTlmSw);
    toggleWords(p, photo, {QStringLiteral("ON"), QStringLiteral("OFF")});
    nameBelow(p, photo, QStringLiteral("PHOTO LTS"));
    toggleWords(p, cabin, {QStringLiteral("ON"), QStringLiteral("OFF")});
    // This name goes to the right of the toggle rather than below it, left-aligned so that it
    // starts at the switch edge.
    text(p, cabin.right(), cabin.top() + 6, 44, 9, QStringLiteral("CABIN LTS"), 7,
         Qt::AlignLeft | Qt::AlignVCenter);
    toggleWords(p, tlm, {QStringLiteral("ON"), QStringLiteral("OFF")});
    // The box is 70 wide and starts 73 left of the toggle, so the right-aligned name ends 3 short
    // of it. Changing one of the two numbers alone would shift that gap.
    text(p, tlm.left() - 73, tlm.top() + 6, 70, 9, QStringLiteral("HI PWR TLM"), 7,
         Qt::AlignRight | Qt::AlignVCenter);
    // Rescue aids.
    const QRectF rescue = rectOf(L::rescueSw);
    paintGroupFrame(p, QRectF(403, 240, 99, 94), QStringLiteral("RESCUE AIDS"));
    toggleWords(p, rescue, {QStringLiteral("AUTO"), QStringLiteral("MAN")});
    // A placard of the control modes on the left.
    paintRecess(p, QRectF(16, 20, 150, 300), 4);
    text(p, 16, 30, 150, 16, QStringLiteral("ATTITUDE"), 14);
    text(p, 16, 48, 150, 16, QStringLiteral("CONTROL"), 14);
    paintEngravedLine(p, QPointF(28, 72), QPointF(154, 72));
    // Each row holds a switch position and its meaning. The position names repeat words used over
    // the toggles above, so a renamed position has to be changed in both places.
    const char* rows[][2] = {{"NORM", "AUTO STABILIZATION"}, {"AUX DAMP", "RATE DAMPING ONLY"},
                             {"FBW", "FLY BY WIRE"},         {"RATE COMD", "RATE STABILIZATION"},
                             {"GYRO NORM", "SLAVED TO SCANNERS"}, {"FREE", "NO HORIZON REF"},
                             {"CAGE", "RESET GYROS"}};
    // Rows are 30 apart, and each takes 21 for its two lines. The seven rows start at 84, so the
    // last starts at 264 and ends at 285, inside the recess that ends at 320. An eighth would end
    // at 315, but a ninth would run out of the panel.
    double y = 84;
    for (const auto& row : rows) {
        text(p, 26, y, 130, 10, QString::fromLatin1(row[0]), 8, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, 26, y + 11, 130, 10, QString::fromLatin1(row[1]), 7, Qt::AlignLeft | Qt::AlignVCenter);
        y += 30;
    }
}

void paintAttitudeInstrumentsPanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 222);
    // One colour for each axis, used both on the large dials and on the rate indicator below, so
    // that the pilot can match the words across the instruments.
    const QColor roll(170, 230, 255), pitch(255, 154, 255), yaw(255, 170, 40);
    // Roll dial: the needle stands at the clock angle of the roll.
    namespace L = layout::attitudeInstruments;
    const QPointF rollC = rectOf(L::rollGauge).center();
    paintRoundDial(p, rollC, 49);
    GaugeScale rs;
    rs.pivot = rollC;
    // Returns an offset from the pivot, not a point on the panel. The angle comes from the shared
    // attitude dial rule, so a change to that rule moves marks and needle together.
    rs.at = [](double v, double r) { return cosSin(attitudeDials::dial.angle(v), r); };
    // The scale goes all the way round, and -180 and 180 are the same place. Stopping at 170 gives
    // 36 marks, ten degrees apart, without drawing one of them twice.
    rs.from = -180;
    rs.to = 170;
    rs.minorStep = 10;
    rs.majorStep = 30;
    // Marks run from an inner radius to `out`, so a smaller inner radius means a longer mark: 5
    // for minor ones and 8 for major ones. The labels stand further in at 32, clear of both.
    rs.minorIn = 42;
    rs.majorIn = 39;
    rs.out = 47;
    rs.labelAt = 32;
    // Both halves of the scale carry unsigned tens of degrees: -150 and 150 both read 15. Rounding
    // before the division keeps a value such as 29.9999 from being printed as 2.
    rs.label = [](double v) { return number(std::fabs(std::round(v)) / 10); };
    paintGaugeScale(p, rs);
    axisLabel(p, rollC, 10, QStringLiteral("ROLL"), roll);
    pivotCap(p, rollC);
    // Pitch dial: pitch 0 stands 45 degrees left of straight up.
    const QPointF pitchC = rectOf(L::pitchGauge).center();
    paintRoundDial(p, pitchC, 49);
    // A full copy of the roll scale, of which only the pivot and the angle rule are replaced. Any
    // change to the roll radii, range or labels therefore changes the pitch dial as well.
    GaugeScale ps = rs;
    ps.pivot = pitchC;
    // The offset is added to the value before the dial rule, so every mark turns by the same
    // angle. Sums beyond 180 are harmless to the position, because only their sine and cosine are
    // used.
    ps.at = [](double v, double r) { return cosSin(attitudeDials::dial.angle(v + attitudeDials::pitchOffsetDeg), r); };
    paintGaugeScale(p, ps);
    axisLabel(p, pitchC, 10, QStringLiteral("PITCH"), pitch);
    pivotCap(p, pitchC);
    // Yaw dial.
    const QPointF yawC = rectOf(L::yawGauge).center();
    paintRoundDial(p, yawC, 41);
    // Built afresh rather than copied, as the yaw face is smaller (41 against 49), needs tighter
    // radii and counts upward all the way round.
    GaugeScale ys;
    ys.pivot = yawC;
    ys.at = [](double v, double r) { return cosSin(attitudeDials::dial.angle(v), r); };
    ys.from = 0;
    // 360 would fall on the mark for 0, so the scale ends one minor step before it. The labels run
    // 0, 3, 6 and so on up to 33, in tens of degrees.
    ys.to = 350;
    ys.minorStep = 10;
    ys.majorStep = 30;
    ys.minorIn = 35;
    ys.majorIn = 32;
    ys.out = 39;
    ys.labelAt = 25;
    ys.labelPx = 6;
    ys.label = [](double v) { return number(std::round(v) / 10); };
    paintGaugeScale(p, ys);
    axisLabel(p, yawC, 7, QStringLiteral("YAW"), yaw, 7);
    pivotCap(p, yawC, 2.5);
    // Attitude rate indicator: a square face, roll scale in the upper half, yaw in the lower,
    // pitch up the sides.
    {
        const QRectF face = rectOf(L::rateGauge);
        // A grey surround reaching 3 beyond the instrument. The black face is filled afterward at
        // its exact size, which leaves the grey as a border.
        p.fillRect(face.adjusted(-3, -3, 3, 3), QColor(150, 152, 156));
        paintBevel(p, face.adjusted(-3, -3, 3, 3), true, 1.5);
        p.fillRect(face, QColor(10, 10, 11));
        p.setPen(QPen(stencilColour(), 1.0));
        // One division is 10.664 wide. Four divisions either side of zero give a scale of plus and
        // minus 16 degrees per second that reaches about 42.7 from its centre.
        const double step = 2.666 * 4;  // four degrees per second at the re-entry scale
        for (int k = -4; k <= 4; ++k) {
            // Zero lies 46 from the left edge, so k = -4 falls about 3.3 inside it and k = 4 about
            // 88.7 across. The zero mark is twice as long as the rest.
            const double x = face.left() + 46 + k * step;
            const double len = k == 0 ? 6 : 3;
            // Drops marks that would touch or cross the edge of the face. The bound depends on the
            // layout size, so a narrower instrument loses its outer marks instead of drawing over
            // the border.
            if (x < face.left() + 1 || x > face.right() - 1) continue;
            p.drawLine(QPointF(x, face.top() + 1), QPointF(x, face.top() + 1 + len));
            p.drawLine(QPointF(x, face.bottom() - 1), QPointF(x, face.bottom() - 1 - len));
        }
        for (int k = -4; k <= 4; ++k) {
            // The same division down the sides, but with zero 45 below the top edge rather than
            // 46. The dotted line below uses this 45 as well, and the two must stay equal for it
            // to meet the zero marks.
            const double y = face.top() + 45 + k * step;
            const double len = k == 0 ? 6 : 3;
            if (y < face.top() + 1 || y > face.bottom() - 1) continue;
            p.drawLine(QPointF(face.left() + 1, y), QPointF(face.left() + 1 + len, y));
            p.drawLine(QPointF(face.right() - 1, y), QPointF(face.right() - 1 - len, y));
        }
        p.setPen(QPen(QColor(255, 255, 255, 60), 1.0, Qt::DotLine));
        p.drawLine(QPointF(face.left() + 8, face.top() + 45), QPointF(face.right() - 8, face.top() + 45));
        // The words keep clear of the marks: the longest top mark ends 7 below the edge, and this
        // box starts at 10. The YAW box likewise ends 10 above the bottom edge.
        paintStencil(p, QRectF(face.left(), face.top() + 10, 40, 8), QStringLiteral("ROLL"), 6,
                     Qt::AlignLeft | Qt::AlignVCenter, roll);
        paintStencil(p, QRectF(face.left() + 8, face.bottom() - 18, 40, 8), QStringLiteral("YAW"), 6,
                     Qt::AlignLeft | Qt::AlignVCenter, yaw);
        paintStencil(p, QRectF(face.right() - 38, face.top() + 47, 30, 8), QStringLiteral("PITCH"), 6,
                     Qt::AlignRight | Qt::AlignVCenter, pitch);
        text(p, face.left() - 10, face.top() - 16, 110, 10, QStringLiteral("ATTITUDE RATE"), 7);
    }
    // Time-zero button.
    const QRectF timeZero = rectOf(L::timeZeroSw);
    // Frame and caption are both measured from the button, so this group moves as a whole when the
    // layout changes.
    paintGroupFrame(p, QRectF(timeZero.left() - 12, timeZero.top() - 16, 62, 78), QStringLiteral("TIME ZERO"));
    text(p, timeZero.left() - 12, timeZero.bottom() + 5, 62, 9, QStringLiteral("PUSH"), 7);
    // Title block on the left.
    text(p, 14, 150, 180, 14, QStringLiteral("ATTITUDE"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 14, 166, 180, 14, QStringLiteral("INDICATORS"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 14, 186, 180, 10, QStringLiteral("GYRO ATTITUDE, DEGREES"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 420, 20, 80, 10, QStringLiteral("SCALES"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    // Explains the division by 10 in the label functions of the three dials. If those change, this
    // caption has to follow.
    text(p, 420, 32, 80, 10, QStringLiteral("x 10 DEG"), 7, Qt::AlignLeft | Qt::AlignVCenter);
}

// Besides switches and handles, this panel carries three kinds of scale: a plain linear one, one
// assembled from two parts with different spacing, and a pair of mirrored scales on a shared face.
void paintSequencePanel1(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 342);
    // Left column: squib and automatic retro jettison.
    paintRecess(p, QRectF(10, 20, 140, 60), 4);
    text(p, 10, 28, 140, 18, QStringLiteral("SEQUENCE"), 15);
    text(p, 10, 50, 140, 18, QStringLiteral("PANEL 1"), 12);
    namespace L = layout::seq1;
    const QRectF squib = rectOf(L::squibSw), arj = rectOf(L::autoRetroJettSw), launch = rectOf(L::launchContrlSw),
                 retroAtt = rectOf(L::retroAttSw);
    paintGroupFrame(p, QRectF(8, 150, 140, 64), QStringLiteral("SQUIB"));
    toggleWords(p, squib, {QStringLiteral("ARM"), QStringLiteral("OFF")});
    text(p, squib.right() + 4, squib.top() + 7, 64, 10, QStringLiteral("PYRO BUS"), 7,
         Qt::AlignLeft | Qt::AlignVCenter);
    paintGroupFrame(p, QRectF(8, 229, 140, 64), QStringLiteral("AUTO RETRO JETT"));
    toggleWords(p, arj, {QStringLiteral("ARM"), QStringLiteral("OFF")});
    text(p, arj.right() + 4, arj.top() + 7, 64, 10, QStringLiteral("RETRO PACK"), 7,
         Qt::AlignLeft | Qt::AlignVCenter);
    // Launch control.
    toggleWords(p, launch, {QStringLiteral("READY"), QStringLiteral("")});
    text(p, launch.left() - 36, launch.bottom() + 2, 130, 9, QStringLiteral("LAUNCH CONTROL"), 7);
    // Rings and buttons in the column beside the telelights.
    const QRectF jettTower = rectOf(L::jettTowerSw);
    ringSeat(p, jettTower);
    ringSeat(p, rectOf(L::sepCapsuleSw));
    text(p, jettTower.left() - 24, jettTower.top() - 7, 40, 8, QStringLiteral("PULL"), 6);
    // Both buttons get the same word at their left. The box is 40 wide and starts 44 to the left,
    // so the right-aligned text ends 4 short of the button.
    for (const QRectF button : {rectOf(L::retroSeqSw), rectOf(L::fireRetroSw)}) {
        text(p, button.left() - 44, button.top() + 15, 40, 8, QStringLiteral("PUSH"), 6,
             Qt::AlignRight | Qt::AlignVCenter);
    }
    // The right word is left empty here, since toggleWords needs two entries to draw the left one.
    // BYPASS is then drawn separately in a box 46 wide, 12 more than toggleWords would give it.
    toggleWords(p, retroAtt, {QStringLiteral("AUTO"), QString()});
    text(p, retroAtt.right() - 44, retroAtt.top() - 9, 46, 9, QStringLiteral("BYPASS"), 7,
         Qt::AlignRight | Qt::AlignVCenter);
    // Telelight column frame.
    paintRecess(p, QRectF(225, 102, 106, 240), 3);
    // Instruments on the right.
    {
        const QPointF c = pivotOf(L::longAccelerationGauge, seq1Dials::accelerometer);
        // The face is centred on the gauge rectangle, but the scale uses the needle pivot. Keeping
        // the two apart means the marks agree with the needle even where its pivot is not exactly
        // at the centre of the face.
        paintRoundDial(p, rectOf(L::longAccelerationGauge).center(), 48);
        GaugeScale g;
        g.pivot = c;
        g.at = [](double a, double r) { return cosSin(seq1Dials::acceleration.angle(a), r); };
        // From -2 to 16 in steps of 1 gives 19 marks, with the even values as major ones, so zero
        // falls on a labelled mark. Negative values keep their sign in the label.
        g.from = -2;
        g.to = 16;
        g.minorStep = 1;
        g.majorStep = 2;
        g.minorIn = 41;
        g.majorIn = 38;
        g.out = 46;
        g.labelAt = 31;
        g.label = [](double v) { return number(std::round(v)); };
        paintGaugeScale(p, g);
        axisLabel(p, c, 8, QStringLiteral("ACCEL"), stencilColour(), 7);
        axisLabel(p, c, 17, QStringLiteral("G"), stencilColour(), 7);
        pivotCap(p, c);
    }
    {
        const QPointF c = pivotOf(L::descentRateGauge, seq1Dials::descentRate);
        paintRoundDial(p, rectOf(L::descentRateGauge).center(), 48);
        // The descent-rate needle runs counter-clockwise through the lower half, in three
        // segments with rates of their own.
        auto theta = [](double f) { return seq1Dials::descentRateAngle(f); };
        // The scale is assembled from two parts because the spacing of the marks changes at 60:
        // every 5 below it and every 10 above.
        GaugeScale low;
        low.pivot = c;
        // The zero mark is pinned exactly level at the left instead of being computed. The test is
        // against 0.5 because stepping may not give an exact zero, and the next mark at 5 is well
        // above that.
        low.at = [theta](double f, double r) {
            if (f < 0.5) return QPointF(-r, 0);
            return sinCos(theta(f), r);
        };
        low.from = 0;
        low.to = 60;
        low.minorStep = 5;
        low.majorStep = 20;
        low.minorIn = 41;
        low.majorIn = 38;
        low.out = 46;
        low.labelAt = 31;
        low.label = [](double v) { return number(std::round(v)); };
        paintGaugeScale(p, low);
        // Copies radii and pivot from the lower part, so the two join into one continuous arc. The
        // mark at 60 belongs to both parts and is drawn twice in the same place, as both use
        // theta(60).
        GaugeScale high = low;
        // The far end is pinned level at the right, opposite zero. Of the marks from 60 to 140 in
        // steps of 10, only 140 passes the 139.5 test.
        high.at = [theta](double f, double r) {
            if (f >= 139.5) return QPointF(r, 0);
            return sinCos(theta(f), r);
        };
        high.from = 60;
        high.to = 140;
        high.minorStep = 10;
        high.majorStep = 20;
        // Only 140 is written. The lower part has already labelled 60, and 80, 100 and 120 keep
        // their long marks without numbers.
        high.label = [](double v) {
            const double f = std::round(v);
            return f == 140 ? number(f) : QString();
        };
        paintGaugeScale(p, high);
        // The scale fills the lower half of the dial, so the captions go above the pivot. The
        // first box ends at -21, where the second begins.
        axisLabel(p, c, -30, QStringLiteral("DESCENT"), stencilColour(), 7);
        axisLabel(p, c, -21, QStringLiteral("FT/SEC"), stencilColour(), 6);
        pivotCap(p, c);
    }
    {
        // The two fuel quantity needles share one face.
        const QRectF autoGauge = rectOf(L::autoFuelGauge), manGauge = rectOf(L::manFuelGauge);
        pairFace(p, QRectF(autoGauge.left() - 2, autoGauge.top() - 3, 100, 114));
        // Each needle has its own pivot inside its own gauge rectangle, so the pair yields two
        // separate centres on the one face.
        const QPointF autoPivot = pivotOf(L::autoFuelGauge, seq1Dials::autoFuelGeometry);
        const QPointF manPivot = pivotOf(L::manFuelGauge, seq1Dials::manFuelGeometry);
        GaugeScale a;
        a.pivot = autoPivot;
        // The automatic fuel rule counts its angle from straight down and the manual one from the
        // horizontal. That is why this scale uses sinCos and its partner cosSin.
        a.at = [](double pct, double r) { return sinCos(seq1Dials::autoFuel.angle(pct), r); };
        a.from = 0;
        a.to = 100;
        a.minorStep = 10;
        a.majorStep = 50;
        a.minorIn = 34;
        a.majorIn = 33;
        a.out = 38;
        a.labelAt = 27;
        a.labelPx = 6;
        // Only the ends are lettered, so the major mark at 50 stays blank. The limits of 1 and 99
        // allow for small stepping errors at 0 and 100.
        a.label = [](double v) {
            return v < 1 ? QStringLiteral("E") : (v > 99 ? QStringLiteral("F") : QString());
        };
        paintGaugeScale(p, a);
        // Takes everything except pivot and angle rule from the automatic scale, so the two always
        // have matching marks and letters.
        GaugeScale m = a;
        m.pivot = manPivot;
        m.at = [](double pct, double r) { return cosSin(seq1Dials::manFuel.angle(pct), r); };
        paintGaugeScale(p, m);
        pivotCap(p, autoPivot, 2.5);
        pivotCap(p, manPivot, 2.5);
        text(p, autoGauge.left() - 2, autoGauge.top() + 1, 100, 9, QStringLiteral("FUEL"), 7);
        text(p, autoGauge.left() + 2, autoGauge.top() + 97, 40, 9, QStringLiteral("AUTO"), 6);
        text(p, manGauge.left() + 4, manGauge.top() + 97, 40, 9, QStringLiteral("MAN"), 6);
    }
}

// This panel is 370 high rather than 342, and its frames run close to both edges. The y positions
// below are for that height.
void paintSequencePanel2(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 370);
    // Pull handles down the left.
    paintGroupFrame(p, QRectF(16, 2, 92, 366), QString());
    text(p, 100, 94, 60, 9, QStringLiteral("ASCS"), 6, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 100, 103, 60, 9, QStringLiteral("AXIS"), 6, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 100, 112, 60, 9, QStringLiteral("DISCONNECT"), 6, Qt::AlignLeft | Qt::AlignVCenter);
    // Sequence column: buttons and rings beside the telelights and name plates.
    paintRecess(p, QRectF(225, 0, 106, 366), 3);
    namespace L = layout::seq2;
    ringSeat(p, rectOf(L::snorkelSw));
    ringSeat(p, rectOf(L::mainSw));
    ringSeat(p, rectOf(L::reserveSw));
    const QRectF scope = rectOf(L::retractScopeSw), bag = rectOf(L::landingBagSw), rateInd = rectOf(L::rateIndSw);
    toggleWords(p, scope, {QStringLiteral("AUTO"), QStringLiteral("MAN")}, 6);
    toggleWords(p, bag, {QStringLiteral("AUTO"), QStringLiteral("OFF"), QStringLiteral("MAN")}, 6);
    // The name is split over two rows at the left of the toggle, right-aligned to end 1 short of
    // it.
    text(p, bag.left() - 45, bag.top() + 2, 44, 9, QStringLiteral("LDG"), 6, Qt::AlignRight | Qt::AlignVCenter);
    text(p, bag.left() - 45, bag.top() + 11, 44, 9, QStringLiteral("BAG"), 6, Qt::AlignRight | Qt::AlignVCenter);
    // Altimeter.
    {
        const QPointF c = pivotOf(L::altitudeGauge, seq2Dials::altimeterGeometry);
        paintRoundDial(p, c, 63);
        GaugeScale g;
        g.pivot = c;
        // The dial rule takes feet, so range, steps and the two deployment marks below are also
        // given in feet. Only the labels are scaled down.
        g.at = [](double ft, double r) { return cosSin(seq2Dials::altimeter.angle(ft), r); };
        g.from = 0;
        g.to = 100000;
        // 2,000 ft between marks and 10,000 ft between major ones makes four short marks between
        // each pair of long ones. Labels are in tens of thousands, so 30,000 reads 3.
        g.minorStep = 2000;
        g.majorStep = 10000;
        g.minorIn = 55;
        g.majorIn = 51;
        g.out = 61;
        g.labelAt = 43;
        g.labelPx = 8;
        g.label = [](double v) { return number(std::round(v) / 10000); };
        paintGaugeScale(p, g);
        // Deployment altitudes: snorkel about 20,000 ft, main parachute about 10,000 ft.
        paintScaleMark(p, g, 20300, QColor(255, 150, 40));
        paintScaleMark(p, g, 10200, QColor(90, 220, 110));
        // `at` gives an offset, so the pivot is added to reach a panel position. The words sit at
        // radius 26 on the same ray as their marks, inside the numerals at 43. Each altitude
        // appears twice here, once for its mark and once for its word, and both must change
        // together.
        const QPointF sPos = c + g.at(20300, 26), mPos = c + g.at(10200, 26);
        paintStencil(p, QRectF(sPos.x() - 15, sPos.y() - 5, 30, 10), QStringLiteral("SNKL"), 6, Qt::AlignCenter,
                     QColor(255, 170, 70));
        paintStencil(p, QRectF(mPos.x() - 15, mPos.y() - 5, 30, 10), QStringLiteral("MAIN"), 6, Qt::AlignCenter,
                     QColor(120, 230, 130));
        axisLabel(p, c, -30, QStringLiteral("ALTITUDE"), stencilColour(), 8);
        axisLabel(p, c, -19, QStringLiteral("FT x 10,000"), stencilColour(), 6);
        pivotCap(p, c, 3.5);
    }
    // Light test and rate indicator scale.
    const QRectF lightTest = rectOf(L::liteTestSw);
    paintGroupFrame(p, QRectF(lightTest.left() - 13, lightTest.top() - 13, 52, 46), QStringLiteral("LT TEST"), 6);
    toggleWords(p, rateInd, {QStringLiteral("AUTO"), QStringLiteral("MAN")}, 6);
    // The name goes above the toggle words, not below the switch: those words take the 8 just
    // above the toggle, and this box ends 18 above it.
    text(p, rateInd.left() - 10, rateInd.top() - 27, 80, 9, QStringLiteral("RATE IND"), 7);
    // Title block.
    paintRecess(p, QRectF(350, 180, 150, 100), 4);
    text(p, 350, 196, 150, 18, QStringLiteral("SEQUENCE"), 15);
    text(p, 350, 218, 150, 18, QStringLiteral("PANEL 2"), 12);
    text(p, 350, 244, 150, 10, QStringLiteral("RE-ENTRY AND LANDING"), 7);
    text(p, 350, 256, 150, 10, QStringLiteral("PUSH - PULL - DEPLOY"), 7);
}

void paintFusePanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 512, 342);
    // Number, place and name travel together in one record. The number is printed as stored and
    // not taken from the position in the table, so reordering rows does not renumber any fuse.
    struct Fuse {
        int number;
        zenora::panels::Rect rect;
        const char* name;
    };
    namespace L = layout::fuses;
    const Fuse fuses[] = {
        {1, L::emerCapSepContlFuse, "EMER CAP SEP CONTL"},
        {2, L::emerEscapeRcktFuse, "EMER ESCAPE RCKT"},
        {3, L::towerSepContlFuse, "TOWER SEP CONTL"},
        {4, L::emerTowerSepFuse, "EMER TOWER SEP"},
        {5, L::emerTowerJettFuse, "EMER TOWER JETT"},
        {6, L::emerPosgrdFuse, "EMER POSGRD"},
        {7, L::no1RetroRcktFuse, "NO 1 RETRO RCKT"},
        {8, L::no2RetroRcktFuse, "NO 2 RETRO RCKT"},
        {9, L::no3RetroRcktFuse, "NO 3 RETRO RCKT"},
        {10, L::emerRetroSeqFuse, "EMER RETRO SEQ"},
        {11, L::emerRetroJettFuse, "EMER RETRO JETT"},
        {12, L::ascs05gFuse, "ASCS .05 G"},
        {13, L::emer05gFuse, "EMER .05 G"},
        {14, L::emerDrogueDeployFuse, "EMER DROGUE DEPLOY"},
        {15, L::emerMainDeployFuse, "EMER MAIN DEPLOY"},
        {16, L::reserveDeployFuse, "RESERVE DEPLOY"},
        {17, L::emerReserveDeployFuse, "EMER RESERVE DEPLOY"},
        {18, L::spare1Fuse, "SPARE"},
        {19, L::spare2Fuse, "SPARE"},
        {20, L::emerLandBagFuse, "EMER LAND BAG"},
        {21, L::emerRescueAidsFuse, "EMER RESCUE AIDS"},
        {22, L::antSwitchFuse, "ANT SWITCH"},
        {23, L::comdRcvrAFuse, "COMD RCVR A"},
        {24, L::tlmHiFreqFuse, "TLM HI FREQ"},
    };
    // Row bands.
    paintRecess(p, QRectF(6, 18, 430, 96), 4);
    // The three bands start at 18, 131 and 244, which is 113 apart, and each heading stands 2
    // below the top of its band.
    paintRecess(p, QRectF(6, 131, 430, 96), 4);
    paintRecess(p, QRectF(6, 244, 430, 94), 4);
    text(p, 12, 20, 200, 10, QStringLiteral("LAUNCH - ABORT - RETRO"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 12, 133, 200, 10, QStringLiteral("RETRO - RE-ENTRY - RECOVERY"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 12, 246, 200, 10, QStringLiteral("RECOVERY - COMM"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    for (const Fuse& f : fuses) {
        const QRectF r = rectOf(f.rect);
        // The number box extends 8 to the left of the fuse and sits directly above it, ending 2
        // short of its top edge.
        paintStencil(p, QRectF(r.left() - 8, r.top() - 12, 44, 10), QString::number(f.number), 8);
        // The name below, broken over two or three lines.
        QStringList words = QString::fromLatin1(f.name).split(QLatin1Char(' '));
        QStringList lines;
        QString line;
        // Measured with the same font size that is used to draw the lines below. If one size
        // changes without the other, the break points no longer match the painted text.
        const QFontMetricsF fm(stencilFont(6));
        for (const QString& w : words) {
            const QString next = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            // Words are added to the line until the next would make it wider than 44, a little
            // less than the 46 of the drawing box. If "EMER CAP" fits but "EMER CAP SEP" does not,
            // the first is stored and a new line starts with SEP. A single word is accepted
            // however wide it is, which avoids storing an empty line.
            if (!line.isEmpty() && fm.horizontalAdvance(next) > 44) {
                lines << line;
                line = w;
            } else {
                line = next;
            }
        }
        // The loop stores a line only when the next word overflows it, so the last line is still
        // pending here and would be lost without this step.
        if (!line.isEmpty()) lines << line;
        // The first line starts 3 below the fuse, and each further one 8 lower, equal to the box
        // height. Long names therefore grow down toward the next band.
        double y = r.bottom() + 3;
        for (const QString& l : lines) {
            paintStencil(p, QRectF(r.center().x() - 23, y, 46, 8), l, 6);
            y += 8;
        }
    }
    // Key to the fuse positions, on the right.
    paintRecess(p, QRectF(444, 18, 60, 320), 4);
    text(p, 444, 28, 60, 14, QStringLiteral("FUSE"), 12);
    text(p, 444, 44, 60, 14, QStringLiteral("PANEL"), 10);
    paintEngravedLine(p, QPointF(452, 64), QPointF(496, 64));
    text(p, 444, 76, 60, 10, QStringLiteral("UP"), 7);
    text(p, 444, 86, 60, 10, QStringLiteral("FUSE 1"), 7);
    text(p, 444, 104, 60, 10, QStringLiteral("CENTER"), 7);
    text(p, 444, 114, 60, 10, QStringLiteral("OFF"), 7);
    text(p, 444, 132, 60, 10, QStringLiteral("DOWN"), 7);
    text(p, 444, 142, 60, 10, QStringLiteral("FUSE 2"), 7);
    text(p, 444, 300, 60, 10, QStringLiteral("EMERGENCY"), 6);
    text(p, 444, 310, 60, 10, QStringLiteral("USE ONLY"), 6);
}

void paintElectricalPanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 342);
    // Three meters, their scales from the needles' own rules.
    namespace L = layout::electrical;
    // Everything in which the three meters differ. Radii and face size are shared in the loop, so
    // a new meter needs only a row here.
    struct Meter {
        zenora::panels::Rect rect;
        zenora::panels::LinearDial dial;
        double from, to, minor, major, labelEvery;
        const char* title;
    };
    // `labelEvery` is coarser than the major step: the ammeter has a long mark every 5 but numbers
    // only at 0, 25 and 50, and the AC voltmeter one every 25 with numbers at 0, 50, 100 and 150.
    const Meter meters[] = {
        {L::dcVoltsGauge, elecDials::dcVolts, 0, 30, 1, 5, 10, "DC VOLTS"},
        {L::ammeterGauge, elecDials::amps, 0, 50, 1, 5, 25, "DC AMPS"},
        {L::acVoltsGauge, elecDials::acVolts, 0, 150, 5, 25, 50, "AC VOLTS"},
    };
    for (const Meter& m : meters) {
        paintRoundDial(p, rectOf(m.rect).center(), 49);
        GaugeScale g;
        g.pivot = pivotOf(m.rect, elecDials::meter);
        // The lambda below captures this local copy by value, so the scale carries its own dial
        // rule and does not depend on the table row.
        const zenora::panels::LinearDial dial = m.dial;
        g.at = [dial](double v, double r) { return cosSin(dial.angle(v), r); };
        g.from = m.from;
        g.to = m.to;
        g.minorStep = m.minor;
        g.majorStep = m.major;
        g.minorIn = 43;
        g.majorIn = 40;
        g.out = 48;
        g.labelAt = 32;
        // Returns an empty string for marks that are not multiples. For the ammeter, 30 / 25 = 1.2
        // stays blank and 25 / 25 = 1 prints 25.
        g.label = every(m.labelEvery);
        paintGaugeScale(p, g);
        axisLabel(p, g.pivot, 8, QString::fromLatin1(m.title), stencilColour(), 7);
        pivotCap(p, g.pivot);
    }
    // The DC voltmeter selector and what it reads, round the knob.
    {
        const QPointF c = rectOf(L::dcVoltsSw).center();
        // Listed clockwise, starting just left of straight down. The order has to agree with the
        // positions of the selector knob, and the loop limit of 8 has to agree with the number of
        // names.
        const char* names[] = {"MAIN", "STBY", "B1", "B2", "B3", "B4", "SB", "ISOL"};
        for (int i = 0; i < 8; ++i) {
            // Eight places 45 degrees apart from -157.5 to 157.5 leave equal gaps at the top and
            // bottom. For i = 0 the offset at radius 37 is about 14 left and 34 down; i = 3 and i
            // = 4 stand 22.5 degrees either side of the top.
            const QPointF at = c + clockAt(-157.5 + i * 45.0, 37);
            paintStencil(p, QRectF(at.x() - 14, at.y() - 5, 28, 10), QString::fromLatin1(names[i]), 6);
        }
    }
    const QRectF ammeterSw = rectOf(L::ammeterSw), inverter = rectOf(L::stbyInvertSw), stbyBatt = rectOf(L::stbyBattSw),
                 isolBatt = rectOf(L::isolBattSw), ascsPwr = rectOf(L::electPwrSw), audio = rectOf(L::audioBusSw),
                 acSel = rectOf(L::acVoltsSw);
    toggleWords(p, ammeterSw, {QStringLiteral("BYPASS"), QStringLiteral("OFF"), QStringLiteral("ON")}, 6);
    // The ammeter switch is named at its right side, while the others in this group carry their
    // names below.
    text(p, ammeterSw.right() + 2, ammeterSw.top() + 7, 60, 9, QStringLiteral("AMMETER"), 6,
         Qt::AlignLeft | Qt::AlignVCenter);
    toggleWords(p, inverter, {QStringLiteral("EMER AC"), QStringLiteral("AUTO"), QStringLiteral("FANS ONLY")}, 6);
    // The last argument widens the gap between switch and name from the default 1 to 3.
    nameBelow(p, inverter, QStringLiteral("STBY INVERTER"), 7, 3);
    toggleWords(p, stbyBatt, {QStringLiteral("MAIN"), QStringLiteral("AUTO")}, 6);
    nameBelow(p, stbyBatt, QStringLiteral("STBY BATT"), 7, 2);
    toggleWords(p, isolBatt, {QStringLiteral("STBY"), QStringLiteral("NORM")}, 6);
    nameBelow(p, isolBatt, QStringLiteral("ISOL BATT"), 7, 2);
    toggleWords(p, ascsPwr, {QStringLiteral("ASCS OFF"), QStringLiteral("NORM")}, 6);
    nameBelow(p, ascsPwr, QStringLiteral("ASCS POWER"), 7, 2);
    toggleWords(p, audio, {QStringLiteral("EMERG"), QStringLiteral("NORM")}, 6);
    nameBelow(p, audio, QStringLiteral("AUDIO BUS"), 7, 3);
    toggleWords(p, acSel, {QStringLiteral("ASCS"), QStringLiteral("FANS")}, 6);
    nameBelow(p, acSel, QStringLiteral("AC VOLTS"), 7, 3);
    // Standby lights group.
    paintGroupFrame(p, QRectF(332, 40, 100, 160), QStringLiteral("STANDBY"));
    const QRectF stbyAc = rectOf(L::stbyACWarn);
    // Placed relative to the AC warning light, whereas the STANDBY frame above stands at fixed
    // coordinates.
    paintGroupFrame(p, QRectF(stbyAc.left() - 8, stbyAc.top() - 4, 100, 36), QString());
    text(p, 440, 20, 64, 14, QStringLiteral("ELEC"), 12);
    text(p, 440, 36, 64, 14, QStringLiteral("POWER"), 10);
}

void paintClockPanel(QPainter& p) {
    Saved s(p);
    namespace L = layout::epiClock;
    // Does the work of framePanel by hand, because the surface here is 513 by 352, larger than the
    // bevelled edge of 510 by 342. The screws follow the edge, 8 inside it, and not the larger
    // surface.
    const double w = 513, h = 352;
    paintPanelSurface(p, QRectF(0, 0, w, h));
    paintBevel(p, QRectF(0, 0, 510, 342), true, 2.0);
    paintScrew(p, QPointF(8, 8), 3.6, 20);
    paintScrew(p, QPointF(502, 8), 3.6, 75);
    paintScrew(p, QPointF(8, 334), 3.6, 130);
    paintScrew(p, QPointF(502, 334), 3.6, 160);
    // Earth path indicator: the globe shows through a black window in a chrome surround.
    {
        const QRectF view = rectOf(L::EPI3dView);
        // The same path serves for the shadow and the metal surround. The shadow is painted first,
        // and only its offset edge remains visible.
        QPainterPath surround;
        surround.addRoundedRect(view.adjusted(-6, -6, 6, 6), 8, 8);
        p.fillPath(surround.translated(1.5, 2.5), QColor(0, 0, 0, 130));
        QLinearGradient g(view.topLeft(), view.bottomRight());
        g.setColorAt(0.0, QColor(210, 212, 216));
        g.setColorAt(0.5, QColor(110, 112, 118));
        g.setColorAt(1.0, QColor(60, 62, 66));
        p.fillPath(surround, g);
        // The black reaches 2 beyond the view and the metal 6, so a rim of 4 stays visible and the
        // edge of the globe is bordered by black.
        p.fillRect(view.adjusted(-2, -2, 2, 2), QColor(0, 0, 0));
        text(p, 73, 22, 102, 14, QStringLiteral("EARTH PATH"), 10);
        text(p, 73, 38, 102, 14, QStringLiteral("INDICATOR"), 10);
        text(p, 73, 270, 102, 10, QStringLiteral("ORBITAL"), 7);
        text(p, 73, 280, 102, 10, QStringLiteral("POSITION"), 7);
    }
    // Knobs of the indicator, with their names.
    const QRectF timeKnob = rectOf(L::epiTimeSw), wind = rectOf(L::epiWindSw), polar = rectOf(L::epiPolarSw),
                 incl = rectOf(L::epiIncSw), orbit = rectOf(L::epiOrbitSw);
    // The caption offsets differ from knob to knob, so each is measured from its own rectangle and
    // moves with it.
    text(p, timeKnob.left() - 8, timeKnob.top() - 17, 70, 10, QStringLiteral("TIME"), 7);
    text(p, timeKnob.left() - 20, timeKnob.bottom() + 3, 84, 10, QStringLiteral("SLOW - FAST"), 6);
    text(p, wind.left() - 15, wind.top() - 16, 70, 10, QStringLiteral("WIND"), 7);
    text(p, wind.left() - 15, wind.bottom() + 4, 70, 10, QStringLiteral("RESET"), 6);
    text(p, polar.left() - 20, polar.top() - 12, 70, 10, QStringLiteral("POLAR"), 7);
    text(p, incl.left() - 20, incl.top() - 12, 84, 10, QStringLiteral("INCL"), 7);
    text(p, orbit.left() - 20, orbit.top() - 12, 70, 10, QStringLiteral("ORBIT"), 7);
    // 24-hour clock: the hour hand turns once a day.
    {
        const QRectF face = rectOf(L::clock);
        const QPointF c = face.center();
        paintRoundDial(p, c, 47);
        GaugeScale minutes;
        minutes.pivot = c;
        // Sixty minutes to a turn makes 6 degrees a minute: 15 gives 90 degrees, pointing right.
        minutes.at = [](double m, double r) { return clockAt(m * 6, r); };
        minutes.from = 0;
        // Ends at 59 because 60 would repeat the mark at 0. No label function is set, since the
        // numerals on this face are those of the hours.
        minutes.to = 59;
        minutes.minorStep = 1;
        minutes.majorStep = 5;
        minutes.minorIn = 43;
        minutes.majorIn = 40;
        minutes.out = 46;
        paintGaugeScale(p, minutes);
        GaugeScale hours;
        hours.pivot = c;
        // Twenty-four hours to a turn makes 15 degrees an hour, so 6 stands at the right, 12 at
        // the bottom and 18 at the left.
        hours.at = [](double hr, double r) { return clockAt(hr * 15, r); };
        hours.from = 0;
        hours.to = 22;
        hours.minorStep = 2;
        hours.majorStep = 2;
        // Inner and outer radii are all 40, so the hour marks have no length. This scale is there
        // to place the numerals at radius 32, inside the minute marks.
        hours.minorIn = 40;
        hours.majorIn = 40;
        hours.out = 40;
        hours.labelAt = 32;
        hours.labelPx = 7;
        // The top position is value 0 and is written as 24. The range stops at 22, so that place
        // is not labelled twice.
        hours.label = [](double v) { return std::round(v) < 1 ? QStringLiteral("24") : number(std::round(v)); };
        paintGaugeScale(p, hours);
        axisLabel(p, c, 10, QStringLiteral("EST"), stencilColour(), 6);
        pivotCap(p, c, 2.5);
        text(p, face.left(), face.top() - 14, 100, 10, QStringLiteral("TIME OF DAY"), 7);
    }
    // Five-minute light, retro time and elapsed time windows.
    const QRectF fiveMinutes = rectOf(L::fiveMinInd);
    text(p, fiveMinutes.left() - 10, fiveMinutes.top() - 14, 80, 10, QStringLiteral("RETRO WARN"), 7);
    const QRectF retroTime = rectOf(L::retroTimeInd), elapsed = rectOf(L::timeFromLaunchInd);
    paintReadoutWindow(p, retroTime);
    text(p, retroTime.left() - 10, retroTime.bottom() + 3, 96, 10, QStringLiteral("RETRO TIME"), 7);
    paintReadoutWindow(p, elapsed);
    text(p, elapsed.left() - 10, elapsed.bottom() + 3, 96, 10, QStringLiteral("ELAPSED TIME"), 7);
    text(p, 230, 300, 150, 14, QStringLiteral("SATELLITE CLOCK"), 11);
}

void paintCommunicationsPanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 342);
    // Fuses on the right, two by three.
    paintRecess(p, QRectF(304, 14, 114, 322), 4);
    namespace L = layout::comm;
    // Unlike on the fuse panel, the names are not measured: each word takes a line of its own. A
    // word must therefore fit the box of 50 by itself.
    const struct {
        zenora::panels::Rect rect;
        const char* name;
    } fuses[] = {{L::suitFanFuse, "SUIT FAN"},   {L::envrContrlFuse, "ENVR CONTRL"},
                 {L::retroAttFuse, "RETRO ATT"}, {L::retroManFuse, "RETRO MAN"},
                 {L::programrFuse, "PROGRAMR"},  {L::bloodPressFuse, "BLOOD PRESS"}};
    for (const auto& f : fuses) {
        const QRectF r = rectOf(f.rect);
        const QStringList words = QString::fromLatin1(f.name).split(QLatin1Char(' '));
        double y = r.bottom() + 3;
        for (const QString& wd : words) {
            paintStencil(p, QRectF(r.center().x() - 25, y, 50, 8), wd, 6);
            y += 8;
        }
    }
    text(p, 304, 18, 114, 10, QStringLiteral("FUSES"), 7);
    // Blood pressure buttons.
    paintGroupFrame(p, QRectF(40, 42, 146, 66), QStringLiteral("BLOOD PRESSURE"));
    const QRectF start = rectOf(L::bloodPressStartSw), stop = rectOf(L::bloodPressStopSw);
    // The caption box takes the width of its button, which keeps the word centred under it if the
    // button is resized.
    text(p, start.left(), start.bottom() + 1, start.width(), 9, QStringLiteral("START"), 6);
    text(p, stop.left(), stop.bottom() + 1, stop.width(), 9, QStringLiteral("STOP"), 6);
    // Radio switches.
    const QRectF vor = rectOf(L::vorPwrSw), transmit = rectOf(L::transmitSw), uhfSel = rectOf(L::uhfSelSw),
                 beacon = rectOf(L::beaconSw), uhfDf = rectOf(L::uhfDfSw);
    toggleWords(p, vor, {QStringLiteral("OFF"), QStringLiteral("ON")});
    nameBelow(p, vor, QStringLiteral("VOR POWER"), 7, 2);
    toggleWords(p, transmit, {QStringLiteral("HF"), QStringLiteral("OFF"), QStringLiteral("UHF")});
    nameBelow(p, transmit, QStringLiteral("TRANSMIT"), 7, 2);
    toggleWords(p, uhfSel, {QStringLiteral("LO PWR"), QStringLiteral("HI PWR")}, 6);
    nameBelow(p, uhfSel, QStringLiteral("UHF SELECT"), 7, 2);
    toggleWords(p, beacon, {QStringLiteral("GRND"), QStringLiteral("CONT")}, 6);
    nameBelow(p, beacon, QStringLiteral("RADAR BCN"), 7, 2);
    toggleWords(p, uhfDf, {QStringLiteral("NORM"), QStringLiteral("R/T")}, 6);
    nameBelow(p, uhfDf, QStringLiteral("UHF DF"), 7, 2);
    // Key and volume wheels.
    paintGroupFrame(p, QRectF(30, 262, 152, 74), QStringLiteral("AUDIO"));
    const QRectF key = rectOf(L::keySw);
    text(p, key.left() - 7, key.bottom() + 1, 40, 9, QStringLiteral("KEY"), 6);
    const struct {
        zenora::panels::Rect rect;
        const char* name;
    } wheels[] = {{L::hfVolSw, "HF"}, {L::uhfVolSw, "UHF"}, {L::cmdVolSw, "CMD"}};
    // Only the names under the wheels follow the layout. The shared word VOLUME and the AUDIO
    // frame are at fixed coordinates.
    for (const auto& wheel : wheels) {
        const QRectF r = rectOf(wheel.rect);
        text(p, r.left() - 8, r.bottom() + 2, 33, 9, QString::fromLatin1(wheel.name), 6);
    }
    text(p, 86, 268, 100, 9, QStringLiteral("VOLUME"), 6);
    text(p, 430, 20, 74, 14, QStringLiteral("COMM"), 12);
    text(p, 430, 36, 74, 14, QStringLiteral("PANEL"), 10);
}

void paintWarningLightsPanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 342);
    paintRecess(p, QRectF(28, 16, 184, 326 - 4), 4);
    namespace L = layout::warningLights;
    // The column heads.
    const QRectF topTone = rectOf(L::toneSwitches.front());
    // The headings take their columns from the first tone switch and the light beside it, so the
    // list must not be empty. They stand at y 4 to 14, just above the recess that begins at 16.
    const QRectF topLight = rectOf(L::lightBeside(L::toneSwitches.front()));
    text(p, topLight.left(), 4, topLight.width(), 10, QStringLiteral("WARNING"), 7);
    text(p, topTone.left() - 4, 4, topTone.width() + 8, 10, QStringLiteral("TONE"), 7);
    // One pass for each tone switch, so adding a switch to the layout list also adds its words
    // here.
    for (const zenora::panels::Rect& tone : L::toneSwitches) {
        const QRectF sw = rectOf(tone);
        // Does not use toggleWords, since these boxes are narrower, 22 against 34. OFF is placed
        // 48 from the left edge and not from the right one, which ties these offsets to the
        // present switch width.
        text(p, sw.left() - 6, sw.top() - 9, 22, 8, QStringLiteral("ON"), 6);
        text(p, sw.left() + 48, sw.top() - 9, 22, 8, QStringLiteral("OFF"), 6);
    }
    const QRectF dim = rectOf(L::warnLightsSw);
    toggleWords(p, dim, {QStringLiteral("DIM"), QStringLiteral("BRIGHT")}, 6);
    text(p, dim.right() + 2, dim.top() + 6, 80, 9, QStringLiteral("TELELIGHTS"), 6,
         Qt::AlignLeft | Qt::AlignVCenter);
    // Emergency oxygen handle.
    const QRectF o2 = rectOf(L::emergO2Sw);
    // Frame and position words are all measured from the handle rectangle and move with it.
    paintGroupFrame(p, QRectF(o2.left() - 9, o2.top() - 7, 96, 70), QStringLiteral("EMER O2"));
    // Pulled out toward the left it stands at EMER; pushed in at the right, NORM.
    text(p, o2.left() - 7, o2.bottom() + 1, 30, 9, QStringLiteral("EMER"), 6);
    text(p, o2.left() + 51, o2.bottom() + 1, 30, 9, QStringLiteral("NORM"), 6);
    // Temperature knobs.
    paintGroupFrame(p, QRectF(350, 34, 152, 174), QStringLiteral("COOLANT CONTROL"));
    const QRectF suit = rectOf(L::suitTempSw), cabin = rectOf(L::cabinTempSw);
    // Both names stand 80 right of their knob's left edge, and COOL + is in the same column 34
    // lower. Each text follows its own knob.
    text(p, suit.left() + 80, suit.top() + 18, 40, 9, QStringLiteral("SUIT"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, cabin.left() + 80, cabin.top() + 18, 40, 9, QStringLiteral("CABIN"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, suit.left() + 80, suit.top() + 52, 60, 9, QStringLiteral("COOL +"), 6, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, cabin.left() + 80, cabin.top() + 52, 60, 9, QStringLiteral("COOL +"), 6, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, 232, 112, 100, 16, QStringLiteral("WARNING"), 13);
    text(p, 232, 130, 100, 16, QStringLiteral("LIGHTS"), 13);
    text(p, 370, 236, 120, 10, QStringLiteral("ENVIRONMENT"), 7);
    text(p, 370, 246, 120, 10, QStringLiteral("AND SEQUENCE"), 7);
    text(p, 370, 256, 120, 10, QStringLiteral("WARNINGS"), 7);
}

void paintEnvironmentalPanel(QPainter& p) {
    Saved s(p);
    framePanel(p, 510, 342);
    // Five round gauges, their scales from the needles' own rules.
    namespace L = layout::environmental;
    struct Round {
        zenora::panels::Rect rect;
        zenora::panels::LinearDial dial;  // of the value the scale is marked in
        double from, to, minor, major, labelEvery;
        const char* title;
        const char* unit;
    };
    // The numbers follow `labelEvery`, which need not reach the end of a scale. Cabin pressure
    // ends at 22 but is numbered 0 to 20 in fours, and suit temperature ends at 150 with 140 as
    // its last number.
    const Round rounds[] = {
        {L::cabinPressGauge, envDials::cabinPress, 0, 22, 1, 2, 4, "CABIN", "PSI"},
        {L::cabinTempGauge, envDials::cabinTemp, 0, 200, 10, 20, 40, "CABIN", "TEMP F"},
        {L::humidityGauge, envDials::humidity, 0, 95, 5, 10, 20, "HUMIDITY", "%"},
        {L::coolantQuanGauge, envDials::coolantPercent, 0, 100, 5, 10, 20, "COOLANT", "%"},
        {L::suitTempGauge, envDials::suitTemp, 0, 150, 5, 10, 20, "SUIT", "TEMP F"},
    };
    for (const Round& g : rounds) {
        const QPointF c = pivotOf(g.rect, envDials::round);
        // The face is centred half a pixel left of and above the needle's pivot.
        paintRoundDial(p, QPointF(g.rect.left + 53.5, g.rect.top + 53.5), 48);
        GaugeScale sc;
        // Scale, captions and cap use the needle pivot and not the centre of the face. Otherwise
        // the marks would be half a unit off the needle in each direction.
        sc.pivot = c;
        const zenora::panels::LinearDial dial = g.dial;
        sc.at = [dial](double x, double r) { return cosSin(dial.angle(x), r); };
        sc.from = g.from;
        sc.to = g.to;
        sc.minorStep = g.minor;
        sc.majorStep = g.major;
        sc.minorIn = 41;
        sc.majorIn = 38;
        sc.out = 46;
        sc.labelAt = 31;
        sc.label = every(g.labelEvery);
        paintGaugeScale(p, sc);
        axisLabel(p, c, 8, QString::fromLatin1(g.title), stencilColour(), 7);
        axisLabel(p, c, 16, QString::fromLatin1(g.unit), stencilColour(), 6);
        pivotCap(p, c);
    }
    // Oxygen quantity pair.
    {
        const QRectF priGauge = rectOf(L::o2PriGauge), secGauge = rectOf(L::o2SecGauge);
        // One face sized for both gauges, measured from the primary one. The secondary must keep
        // its place beside it in the layout to stay on the face.
        pairFace(p, QRectF(priGauge.left() - 2, priGauge.top() - 1, 95, 104));
        const QPointF pri = pivotOf(L::o2PriGauge, envDials::o2PriGeometry);
        const QPointF sec = pivotOf(L::o2SecGauge, envDials::o2SecGeometry);
        GaugeScale a;
        a.pivot = pri;
        // The scale counts in quantity units, but the dial rule expects percent, hence the factor
        // before the angle is taken. The secondary scale below needs the same factor.
        a.at = [](double q, double r) { return sinCos(envDials::o2Pri.angle(envDials::o2PercentPerUnit * q), r); };
        a.from = 0;
        a.to = 1.8;
        // Ten divisions of 0.18 make up the full 1.8, with a major mark at the half, 0.9.
        a.minorStep = 0.18;
        a.majorStep = 0.9;
        a.minorIn = 34;
        a.majorIn = 33;
        a.out = 38;
        a.labelAt = 27;
        a.labelPx = 6;
        // The limits replace exact tests because ten steps of 0.18 need not add up to precisely
        // 1.8. A last value of 1.7999 still gives F, and 0.9 falls between the limits and stays
        // blank.
        a.label = [](double q) {
            if (q < 0.05) return QStringLiteral("E");
            if (q > 1.75) return QStringLiteral("F");
            return QString();
        };
        paintGaugeScale(p, a);
        // Shares marks and letters with the primary scale. Only the pivot and the rule change, and
        // with the rule the axis from which the angle is counted.
        GaugeScale b = a;
        b.pivot = sec;
        b.at = [](double q, double r) { return cosSin(envDials::o2Sec.angle(envDials::o2PercentPerUnit * q), r); };
        paintGaugeScale(p, b);
        pivotCap(p, pri, 2.5);
        pivotCap(p, sec, 2.5);
        text(p, priGauge.left() - 2, priGauge.top() + 3, 95, 9, QStringLiteral("O2 QUAN"), 7);
        text(p, priGauge.left() + 1, priGauge.top() + 89, 40, 9, QStringLiteral("PRI"), 6);
        text(p, secGauge.left() + 6, secGauge.top() + 89, 40, 9, QStringLiteral("SEC"), 6);
    }
    const QRectF flow = rectOf(L::o2FlowSw), suitFan = rectOf(L::suitFanSw), cabinFan = rectOf(L::cabinFanSw);
    toggleWords(p, flow, {QStringLiteral("SEC"), QStringLiteral("PRI")}, 6);
    // A box of fixed width starting 18 from the left edge of the toggle, instead of the centred
    // box that nameBelow would give.
    text(p, flow.left() + 18, flow.bottom() + 2, 40, 9, QStringLiteral("O2 FLOW"), 6);
    toggleWords(p, suitFan, {QStringLiteral("NORM"), QStringLiteral("NO 1"), QStringLiteral("NO 2")}, 6);
    nameBelow(p, suitFan, QStringLiteral("SUIT FAN"), 7, 3);
    toggleWords(p, cabinFan, {QStringLiteral("OFF"), QStringLiteral("NORM")}, 6);
    nameBelow(p, cabinFan, QStringLiteral("CABIN FAN"), 7, 3);
    paintGroupFrame(p, QRectF(330, 160, 98, 126), QStringLiteral("FANS"));
    paintRecess(p, QRectF(310, 20, 184, 120), 4);
    text(p, 310, 40, 184, 18, QStringLiteral("ENVIRONMENTAL"), 15);
    text(p, 310, 62, 184, 18, QStringLiteral("CONTROL"), 15);
    text(p, 310, 92, 184, 10, QStringLiteral("CABIN AND SUIT OXYGEN,"), 7);
    text(p, 310, 104, 184, 10, QStringLiteral("COOLANT AND VENTILATION"), 7);
}

}  // namespace zenora::art
