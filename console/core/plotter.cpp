#include "console/core/plotter.hpp"

#include <cmath>

#include "console/core/console_state.hpp"
#include "platform/base/numbers.hpp"

namespace mcc {

namespace {

using zenora::toInt32;

// A pixel coordinate: truncated toward zero and saturated; a value that is no number lands
// outside the canvas, so neither it nor its segments are drawn.
std::int32_t pixelOf(double v) { return std::isfinite(v) ? toInt32(v) : INT32_MIN; }

std::string whole(double v) { return std::to_string(toInt32(v)); }
std::string timeOf(double v) { return sec2Time(toInt32(v)); }

// One row of the set-up: the window (x always from 0), the shifts, the budget and the texts
// that do not follow from the window.
struct Setup {
    double xMax, yMin, yMax;
    std::int32_t xOffset, yOffset, dataMax;
    const char* xTitle;
    const char* quantity;  // first line of the y title
    const char* unit;      // second line, empty for a one-line title
    const char* xMaxText;  // nullptr: the window's own end (time or longitude)
    const char* yMinText;
    const char* yMaxText;
};

Setup setupOf(int plot, bool orbital, bool metric) {
    switch (plot) {
        case 0:  // imperial windows are the metric value of the round figure the label shows
            if (metric) return {600, 0, orbital ? 10000.0 : 3000.0, 0, 0, 600, "MET", "Velocity", "meters/sec", nullptr,
                                "0", orbital ? "10,000" : "3,000"};
            return {600, 0, orbital ? 9144.0 : 3048.0, 0, 0, 600, "MET", "Velocity", "feet/sec", nullptr, "0",
                    orbital ? "30,000" : "10,000"};
        case 1:  // nautical-mile windows are rounded
            if (metric) return {950000, 0, 300000, 0, 0, 900, "Range Km", "Altitude", "Km", "950", "0", "300"};
            return {928000, 0, orbital ? 315000.0 : 278000.0, 0, 0, 900, "Range Nm", "Altitude", "Nm", "500", "0",
                    orbital ? "170" : "150"};
        case 2:
            if (metric) return {600, 0, orbital ? 400000.0 : 280000.0, 0, 0, 600, "MET", "Altitude", "Km", nullptr, "0",
                                orbital ? "400" : "280"};
            return {600, 0, orbital ? 370000.0 : 278000.0, 0, 0, 600, "MET", "Altitude", "Nm", nullptr, "0",
                    orbital ? "200" : "150"};
        default:  // no unit variant; latitude 0 at mid-height in orbit (half the 180-pixel height)
            if (orbital) return {40, -35, 35, 80, -90, 600, "Longitude", "Latitude", "", nullptr, "-35", "35"};
            return {5, 0, 30, 80, 0, 600, "Longitude", "Latitude", "", nullptr, "0", "30"};
    }
}

}  // namespace

void Plotter::initPlot() {
    const bool traced = !points_.empty();
    const bool wasScaled = scaled_;
    const std::int32_t wasXint = xint_, wasYint = yint_;
    points_.clear();
    const double xRange = x_Maximum - x_Minimum;
    const double yRange = y_Maximum - y_Minimum;
    scaled_ = std::isfinite(xRange) && std::isfinite(yRange) && xRange != 0.0 && yRange != 0.0;
    if (scaled_) {
        // Through the product and truncated, as the grid has always been spaced: a range of
        // 300000 on 180 pixels gives 17 where 10000 gives 18.
        yScale_ = kSide / yRange;
        yint_ = toInt32((yRange * yScale_) / kGridLines);
        xScale_ = kSide / xRange;
        xint_ = toInt32((xRange * xScale_) / kGridLines);
    } else {
        xScale_ = yScale_ = 0.0;
        xint_ = yint_ = 0;
    }
    ++setUps_;
    if (traced || scaled_ != wasScaled || xint_ != wasXint || yint_ != wasYint) ++drawnRevision_;
}

void Plotter::addDataPoint(double x, double y) {
    if (++divider_ <= 3) return;
    divider_ = 0;
    // Points past the budget would never be drawn: they are not kept either.
    if (dataCount() >= dataMax) return;
    points_.push_back({x, y});
    ++drawnRevision_;
}

Pixel Plotter::pixel(PlotPoint p) const {
    return {pixelOf((p.x + xOffset) * xScale_), pixelOf((-p.y * yScale_ + kSide) + yOffset)};
}

std::vector<PixelSegment> Plotter::segments() const {
    std::vector<PixelSegment> out;
    if (!scaled_ || points_.size() < 2) return out;
    out.reserve(points_.size() - 1);
    Pixel previous = pixel(points_.front());
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Pixel next = pixel(points_[i]);
        if (inside(previous) && inside(next)) out.push_back({next, previous});
        previous = next;
    }
    return out;
}

void initPlotters(Plotters& plots, bool orbital, bool metric) {
    for (int n = 0; n < 4; ++n) {
        Plotter& p = plots[static_cast<std::size_t>(n)];
        const Setup s = setupOf(n, orbital, metric);
        p.x_Minimum = 0.0;
        p.x_Maximum = s.xMax;
        p.y_Minimum = s.yMin;
        p.y_Maximum = s.yMax;
        // Back to 0 after an erase of a time plot, so the set-up's labels read the drawing.
        p.xOffset = s.xOffset;
        p.yOffset = s.yOffset;
        p.dataMax = s.dataMax;
        p.initPlot();
        PlotTexts& t = p.texts;
        t.xTitle = s.xTitle;
        t.yTitle = *s.unit != '\0' ? std::string(s.quantity) + "\n" + s.unit : std::string(s.quantity);
        if (n == 3) {
            t.xMin = whole(p.x_Minimum - p.xOffset);
            t.xMax = whole(p.x_Maximum - p.xOffset);
        } else if (s.xMaxText != nullptr) {
            t.xMin = "0";
            t.xMax = s.xMaxText;
        } else {
            t.xMin = timeOf(p.x_Minimum);
            t.xMax = timeOf(p.x_Maximum);
        }
        t.yMin = s.yMinText;
        t.yMax = s.yMaxText;
    }
}

void eraseTimePlot(Plotter& plot, std::int32_t now) {
    const double t = now;
    plot.x_Maximum = t + 360.0;
    plot.x_Minimum = t;
    plot.xOffset = toInt32(-t);
    plot.initPlot();
    plot.texts.xMax = timeOf(t + 360.0);
    plot.texts.xMin = timeOf(t);
}

void eraseGroundTrackPlot(Plotter& plot, double longitude) {
    // The y window and the width of the x window stay as the mode's set-up left them, so the
    // labels always read the drawing (in orbit that is latitude -35 to 35 over 40 degrees).
    const double r = std::isfinite(longitude) ? std::round(longitude) : 0.0;
    plot.xOffset = toInt32(-r);
    plot.initPlot();
    plot.texts.xMin = whole(r);
    plot.texts.xMax = whole(r + (plot.x_Maximum - plot.x_Minimum));
}

}  // namespace mcc
