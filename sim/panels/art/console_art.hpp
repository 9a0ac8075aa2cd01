#pragma once

// The console client's pictures: the vertical gauge faces (printed by the same pointer rule the
// gauges use, so each mark stands where a gauge set up for the face points), the signal dial,
// the indicator lamp in its four states, the event light's socket, the scope knobs and the
// console's splash.

#include <QPainter>
#include <QRectF>
#include <string_view>

namespace zenora::art {

enum class ConsoleLamp { Off, Yellow, Blue, Red };

// A vertical gauge face (45 x 160) of the face table by name.
void paintConsoleGaugeFace(QPainter& p, const QRectF& r, std::string_view face);
// The signal strength dial (106 x 106).
void paintConsoleDial(QPainter& p, const QRectF& r);
// An indicator lamp (90 x 60); the console prints the caption over it.
void paintConsoleLamp(QPainter& p, const QRectF& r, ConsoleLamp lamp);
// The event light's socket (20 x 19); the console fills the disc in its middle.
void paintEventLightSocket(QPainter& p, const QRectF& r);
// The console's about picture (500 x 400).
void paintConsoleSplash(QPainter& p, const QRectF& r);

}  // namespace zenora::art
