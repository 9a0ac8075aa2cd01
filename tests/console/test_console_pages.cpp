// The console pages as data, headless: every instrument the decoder writes stands on a page,
// the tables hold what the window needs (counts by kind, control sets, places on the panel),
// the gauge faces agree with the pointer rule, and the command buttons' press table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/core/command_buttons.hpp"
#include "console/core/console_state.hpp"
#include "console/core/gauge_geometry.hpp"
#include "console/core/instruments.hpp"
#include "console/core/pages.hpp"
#include "sim/network/wire.hpp"

namespace {

namespace g = mcc::globals;
namespace geo = mcc::geometry;

// A telemetry message in which every field the pages read carries a value that is not a
// set-up value: numbers 1 + k/8 for field k, every flag "T", every status word a lit one.
std::string richTelemetry() {
    std::string t = "telemetry";
    for (int k = 1; k <= 70; ++k) {
        std::string field;
        switch (k) {
            case 10: field = "go"; break;
            case 11: field = "ASCS-Rate Damping"; break;
            case 12: field = "RSCS"; break;
            case 26: case 27: field = "nogo"; break;
            case 35: case 36: field = "ON"; break;
            case 41: field = "F"; break;
            case 59: field = "1234"; break;
            case 65: case 66: case 67: field = "0"; break;
            default: field = k >= 37 && k <= 55 ? "T" : std::to_string(1.0 + k / 8.0);
        }
        t += "," + field;
    }
    return t;
}

std::vector<const mcc::PageItem*> allItems() {
    std::vector<const mcc::PageItem*> items;
    for (const mcc::PageItem& item : mcc::headerItems()) items.push_back(&item);
    for (const mcc::Page& page : mcc::consolePages()) {
        for (const mcc::PageItem& item : page.items) items.push_back(&item);
    }
    return items;
}

// Copies what an item shows from `from` into `to`.
void copyShown(const mcc::PageItem& item, mcc::Instruments& to, mcc::Instruments& from) {
    const mcc::Binding a = mcc::bind(to, item), b = mcc::bind(from, item);
    if (a.gauge) *a.gauge = *b.gauge;
    if (a.level) *a.level = *b.level;
    if (a.lamp) *a.lamp = *b.lamp;
    if (a.caption) *a.caption = *b.caption;
    if (a.colour) *a.colour = *b.colour;
    if (a.seconds) *a.seconds = *b.seconds;
}

TEST(ConsolePages, EveryInstrumentTheDecoderWritesStandsOnAPage) {
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        SCOPED_TRACE(mode);
        g::SimulatorMode = mode;
        g::currConsole = 0;
        mcc::Instruments setUp, decoded;
        mcc::initIndicators(setUp);
        mcc::initIndicators(decoded);
        g::telemetryString = richTelemetry();
        double r = 0.25;
        for (int page = 0; page < mcc::kPageCount; ++page) mcc::updateConsole(decoded, page, [&r] { return r; });
        ASSERT_NE(decoded, setUp) << "the message changed the instruments";

        // Put back what the pages show, and what the frame keeps for the map and the plots; any
        // difference left is something decoded that no page shows.
        for (const mcc::PageItem* item : allItems()) copyShown(*item, decoded, setUp);
        decoded.groundTrack = setUp.groundTrack;
        decoded.trackMinute = setUp.trackMinute;
        decoded.trackRevision = setUp.trackRevision;
        decoded.flightTime = setUp.flightTime;
        decoded.plots = setUp.plots;
        decoded.plotRedraws = setUp.plotRedraws;  // the flight dynamics page's plotters
        decoded.heartFreq = setUp.heartFreq;      // the surgeon's scopes
        decoded.breathFreq = setUp.breathFreq;
        decoded.revision = setUp.revision;
        EXPECT_EQ(decoded, setUp);
        if (decoded != setUp) {
            for (int k = 0; k < 2; ++k) EXPECT_EQ(decoded.pitch[k], setUp.pitch[k]);
            EXPECT_EQ(decoded.events, setUp.events);
        }
    }
    g::telemetryString = g::kBlankTelemetry;
    g::SimulatorMode.clear();
}

TEST(ConsolePages, EveryInstrumentItemIsBoundAndEveryNameIsUnique) {
    mcc::Instruments in;
    std::set<std::pair<std::string, int>> seen;
    for (const mcc::PageItem* item : allItems()) {
        EXPECT_TRUE(seen.insert({std::string(item->name), item->index}).second) << item->name << " " << item->index;
        const bool shows = item->kind == mcc::kind::vGauge || item->kind == mcc::kind::hGauge ||
                           item->kind == mcc::kind::indicator || item->kind == mcc::kind::eventLight ||
                           item->kind == mcc::kind::clock;
        if (shows) {
            EXPECT_TRUE(mcc::bind(in, *item).any()) << item->name;
        }
    }
    // The two members of an attitude gauge set show two values.
    EXPECT_NE(mcc::bind(in, *mcc::findItem("pitchGauge", 0)).gauge, mcc::bind(in, *mcc::findItem("pitchGauge", 1)).gauge);
}

TEST(ConsolePages, ControlsByKindAndThePlacesOfTheControlSets) {
    // Instances by kind as the window lays them out; the lost-telemetry timer, the page panel
    // and the plot erase button that page 6 never shows are not page items.
    std::map<std::string_view, int> count;
    for (const mcc::PageItem* item : allItems()) ++count[item->kind];
    const std::map<std::string_view, int> expected{
        {mcc::kind::vGauge, 37},         {mcc::kind::hGauge, 3},          {mcc::kind::indicator, 12},
        {mcc::kind::eventLight, 20},     {mcc::kind::clock, 4},           {mcc::kind::retroTimeDisplay, 1},
        {mcc::kind::oscilloscope, 2},    {mcc::kind::plotter, 4},         {mcc::kind::commandButton, 22},
        {mcc::kind::worldMap, 1},        {mcc::kind::label, 124},         {mcc::kind::title, 1},
        {mcc::kind::frame, 24},          {mcc::kind::scopeFrame, 2},      {mcc::kind::roundFrame, 1},
        {mcc::kind::titleBox, 1},        {mcc::kind::radioChannelButton, 7}, {mcc::kind::timeBaseButton, 10},
        {mcc::kind::plotEraseButton, 3}, {mcc::kind::retroTimeSend, 1},   {mcc::kind::clearNotesButton, 1},
        {mcc::kind::scopeKnob, 6},       {mcc::kind::retroTimeArrows, 3}, {mcc::kind::documentField, 3},
        {mcc::kind::notesField, 1},
    };
    EXPECT_EQ(count, expected);

    // The hold and abort buttons: member index to page, all at the same place.
    const int holdPage[10] = {7, 10, 2, 4, 5, 8, 9, 6, 3, 1};
    const int abortPage[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    for (int i = 0; i < 10; ++i) {
        const mcc::PageItem* hold = mcc::findItem("holdButton", i);
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(mcc::pageOf(*hold), holdPage[i]) << i;
        EXPECT_EQ(hold->rect, (mcc::Rect{551, 401, 70, 40}));
    }
    for (int i = 0; i < 8; ++i) {
        const mcc::PageItem* abort = mcc::findItem("abortButton", i);
        ASSERT_NE(abort, nullptr);
        EXPECT_EQ(mcc::pageOf(*abort), abortPage[i]) << i;
        EXPECT_EQ(abort->rect, (mcc::Rect{551, 461, 70, 40}));
    }
    for (int page : {0, 9, 10}) {
        for (const mcc::PageItem& item : mcc::consolePage(page).items) EXPECT_NE(item.name, "abortButton") << page;
    }
    // The attitude gauge sets: member 0 on page 1, member 1 on page 2.
    EXPECT_EQ(mcc::findItem("pitchGauge", 0)->rect, (mcc::Rect{25, 140, 45, 160}));
    EXPECT_EQ(mcc::findItem("pitchGauge", 1)->rect, (mcc::Rect{240, 141, 45, 160}));
    EXPECT_EQ(mcc::pageOf(*mcc::findItem("rollRateGauge", 1)), 2);
    // The breath scope group is the heart group 190 px lower.
    for (auto [heart, breath] : {std::pair{"heartBeatScope", "breathRateScope"}, std::pair{"XOffsetCntl", "xOffsetCntl2"},
                                 std::pair{"rate125SecBtn", "rate125secBtn2"}, std::pair{"Rectangle12", "Rectangle13"}}) {
        mcc::Rect moved = mcc::findItem(heart)->rect;
        moved.top += 190;
        EXPECT_EQ(mcc::findItem(breath)->rect, moved) << breath;
    }
    EXPECT_EQ(mcc::findItem("plotterxMaxLabel", 1)->align, mcc::Align::right);
    EXPECT_EQ(mcc::findItem("plotterxMaxLabel", 0)->align, mcc::Align::centre);
    EXPECT_EQ(mcc::findItem("telemetryLevelGauge")->rect.top, 161);

    // Every page item lies on the visible part of the page panel; the header above it.
    for (const mcc::Page& page : mcc::consolePages()) {
        EXPECT_EQ(page.title, mcc::pageTitle(page.number));
        for (const mcc::PageItem& item : page.items) {
            EXPECT_GE(item.rect.top, mcc::kPagePanel.top) << item.name;
            EXPECT_GE(item.rect.left, 0) << item.name;
            EXPECT_LE(item.rect.left + item.rect.width, mcc::kWindowWidth) << item.name;
            EXPECT_LE(item.rect.top + item.rect.height, mcc::kWindowHeight) << item.name;
        }
    }
}

TEST(ConsolePages, GaugeFacesAgreeWithThePointerRule) {
    // Rows of the pointer for set-up values and the ends of the scales.
    struct Row {
        double value, scale, offset;
        int row;
    };
    const Row rows[] = {
        {0, 0.408, 180, 77},      // pitch and roll at zero: mid-face
        {0, 6.125, 12, 77},       // rates at zero
        {0, 4.9, 0, 151},         // the zero row
        {-12, 6.125, 12, 151},    // bottom of the rate scale
        {12, 6.125, 12, 4},       // top of the rate scale
        {180, 0.408, 180, 4},     // 360 x 0.408 = 146.88 rows: the fraction is dropped
        {-200, 0.408, 180, 159},  // below the scale: the pointer leaves the face
        {10.5, 14, 0, 4},         // manual fuel full
    };
    for (const Row& r : rows) EXPECT_EQ(geo::pointerRow(r.value, r.scale, r.offset), r.row) << r.value << " " << r.scale;

    // Every gauge item: its face exists, and the face's lowest and highest marks stand where the
    // gauge points for the face's lowest and highest readings (a quantity face: empty and full).
    for (const mcc::Page& page : mcc::consolePages()) {
        for (const mcc::PageItem& item : page.items) {
            if (item.kind != mcc::kind::vGauge) continue;
            SCOPED_TRACE(std::string(item.name));
            const geo::GaugeFace* face = geo::findGaugeFace(item.picture);
            ASSERT_NE(face, nullptr);
            if (item.scale == 0.0) continue;  // scaled by the mission mode below
            const double low = face->fractionOfFull ? 0.0 : face->low;
            const double high = face->fractionOfFull ? geo::kFullTravel / item.scale : face->high;
            EXPECT_EQ(geo::pointerTipRow(low, item.scale, item.offset), geo::faceMarkRow(*face, face->low));
            EXPECT_NEAR(geo::pointerTipRow(high, item.scale, item.offset), geo::faceMarkRow(*face, face->high), 1);
        }
    }
    // The booster page's gauges, scaled by the mode, on the quantity face.
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        g::SimulatorMode = mode;
        mcc::Instruments in;
        mcc::initBoosterConsole(in);
        for (const mcc::Gauge* gauge : {&in.boosterFuel, &in.boosterLox, &in.sustainerChamber}) {
            EXPECT_EQ(geo::pointerTipRow(geo::kFullTravel / gauge->scale, gauge->scale, gauge->offset),
                      geo::faceMarkRow(*geo::findGaugeFace("quanGaugePict"), 1.0));
        }
    }
    g::SimulatorMode.clear();

    // The dial's needle: up and a little right at 20.5, up-left at 0, almost right at 41.
    struct NeedleRow {
        double value;
        geo::Needle n;
    };
    for (const NeedleRow& r : {NeedleRow{0, {43, 62, 15, 36}}, NeedleRow{20.5, {56, 58, 67, 22}}, NeedleRow{41, {64, 68, 102, 63}}}) {
        const geo::Needle n = geo::needle(r.value);
        EXPECT_EQ(std::vector<int>({n.innerX, n.innerY, n.outerX, n.outerY}),
                  std::vector<int>({r.n.innerX, r.n.innerY, r.n.outerX, r.n.outerY}))
            << r.value;
    }
}

// The telemetry field each gauge of the communicator, electrical, environmental and surgeon
// pages shows: field k is the (k+1)-th comma-separated item of the message.
struct GaugeField {
    int page;
    std::string_view control;
    int field;
};
constexpr GaugeField kGaugeFields[] = {
    {3, "uhfLevelGauge", 56},   {3, "hfLevelGauge", 57},      {3, "telemetryLevelGauge", 58},
    {4, "dcAmpsGauge", 20},     {4, "mainDCGauge", 21},       {4, "stbyDCGauge", 22},
    {4, "isolDCGauge", 23},     {4, "ascsACGauge", 24},       {4, "fansACGauge", 25},
    {5, "cabinPressGauge", 13}, {5, "cabinTempGauge", 14},    {5, "suitPressGauge", 15},
    {5, "suitTempGauge", 16},   {5, "o2PriQuanGauge", 17},    {5, "o2SecQuanGauge", 18},
    {5, "coolantQuanGauge", 19}, {10, "heartRateGauge", 30},  {10, "breathRateGauge", 31},
    {10, "bodyTempGauge", 16},  {10, "bpSystolicGauge", 32},  {10, "bpDistolicGauge", 33},
};

TEST(ConsolePages, EveryGaugeOfTheSystemsAndSurgeonPagesShowsItsOwnField) {
    g::SimulatorMode = "Orbital";
    // Every gauge and dial of those pages has its row.
    for (const int page : {3, 4, 5, 10}) {
        for (const mcc::PageItem& item : mcc::consolePage(page).items) {
            if (item.kind != mcc::kind::vGauge && item.kind != mcc::kind::hGauge) continue;
            const bool listed = std::any_of(std::begin(kGaugeFields), std::end(kGaugeFields),
                                            [&](const GaugeField& f) { return f.control == item.name && f.page == page; });
            EXPECT_TRUE(listed) << item.name << " on page " << page << " has no field in the table";
        }
    }
    // Each field carries a value of its own (1 + k/8), so a gauge showing a neighbour's field,
    // or two gauges swapped, read wrong.
    g::telemetryString = richTelemetry();
    for (const GaugeField& row : kGaugeFields) {
        mcc::Instruments in;
        mcc::initIndicators(in);
        mcc::updateConsole(in, row.page, [] { return 0.0; });
        const mcc::PageItem* item = mcc::findItem(row.control);
        ASSERT_NE(item, nullptr) << row.control;
        const mcc::Binding b = mcc::bind(in, *item);
        const double shown = b.gauge != nullptr ? b.gauge->value : b.level != nullptr ? *b.level : -1.0;
        EXPECT_DOUBLE_EQ(shown, 1.0 + row.field / 8.0) << row.control << " should show field " << row.field;
    }

    // The electrical page's failure lights, each on its own status field.
    const struct {
        const char* battery;  // field 26
        const char* inverter;  // field 27
        mcc::Lamp batteryLamp, inverterLamp;
    } lights[] = {
        {"T", "go", mcc::Lamp::red, mcc::Lamp::off},
        {"go", "t", mcc::Lamp::off, mcc::Lamp::red},
        {"F", "", mcc::Lamp::off, mcc::Lamp::off},
    };
    for (const auto& row : lights) {
        const std::string rich = richTelemetry();
        std::vector<std::string> items;
        for (const std::string_view f : zenora::wire::fields(rich)) items.emplace_back(f);
        items[26] = row.battery;
        items[27] = row.inverter;
        std::string text = items[0];
        for (std::size_t i = 1; i < items.size(); ++i) text += "," + items[i];
        g::telemetryString = text;
        mcc::Instruments in;
        mcc::initIndicators(in);
        mcc::updateConsole(in, 4, [] { return 0.0; });
        EXPECT_EQ(in.mainBattFail, row.batteryLamp) << row.battery << "/" << row.inverter;
        EXPECT_EQ(in.mainInvFail, row.inverterLamp) << row.battery << "/" << row.inverter;
    }
    g::telemetryString = g::kBlankTelemetry;
    g::SimulatorMode.clear();
}

// A reading no face can show (NaN, infinities, 1e308 from a broken host) is brought into range
// before it becomes a pixel: the pointer stays within a gauge height of the face, NaN reads as
// 0, and the dial's needle stays on the dial.
TEST(ConsolePages, AbsurdReadingsAreBroughtIntoRangeBeforeBecomingPixels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double absurd[] = {nan, inf, -inf, 1e308, -1e308, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(), 1e12};
    const struct {
        double scale, offset;
    } gauges[] = {{0.408, 180}, {0.91875, 0}, {81.66666666666667, 0}, {0.0, 0.0}};
    for (const double value : absurd) {
        for (const auto& gauge : gauges) {
            const int row = geo::pointerRow(value, gauge.scale, gauge.offset);
            EXPECT_GE(row, -geo::kGaugeHeight) << value << " scale " << gauge.scale;
            EXPECT_LE(row, 2 * geo::kGaugeHeight) << value << " scale " << gauge.scale;
        }
        const geo::Needle n = geo::needle(value);
        EXPECT_LE(std::abs(n.outerX - geo::kPivotX), geo::kNeedleOuter + 1) << value;
        EXPECT_LE(std::abs(n.outerY - geo::kPivotY), geo::kNeedleOuter + 1) << value;
        EXPECT_LE(std::abs(n.innerX - geo::kPivotX), geo::kNeedleInner + 1) << value;
        EXPECT_LE(std::abs(n.innerY - geo::kPivotY), geo::kNeedleInner + 1) << value;
    }
    EXPECT_EQ(geo::pointerRow(nan, 0.408, 180), geo::pointerRow(0, 0.408, 180));
    EXPECT_EQ(geo::needle(nan).outerX, geo::needle(0).outerX);
    EXPECT_EQ(geo::pointerRow(1e308, 9.1875, 0), -geo::kGaugeHeight) << "above the face, off it";
    EXPECT_EQ(geo::pointerRow(-1e308, 9.1875, 0), 2 * geo::kGaugeHeight) << "below the face, off it";

    // Through the decoder: a host that sends 1e308 for the cabin pressure.
    g::telemetryString = "telemetry,Orbital,0,0,0,0,0,0,0,0,go,FBW,MP,1e308,-1e308,";
    mcc::Instruments in;
    mcc::initIndicators(in);
    mcc::updateConsole(in, 5, [] { return 0.0; });
    EXPECT_EQ(geo::pointerRow(in.cabinPress.value, in.cabinPress.scale, in.cabinPress.offset), -geo::kGaugeHeight);
    EXPECT_EQ(geo::pointerRow(in.cabinTemp.value, in.cabinTemp.scale, in.cabinTemp.offset), 2 * geo::kGaugeHeight);
    g::telemetryString = g::kBlankTelemetry;
}

TEST(ConsolePages, CommandButtonPressTable) {
    const mcc::CommandButtonSetUp& hold = *mcc::findCommandButton("holdButton");
    const mcc::CommandButtonSetUp& abort = *mcc::findCommandButton("abortButton");
    const mcc::CommandButtonSetUp& beacons = *mcc::findCommandButton("beaconsButton");
    const mcc::CommandButtonSetUp& bypass = *mcc::findCommandButton("retroAttButton");
    struct Step {
        const mcc::CommandButtonSetUp* button;
        int which;  // two buttons of one kind, told apart
        bool connected;
        mcc::PressOutcome outcome;
        const char* sent;  // "" when nothing left
        int holdAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    using O = mcc::PressOutcome;
    const Case cases[] = {
        {"hold on two pages, released in order",
         {{&hold, 0, true, O::sent, "clientHold,", 1}, {&hold, 1, true, O::counted, "", 2},
          {&hold, 1, true, O::counted, "", 1}, {&hold, 0, true, O::sent, "clientContinue,", 0}}},
        {"hold on two pages, released the other way",
         {{&hold, 0, true, O::sent, "clientHold,", 1}, {&hold, 1, true, O::counted, "", 2},
          {&hold, 0, true, O::counted, "", 1}, {&hold, 1, true, O::sent, "clientContinue,", 0}}},
        {"abort twice", {{&abort, 0, true, O::sent, "clientAbort,", 0}, {&abort, 0, true, O::sent, "clientAbort,", 0}}},
        {"beacons on and off",
         {{&beacons, 0, true, O::sent, "clientBeacons,ON", 0}, {&beacons, 0, true, O::sent, "clientBeacons,OFF", 0},
          {&beacons, 0, true, O::sent, "clientBeacons,ON", 0}}},
        {"bypass set and cleared",
         {{&bypass, 0, true, O::sent, "clientRetroAttitudeBypass,Bypass", 0},
          {&bypass, 0, true, O::sent, "clientRetroAttitudeBypass,Off", 0}}},
        {"disconnected presses change nothing",
         {{&hold, 0, false, O::notSent, "", 0}, {&beacons, 0, false, O::notSent, "", 0},
          {&hold, 0, true, O::sent, "clientHold,", 1}, {&hold, 0, false, O::notSent, "", 1},
          {&hold, 0, true, O::sent, "clientContinue,", 0}, {&beacons, 0, true, O::sent, "clientBeacons,ON", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::pair<const void*, int>, bool> on;
        std::int32_t count = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            std::vector<std::string> sent;
            bool& state = on[{s.button, s.which}];
            const bool before = state;
            const mcc::Press press = mcc::pressCommandButton(*s.button, state, count, s.connected,
                                                             [&sent](std::string_view t) { sent.emplace_back(t); });
            EXPECT_EQ(press.outcome, s.outcome) << "step " << i;
            EXPECT_EQ(sent, *s.sent ? std::vector<std::string>{s.sent} : std::vector<std::string>{}) << "step " << i;
            EXPECT_EQ(count, s.holdAfter) << "step " << i;
            EXPECT_EQ(state, s.connected ? !before : before) << "step " << i;
        }
    }
    // The texts are the host's own.
    EXPECT_EQ(hold.onCommand, zenora::wire::holdMessage);
    EXPECT_EQ(hold.offCommand, zenora::wire::continueMessage);
}

TEST(ConsolePages, SetUpKeepsEventColoursAndPutsOutRadarLockOnlyOnItsPage) {
    mcc::Instruments in;
    mcc::initIndicators(in);
    EXPECT_TRUE(in.groundTrack.empty());
    EXPECT_EQ(in.events[0], "") << "black until the first message";
    EXPECT_EQ(in.pitch[0].scale, 0.408);
    EXPECT_EQ(in.coolant.scale, 8.305084745762713);
    in.events[3] = "green";
    in.radarLock = "green";
    g::currConsole = 8;
    mcc::initIndicators(in);
    EXPECT_EQ(in.events[3], "green");
    EXPECT_EQ(in.radarLock, "green");
    g::currConsole = 6;
    mcc::initIndicators(in);
    EXPECT_EQ(in.radarLock, "off");
    g::currConsole = 0;
}

// The set-up after a flight: what the pages show goes back to its start, and only that; the
// ground track flown so far, the event lights and the scopes' settings stay.
TEST(ConsolePages, SetUpResetsWhatThePagesShowAndKeepsTheTrack) {
    g::SimulatorMode = "Orbital";
    g::telemetryString = richTelemetry();
    mcc::Instruments in;
    mcc::initIndicators(in);
    for (int page = 0; page < mcc::kPageCount; ++page) mcc::updateConsole(in, page, [] { return 0.5; });
    in.groundTrack = {{-80.5, 28.5}, {-70.0, 25.0}};
    in.surgeon.scopes[0].secondScale = 13.0;
    const mcc::Instruments flown = in;
    g::currConsole = 4;
    mcc::initIndicators(in);

    EXPECT_EQ(in.groundTrack, flown.groundTrack);
    EXPECT_EQ(in.events, flown.events);
    EXPECT_EQ(in.radarLock, flown.radarLock) << "its page is not on show";
    EXPECT_EQ(in.surgeon.scopes[0].secondScale, 13.0);
    for (const mcc::PageItem* item : allItems()) {
        const mcc::Binding b = mcc::bind(in, *item);
        SCOPED_TRACE(std::string(item->name) + " " + std::to_string(item->index));
        if (b.gauge != nullptr) {
            EXPECT_EQ(b.gauge->value, 0.0);
            if (item->scale != 0.0) {
                EXPECT_EQ(b.gauge->scale, item->scale);
                EXPECT_EQ(b.gauge->offset, item->offset);
            }
        }
        if (b.level != nullptr) {
            EXPECT_EQ(*b.level, 0.0);
        }
        if (b.lamp != nullptr) {
            EXPECT_EQ(*b.lamp, mcc::Lamp::off);
        }
        if (b.seconds != nullptr && item->kind == mcc::kind::clock) {
            EXPECT_EQ(*b.seconds, 0);
        }
    }
    g::currConsole = 0;
    g::telemetryString = g::kBlankTelemetry;
    g::SimulatorMode.clear();
}

}  // namespace
