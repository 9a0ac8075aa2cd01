#pragma once

// The graph engine's core: what a graph window shows of one recorder channel. A graph is set
// up once from `globals::graphType` when its window opens: colours, the vertical range, whether
// it scales itself, and a private copy of the channel's samples in display units. Its scale is
// recomputed for the height of every target it is drawn into. The Qt canvas (ui/graph_canvas)
// draws from this state; everything it computes lives here.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/state/timed_task.hpp"

namespace dataRecordingMethods {

struct GraphColor {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const GraphColor&) const = default;
};

// The drawing a graph type gets, tested in this order: "Sequenced Events", "Attitude Control
// Mode", "Blood Pressure", "Yaw", and a line plot for any other type (letter case ignored).
enum class GraphDrawing { events, attitudeMode, bloodPressure, yaw, line };
GraphDrawing graphDrawingFor(std::string_view type);

// The canvas's state (graphingClass). A new one holds only the placeholder sample.
struct GraphState {
    std::string type;
    GraphColor bgcolor;
    bool autoScale = false;
    double min = 0.0;       // display value at the bottom edge
    double max = 0.0;       // display value 15 pixels below the top edge
    double interval = 0.0;  // display-value step between grid lines; 0 draws no grid
    GraphColor graphColor;
    GraphColor titleColor;
    std::int32_t lineWidth = 0;
    double yscale = 0.0;    // pixels per display unit
    std::vector<double> dataTrack{0.0};  // element 0 is a placeholder, sample k at index k
    GraphColor gridColor;
    std::string yLegend;
    std::string xLegend;

    // Copies globals::graphType into `type`, sets the colours and the scale of that type and
    // copies the channel's samples converted to the units globals::enableMetric selects.
    // A type of no numeric channel copies nothing.
    void setupGraph();
    void eraseDataTrack();
    // The scale for a target `height` pixels high: the top 15 pixels stay free for the unit
    // legend. A self-scaling graph takes `max` and `interval` from its largest sample; one
    // with no sample above 0 gets a zero scale (a flat trace on the bottom edge, no grid).
    void verticalScale(std::int32_t height);
    // Height in pixels of display value v in a target `height` pixels high, after
    // verticalScale; the yaw graph folds recorded angles above 180 degrees.
    double valueY(double v, std::int32_t height) const;
    double yawY(double v, std::int32_t height) const;
};

// The unit legend of a graph type (letter case ignored); empty for types without one.
std::string_view graphUnitLegend(std::string_view type, bool metric);

// Number texts of the axes: the value axis with a sign always shown and one decimal only
// when there is one ("+36", "-144", "+.2", "+0"); the time axis as a plain whole number.
std::string formatAxisValue(double value);
std::string formatAxisTime(std::int32_t seconds);

// Whole pixels and the time axis: x to the nearest whole number (halves away from zero);
// the label step of a time axis over `samples` seconds: Round(samples / 20), at least 1.
std::int32_t roundHalfAway(double x);
std::int32_t timeLabelStep(std::int32_t samples);

// Where the entries of a time line go (the event log, or the attitude-mode log with `modes`):
// the span is n seconds since the run's start, each second W / (n + 1) pixels wide. Entries
// come in the order of their seconds and, within one second, in log order; each takes the next
// row, H / 8 (modes: H / 4) pixels further down from row 15, back to row 15 once past H - 15.
// Mode records of second 0 and entries outside 0 .. n are not drawn. Only the first `entries`
// elements of `times` count (index 0 is the placeholder).
struct TimeLineMark {
    std::size_t entry;  // index into the log
    int x;              // the mark's column; its text starts 3 pixels further right
    int textX;
    int row;            // baseline of the text; the mark runs from row - 8 down to the bottom
};
std::vector<TimeLineMark> timeLineMarks(const std::vector<std::int32_t>& times, std::size_t entries,
                                        std::int32_t n, int width, int height, bool modes);

// The channels a graph can be opened for, in the graph chooser's order, each only when its
// recording flag is on.
std::vector<std::string> graphChooserItems();

// The open graph windows (globals::graphWindows) and their cascade (globals::graphTop,
// globals::graphLeft). A window is listed by identity: its entry is cleared only by itself.
struct GraphPlace {
    std::int32_t top;
    std::int32_t left;
};
// A window opens: the cascade moves 10 down and 10 right, and the window opens there.
GraphPlace nextGraphPlace();
// The chooser lists a new window; returns its index (its window ID).
std::int32_t addGraphWindow(std::shared_ptr<zenora::UiObject> window);
// A window closed by the user: the cascade moves back 10 and 10, and the entry that holds
// this window, if any, is emptied (the list keeps its length).
void graphWindowClosed(const zenora::UiObject* window);

}  // namespace dataRecordingMethods
