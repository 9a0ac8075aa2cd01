#pragma once

// The flight dynamics page's x-y plots: each keeps one point in four of those telemetry offers
// it, maps a kept point linearly to a pixel of its 180 x 180 canvas and draws a ten-by-ten grid
// and the segments between kept points that lie wholly inside the canvas. The set-up gives the
// four plots their data windows and the texts around them by mission mode and units; the erase
// buttons restart one plot from the present moment.
//
// Values are the telemetry's own and never converted: seconds, metres per second, metres,
// degrees. The unit choice changes only the windows and the texts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mcc {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PlotPoint&) const = default;
};

struct Pixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Pixel&) const = default;
};

struct PixelSegment {
    Pixel from;
    Pixel to;
    bool operator==(const PixelSegment&) const = default;
};

// The texts around a plot: the axis titles (the y title of the time, range and altitude plots
// has the quantity and the unit on two lines) and the values at both ends of both axes.
struct PlotTexts {
    std::string xTitle, yTitle;
    std::string xMin, xMax, yMin, yMax;
    bool operator==(const PlotTexts&) const = default;
};

class Plotter {
public:
    static constexpr std::int32_t kSide = 180;  // the canvas, pixels
    static constexpr int kGridLines = 10;       // each way

    // The data window (data units), the shifts and the point budget, written by the set-up.
    // A point (x, y) is drawn (x + xOffset) * xScale pixels from the left edge and
    // height - y * yScale + yOffset pixels from the top: the minima enter only the scales.
    double x_Minimum = 0.0, x_Maximum = 0.0, y_Minimum = 0.0, y_Maximum = 0.0;
    std::int32_t xOffset = 0;  // data units, added before scaling
    std::int32_t yOffset = 0;  // pixels, added after scaling
    std::int32_t dataMax = 0;  // the most points drawn
    PlotTexts texts;

    // Empties the trace and derives the scales and grid spacing from the window. The
    // one-in-four counter keeps its count.
    void initPlot();
    // Offers one point; the fourth, eighth, ... offer since the plot was created is kept, up to
    // dataMax points (the trace then stops growing until the next initPlot).
    void addDataPoint(double x, double y);

    const std::vector<PlotPoint>& points() const { return points_; }
    std::int32_t dataCount() const { return static_cast<std::int32_t>(points_.size()); }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    std::int32_t xint() const { return xint_; }  // spacing of the vertical grid lines, pixels
    std::int32_t yint() const { return yint_; }  // spacing of the horizontal grid lines
    // False while a window has equal ends: no grid and no trace then.
    bool scaled() const { return scaled_; }

    // The pixel of a data point (truncated toward zero, saturated to 32 bits).
    Pixel pixel(PlotPoint p) const;
    // Inside the canvas, both edges included.
    static bool inside(Pixel p) { return p.x >= 0 && p.x <= kSide && p.y >= 0 && p.y <= kSide; }
    // The segments drawn, oldest first: between consecutive kept points, only where both ends
    // lie inside (no clipping, so a point outside leaves a gap).
    std::vector<PixelSegment> segments() const;

    // Grows with every initPlot.
    std::uint64_t setUps() const { return setUps_; }
    // Grows whenever what the plot draws may have changed: a point kept, or an initPlot that
    // empties a trace or moves the grid. A set-up that leaves an empty plot's grid where it was
    // changes nothing drawn, so the plot is not painted again for it.
    std::uint64_t drawnRevision() const { return drawnRevision_; }

    bool operator==(const Plotter&) const = default;

private:
    std::vector<PlotPoint> points_;
    std::int32_t divider_ = 0;  // offers since the last kept one
    double xScale_ = 0.0, yScale_ = 0.0;
    std::int32_t xint_ = 0, yint_ = 0;
    bool scaled_ = false;
    std::uint64_t setUps_ = 0;
    std::uint64_t drawnRevision_ = 0;
};

// plotter1 time / velocity, plotter2 range / altitude, plotter3 time / altitude, plotter4
// longitude / latitude.
using Plotters = std::array<Plotter, 4>;

// The set-up of all four plots for the mode (orbital or not) and units: windows, offsets,
// budgets, texts; each trace emptied. Running it twice leaves what running it once does.
void initPlotters(Plotters& plots, bool orbital, bool metric);

// The erase button of plotter1 or plotter3: the trace restarts at the left edge at mission
// time `now` (whole seconds), in a window 360 s wide.
void eraseTimePlot(Plotter& plot, std::int32_t now);
// The erase button of plotter4: the longitude window starts at the capsule's longitude rounded
// to a whole degree (halves away from zero) and keeps its width.
void eraseGroundTrackPlot(Plotter& plot, double longitude);

}  // namespace mcc
