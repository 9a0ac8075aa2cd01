#pragma once

// The console's plotter backdrop: pale graph paper with a fine grid at half the plot's own grid
// spacing, on which the plot draws its grey grid and black trace.

#include <QPainter>
#include <QRectF>

namespace zenora::art {

void paintPlotterBackdrop(QPainter& p, const QRectF& r);

}  // namespace zenora::art
