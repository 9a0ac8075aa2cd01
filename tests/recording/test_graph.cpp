/*
 * Checks the arithmetic behind the graph windows without drawing anything: scaling, unit
 * conversion, legends, axis labels, the channel chooser, window placement and the marks of the
 * time lines. A graph is prepared in two steps: setupGraph copies the channel named by the global
 * type into a GraphState, then verticalScale fits that copy to a height in pixels. Position
 * queries such as valueY depend on the second step having run. The time line tests at the end pass
 * everything as arguments and need no global state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sim/recording/graph.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

namespace rec = dataRecordingMethods;
namespace g = globals;

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override { g::resetSharedState(); }
    void TearDown() override { g::resetSharedState(); }

    // The unit system and the source tracks must be set before this call, because setupGraph reads
    // them then. The state is returned unscaled; the caller still has to call verticalScale.
    rec::GraphState setUp(const char* type) {
        g::graphType = type;
        rec::GraphState state;
        state.setupGraph();
        return state;
    }
};

// Up to 500 the scale ends at the whole part of the peak, and above that at the peak cut to full
// hundreds plus 500: 1234 gives 1200 + 500 = 1700. The interval is a tenth of the peak, above 500
// again cut to full hundreds: 1234 gives 123 and then 100, while 999 gives 99 and then 0.
TEST_F(GraphTest, SelfScalingFollowsTheLargestSample) {
    struct Row {
        double peakSample;
        double max;
        double interval;
    };
    const Row rows[] = {
        {7, 7, 0},        {37.9, 37, 3},      {500, 500, 50},         {501, 1000, 0},
        {999, 1400, 0},   {1000, 1500, 100},  {1234, 1700, 100},      {160934, 161400, 16000},
    };
    for (const Row& row : rows) {
        rec::GraphState state = setUp("Altitude");
        // The -5 and the trailing 1 must not affect the result: only the largest sample counts and
        // the lower end stays at 0.
        state.dataTrack = {0.0, -5.0, row.peakSample, 1.0};
        state.verticalScale(215);
        EXPECT_EQ(state.max, row.max) << row.peakSample;
        EXPECT_EQ(state.interval, row.interval) << row.peakSample;
        // Of the 215 pixels, 15 are kept free at the top, which leaves 200 for the range from 0 to
        // max.
        EXPECT_DOUBLE_EQ(state.yscale, 200.0 / row.max) << row.peakSample;
        EXPECT_EQ(state.min, 0.0);
    }
}

TEST_F(GraphTest, APeakIsTheWholePartOfTheFirstLargerSample) {
    rec::GraphState state = setUp("Velocity");
    // 37.5 does not raise a peak of 37 (37 < 37.5 sets it to 37 again); 38.2 does.
    state.dataTrack = {0.0, 37.9, 37.5};
    // The first pass keeps 37 from 37.9. A sample added later has no effect on max until the scale
    // is worked out again, hence the second call below.
    state.verticalScale(100);
    EXPECT_EQ(state.max, 37);
    state.dataTrack.push_back(38.2);
    state.verticalScale(100);
    EXPECT_EQ(state.max, 38);
}

TEST_F(GraphTest, NothingAboveZeroGivesAFlatTraceOnTheBottomEdge) {
    rec::GraphState state = setUp("Range");
    state.dataTrack = {0.0, 0.0, -3.0};
    state.verticalScale(100);
    EXPECT_EQ(state.max, 0.0);
    EXPECT_EQ(state.interval, 0.0);
    // The scale is set to 0 where 200 / max would otherwise divide by zero. Any value then lands
    // at the height itself, which is the bottom edge because y grows downwards.
    EXPECT_EQ(state.yscale, 0.0);
    EXPECT_EQ(state.valueY(-3.0, 100), 100.0);
}

TEST_F(GraphTest, FixedScalesHaveTenDivisionsBelowTheLegendBand) {
    rec::GraphState pitch = setUp("Pitch");
    pitch.verticalScale(165);
    EXPECT_EQ(pitch.interval, 36.0);
    // Pitch spans -180 to 180, so a height of 165 less the 15 pixels at the top gives 150 pixels
    // for 360 degrees, and each of the ten divisions is 36 degrees.
    EXPECT_DOUBLE_EQ(pitch.yscale, 150.0 / 360.0);
    EXPECT_DOUBLE_EQ(pitch.valueY(-180.0, 165), 165.0);  // min on the bottom edge
    EXPECT_DOUBLE_EQ(pitch.valueY(180.0, 165), 15.0);    // max 15 pixels below the top

    // Yaw folds recorded angles above 180: 270 is drawn where -90 is.
    rec::GraphState yaw = setUp("yAW");
    yaw.verticalScale(165);
    EXPECT_EQ(rec::graphDrawingFor(yaw.type), rec::GraphDrawing::yaw);
    // Folding subtracts 360 from angles above 180: 359 becomes -1, while 90 is left as it is.
    // Without it such angles would be drawn above the top of the scale.
    EXPECT_DOUBLE_EQ(yaw.yawY(270.0, 165), yaw.valueY(-90.0, 165));
    EXPECT_DOUBLE_EQ(yaw.yawY(359.0, 165), yaw.valueY(-1.0, 165));
    EXPECT_DOUBLE_EQ(yaw.yawY(90.0, 165), yaw.valueY(90.0, 165));
}

TEST_F(GraphTest, SetUpCopiesTheChannelInDisplayUnits) {
    g::cabinTempDataTrack = {0.0, 32.0, 212.0};
    g::altitudeDataTrack = {0.0, 1000.4};
    g::rangeDataTrack = {0.0, 1852.0};
    g::manFuelQuanDataTrack = {0.0, 10.0};

    // The tracks hold metres, degrees Fahrenheit and kilograms. Imperial display therefore
    // converts altitude, range and fuel but copies the temperature unchanged.
    g::enableMetric = false;
    rec::GraphState tempF = setUp("Cabin Temperature");
    EXPECT_EQ(tempF.min, 30.0);
    EXPECT_EQ(tempF.max, 150.0);
    EXPECT_EQ(tempF.dataTrack, (std::vector<double>{0.0, 32.0, 212.0}));
    tempF.verticalScale(135);
    EXPECT_EQ(tempF.interval, 12.0);
    rec::GraphState feet = setUp("Altitude");
    EXPECT_TRUE(feet.autoScale);
    // 1000.4 metres are about 3282.1 feet; the copy holds no fraction.
    EXPECT_EQ(feet.dataTrack[1], 3282.0) << "whole feet";
    rec::GraphState pounds = setUp("manual fuel quantity");
    EXPECT_NEAR(pounds.max, 23.1, 1e-9);
    // Fuel uses the factor 2.2, so 10 becomes 22.
    EXPECT_NEAR(pounds.dataTrack[1], 22.0, 1e-9);
    rec::GraphState miles = setUp("Range");
    // The tolerance is tight enough to pin this exact factor: 1852 metres come out as about
    // 0.99936, not as 1.
    EXPECT_NEAR(miles.dataTrack[1], 1852.0 * 0.000539613, 1e-9);

    g::enableMetric = true;
    rec::GraphState tempC = setUp("Cabin Temperature");
    EXPECT_EQ(tempC.min, 0.0);
    // The upper limit is converted like the samples, (150 - 32) * 0.5555 = 65.549. The lower limit
    // is 0 and not the converted 30, which would be slightly negative.
    EXPECT_NEAR(tempC.max, 65.549, 1e-9);
    EXPECT_NEAR(tempC.dataTrack[2], 180.0 * 0.5555, 1e-9);
    rec::GraphState km = setUp("Range");
    EXPECT_DOUBLE_EQ(km.dataTrack[1], 1.852);

    // The copy is a snapshot: later samples are not in it.
    g::rangeDataTrack.push_back(5000.0);
    EXPECT_EQ(km.dataTrack.size(), 2u);
}

// The event log is filled first to show that a time line does not copy it into dataTrack: the size
// stays at the single placeholder, just as for an unknown type.
TEST_F(GraphTest, TimeLinesAndUnknownTypesKeepOnlyTheCommonValues) {
    g::eventDataTrack = {"", "Liftoff"};
    g::eventTimeDataTrack = {0, 3};
    for (const char* type : {"Sequenced Events", "Attitude Control Mode", "Blood Pressure", "", "Nonsense"}) {
        const rec::GraphState state = setUp(type);
        EXPECT_EQ(state.type, type);
        EXPECT_EQ(state.dataTrack.size(), 1u) << type;
        EXPECT_EQ(state.bgcolor, (rec::GraphColor{255, 255, 255}));
        EXPECT_EQ(state.graphColor, (rec::GraphColor{255, 0, 0}));
        EXPECT_EQ(state.gridColor, (rec::GraphColor{128, 128, 128}));
        EXPECT_EQ(state.lineWidth, 1);
    }
    // The drawing kind is found in any letter case. Pitch falls under the plain line, whereas yaw
    // has a kind of its own because its angles are folded.
    EXPECT_EQ(rec::graphDrawingFor("blood pressure"), rec::GraphDrawing::bloodPressure);
    EXPECT_EQ(rec::graphDrawingFor("SEQUENCED EVENTS"), rec::GraphDrawing::events);
    EXPECT_EQ(rec::graphDrawingFor("attitude control mode"), rec::GraphDrawing::attitudeMode);
    EXPECT_EQ(rec::graphDrawingFor("Pitch"), rec::GraphDrawing::line);
    const rec::GraphState blood = setUp("Blood Pressure");
    // Blood pressure has a fixed scale although its dataTrack stays empty of samples.
    EXPECT_EQ(blood.min, 40.0);
    EXPECT_EQ(blood.max, 160.0);
}

TEST_F(GraphTest, UnitLegendsByTypeAndUnitSystem) {
    struct Row {
        const char* type;
        const char* metric;
        const char* imperial;
    };
    const Row rows[] = {
        {"Altitude", "Meters", "Feet"},
        {"Range", "Kilometers", "Nautical Miles"},
        {"Velocity", "Meters/Sec", "Feet/Sec"},
        {"Acceleration", "G", "G"},
        {"Cabin Pressure", "Pounds/Square Inch", "Pounds/Square Inch"},
        {"Cabin Temperature", "\u00b0 Celsius", "\u00b0 Fahrenheit"},
        {"Coolant Quantity", "Kilograms", "Pounds"},
        {"Blood Pressure", "Systolic/Diastolic", "Systolic/Diastolic"},
        {"ASCS  Bus AC Volts", "AC Volts", "AC Volts"},
        {"yaw rate", "Degrees/Sec", "Degrees/Sec"},
        {"Attitude Control Mode", "", ""},
        {"Sequenced Events", "", ""},
        {"ASCS Bus AC Volts", "", ""},  // one blank: not a channel
        {"", "", ""},
    };
    // The type is matched in any letter case but with its blanks exactly as written, so the two
    // blanks in the AC volts name matter. A type without a unit and an unknown type both give an
    // empty legend.
    for (const Row& row : rows) {
        EXPECT_EQ(rec::graphUnitLegend(row.type, true), row.metric) << row.type;
        EXPECT_EQ(rec::graphUnitLegend(row.type, false), row.imperial) << row.type;
    }
}

TEST_F(GraphTest, AxisTextsAndTheTimeLabelStep) {
    EXPECT_EQ(rec::formatAxisValue(36.0), "+36");
    EXPECT_EQ(rec::formatAxisValue(-144.0), "-144");
    EXPECT_EQ(rec::formatAxisValue(216.0), "+216");
    EXPECT_EQ(rec::formatAxisValue(0.0), "+0");
    // Values are rounded to one decimal and lose what carries no information: 0.18 becomes .2
    // without the leading zero, and 3.96 becomes 4 without a decimal.
    EXPECT_EQ(rec::formatAxisValue(0.18), "+.2");
    EXPECT_EQ(rec::formatAxisValue(3.96), "+4");
    EXPECT_EQ(rec::formatAxisValue(6.5549), "+6.6");
    // The sign is chosen after rounding, so a tiny negative remainder is shown as +0 and not as
    // -0.
    EXPECT_EQ(rec::formatAxisValue(-1e-12), "+0");
    EXPECT_EQ(rec::formatAxisTime(0), "0");
    EXPECT_EQ(rec::formatAxisTime(120), "120");
    EXPECT_EQ(rec::formatAxisTime(-5), "-5");
    // Round(N / 20), but never 0: a short record is labelled every second.
    for (const auto& [n, step] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 1}, {29, 1}, {30, 2},
                                                                  {400, 20}, {5400, 270}}) {
        // For 29 seconds 1.45 rounds to 1, for 30 seconds 1.5 rounds to 2. For 9 seconds 0.45
        // rounds to 0 and is raised to 1, since a step of 0 would never advance along the axis.
        EXPECT_EQ(rec::timeLabelStep(n), step) << n;
    }
}

TEST_F(GraphTest, TheChooserOffersTheRecordedChannelsInItsOwnOrder) {
    EXPECT_TRUE(rec::graphChooserItems().empty());
    // The switches are set in a different order from the expected list, which shows that the order
    // comes from the chooser. The names must match the graph types letter for letter, including
    // the two blanks in the AC volts entry.
    g::eventDataRec = true;
    g::longitudeDataRec = true;
    g::attitudeControlModeDataRec = true;
    g::altitudeDataRec = true;
    g::ascsAcBusDataRec = true;
    EXPECT_EQ(rec::graphChooserItems(), (std::vector<std::string>{"Altitude", "Longitude", "Attitude Control Mode",
                                                                  "ASCS  Bus AC Volts", "Sequenced Events"}));
}

TEST_F(GraphTest, GraphWindowsCascadeAndAreListedByIdentity) {
    // The test keeps its own shared pointers, so the raw addresses passed to graphWindowClosed
    // stay valid after the list has let go of a window.
    auto first = std::make_shared<zenora::UiObject>();
    auto second = std::make_shared<zenora::UiObject>();
    auto third = std::make_shared<zenora::UiObject>();

    const rec::GraphPlace p1 = rec::nextGraphPlace();
    EXPECT_EQ(rec::addGraphWindow(first), 0);
    const rec::GraphPlace p2 = rec::nextGraphPlace();
    EXPECT_EQ(rec::addGraphWindow(second), 1);
    EXPECT_EQ(p1.top, 40);
    EXPECT_EQ(p1.left, 15);
    EXPECT_EQ(p2.top, 50);
    EXPECT_EQ(p2.left, 25);
    // The place is not needed, but the call moves the cascade on to 60 and 35, the place of the
    // third window.
    rec::nextGraphPlace();
    EXPECT_EQ(rec::addGraphWindow(third), 2);

    // Closing the first clears its own entry only; the next opens over the third.
    rec::graphWindowClosed(first.get());
    // The slot is emptied and not removed, so indexes 1 and 2 handed out earlier still lead to the
    // same windows.
    EXPECT_EQ(g::graphWindows[0], nullptr);
    EXPECT_EQ(g::graphWindows[1], second);
    EXPECT_EQ(g::graphWindows[2], third);
    const rec::GraphPlace p4 = rec::nextGraphPlace();
    // Closing moved the cascade back by 10 and this call moved it on again, which gives the third
    // window's place a second time.
    EXPECT_EQ(p4.top, 60);
    EXPECT_EQ(p4.left, 35);
    rec::graphWindowClosed(nullptr);  // a window of an emptied list: only the cascade moves

    // A window of an older list (emptied by a new mission) never clears a newer entry.
    g::initVariables();
    EXPECT_TRUE(g::graphWindows.empty());
    // The second window is still held here, so the new one cannot reuse its address and be
    // mistaken for it.
    auto fresh = std::make_shared<zenora::UiObject>();
    EXPECT_EQ(rec::addGraphWindow(fresh), 0);
    rec::graphWindowClosed(second.get());
    EXPECT_EQ(g::graphWindows[0], fresh);
    // The new mission put the cascade back to 30, 10 before the first place of 40. The new window
    // was added without asking for a place, so the close takes 10 off that start value.
    EXPECT_EQ(g::graphTop, 20);
}

}  // namespace

namespace {

TEST(GraphTimeLine, EventsTakeTheNextRowAndStartAgainAtTheTop) {
    // Eight events in a graph 200 pixels high (row step 25): rows 15 .. 165, then 15 again.
    std::vector<std::int32_t> times{0};
    for (int i = 0; i < 8; ++i) times.push_back(i * 10);
    // The count includes the placeholder at index 0, which is never drawn, so nine entries give
    // eight marks. The span of 0 to 99 is 100 seconds over 600 pixels, or 6 pixels a second:
    // second 10 is at 60, with its text 3 pixels further right.
    const auto marks = dataRecordingMethods::timeLineMarks(times, times.size(), 99, 600, 200, false);
    ASSERT_EQ(marks.size(), 8u);
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(marks[k].row, 15 + 25 * static_cast<int>(k)) << k;
    // The eighth row would be 15 + 7 * 25 = 190, and the marks go back to the top instead.
    EXPECT_EQ(marks[7].row, 15);
    EXPECT_EQ(marks[0].x, 0) << "second 0 is drawn";
    EXPECT_EQ(marks[1].x, 60);
    EXPECT_EQ(marks[1].textX, 63);
}

TEST(GraphTimeLine, SecondsInOrderAndEntriesOfOneSecondInLogOrder) {
    // Log order 5, 2, 5, -3 (countdown), 200 (past the span): drawn 2, 5, 5.
    const std::vector<std::int32_t> times{0, 5, 2, 5, -3, 200};
    const auto marks = dataRecordingMethods::timeLineMarks(times, times.size(), 9, 100, 100, false);
    ASSERT_EQ(marks.size(), 3u);
    // The entry is an index into the log, not a position in the drawing, so a caller can look up
    // the text of a mark after the marks were sorted by second.
    EXPECT_EQ(marks[0].entry, 2u);
    EXPECT_EQ(marks[1].entry, 1u);
    EXPECT_EQ(marks[2].entry, 3u);
    EXPECT_EQ(marks[1].x, marks[2].x) << "two events of one second share a column, one row apart";
    // 100 / 8 is 12.5, and the half is rounded up.
    EXPECT_EQ(marks[2].row - marks[1].row, 13) << "Round(100 / 8)";

    // The mode time line: a record of second 0 is not drawn; rows step H / 4.
    const std::vector<std::int32_t> modeTimes{0, 0, 1, 1};
    const auto modes = dataRecordingMethods::timeLineMarks(modeTimes, modeTimes.size(), 9, 100, 100, true);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].entry, 2u);
    // The first drawn record takes row 15 and the next one is 100 / 4 = 25 lower.
    EXPECT_EQ(modes[1].row, 40);
    // A count of 1 covers the placeholder alone, whatever else the list holds, so there is nothing
    // to draw.
    EXPECT_TRUE(dataRecordingMethods::timeLineMarks(times, 1, 9, 100, 100, false).empty());
}

}  // namespace
