// The console's flight dynamics plots (windows by mission mode and units, the pixel mapping,
// the one-in-four thinning, the erase buttons), the flight surgeon's scopes and their knobs and
// time-base buttons, and the retrofire controller's new retrofire time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/core/plotter.hpp"
#include "console/core/retro_time.hpp"
#include "console/core/scope.hpp"

namespace {

namespace g = mcc::globals;

// ---- plots -------------------------------------------------------------------------------

struct PlotRow {
    const char* mode;
    bool metric;
    int plot;
    double xMax, yMin, yMax;
    int xOffset, yOffset, dataMax;
    mcc::PlotTexts texts;
};

TEST(PlotSetUp, WindowsAndTextsByModeAndUnits) {
    const PlotRow table[] = {
        {"Orbital", true, 0, 600, 0, 10000, 0, 0, 600, {"MET", "Velocity\nmeters/sec", "00:00:00", "00:10:00", "0", "10,000"}},
        {"Orbital", false, 0, 600, 0, 9144, 0, 0, 600, {"MET", "Velocity\nfeet/sec", "00:00:00", "00:10:00", "0", "30,000"}},
        {"Sub-Orbital", true, 0, 600, 0, 3000, 0, 0, 600, {"MET", "Velocity\nmeters/sec", "00:00:00", "00:10:00", "0", "3,000"}},
        {"Sub-Orbital", false, 0, 600, 0, 3048, 0, 0, 600, {"MET", "Velocity\nfeet/sec", "00:00:00", "00:10:00", "0", "10,000"}},
        {"Orbital", true, 1, 950000, 0, 300000, 0, 0, 900, {"Range Km", "Altitude\nKm", "0", "950", "0", "300"}},
        {"Sub-Orbital", true, 1, 950000, 0, 300000, 0, 0, 900, {"Range Km", "Altitude\nKm", "0", "950", "0", "300"}},
        {"Orbital", false, 1, 928000, 0, 315000, 0, 0, 900, {"Range Nm", "Altitude\nNm", "0", "500", "0", "170"}},
        {"Sub-Orbital", false, 1, 928000, 0, 278000, 0, 0, 900, {"Range Nm", "Altitude\nNm", "0", "500", "0", "150"}},
        {"Orbital", true, 2, 600, 0, 400000, 0, 0, 600, {"MET", "Altitude\nKm", "00:00:00", "00:10:00", "0", "400"}},
        {"Orbital", false, 2, 600, 0, 370000, 0, 0, 600, {"MET", "Altitude\nNm", "00:00:00", "00:10:00", "0", "200"}},
        {"Sub-Orbital", true, 2, 600, 0, 280000, 0, 0, 600, {"MET", "Altitude\nKm", "00:00:00", "00:10:00", "0", "280"}},
        {"Sub-Orbital", false, 2, 600, 0, 278000, 0, 0, 600, {"MET", "Altitude\nNm", "00:00:00", "00:10:00", "0", "150"}},
        {"Orbital", true, 3, 40, -35, 35, 80, -90, 600, {"Longitude", "Latitude", "-80", "-40", "-35", "35"}},
        {"Orbital", false, 3, 40, -35, 35, 80, -90, 600, {"Longitude", "Latitude", "-80", "-40", "-35", "35"}},
        {"Sub-Orbital", false, 3, 5, 0, 30, 80, 0, 600, {"Longitude", "Latitude", "-80", "-75", "0", "30"}},
        // The mode is compared without regard to case; anything but "Orbital" is sub-orbital.
        {"orbital", true, 0, 600, 0, 10000, 0, 0, 600, {"MET", "Velocity\nmeters/sec", "00:00:00", "00:10:00", "0", "10,000"}},
        {"", true, 3, 5, 0, 30, 80, 0, 600, {"Longitude", "Latitude", "-80", "-75", "0", "30"}},
        {"Ballistic", true, 2, 600, 0, 280000, 0, 0, 600, {"MET", "Altitude\nKm", "00:00:00", "00:10:00", "0", "280"}},
    };
    for (const PlotRow& row : table) {
        g::SimulatorMode = row.mode;
        g::enableMetric = row.metric;
        mcc::Instruments in;
        mcc::initPlotters(in);
        const mcc::Plotter& p = in.plots[static_cast<std::size_t>(row.plot)];
        const std::string what = std::string(row.mode) + (row.metric ? " metric" : " imperial") + " plot " +
                                 std::to_string(row.plot + 1);
        EXPECT_EQ(p.x_Minimum, 0.0) << what;
        EXPECT_EQ(p.x_Maximum, row.xMax) << what;
        EXPECT_EQ(p.y_Minimum, row.yMin) << what;
        EXPECT_EQ(p.y_Maximum, row.yMax) << what;
        EXPECT_EQ(p.xOffset, row.xOffset) << what;
        EXPECT_EQ(p.yOffset, row.yOffset) << what;
        EXPECT_EQ(p.dataMax, row.dataMax) << what;
        EXPECT_EQ(p.texts, row.texts) << what << ": " << p.texts.yTitle << " " << p.texts.xMin << ".." << p.texts.xMax;
    }
}

// Where the window's ends and key values land on the 180-pixel canvas.
TEST(PlotGeometry, KeyValuesLandOnTheEdgesTheLabelsName) {
    mcc::Plotters plots;
    mcc::initPlotters(plots, true, false);
    // Orbital imperial velocity: 9144 m/s ("30,000" ft/s) on the top edge, 0 on the bottom.
    EXPECT_EQ(plots[0].pixel({0, 0}), (mcc::Pixel{0, 180}));
    EXPECT_EQ(plots[0].pixel({600, 9144}), (mcc::Pixel{180, 0}));
    EXPECT_EQ(plots[0].pixel({300, 4572}), (mcc::Pixel{90, 90}));
    // Orbital ground track: longitude -80 to -40 across, latitude 0 at mid-height, -35 to 35.
    EXPECT_EQ(plots[3].pixel({-80, 0}), (mcc::Pixel{0, 90}));
    EXPECT_EQ(plots[3].pixel({-40, 35}), (mcc::Pixel{180, 0}));
    EXPECT_EQ(plots[3].pixel({-60, -35}), (mcc::Pixel{90, 180}));

    // Grid spacing goes through the product and truncates: 17 for a range of 300000, 18 for
    // 10000, 600 or 70.
    mcc::initPlotters(plots, true, true);
    EXPECT_EQ(plots[1].yint(), 17);
    EXPECT_EQ(plots[0].yint(), 18);
    EXPECT_EQ(plots[0].xint(), 18);
    EXPECT_EQ(plots[3].yint(), 18);

    // Both edges count as inside; -0.9 truncates to 0 and is inside too.
    const mcc::Plotter& p = plots[0];
    EXPECT_TRUE(mcc::Plotter::inside(p.pixel({600, 0})));
    EXPECT_TRUE(mcc::Plotter::inside(p.pixel({-0.9 * 600 / 180, 0})));
    EXPECT_FALSE(mcc::Plotter::inside(p.pixel({-2.0 * 600 / 180, 0})));
    EXPECT_FALSE(mcc::Plotter::inside(p.pixel({0, 10100})));
    EXPECT_TRUE(mcc::Plotter::inside(p.pixel({0, 10050}))) << "-0.9 of a pixel above the top";
    // A value beyond 32 bits saturates and is outside.
    EXPECT_FALSE(mcc::Plotter::inside(p.pixel({1e300, 0})));
}

// Feeds `n` points (t, v) with t counting on from `from`.
void feed(mcc::Plotter& p, int n, double from, double v) {
    for (int i = 0; i < n; ++i) p.addDataPoint(from + i, v);
}

TEST(PlotPoints, OneInFourKeptUpToTheBudgetAndGapsAroundPointsOutside) {
    mcc::Plotters plots;
    mcc::initPlotters(plots, true, true);
    mcc::Plotter& p = plots[0];
    feed(p, 3, 0, 100);
    EXPECT_EQ(p.dataCount(), 0);
    p.addDataPoint(3, 100);
    EXPECT_EQ(p.dataCount(), 1);
    EXPECT_EQ(p.points().front(), (mcc::PlotPoint{3, 100}));
    EXPECT_TRUE(p.segments().empty()) << "one point draws nothing";
    feed(p, 4, 4, 100);
    ASSERT_EQ(p.dataCount(), 2);
    EXPECT_EQ(p.segments().size(), 1u);

    // A fresh plot after two offers keeps the second offer after it: the counter runs on.
    feed(p, 2, 8, 100);
    p.initPlot();
    EXPECT_EQ(p.dataCount(), 0);
    p.addDataPoint(10, 100);
    EXPECT_EQ(p.dataCount(), 0);
    p.addDataPoint(11, 100);
    EXPECT_EQ(p.dataCount(), 1);

    // The budget: the 601st kept point is not drawn and the trace stops growing.
    p.initPlot();
    for (int i = 0; i < 4 * 601; ++i) p.addDataPoint(i / 4, 100);
    EXPECT_EQ(p.dataCount(), 600);
    const auto drawn = p.segments();
    EXPECT_EQ(drawn.size(), 599u);
    p.addDataPoint(0, 0);
    feed(p, 4, 0, 5000);
    EXPECT_EQ(p.segments(), drawn);

    // inside, outside, inside, inside: only the last segment is drawn.
    p.initPlot();
    for (double v : {100.0, 20000.0, 100.0, 200.0}) feed(p, 4, 0, v);
    ASSERT_EQ(p.dataCount(), 4);
    const auto segments = p.segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].to, p.pixel(p.points()[2]));
    EXPECT_EQ(segments[0].from, p.pixel(p.points()[3]));
}

TEST(PlotErase, TimePlotsRestartNowInA360SecondWindow) {
    mcc::Plotters plots;
    mcc::initPlotters(plots, true, true);
    mcc::Plotter& p = plots[0];
    feed(p, 6, 0, 100);  // two offers past a kept one
    eraseTimePlot(p, -120);
    EXPECT_EQ(p.x_Minimum, -120);
    EXPECT_EQ(p.x_Maximum, 240);
    EXPECT_EQ(p.xOffset, 120);
    EXPECT_EQ(p.texts.xMin, "-00:02:00");
    EXPECT_EQ(p.texts.xMax, "00:04:00");
    EXPECT_EQ(p.dataCount(), 0);
    EXPECT_EQ(p.pixel({-120, 0}).x, 0);
    EXPECT_EQ(p.pixel({240, 0}).x, 180);
    // The y window and texts stay.
    EXPECT_EQ(p.y_Maximum, 10000);
    EXPECT_EQ(p.texts.yMax, "10,000");
    // The thinning phase is not reset: the second offer after the erase is kept.
    p.addDataPoint(-120, 100);
    p.addDataPoint(-119, 100);
    EXPECT_EQ(p.dataCount(), 1);

    // A later set-up puts the 0 to 600 window back and the labels read the drawing again.
    mcc::initPlotters(plots, true, true);
    EXPECT_EQ(p.xOffset, 0);
    EXPECT_EQ(p.pixel({600, 0}).x, 180);
    EXPECT_EQ(p.texts.xMax, "00:10:00");
}

TEST(PlotErase, GroundTrackStartsAtTheCapsulesLongitude) {
    const struct {
        bool orbital;
        double longitude;
        int xOffset;
        const char* xMin;
        const char* xMax;
        const char* yMin;
        const char* yMax;
    } table[] = {
        {true, -80.6, 81, "-81", "-41", "-35", "35"},
        {true, 15.2, -15, "15", "55", "-35", "35"},
        {true, -80.5, 81, "-81", "-41", "-35", "35"},  // halves away from zero
        {true, 179.7, -180, "180", "220", "-35", "35"},
        // Sub-orbital: the mode's five-degree, 0 to 30 window keeps its size, so the labels
        // name what is drawn.
        {false, -79.4, 79, "-79", "-74", "0", "30"},
    };
    for (const auto& row : table) {
        mcc::Plotters plots;
        mcc::initPlotters(plots, row.orbital, true);
        mcc::Plotter& p = plots[3];
        const mcc::Plotter before = p;
        eraseGroundTrackPlot(p, row.longitude);
        EXPECT_EQ(p.xOffset, row.xOffset) << row.longitude;
        EXPECT_EQ(p.texts.xMin, row.xMin) << row.longitude;
        EXPECT_EQ(p.texts.xMax, row.xMax) << row.longitude;
        EXPECT_EQ(p.texts.yMin, row.yMin) << row.longitude;
        EXPECT_EQ(p.texts.yMax, row.yMax) << row.longitude;
        EXPECT_EQ(p.y_Minimum, before.y_Minimum);
        EXPECT_EQ(p.yOffset, before.yOffset);
        // The label at the left edge is the longitude drawn there.
        EXPECT_EQ(p.pixel({static_cast<double>(-row.xOffset), 0}).x, 0) << row.longitude;
    }
}

TEST(PlotSetUp, TwiceIsOnceAndEqualEndsDrawNothing) {
    mcc::Plotters once;
    mcc::Plotters twice;
    mcc::initPlotters(once, true, false);
    mcc::initPlotters(twice, true, false);
    mcc::initPlotters(twice, true, false);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(once[i].texts, twice[i].texts);
        EXPECT_EQ(once[i].x_Maximum, twice[i].x_Maximum);
        EXPECT_EQ(once[i].y_Maximum, twice[i].y_Maximum);
        EXPECT_EQ(once[i].xint(), twice[i].xint());
        EXPECT_EQ(once[i].dataCount(), 0);
    }

    mcc::Plotter p;
    p.dataMax = 10;
    p.x_Maximum = 600;
    p.initPlot();  // y window 0 to 0
    EXPECT_FALSE(p.scaled());
    feed(p, 12, 0, 1);
    EXPECT_EQ(p.dataCount(), 3);
    EXPECT_TRUE(p.segments().empty());
}

TEST(PlotSetUp, ConsoleSetUpKeepsTheThinningPhaseAndFollowsTheMode) {
    g::initVariables();
    g::SimulatorMode = "Orbital";
    mcc::Instruments in;
    mcc::initIndicators(in);
    EXPECT_EQ(in.plots[0].y_Maximum, 10000) << "metric by default";
    feed(in.plots[0], 2, 0, 1);
    g::SimulatorMode = "Sub-Orbital";
    mcc::initIndicators(in);
    EXPECT_EQ(in.plots[0].y_Maximum, 3000);
    feed(in.plots[0], 2, 0, 1);
    EXPECT_EQ(in.plots[0].dataCount(), 1);
}

// ---- scopes ------------------------------------------------------------------------------

std::vector<int> rows(const std::vector<mcc::TraceLine>& trace) {
    std::vector<int> out;
    for (const auto& l : trace) out.push_back(l.line.y1);
    return out;
}

TEST(Scope, TraceOfTheWorkedExamplesAndItsEdges) {
    mcc::ScopeSettings heart;
    heart.type = "heartRate";
    const auto trace = mcc::scopeTrace(heart, 72);
    ASSERT_EQ(trace.size(), 121u);
    // The first line rises in column 10 from the zero line to the first sample.
    EXPECT_EQ(trace[0].line, (mcc::ScopeLine{10, 70, 10, 72}));
    EXPECT_EQ(trace[1].line, (mcc::ScopeLine{10, 72, 11, 70}));
    EXPECT_EQ(trace[2].line, (mcc::ScopeLine{11, 70, 12, 67}));
    EXPECT_EQ(trace[0].green, 102);
    EXPECT_EQ(trace[2].green, 106);
    EXPECT_EQ(trace[77].green, 255) << "full green from column 87";
    EXPECT_EQ(trace[76].green, 254);

    // No rate yet: flat on the zero line.
    for (int y : rows(mcc::scopeTrace(heart, 0))) EXPECT_EQ(y, 70);

    // The type is compared without regard to case; anything else is the breath trace.
    mcc::ScopeSettings upper = heart;
    upper.type = "HEARTRATE";
    EXPECT_EQ(rows(mcc::scopeTrace(upper, 72)), rows(trace));
    mcc::ScopeSettings breath;
    breath.type = "";
    const auto b = rows(mcc::scopeTrace(breath, 12));
    EXPECT_EQ(b.front(), 70);
    EXPECT_EQ(b.back(), 55) << "climbs slowly to row 55 in column 130";
    breath.type = "breathRate";
    EXPECT_EQ(rows(mcc::scopeTrace(breath, 12)), b);

    // A time base of 13 is the same trace as 13 times the rate.
    mcc::ScopeSettings dense = heart;
    dense.secondScale = 13;
    EXPECT_EQ(rows(mcc::scopeTrace(dense, 72)), rows(mcc::scopeTrace(heart, 72 * 13)));

    // xOffset 1 shifts the waveform one column left.
    mcc::ScopeSettings shifted = heart;
    shifted.xOffset = 1;
    const auto s = rows(mcc::scopeTrace(shifted, 72));
    for (std::size_t i = 0; i + 1 < s.size(); ++i) EXPECT_EQ(s[i], rows(trace)[i + 1]) << "column " << 10 + i;

    // On a wider scope the counter wraps after 120 columns: column 131 repeats column 11.
    const auto wide = rows(mcc::scopeTrace(heart, 72, 200));
    EXPECT_EQ(wide[131 - 10], wide[11 - 10]);
    EXPECT_TRUE(mcc::scopeTrace(heart, 72, 19).empty());
}

TEST(Scope, GraticuleAxesAndNineTicksEachWay) {
    const auto lines = mcc::scopeGraticule(70);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], (mcc::ScopeLine{70, 10, 70, 130}));
    EXPECT_EQ(lines[1], (mcc::ScopeLine{10, 70, 130, 70}));
    EXPECT_EQ(lines[2], (mcc::ScopeLine{10, 60, 10, 80}));
    EXPECT_EQ(lines[3], (mcc::ScopeLine{60, 10, 80, 10}));
    EXPECT_EQ(lines[19], (mcc::ScopeLine{60, 130, 80, 130}));
}

TEST(ScopeKnobs, BoundsFromTheSetUp) {
    const struct {
        int scope;
        mcc::ScopeKnob knob;
        int lowest, highest;
    } table[] = {
        {0, mcc::ScopeKnob::gain, 9, 54},     {1, mcc::ScopeKnob::gain, 2, 62},
        {0, mcc::ScopeKnob::yOffset, 62, 77}, {1, mcc::ScopeKnob::yOffset, 62, 77},
        {0, mcc::ScopeKnob::xOffset, -8, 7},  {1, mcc::ScopeKnob::xOffset, -8, 7},
    };
    const auto value = [](const mcc::SurgeonControls& c, int scope, mcc::ScopeKnob knob) {
        const auto& s = c.scopes[static_cast<std::size_t>(scope)];
        return knob == mcc::ScopeKnob::gain ? s.amplitude : knob == mcc::ScopeKnob::yOffset ? s.yOffset : s.xOffset;
    };
    for (const auto& row : table) {
        for (const int x : {0, 29}) {
            mcc::SurgeonControls c;
            mcc::initSurgeonControls(c);
            const auto k = static_cast<std::size_t>(row.knob);
            const auto sc = static_cast<std::size_t>(row.scope);
            const int steps = x < 15 ? 7 : 8;
            for (int i = 0; i < steps; ++i) EXPECT_TRUE(mcc::pressKnob(c, row.scope, row.knob, x));
            const int end = value(c, row.scope, row.knob);
            EXPECT_EQ(c.knob[sc][k], x < 15 ? 0 : 15);
            // One more click is absorbed: same position, same value, same picture.
            EXPECT_FALSE(mcc::pressKnob(c, row.scope, row.knob, x));
            EXPECT_EQ(value(c, row.scope, row.knob), end);
            EXPECT_EQ(c.knob[sc][k], x < 15 ? 0 : 15);
            const bool lowers = (row.knob == mcc::ScopeKnob::gain) == (x < 15);
            EXPECT_EQ(end, lowers ? row.lowest : row.highest) << "scope " << row.scope << " knob " << k << " x " << x;
            // The other scope is untouched.
            mcc::SurgeonControls fresh;
            mcc::initSurgeonControls(fresh);
            EXPECT_EQ(c.scopes[1 - sc], fresh.scopes[1 - sc]);
        }
    }

    // One click each way on the heart gain; x = 15 is the right half.
    mcc::SurgeonControls c;
    mcc::initSurgeonControls(c);
    mcc::pressKnob(c, 0, mcc::ScopeKnob::gain, 14);
    EXPECT_EQ(c.scopes[0].amplitude, 27);
    EXPECT_EQ(c.knob[0][2], 6);
    EXPECT_STREQ(mcc::knobPicture(c.knob[0][2]), "epiSw0");
    mcc::pressKnob(c, 0, mcc::ScopeKnob::gain, 15);
    mcc::pressKnob(c, 0, mcc::ScopeKnob::gain, 15);
    EXPECT_EQ(c.scopes[0].amplitude, 33);
    EXPECT_EQ(c.knob[0][2], 8);
    EXPECT_STREQ(mcc::knobPicture(7), "epiSw1");
    mcc::pressKnob(c, 0, mcc::ScopeKnob::yOffset, 3);
    EXPECT_EQ(c.scopes[0].yOffset, 71) << "a left click draws the trace a pixel lower";
    EXPECT_EQ(c.scopes[1].amplitude, 30);
    EXPECT_EQ(c.scopes[1].yOffset, 70);
}

TEST(ScopeButtons, TimeBaseAndSetUpKeepsTheScopesSettings) {
    mcc::SurgeonControls c;
    mcc::initSurgeonControls(c);
    EXPECT_EQ(c.rateButton, (std::array<int, 2>{4, 4}));
    mcc::pressRateButton(c, 0, 0);
    EXPECT_EQ(c.scopes[0].secondScale, 13.0);
    EXPECT_EQ(c.rateButton[0], 0);
    EXPECT_EQ(c.scopes[1].secondScale, 1.0) << "the breath scope is unaffected";
    const double factors[] = {13, 7, 4, 2, 1};
    for (int b = 0; b < 5; ++b) {
        mcc::pressRateButton(c, 1, b);
        EXPECT_EQ(c.scopes[1].secondScale, factors[b]);
        EXPECT_EQ(c.rateButton[1], b);
    }
    mcc::pressKnob(c, 0, mcc::ScopeKnob::gain, 0);
    mcc::pressKnob(c, 1, mcc::ScopeKnob::xOffset, 0);

    // The console set-up: buttons to "0.125" and knobs to 7, scopes as they were.
    mcc::Instruments in;
    in.surgeon = c;
    g::initVariables();
    mcc::initIndicators(in);
    EXPECT_EQ(in.surgeon.rateButton, (std::array<int, 2>{4, 4}));
    EXPECT_EQ(in.surgeon.knob[0], (std::array<std::int32_t, 3>{7, 7, 7}));
    EXPECT_EQ(in.surgeon.scopes[0].secondScale, 13.0);
    EXPECT_EQ(in.surgeon.scopes[0].amplitude, 27);
    EXPECT_EQ(in.surgeon.scopes[1].xOffset, 1);
    EXPECT_EQ(in.surgeon.scopes[0].type, "heartRate");
    EXPECT_EQ(in.surgeon.scopes[1].type, "breathRate");
}

// ---- new retrofire time ------------------------------------------------------------------

TEST(RetroTime, ArrowsStepOneCountOfSeconds) {
    using mcc::RetroUnit;
    const struct {
        std::int32_t from;
        RetroUnit unit;
        bool up;
        std::int32_t to;
    } table[] = {
        {0, RetroUnit::hours, false, 0},
        {0, RetroUnit::minutes, false, 0},
        {0, RetroUnit::seconds, false, 0},
        {59, RetroUnit::minutes, false, 59},
        {59, RetroUnit::seconds, false, 58},
        {3570, RetroUnit::minutes, true, 3630},   // 00:59:30 -> 01:00:30
        {3630, RetroUnit::minutes, false, 3570},  // and back, the minutes showing 00
        {3599, RetroUnit::hours, false, 3599},
        {3600, RetroUnit::hours, false, 0},
        {359999, RetroUnit::seconds, true, 360000},  // no upper limit at 100 hours
        {INT32_MAX - 100, RetroUnit::hours, true, INT32_MAX - 100},
        {INT32_MAX - 1, RetroUnit::seconds, true, INT32_MAX},
    };
    for (const auto& row : table) {
        EXPECT_EQ(mcc::stepRetroTime(row.from, row.unit, row.up), row.to)
            << row.from << " unit " << static_cast<int>(row.unit) << (row.up ? " up" : " down");
    }
}

TEST(RetroTime, SendCheckedAsTheSimulatorsDialogChecks) {
    const struct {
        std::int32_t composed;
        std::int32_t missionTime;
        const char* command;  // empty: refused
    } table[] = {
        {4 * 3600 + 31 * 60 + 56, 3100, "clientRetroTimerReset,04:31:56"},
        {3101, 3100, "clientRetroTimerReset,00:51:41"},
        {3100, 3100, ""},  // not later than the mission time
        {600, 3100, ""},
        {0, -600, "clientRetroTimerReset,00:00:00"},  // during the countdown
        {360000, 3100, "clientRetroTimerReset,100:00:00"},  // the host decides from 100 hours
    };
    for (const auto& row : table) {
        const mcc::RetroTimeSend send = mcc::retroTimeToSend(row.composed, row.missionTime, true);
        EXPECT_EQ(send.command, row.command) << row.composed << " at " << row.missionTime;
        EXPECT_EQ(send.caution.empty(), *row.command != '\0');
        // Not logged on: nothing to send and nothing to say, whatever the times.
        const mcc::RetroTimeSend idle = mcc::retroTimeToSend(row.composed, row.missionTime, false);
        EXPECT_TRUE(idle.command.empty() && idle.caution.empty()) << row.composed << " at " << row.missionTime;
    }
    EXPECT_EQ(mcc::retroTimeToSend(600, 3100, true).caution,
              "The new retrograde time you have chosen, 00:10:00, is earlier than the current Mission Elapsed "
              "Time, 00:51:40. Please change to a time later than 00:51:40.");
}

}  // namespace
