#pragma once

// Painting of the capsule's panel artwork: matte dark panels with white stencilled labels,
// chrome toggle bats, pull rings and T-handles, fuse holders, knobs and lamps with coloured
// lenses. Every function paints into the given rectangle of the given painter and leaves the
// painter's state as it found it, so panel widgets can call them directly in a paint event and
// the picture generator can call them on an off-screen image.
//
// Angles on dials are clock angles: degrees measured clockwise from straight up.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace zenora::art {

// Colours of the panel family.
QColor panelColour();      // matte dark grey of the panel faces
QColor panelEdgeColour();  // the darker grey of recesses and frames
QColor stencilColour();    // the off-white of stencilled labels

// Where a toggle bat points. The toggles lie on their side: position 0 is the left end.
enum class Lever { Left, Centre, Right };

// Lamp lens states. Off is the frosted unlit lens; Test is the amber of the lamp test;
// On is the warm red-orange of a warning light.
enum class Lamp { Off, Red, Green, Test, On };

// --- Surfaces and lettering ---

// The stencil lettering font at `pixelSize`.
QFont stencilFont(int pixelSize);

// A matte panel face filling `r`, with a fine even grain.
void paintPanelSurface(QPainter& p, const QRectF& r, const QColor& base = panelColour());
// A raised (or sunken) edge round `r`, one to two pixels wide.
void paintBevel(QPainter& p, const QRectF& r, bool raised, double width = 2.0);
// A recessed sub-plate: sunken edge, slightly darker face.
void paintRecess(QPainter& p, const QRectF& r, double radius = 3.0);
// A slotted panel screw centred at `c`.
void paintScrew(QPainter& p, const QPointF& c, double radius = 4.0, double slotDeg = 35.0);
// Stencilled text: bold condensed capitals in the stencil colour, `pixelSize` high.
// `align` places the text in `r` (Qt alignment flags); text wider than `r` is not clipped.
void paintStencil(QPainter& p, const QRectF& r, const QString& text, int pixelSize,
                  Qt::Alignment align = Qt::AlignCenter, const QColor& colour = stencilColour());
// A thin engraved line, as used to group controls on a panel.
void paintEngravedLine(QPainter& p, const QPointF& a, const QPointF& b);
// An engraved box outline round a group of controls with its title broken into the top edge.
void paintGroupFrame(QPainter& p, const QRectF& r, const QString& title = QString(), int titlePx = 7);

// --- Switches ---

// A toggle switch lying on its side in `r` (62 x 25 on the panels): hex bushing in the middle
// and a chrome bat toward the left, toward the viewer (centre) or toward the right.
void paintToggleSwitch(QPainter& p, const QRectF& r, Lever lever);
// A three-position fuse holder in a square bezel: 0 primary (lever up), 1 OFF (centre),
// 2 alternate (lever down).
void paintFuse(QPainter& p, const QRectF& r, int position);
// A D-shaped pull ring (36 x 63 on the panels): seated flat against its socket, or pulled
// out with its cable showing.
void paintPullRing(QPainter& p, const QRectF& r, bool pulled);
// A T-handle on a vertical shaft, its grip carrying `label`: pushed home or pulled out.
void paintPullHandle(QPainter& p, const QRectF& r, const QString& label, bool pulled);
// The same T-handle lying on its side: the socket on the right, the grip to its left, pulled
// out toward the left.
void paintSideHandle(QPainter& p, const QRectF& r, const QString& label, bool pulled);
// A square push button in its bezel, released or pressed in.
void paintPushButton(QPainter& p, const QRectF& r, bool pressed);
// A knurled round knob on a square mounting plate; `knurlPhase` (0 or 1) turns the knurling
// by half a tooth so that two pictures make the knob seem to turn. With `pointerDeg` set
// (not NaN) the knob carries a white pointer line at that clock angle.
void paintKnurledKnob(QPainter& p, const QRectF& r, int knurlPhase, double pointerDeg);
// A bar-handled rotary selector knob on a square mounting plate with `positions` index marks
// spaced `stepDeg` apart from `firstDeg`; the bar points at mark `position`.
void paintRotarySelector(QPainter& p, const QRectF& r, int position, int positions, double firstDeg,
                         double stepDeg);
// A ribbed coolant valve wheel; `phase` 0 to 3 turns it by a quarter of its spoke spacing.
void paintValveWheel(QPainter& p, const QRectF& r, int phase);
// A thumbwheel in its slot, its ribs shifted by half a rib when `phase` is 1.
void paintThumbwheel(QPainter& p, const QRectF& r, int phase);
// The retrofire handle: a yellow-and-black striped lever in its guard with a time window at
// `window` (relative to `r`'s top-left corner).
void paintRetroHandle(QPainter& p, const QRectF& r, const QRectF& window);

// --- Lamps ---

// A rectangular telelight in its bezel with its lens in `status`. With a `label` the caption is
// printed across the lens (the panels print their own captions, so the pictures have none).
void paintTelelight(QPainter& p, const QRectF& r, const QString& label, Lamp status);
// A round lamp in a square bezel (the ABORT lamp, the five-minute light).
void paintRoundLamp(QPainter& p, const QRectF& r, const QString& label, bool lit, const QColor& litColour);
// A name plate the size of a telelight, for places in a telelight column that have none.
void paintNamePlate(QPainter& p, const QRectF& r, const QString& label);
// A dark numeric window (the panels write their time labels over it).
void paintReadoutWindow(QPainter& p, const QRectF& r);

// --- Dials ---

// The bezel and black face of a round instrument centred at `c`.
void paintRoundDial(QPainter& p, const QPointF& c, double radius);
// A dial scale: `at(value, radius)` gives the point, relative to the needle pivot, at which the
// needle stands for `value` at that radius; so the scale follows the instrument's own needle
// rule exactly. Marks run from `from` to `to` every `minorStep`, long marks every `majorStep`;
// `label(value)` gives the text beside a long mark (empty for none).
struct GaugeScale {
    QPointF pivot;
    std::function<QPointF(double value, double radius)> at;
    double from = 0;
    double to = 1;
    double minorStep = 0.1;
    double majorStep = 0.5;
    double minorIn = 0;  // inner radius of short marks
    double majorIn = 0;  // inner radius of long marks
    double out = 0;      // outer radius of all marks
    double labelAt = 0;  // radius of the label centres
    int labelPx = 7;
    std::function<QString(double value)> label;
};
void paintGaugeScale(QPainter& p, const GaugeScale& scale);
// A short coloured index wedge at `value` of the scale (marks such as a deployment altitude).
void paintScaleMark(QPainter& p, const GaugeScale& scale, double value, const QColor& colour);
// The clock angle, in degrees, of the direction from the origin to `v`.
double clockAngleOf(const QPointF& v);

}  // namespace zenora::art
