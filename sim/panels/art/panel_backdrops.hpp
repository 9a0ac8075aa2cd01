#pragma once

// The backdrops of the panel windows, the main panel picture and the about-box picture.
// Each function paints in window pixels from (0, 0) at the window's size (given with each), so
// the dial faces, labels and mountings lie exactly under the panels' controls; a widget may call
// one to paint its background directly. The rectangles of the controls come from the panels'
// layout, the one place the control tables take them from too.

#include <QPainter>
#include <QRectF>

#include "sim/panels/panel_layout.hpp"

namespace zenora::art {

// A control's rectangle of the panels' layout, in the painter's pixels.
inline QRectF rectOf(const panels::Rect& r) { return QRectF(r.left, r.top, r.width, r.height); }

void paintAttitudeControlPanel(QPainter& p);      // 510 x 342
void paintAttitudeInstrumentsPanel(QPainter& p);  // 510 x 222
void paintSequencePanel1(QPainter& p);            // 510 x 342
void paintSequencePanel2(QPainter& p);            // 510 x 370
void paintFusePanel(QPainter& p);                 // 512 x 342
void paintElectricalPanel(QPainter& p);           // 510 x 342
// The clock panel with its Earth path indicator: 513 x 352, so that the pieces that overlay the
// window (left strip, the parts above and below the globe, the right part) can be cut from it.
void paintClockPanel(QPainter& p);
void paintCommunicationsPanel(QPainter& p);       // 510 x 342
void paintWarningLightsPanel(QPainter& p);        // 510 x 342
void paintEnvironmentalPanel(QPainter& p);        // 510 x 342
// The whole instrument panel as the main window shows it, 1024 x 768, each panel under its
// hot spot.
void paintMainPanel(QPainter& p);
// The about box's picture, 480 x 500: the capsule against a dark sky with the program's name.
void paintSplash(QPainter& p);

}  // namespace zenora::art
