/*
 * Prepares what a graph window needs to draw one recorded channel: samples in the chosen units,
 * vertical scale, axis labels, unit legend and the marks of the two logs. Two tables keyed by the
 * graph's type name drive it, one for scales and tracks, one for legends and recording flags.
 * setupGraph must run first, as it fills dataTrack and the fixed limits; verticalScale then
 * derives yscale for a given height, and valueY and yawY map values to pixels with it. The last
 * functions keep the global window list and the offset at which the next window is placed.
 */
#include "sim/recording/graph.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace dataRecordingMethods {

namespace {

namespace g = globals;
using zenora::equalsIgnoreCase;

double same(double v) { return v; }
// Brings the range samples to the kilometers that the metric legend names.
double perThousand(double v) { return v / 1000.0; }

// One row of the set-up table: the scale and the display value of a sample, in each unit
// system. maxMetric and maxImperial are equal where the units do not change.
struct GraphRow {
    // The name is the key, compared without regard to letter case. It must be spelled as in
    // kLegends and graphDrawingFor, down to the two spaces in "ASCS  Bus AC Volts".
    std::string_view type;
    // When set, the four limits of the row are not read; verticalScale takes the maximum from the
    // samples.
    bool autoScale;
    double minMetric, minImperial;
    double maxMetric, maxImperial;
    const std::vector<double>* track;
    // The converters must give the same unit as the limits of their system, or the trace would not
    // fit its scale.
    double (*metric)(double);
    double (*imperial)(double);
};

const std::vector<GraphRow>& graphRows() {
    // Built once, on the first call. The pound limits come from the same conversion as the
    // samples, so a full 10.5 kilograms lands exactly on the top of the scale in either system.
    static const std::vector<GraphRow> rows = [] {
        using g::kg2lbsPrecision;
        return std::vector<GraphRow>{
            {"Longitude", false, -180, -180, 180, 180, &g::longitudeDataTrack, &same, &same},
            {"Latitude", false, -40, -40, 40, 40, &g::latitudeDataTrack, &same, &same},
            {"Altitude", true, 0, 0, 0, 0, &g::altitudeDataTrack, &same, &g::meters2Feet},
            {"Range", true, 0, 0, 0, 0, &g::rangeDataTrack, &perThousand, &g::m2nm},
            {"Velocity", true, 0, 0, 0, 0, &g::velocityDataTrack, &same, &g::meters2Feet},
            {"Acceleration", false, -10, -10, 10, 10, &g::accelerationDataTrack, &same, &same},
            {"Roll", false, -180, -180, 180, 180, &g::rollDataTrack, &same, &same},
            {"Yaw", false, -180, -180, 180, 180, &g::yawDataTrack, &same, &same},
            {"Pitch", false, -180, -180, 180, 180, &g::pitchDataTrack, &same, &same},
            {"Roll Rate", false, -20, -20, 20, 20, &g::rollRateDataTrack, &same, &same},
            {"Yaw Rate", false, -20, -20, 20, 20, &g::yawRateDataTrack, &same, &same},
            {"Pitch Rate", false, -20, -20, 20, 20, &g::pitchRateDataTrack, &same, &same},
            {"Manual Fuel Quantity", false, 0, 0, 10.5, kg2lbsPrecision(10.5), &g::manFuelQuanDataTrack, &same,
             &g::kg2lbsPrecision},
            {"Automatic Fuel Quantity", false, 0, 0, 14.4, kg2lbsPrecision(14.4), &g::autoFuelQuanDataTrack, &same,
             &g::kg2lbsPrecision},
            {"Cabin Pressure", false, 0, 0, 18, 18, &g::cabinPressDataTrack, &same, &same},
            {"Cabin Temperature", false, g::f2C(32), 30, g::f2C(150), 150, &g::cabinTempDataTrack, &g::f2C,
             &same},
            {"Primary O2 Quantity", false, 0, 0, 1.8, kg2lbsPrecision(1.8), &g::o2PriQuanDataTrack, &same,
             &g::kg2lbsPrecision},
            {"Secondary O2 Quantity", false, 0, 0, 1.8, kg2lbsPrecision(1.8), &g::o2SecQuanDataTrack, &same,
             &g::kg2lbsPrecision},
            {"Cabin Humidity", false, 0, 0, 100, 100, &g::humidityDataTrack, &same, &same},
            {"Pulse Rate", false, 40, 40, 150, 150, &g::astroPulseDataTrack, &same, &same},
            {"Breath Rate", false, 0, 0, 40, 40, &g::astroBreathRateDataTrack, &same, &same},
            // Drawn from the recorder's two tracks at every drawing: nothing is copied.
            {"Blood Pressure", false, 40, 40, 160, 160, nullptr, &same, &same},
            {"Coolant Quantity", false, 0, 0, 17.7, kg2lbsPrecision(17.7), &g::coolantQuanDataTrack, &same,
             &g::kg2lbsPrecision},
            {"Amps", false, 0, 0, 50, 50, &g::dcAmpsDataTrack, &same, &same},
            {"Main DC Bus Volts", false, 0, 0, 30, 30, &g::dcVoltsDataTrack, &same, &same},
            {"Standby DC Bus Volts", false, 0, 0, 30, 30, &g::stbyBusVoltsDataTrack, &same, &same},
            {"Isolated DC Bus Volts", false, 0, 0, 30, 30, &g::isolBusVoltsDataTrack, &same, &same},
            {"ASCS  Bus AC Volts", false, 0, 0, 130, 130, &g::ascsBusAcVoltsDataTrack, &same, &same},
            {"Fans Bus AC Volts", false, 0, 0, 130, 130, &g::fansBusAcVoltsDataTrack, &same, &same},
        };
    }();
    return rows;
}

struct LegendRow {
    std::string_view type;
    std::string_view metric;
    std::string_view imperial;
    // Points at the live recording flag, so graphChooserItems follows a change without the table
    // being rebuilt.
    bool* flag;
};

// In the graph chooser's order; the two logs have no unit legend.
const std::array<LegendRow, 31> kLegends{{
    {"Altitude", "Meters", "Feet", &g::altitudeDataRec},
    {"Range", "Kilometers", "Nautical Miles", &g::rangeDataRec},
    {"Acceleration", "G", "G", &g::accelerationDataRec},
    {"Velocity", "Meters/Sec", "Feet/Sec", &g::velocityDataRec},
    {"Roll", "Degrees", "Degrees", &g::rollDataRec},
    {"Roll Rate", "Degrees/Sec", "Degrees/Sec", &g::rollRateDataRec},
    {"Yaw", "Degrees", "Degrees", &g::yawDataRec},
    {"Yaw Rate", "Degrees/Sec", "Degrees/Sec", &g::yawRateDataRec},
    {"Pitch", "Degrees", "Degrees", &g::pitchDataRec},
    {"Pitch Rate", "Degrees/Sec", "Degrees/Sec", &g::pitchRateDataRec},
    {"Longitude", "Degrees", "Degrees", &g::longitudeDataRec},
    {"Latitude", "Degrees", "Degrees", &g::latitudeDataRec},
    {"Manual Fuel Quantity", "Kilograms", "Pounds", &g::manFuelQuanDataRec},
    {"Automatic Fuel Quantity", "Kilograms", "Pounds", &g::autoFuelQuanDataRec},
    {"Attitude Control Mode", "", "", &g::attitudeControlModeDataRec},
    {"Cabin Pressure", "Pounds/Square Inch", "Pounds/Square Inch", &g::cabinPressDataRec},
    {"Cabin Temperature", "\u00b0 Celsius", "\u00b0 Fahrenheit", &g::cabinTempDataRec},
    {"Primary O2 Quantity", "Kilograms", "Pounds", &g::o2PriQuanDataRec},
    {"Secondary O2 Quantity", "Kilograms", "Pounds", &g::o2SecQuanDataRec},
    {"Coolant Quantity", "Kilograms", "Pounds", &g::coolantQuanDataRec},
    {"Cabin Humidity", "Percent", "Percent", &g::humidityDataRec},
    {"Pulse Rate", "Beats/Min", "Beats/Min", &g::astroPulseDataRec},
    {"Breath Rate", "Breaths/Min", "Breaths/Min", &g::astroBreathRateDataRec},
    {"Blood Pressure", "Systolic/Diastolic", "Systolic/Diastolic", &g::astroBloodPressureDataRec},
    {"Amps", "Amps", "Amps", &g::dcampsDataRec},
    {"Main DC Bus Volts", "DC Volts", "DC Volts", &g::dcvoltsDataRec},
    {"Standby DC Bus Volts", "DC Volts", "DC Volts", &g::stbybusVoltsDataRec},
    {"Isolated DC Bus Volts", "DC Volts", "DC Volts", &g::isolBusVoltsDataRec},
    {"ASCS  Bus AC Volts", "AC Volts", "AC Volts", &g::ascsAcBusDataRec},
    {"Fans Bus AC Volts", "AC Volts", "AC Volts", &g::fansAcBusDataRec},
    {"Sequenced Events", "", "", &g::eventDataRec},
}};

// The top band of every line plot, kept free for the unit legend.
constexpr double kLegendBand = 15.0;

}  // namespace

// Names that match none of the special cases, unknown ones included, are drawn as plain lines. Yaw
// is kept apart because its values above 180 need yawY.
GraphDrawing graphDrawingFor(std::string_view type) {
    if (equalsIgnoreCase(type, "Sequenced Events")) return GraphDrawing::events;
    if (equalsIgnoreCase(type, "Attitude Control Mode")) return GraphDrawing::attitudeMode;
    if (equalsIgnoreCase(type, "Blood Pressure")) return GraphDrawing::bloodPressure;
    if (equalsIgnoreCase(type, "Yaw")) return GraphDrawing::yaw;
    return GraphDrawing::line;
}

// Leaves one placeholder at index 0, so that sample k belongs to second k as in the recorder's
// tracks. Loops over dataTrack therefore start at 1.
void GraphState::eraseDataTrack() { dataTrack.assign(1, 0.0); }

// Works on a copy: samples recorded later appear only after another call. For a type without a
// row, such as the two logs, the colors are set but dataTrack keeps only its placeholder and the
// scale is left alone.
void GraphState::setupGraph() {
    type = g::graphType;
    eraseDataTrack();
    bgcolor = {255, 255, 255};
    graphColor = {255, 0, 0};
    titleColor = {0, 0, 0};
    gridColor = {128, 128, 128};
    lineWidth = 1;

    for (const GraphRow& row : graphRows()) {
        if (!equalsIgnoreCase(type, row.type)) continue;
        autoScale = row.autoScale;
        if (!row.autoScale) {
            min = g::enableMetric ? row.minMetric : row.minImperial;
            max = g::enableMetric ? row.maxMetric : row.maxImperial;
        }
        // Blood Pressure has no single track, so only its limits are set here.
        if (row.track != nullptr) {
            double (*convert)(double) = g::enableMetric ? row.metric : row.imperial;
            dataTrack.reserve(row.track->size());
            // Starts at 1 because eraseDataTrack has already supplied element 0; copying the
            // source's own element 0 would shift every sample by one second.
            for (std::size_t k = 1; k < row.track->size(); ++k) dataTrack.push_back(convert((*row.track)[k]));
        }
        return;
    }
}

void GraphState::verticalScale(std::int32_t height) {
    // At height 315, 300 pixels remain below the legend band. For Roll Rate, -20 to 20, the span
    // is 40, so yscale is 7.5 pixels per unit and interval is 4.
    const double usable = static_cast<double>(height) - kLegendBand;
    if (!autoScale) {
        const double span = max - min;
        yscale = span != 0.0 ? usable / span : 0.0;
        interval = span / 10.0;
        return;
    }
    // The peak starts at 0, so negative samples do not affect it. A NaN sample compares false and
    // is passed over.
    std::int32_t peak = 0;
    for (std::size_t k = 1; k < dataTrack.size(); ++k) {
        if (peak < dataTrack[k]) peak = zenora::toInt32(dataTrack[k]);
    }
    // Up to 500 the peak itself is the maximum: 437 gives max 437 and, by integer division,
    // interval 43.
    if (peak < 501) {
        max = peak;
        interval = peak / 10;
    } else {
        // Integer division cuts to whole hundreds: a peak of 12345 gives 12845, then 12800, which
        // leaves 401 to 500 units of room above the peak. The sum is made in 64 bits because
        // adding 500 to a peak near the 32-bit limit would overflow.
        max = static_cast<double>((static_cast<std::int64_t>(peak) + 500) / 100 * 100);
        // For the same peak, 1234 is cut to an interval of 1200.
        interval = static_cast<double>(peak / 10 / 100 * 100);
    }
    // Nothing above 0 recorded yet (on the pad): a flat trace on the bottom edge.
    yscale = max > 0.0 ? usable / max : 0.0;
}

// Pixel rows grow downward, so min lies on the bottom edge and max at 15, just under the legend
// band. With height 315 and the Roll Rate scale, 0 lands at 315 - 20 * 7.5 = 165.
double GraphState::valueY(double v, std::int32_t height) const {
    return static_cast<double>(height) - (v - min) * yscale;
}

// Values above 180 continue from the bottom edge, as if 360 had been taken off. With a yscale of 1
// and height 375, 190 lands at 365, the same place as -170 on the Yaw scale; exactly 180 stays at
// the top.
double GraphState::yawY(double v, std::int32_t height) const {
    return v > 180.0 ? static_cast<double>(height) - (v - 180.0) * yscale : valueY(v, height);
}

// An unknown type gives the same empty text as the two logs, so a caller cannot tell them apart.
std::string_view graphUnitLegend(std::string_view type, bool metric) {
    for (const LegendRow& row : kLegends) {
        if (equalsIgnoreCase(type, row.type)) return metric ? row.metric : row.imperial;
    }
    return {};
}

std::int32_t roundHalfAway(double x) { return zenora::toInt32(std::round(x)); }

std::string formatAxisValue(double value) {
    // One decimal at most, rounded; the whole part only when it is not zero.
    const double tenths = std::round(std::fabs(value) * 10.0);
    const long long whole = static_cast<long long>(tenths) / 10;
    const long long fraction = static_cast<long long>(tenths) % 10;
    std::string text = value < 0.0 && tenths != 0.0 ? "-" : "+";
    if (whole != 0 || fraction == 0) text += zenora::formatInt(whole);
    if (fraction != 0) {
        text += '.';
        text += zenora::formatInt(fraction);
    }
    return text;
}

std::string formatAxisTime(std::int32_t seconds) { return zenora::formatInt(seconds); }

std::int32_t timeLabelStep(std::int32_t samples) {
    // Aims at about 20 labels: 300 samples give a step of 15, while 9 samples round to 0 and are
    // raised to 1.
    const std::int32_t step = roundHalfAway(static_cast<double>(samples) / 20.0);
    // A step of 0 would never end the labelling: short records are labelled every second.
    return step > 0 ? step : 1;
}

std::vector<TimeLineMark> timeLineMarks(const std::vector<std::int32_t>& times, std::size_t entries,
                                        std::int32_t n, int width, int height, bool modes) {
    // The caller's count may exceed the log, so it is capped before it is used as an index bound.
    entries = std::min(entries, times.size());
    // Entry indices by second, in log order: one pass instead of one per second.
    std::vector<std::pair<std::int32_t, std::size_t>> order;
    // Events at second 0 get a mark, whereas the mode log is shown from second 1.
    const std::int32_t first = modes ? 1 : 0;
    for (std::size_t j = 1; j < entries; ++j) {
        if (times[j] >= first && times[j] <= n) order.emplace_back(times[j], j);
    }
    // The sort must be stable: entries of the same second keep their log order and so take their
    // rows in that order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const int rowStep = roundHalfAway(height / (modes ? 4.0 : 8.0));
    // Seconds 0 to n share the width as n + 1 equal parts. With width 500 and n = 99 each is 5
    // pixels, and second 99 starts at 495, still inside the plot.
    const double secondWidth = static_cast<double>(width) / (static_cast<double>(n) + 1.0);
    std::vector<TimeLineMark> marks;
    int row = 15;
    for (const auto& [second, j] : order) {
        const double x = secondWidth * second;
        marks.push_back({j, static_cast<int>(x), static_cast<int>(x + 3.0), row});
        row += rowStep;
        // Rows step down so that neighboring marks do not overlap, then return to the top. At
        // height 200 the events step by 25 through 15, 40 and on to 165; the next, 190, is past
        // 185 and becomes 15. Modes step by 50 and use four rows.
        if (height - 15 < row) row = 15;
    }
    return marks;
}

std::vector<std::string> graphChooserItems() {
    std::vector<std::string> items;
    for (const LegendRow& row : kLegends) {
        if (*row.flag) items.emplace_back(row.type);
    }
    return items;
}

// Moves the shared offset before returning it, so each new window sits 10 further down and right
// than the last. graphWindowClosed takes the step back and should run once per closed window.
GraphPlace nextGraphPlace() {
    g::graphTop += 10;
    g::graphLeft += 10;
    return {g::graphTop, g::graphLeft};
}

// The list shares ownership of the window, and the returned index is its slot in that list.
std::int32_t addGraphWindow(std::shared_ptr<zenora::UiObject> window) {
    g::graphWindows.push_back(std::move(window));
    return static_cast<std::int32_t>(g::graphWindows.size()) - 1;
}

void graphWindowClosed(const zenora::UiObject* window) {
    g::graphTop -= 10;
    g::graphLeft -= 10;
    for (std::shared_ptr<zenora::UiObject>& entry : g::graphWindows) {
        // The slot is emptied, not erased, so that the indices addGraphWindow gave out for other
        // windows stay valid. The list therefore does not shrink, and readers of it must expect
        // null entries.
        if (entry.get() == window) entry.reset();
    }
}

}  // namespace dataRecordingMethods
