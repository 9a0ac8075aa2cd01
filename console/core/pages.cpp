/*
 * Lays out the console's pages as compile-time tables of items and ties the items that show
 * readings to fields of Instruments. Small builder functions fill in what one sort of item has in
 * common, the page tables are made with them, and a compile-time check proves that a name with its
 * member index picks out one item. At run time bind looks an item's name up in a table of binders
 * and returns pointers into the given Instruments; setUpPageInstruments walks the header and the
 * pages through bind to put scales and zero readings in place.
 */
#include "console/core/pages.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <utility>

#include "console/core/console_state.hpp"

namespace mcc {

namespace {

using SV = std::string_view;

// The builders name the fields they set, and the rest keep PageItem's defaults. The language wants
// named fields in the order of their declaration, so a field added to a builder has to go in its
// declared place.
constexpr PageItem frame(SV name, int l, int t, int w, int h) { return {.kind = kind::frame, .name = name, .rect = {l, t, w, h}}; }
constexpr PageItem scopeFrame(SV name, int l, int t, int w, int h) {
    return {.kind = kind::scopeFrame, .name = name, .rect = {l, t, w, h}};
}
constexpr PageItem label(SV name, SV text, int l, int t, int w, int h, int size = 12, Align align = Align::centre,
                         bool bold = false) {
    return {.kind = kind::label, .name = name, .rect = {l, t, w, h}, .text = text, .textSize = size, .align = align, .bold = bold};
}
// One member of a set of labels that share a name, such as the four plotteryMinLabel items. The
// index tells them apart in findItem, and bind passes it on to choose the plot whose text the
// label shows.
constexpr PageItem setLabel(SV name, int index, SV text, int l, int t, int w, int h, Align align) {
    return {.kind = kind::label, .name = name, .index = index, .rect = {l, t, w, h}, .text = text, .textSize = 10, .align = align};
}
// The scale is in rows per unit and has to agree with the range printed on the face. For pitch,
// scale 0.408 and offset 180 put a reading of 0 at 151 - 180 * 0.408 = 77.56, so row 77, and a
// reading of 180 at row 4, the top of the face's travel.
constexpr PageItem gauge(SV name, int index, int l, int t, SV face, double scale, double offset = 0.0) {
    return {.kind = kind::vGauge, .name = name, .index = index, .rect = {l, t, 45, 160}, .picture = face, .scale = scale,
            .offset = offset};
}
// A gauge whose scale the mission mode gives (the booster page's chamber and propellant gauges).
constexpr PageItem modeGauge(SV name, int l, int t) {
    return {.kind = kind::vGauge, .name = name, .rect = {l, t, 45, 160}, .picture = "quanGaugePict"};
}
// A dial has no scale or offset, because the needle's angle follows from the reading by one fixed
// formula. It therefore binds to a plain number in Instruments and not to a Gauge.
constexpr PageItem dial(SV name, int l, int t) {
    return {.kind = kind::hGauge, .name = name, .rect = {l, t, 106, 106}, .picture = "hGaugePict"};
}
// The picture named here is the unlit one; the lamp's state comes through bind. The caption may
// hold two lines, parted by a line break.
constexpr PageItem light(SV name, int l, int t, SV caption) {
    return {.kind = kind::indicator, .name = name, .rect = {l, t, 90, 60}, .picture = "mccIndicatorOffPict", .text = caption};
}
constexpr PageItem eventLight(SV name, int l, int t) {
    return {.kind = kind::eventLight, .name = name, .rect = {l, t, 20, 19}, .picture = "eventIndBgPict"};
}
// The index matters for buttons that come in sets, as HOLD and ABORT do. A button that is alone
// under its name passes -1, which the compile-time check treats as a claim on the whole name.
constexpr PageItem command(SV name, int index, int l, int t, SV caption) {
    return {.kind = kind::commandButton, .name = name, .index = index, .rect = {l, t, 70, 40}, .text = caption, .textSize = 14, .bold = true};
}
// The index is the button's place in its set and not the page number: the page 1 button is member
// 9 and the page 7 button is member 0. Code that handles a press by index must use these numbers,
// so keep them when a page is rearranged.
constexpr PageItem hold(int index) { return command("holdButton", index, 551, 401, "HOLD"); }
constexpr PageItem abort(int index) { return command("abortButton", index, 551, 461, "ABORT"); }
// For kinds that need no picture, scale or index of their own. The kind comes first, so the caller
// decides what sort of control is made; an item without text passes none and gets an empty view.
constexpr PageItem other(SV k, SV name, int l, int t, int w, int h, SV text = {}, int size = 12, bool bold = false) {
    return {.kind = k, .name = name, .rect = {l, t, w, h}, .text = text, .textSize = size, .bold = bold};
}
constexpr PageItem clock(SV name, int l, int t) { return {.kind = kind::clock, .name = name, .rect = {l, t, 110, 30}}; }

// An event light of the procedures page with its caption, 32 px to its right.
constexpr std::array<PageItem, 2> eventRow(SV name, SV labelName, SV text, int l, int t, int width = 150) {
    // The caption sits two rows lower so that its 16 rows lie about midway beside the light's 19.
    // The width has to stay within the frame: the widest caption, 171 from x 37 + 32, ends at x
    // 240, exactly where the left column's frame ends.
    return {eventLight(name, l, t), label(labelName, text, l + 32, t + 2, width, 16, 12, Align::left)};
}

// Header and page items share one set of coordinates, measured from the same corner. The round
// frame starts at row 97 and ends at row 519, and the page tables keep their items between those
// rows, so a page can change without touching the clocks and title above it.
constexpr PageItem kHeader[] = {
    {.kind = kind::roundFrame, .name = "RoundRectangle1", .rect = {0, 97, 642, 422}},
    {.kind = kind::titleBox, .name = "RoundRectangle2", .rect = {200, 3, 260, 20}},
    {.kind = kind::title, .name = "consoleTitle", .rect = {205, 5, 250, 16}},
    label("StaticText33", "TIME TO RETROGRADE", 486, 35, 154, 17),
    clock("metDisp", 209, 52),
    clock("countDisp", 60, 52),
    clock("retroTimeDisp", 359, 52),
    clock("timeToRetroDisp", 508, 52),
    label("StaticText113", "MISSION ELAPSED TIME", 188, 35, 154, 17),
    label("StaticText114", "COUNTDOWN", 36, 35, 154, 17),
    {.kind = kind::label, .name = "StaticText115", .rect = {13, 43, 35, 47}, .text = "T-", .textSize = 22, .align = Align::right,
     .colour = 0xFFFFE5},
    label("StaticText116", "RETROGRADE TIME", 336, 35, 154, 17),
};

// The map page has a single item and neither HOLD nor ABORT. It still needs a table of its own, as
// consolePage falls back to it for a number out of range.
constexpr PageItem kPage0[] = {
    other(kind::worldMap, "MCCMap", 6, 151, 629, 186),
};

// The attitude gauges here are member 0 of their pairs and those of page 2 are member 1, each with
// its own Gauge in Instruments. A fuel gauge's scale is 147 rows divided by its full load: 147 /
// 14.4 = 10.2083 for AUTO and 147 / 10.5 = 14 for MAN, which is how both can share a face printed
// in fractions of full.
constexpr PageItem kPage1[] = {
    frame("Rectangle8", 18, 107, 378, 197),
    gauge("pitchGauge", 0, 25, 140, "pitchRollGaugePict", 0.408, 180),
    gauge("yawGauge", 0, 88, 140, "yawGaugePict", 0.408),
    label("StaticText1", "YAW", 80, 115, 60, 16),
    gauge("rollGauge", 0, 151, 140, "pitchRollGaugePict", 0.408, 180),
    label("StaticText2", "ROLL", 143, 115, 60, 16),
    gauge("pitchRateGauge", 0, 215, 140, "rateGaugePict", 6.125, 12),
    label("StaticText3", "PITCH\nRATE", 207, 108, 60, 28),
    gauge("yawRateGauge", 0, 279, 140, "rateGaugePict", 6.125, 12),
    label("StaticText4", "YAW\nRATE", 271, 108, 60, 28),
    gauge("rollRateGauge", 0, 340, 140, "rateGaugePict", 6.125, 12),
    label("StaticText5", "ROLL\nRATE", 333, 108, 60, 28),
    label("StaticText11", "PITCH", 17, 115, 60, 16),
    frame("Rectangle7", 18, 310, 124, 198),
    gauge("autoQuanGauge", -1, 25, 344, "quanGaugePict", 10.208333333333334),
    label("StaticText6", "AUTO\nFUEL", 18, 312, 60, 28),
    gauge("manQuanGauge", -1, 88, 344, "quanGaugePict", 14),
    label("StaticText7", "MAN\nFUEL", 80, 312, 60, 28),
    frame("Rectangle5", 408, 125, 102, 383),
    light("ascsInd", 414, 133, "ASCS ON"),
    light("auxDampInd", 414, 209, "AUX DAMP\nON"),
    light("sysAPitchInd", 414, 286, "PITCH AXIS\nON"),
    light("sysAYawInd", 414, 364, "YAW AXIS\nON"),
    light("sysARollInd", 414, 441, "ROLL AXIS\nON"),
    frame("Rectangle6", 521, 125, 102, 152),
    light("rscsInd", 527, 133, "RSCS ON"),
    light("mpInd", 527, 209, "MP ON"),
    label("StaticText8", "SYS A STATUS", 412, 107, 93, 17),
    label("StaticText9", "SYS B STATUS", 527, 107, 93, 17),
    hold(9),
    abort(7),
};

// The attitude gauges repeat those of page 1 with member index 1 and must keep the same scales,
// since they stand before the same faces. The five chamber and propellant gauges carry no scale in
// this table, so a change of their full loads does not belong here.
constexpr PageItem kPage2[] = {
    frame("Rectangle15", 232, 108, 380, 197),
    gauge("pitchGauge", 1, 240, 141, "pitchRollGaugePict", 0.408, 180),
    label("StaticText61", "PITCH", 232, 116, 60, 16),
    gauge("yawGauge", 1, 302, 141, "yawGaugePict", 0.408),
    label("StaticText62", "YAW", 294, 116, 60, 16),
    gauge("rollGauge", 1, 365, 141, "pitchRollGaugePict", 0.408, 180),
    label("StaticText63", "ROLL", 357, 116, 60, 16),
    gauge("pitchRateGauge", 1, 435, 141, "rateGaugePict", 6.125, 12),
    label("StaticText64", "PITCH\nRATE", 427, 109, 60, 28),
    gauge("yawRateGauge", 1, 499, 141, "rateGaugePict", 6.125, 12),
    label("StaticText65", "YAW\nRATE", 491, 109, 60, 28),
    gauge("rollRateGauge", 1, 560, 141, "rateGaugePict", 6.125, 12),
    label("StaticText66", "ROLL\nRATE", 551, 109, 60, 28),
    frame("chamberGraphic", 32, 311, 187, 197),
    modeGauge("leftChamberGauge", 39, 344),
    label("leftChamberLabel", "LEFT", 32, 328, 60, 16),
    modeGauge("sustainerChamberGauge", 102, 344),
    label("SustainerChamberLabel", "SUSTAIN", 94, 328, 60, 16),
    modeGauge("rightChamberGauge", 165, 344),
    label("rightChamberLabel", "RIGHT", 157, 328, 60, 16),
    label("StaticText70", "THRUST CHAMBER PRESS", 39, 313, 172, 16),
    frame("Rectangle17", 232, 311, 130, 197),
    modeGauge("boosterFuelGauge", 242, 344),
    label("StaticText71", "FUEL", 234, 322, 60, 16),
    modeGauge("boosterLoxGauge", 305, 344),
    label("StaticText72", "LOX", 292, 322, 60, 16),
    light("leftEngineInd", 30, 221, "LEFT\nON"),
    light("rightEngineInd", 131, 221, "RIGHT\nON"),
    light("sustainerEngineInd", 82, 145, "SUSTAINER\nON"),
    hold(2),
    abort(6),
};

// The three dials bind to the signal levels. The radio buttons have no entry among the binders, so
// bind returns an empty Binding for them and their state has to come from outside Instruments.
constexpr PageItem kPage3[] = {
    frame("Rectangle21", 210, 151, 400, 138),
    dial("uhfLevelGauge", 220, 160),
    dial("hfLevelGauge", 357, 160),
    dial("telemetryLevelGauge", 494, 161),
    label("StaticText100", "UHF", 242, 268, 60, 17),
    label("StaticText101", "HF", 380, 268, 60, 17),
    label("StaticText102", "TELEMETRY", 508, 268, 80, 17),
    label("StaticText99", "SIGNAL STRENGTH", 337, 131, 154, 17),
    frame("Rectangle22", 30, 151, 140, 97),
    other(kind::radioChannelButton, "xmitUHFCtl", 50, 177, 40, 30, "UHF", 10, true),
    other(kind::radioChannelButton, "xmitHFCtl", 50, 209, 40, 30, "HF", 10, true),
    other(kind::radioChannelButton, "recvUHFCtl", 111, 177, 40, 30, "UHF", 10, true),
    other(kind::radioChannelButton, "recvHFCtl", 111, 209, 40, 30, "HF", 10, true),
    label("StaticText103", "TRANS", 38, 159, 60, 17),
    label("StaticText104", "RECV", 102, 159, 60, 17),
    label("StaticText105", "CHANNEL SELECT", 26, 131, 148, 17),
    frame("Rectangle23", 30, 283, 140, 118),
    other(kind::radioChannelButton, "monUHFCtl", 50, 357, 40, 30, "UHF", 10, true),
    other(kind::radioChannelButton, "monHFCtl", 111, 357, 40, 30, "HF", 10, true),
    label("StaticText106", "RADIO MONITOR", 37, 339, 127, 17),
    other(kind::radioChannelButton, "xmitIntcCtl", 80, 294, 40, 30, "ON", 10, true),
    label("StaticText108", "INTERCOM", 36, 265, 127, 17),
    hold(8),
    abort(5),
};

// Each scale is 147 rows divided by the top reading of its face: 147 / 160 = 0.91875 for the AC
// buses, 147 / 50 = 2.94 for the amperes and 147 / 30 = 4.9 for the DC buses. A DC reading of 28
// gives 151 - 137.2 = 13.8, so pointer row 13. Changing a face means changing its scale with it.
constexpr PageItem kPage4[] = {
    frame("Rectangle2", 352, 151, 167, 211),
    gauge("fansACGauge", -1, 376, 191, "acGaugePict", 0.91875),
    label("StaticText19", "FANS\nAC BUS", 367, 156, 60, 28),
    gauge("ascsACGauge", -1, 449, 191, "acGaugePict", 0.91875),
    label("StaticText23", "ASCS\nAC BUS", 440, 156, 60, 28),
    frame("Rectangle3", 30, 151, 307, 211),
    gauge("dcAmpsGauge", -1, 50, 191, "dcAmpsGaugePict", 2.94),
    gauge("mainDCGauge", -1, 123, 191, "dcGaugePict", 4.9),
    gauge("stbyDCGauge", -1, 197, 191, "dcGaugePict", 4.9),
    gauge("isolDCGauge", -1, 271, 191, "dcGaugePict", 4.9),
    label("StaticText18", "ISOLATED\nDC BUS", 263, 156, 60, 28),
    label("StaticText20", "DC\nAMPS", 42, 156, 60, 28),
    label("StaticText21", "MAIN\nDC BUS", 115, 156, 60, 28),
    label("StaticText22", "STANDBY\nDC BUS", 190, 156, 60, 28),
    frame("Rectangle1", 30, 409, 212, 80),
    light("mainBattFailInd", 37, 420, "MAIN BATT\nFAILURE"),
    light("mainInvFailInd", 144, 420, "MAIN INV\nFAILURE"),
    label("StaticText35", "D.C. SYSTEMS", 135, 130, 96, 17),
    label("StaticText36", "A.C. SYSTEMS", 387, 130, 96, 17),
    label("StaticText34", "STANDBY\nSYSTEMS", 106, 373, 60, 28),
    hold(3),
    abort(4),
};

// The pressure and temperature scales follow from their faces, for example 147 / 16 = 9.1875. The
// three quantity gauges share a face printed in fractions, so their scales hold the full loads
// instead: 147 / 1.8 = 81.67 for each oxygen supply and 147 / 17.7 = 8.305 for the coolant. An
// oxygen reading of 0.9 then stands at row 77, half full.
constexpr PageItem kPage5[] = {
    frame("Rectangle9", 30, 151, 133, 210),
    gauge("cabinPressGauge", -1, 39, 194, "psiGaugePict", 9.1875),
    gauge("cabinTempGauge", -1, 108, 194, "cabinTempGaugePict", 0.6125),
    label("StaticText10", "CABIN\nPRESS", 31, 159, 60, 28),
    label("StaticText12", "CABIN\nTEMP", 100, 159, 60, 28),
    frame("Rectangle10", 181, 151, 133, 210),
    gauge("suitPressGauge", -1, 190, 194, "psiGaugePict", 9.1875),
    gauge("suitTempGauge", -1, 260, 194, "suitTempGaugePict", 1.225),
    label("StaticText14", "SUIT\nTEMP", 252, 159, 60, 28),
    label("StaticText13", "SUIT\nPRESS", 183, 159, 60, 28),
    frame("Rectangle11", 333, 151, 210, 210),
    gauge("o2PriQuanGauge", -1, 342, 194, "quanGaugePict", 81.66666666666667),
    label("StaticText15", "PRI\nO2", 333, 159, 60, 28),
    gauge("coolantQuanGauge", -1, 483, 194, "quanGaugePict", 8.305084745762713),
    label("StaticText16", "COOLANT\nQUAN", 476, 159, 60, 28),
    gauge("o2SecQuanGauge", -1, 413, 194, "quanGaugePict", 81.66666666666667),
    label("StaticText17", "SEC\nO2", 404, 159, 60, 28),
    hold(4),
    abort(3),
};

// The plot area itself has no binder, so bind gives nothing for it. What reaches the page through
// bind are the titles and range labels placed around it as separate items.
constexpr PageItem plot(SV name, int l, int t) {
    return {.kind = kind::plotter, .name = name, .rect = {l, t, 180, 180}, .picture = "plotterBgPict"};
}

// The titles and range labels are bound to the texts of their plots, and the words given here are
// not kept up to date with them. In the four label sets the index is the plot's number less one:
// member 2 of plotterxMinLabel belongs to plotter3. The Y labels are aligned right and end one
// pixel short of the plots, which start at x 78 and 335.
constexpr PageItem kPage6[] = {
    label("plotter1XLabel", "V/Vr", 120, 287, 100, 16),
    plot("plotter1", 78, 107),
    plot("plotter2", 335, 107),
    plot("plotter3", 78, 310),
    plot("plotter4", 335, 310),
    frame("Rectangle25", 547, 122, 78, 208),
    command("beaconsButton", -1, 551, 181, "SEND"),
    eventLight("radarLocInd", 576, 280),
    label("StaticText109", "RADAR\nBEACONS\nCOMMAND", 546, 128, 79, 51),
    label("plotter1YLabel", "Pitch", 7, 177, 70, 48, 12, Align::right),
    label("plotter3XLabel", "V/Vr", 120, 490, 100, 16),
    label("plotter3YLabel", "Pitch", 7, 384, 70, 48, 12, Align::right),
    label("plotter2XLabel", "V/Vr", 354, 287, 142, 16),
    label("plotter2YLabel", "Pitch", 262, 177, 70, 48, 12, Align::right),
    label("plotter4XLabel", "V/Vr", 377, 490, 100, 16),
    label("plotter4YLabel", "Pitch", 262, 384, 70, 48, 12, Align::right),
    setLabel("plotteryMaxLabel", 0, "1", 6, 105, 70, 16, Align::right),
    setLabel("plotteryMinLabel", 0, "0", 6, 273, 70, 16, Align::right),
    setLabel("plotteryMaxLabel", 1, "1", 263, 106, 70, 16, Align::right),
    setLabel("plotteryMinLabel", 1, "0", 263, 274, 70, 16, Align::right),
    setLabel("plotteryMinLabel", 2, "0", 6, 474, 70, 16, Align::right),
    setLabel("plotteryMaxLabel", 2, "1", 6, 310, 70, 16, Align::right),
    setLabel("plotteryMinLabel", 3, "0", 263, 474, 70, 16, Align::right),
    setLabel("plotteryMaxLabel", 3, "1", 263, 310, 70, 16, Align::right),
    setLabel("plotterxMinLabel", 0, "0", 57, 287, 50, 16, Align::centre),
    setLabel("plotterxMaxLabel", 0, "1", 231, 287, 50, 16, Align::centre),
    setLabel("plotterxMinLabel", 1, "0", 315, 287, 50, 16, Align::centre),
    setLabel("plotterxMaxLabel", 1, "1", 466, 287, 50, 16, Align::right),
    setLabel("plotterxMinLabel", 2, "0", 57, 488, 50, 16, Align::centre),
    setLabel("plotterxMaxLabel", 2, "1", 230, 488, 50, 16, Align::centre),
    setLabel("plotterxMinLabel", 3, "0", 315, 488, 50, 16, Align::centre),
    setLabel("plotterxMaxLabel", 3, "1", 488, 488, 50, 16, Align::centre),
    label("StaticText112", "RADAR\nLOCK", 547, 245, 79, 32),
    other(kind::plotEraseButton, "plotterEraseButton1", 258, 266, 22, 22),
    other(kind::plotEraseButton, "plotterEraseButton3", 258, 469, 22, 22),
    other(kind::plotEraseButton, "plotterEraseButton4", 515, 469, 22, 22),
    hold(7),
    abort(2),
};

// Nothing on this page is bound to Instruments: the three documents, the notes and the buttons get
// empty bindings, so setting up the instruments leaves the page's contents as they are.
constexpr PageItem kPage7[] = {
    other(kind::documentField, "EditFieldFlightPlan", 17, 113, 400, 120),
    other(kind::documentField, "EditFieldChecklist", 17, 245, 400, 120),
    other(kind::documentField, "EditFieldEmergChecklist", 17, 377, 400, 120),
    other(kind::notesField, "EditFieldNotes", 429, 113, 192, 276, "For Notes"),
    other(kind::clearNotesButton, "BevelButtonClearNotes", 429, 395, 60, 22, "Clear"),
    hold(0),
    abort(1),
};

// The procedures page's three columns of event lights, 27 px apart.
template <std::size_t N>
constexpr auto lights(const std::array<std::array<PageItem, 2>, N>& rows) {
    // Flattens rows of a light and its caption into one list, light first. N has to be written at
    // the call, since it cannot be deduced from a braced list. Too many rows do not compile, and
    // too few leave pairs of blank items with the same name and index, which the check on item
    // names further down rejects.
    std::array<PageItem, 2 * N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[2 * i] = rows[i][0];
        out[2 * i + 1] = rows[i][1];
    }
    return out;
}

// The eleven launch lights, three escape lights and five landing lights make nineteen, one for
// each event flag. Their place on the page does not decide which flag they show; that follows from
// the order of the names in the binder table.
constexpr auto kLaunchLights = lights<11>({{
    eventRow("liftOffInd", "StaticText67", "LIFT OFF", 37, 158),
    eventRow("becoInd", "StaticText69", "BOOSTER ENGINE CUTOFF", 37, 185, 160),
    eventRow("jettTowerInd", "StaticText73", "TOWER JETTISION", 37, 212),
    eventRow("secoInd", "StaticText74", "SUSTAINER ENGINE CUTOFF", 37, 239, 171),
    eventRow("sepCapsuleInd", "StaticText75", "SEPARATE CAPSULE", 37, 266),
    eventRow("retroSeqInd", "StaticText76", "RETRO SEQ START", 37, 293),
    eventRow("retroAttInd", "StaticText77", "IN RETRO ATTITUDE", 37, 320),
    eventRow("retro1Ind", "StaticText78", "RETRO ROCKET No.1 FIRE", 37, 347),
    eventRow("retro2Ind", "StaticText79", "RETRO ROCKET No.2 FIRE", 37, 374),
    eventRow("retro3Ind", "StaticText80", "RETRO ROCKET No.3 FIRE", 37, 401),
    eventRow("retroJettInd", "StaticText81", "RETRO JETTISION", 37, 428),
}});
constexpr auto kEscapeLights = lights<3>({{
    eventRow("pilotAbortInd", "StaticText87", "PILOT ABORT", 268, 158),
    eventRow("mayDayInd", "StaticText88", "MAY DAY", 268, 185, 160),
    eventRow("towerRocketInd", "StaticText89", "TOWER ESCAPE ROCKET", 268, 212),
}});
constexpr auto kLandingLights = lights<5>({{
    eventRow("drogueInd", "StaticText90", "DROGUE CHUTE DEPLOY", 268, 294),
    eventRow("mainInd", "StaticText91", "MAIN CHUTE DEPLOY", 268, 321),
    eventRow("rescueInd", "StaticText92", "MAIN CHUTE JETTISION", 268, 348),
    eventRow("reserveInd", "StaticText93", "RESERVE CHUTE DEPLOY", 268, 375),
    eventRow("landingBagInd", "StaticText94", "LANDING BAG DEPLOY", 268, 402),
}});

template <std::size_t... N>
constexpr auto join(const std::array<PageItem, N>&... parts) {
    std::array<PageItem, (N + ...)> out{};
    // Tracks where the next part goes. The fold over the comma operator runs from left to right,
    // so each part is copied in before the position moves on by that part's size, and the items
    // keep the order of the arguments.
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return out;
}

// Lights and captions are counted separately, so the parts hold 1 + 22 + 1 + 6 + 1 + 10 + 8 = 49
// items. A single frame has to be wrapped in an array because join takes arrays and nothing else.
constexpr auto kPage8 = join(std::array{frame("Rectangle16", 30, 151, 210, 304)}, kLaunchLights,
                             std::array{frame("Rectangle18", 260, 151, 210, 86)}, kEscapeLights,
                             std::array{frame("Rectangle19", 260, 285, 210, 144)}, kLandingLights,
                             std::array{
                                 label("StaticText95", "NORMAL LAUNCH SEQUENCE", 49, 131, 170, 16),
                                 label("StaticText96", "EMERGENCY ESCAPE SEQUENCE", 266, 131, 200, 16),
                                 label("StaticText97", "LANDING SYSTEM  SEQUENCE", 265, 267, 200, 16),
                                 frame("Rectangle20", 489, 151, 130, 90),
                                 command("reserveDeployButton", -1, 521, 192, "SEND"),
                                 label("StaticText98", "RESERVE CHUTE\nDEPLOY COMMAND", 476, 155, 155, 39),
                                 hold(5),
                                 abort(0),
                             });

// The three arrow controls stand in line with the HR, MIN and SEC captions below them and are told
// apart by name alone. None of the reset time's controls is bound, so the time being entered is
// not part of Instruments and setting up the instruments does not clear it. This page has a HOLD
// button but no ABORT.
constexpr PageItem kPage9[] = {
    frame("Rectangle4", 92, 180, 280, 107),
    command("retroSeqButton", -1, 104, 240, "SEND"),
    label("StaticText38", "RETRO\nSEQUENCE\nSTART", 101, 189, 75, 51),
    command("retroAttButton", -1, 198, 240, "SEND"),
    label("StaticText39", "RETRO\nATTITUDE\nBYPASS", 195, 189, 75, 51),
    label("StaticText40", "RETRO\nTIMER\nRESET", 287, 189, 75, 51),
    other(kind::retroTimeSend, "retroTimerResetCtl", 290, 240, 70, 40, "SEND", 14, true),
    label("StaticText37", "COMMANDS", 187, 161, 91, 17),
    frame("Rectangle26", 415, 180, 126, 107),
    other(kind::retroTimeDisplay, "newRetroTimeCtl", 423, 188, 110, 30),
    label("StaticText111", "HR", 428, 254, 30, 16, 10, Align::centre, true),
    label("StaticText68", "MIN", 464, 254, 30, 16, 10, Align::centre, true),
    label("StaticText119", "SEC", 497, 254, 35, 16, 10, Align::centre, true),
    other(kind::retroTimeArrows, "hoursCtl", 437, 225, 13, 23),
    other(kind::retroTimeArrows, "minutesCtl", 471, 225, 13, 23),
    other(kind::retroTimeArrows, "secondsCtl", 506, 225, 13, 23),
    label("StaticText110", "RETROGRADE\nRESET  TIME", 420, 145, 115, 32),
    hold(6),
};

// A scope group of the surgeon's page; the breath group is the heart group 190 px lower.
struct ScopeNames {
    // The groups are filled by position and the sixteen fields have one type, so two names given
    // in the wrong order would still compile and put the wrong control in a place. Fifteen fields
    // are item names; `title` is the text that the item named by `titleLabel` prints.
    SV frame, b20, b10, b05, b025, b0125, xKnob, scope, gainKnob, xCaption, gainCaption, divCaption, titleLabel, title,
        yKnob, yCaption;
};
// Only the rows depend on `dy`, so both groups keep the same columns. With a shift of 190 the
// second frame runs from row 318 to 498, ten rows below the first, which ends at 308. The SEC/DIV
// buttons are 29 rows apart, from 2.0 at the top to 0.125 at the bottom.
constexpr std::array<PageItem, 15> scopeGroup(const ScopeNames& n, int dy) {
    return {{
        scopeFrame(n.frame, 18, 128 + dy, 284, 180),
        other(kind::timeBaseButton, n.b20, 171, 141 + dy, 34, 26, "2.0", 10, true),
        other(kind::timeBaseButton, n.b10, 171, 170 + dy, 34, 26, "1.0", 10, true),
        other(kind::timeBaseButton, n.b05, 171, 199 + dy, 34, 26, "0.5", 10, true),
        other(kind::timeBaseButton, n.b025, 171, 228 + dy, 34, 26, "0.25", 10, true),
        other(kind::timeBaseButton, n.b0125, 171, 257 + dy, 34, 26, "0.125", 10, true),
        other(kind::scopeKnob, n.xKnob, 237, 199 + dy, 30, 30),
        other(kind::oscilloscope, n.scope, 25, 142 + dy, 140, 140),
        other(kind::scopeKnob, n.gainKnob, 237, 255 + dy, 30, 30),
        label(n.xCaption, "X OFFSET", 223, 229 + dy, 60, 16, 10),
        label(n.gainCaption, "GAIN", 223, 285 + dy, 60, 16, 10),
        label(n.divCaption, "SEC/DIV", 158, 285 + dy, 60, 16, 10),
        label(n.titleLabel, n.title, 22, 287 + dy, 140, 16),
        other(kind::scopeKnob, n.yKnob, 237, 143 + dy, 30, 30),
        label(n.yCaption, "Y OFFSET", 223, 173 + dy, 60, 16, 10),
    }};
}

// Names are compared exactly, capitals included. The two groups do not follow one spelling
// (rate2SecBtn here, rate2secBtn2 below), so a name used elsewhere has to be copied from here and
// not built by adding a 2.
constexpr auto kHeartGroup = scopeGroup({"Rectangle12", "rate2SecBtn", "rate1SecBtn", "rate05SecBtn", "rate025SecBtn",
                                         "rate125SecBtn", "XOffsetCntl", "heartBeatScope", "GainCntl", "StaticText46",
                                         "StaticText47", "StaticText48", "StaticText49", "HEART RATE MONITOR", "yOffsetCntl",
                                         "StaticText50"},
                                        0);
constexpr auto kBreathGroup = scopeGroup({"Rectangle13", "rate2secBtn2", "rate1secBtn2", "rate05secBtn2", "rate025secBtn2",
                                          "rate125secBtn2", "xOffsetCntl2", "breathRateScope", "gainCntl2", "StaticText51",
                                          "StaticText52", "StaticText53", "StaticText54", "BREATH RATE MONITOR",
                                          "yOffsetCntl2", "StaticText55"},
                                         190);

// The averages borrow faces made for other readings, and each takes the scale of the face it
// borrows: the heart rate and both pressures use the 0 to 160 face with 147 / 160 = 0.91875, the
// breath rate the 0 to 50 face with 2.94, and the body temperature the 0 to 120 face with 1.225.
// The page has 15 + 15 + 12 = 42 items.
constexpr auto kPage10 = join(kHeartGroup, kBreathGroup,
                              std::array{
                                  frame("Rectangle14", 313, 128, 310, 225),
                                  gauge("heartRateGauge", -1, 324, 186, "acGaugePict", 0.91875),
                                  label("StaticText56", "AVG\nHEART\nRATE", 320, 135, 50, 50),
                                  gauge("breathRateGauge", -1, 384, 186, "dcAmpsGaugePict", 2.94),
                                  label("StaticText57", "AVG\nBREATH\nRATE", 381, 135, 50, 50),
                                  gauge("bodyTempGauge", -1, 444, 186, "suitTempGaugePict", 1.225),
                                  label("StaticText58", "BODY\nTEMP", 442, 151, 50, 30),
                                  gauge("bpSystolicGauge", -1, 504, 186, "acGaugePict", 0.91875),
                                  label("StaticText59", "SYSTOLIC", 496, 166, 60, 16),
                                  gauge("bpDistolicGauge", -1, 566, 186, "acGaugePict", 0.91875),
                                  label("StaticText60", "DYSTOLIC", 560, 166, 60, 16),
                                  hold(1),
                              });

// A page's place in this array has to equal its number: consolePage picks by place, while pageOf
// returns the number, and the menu's Console items refer to pages by number too. Inserting a page
// in the middle would shift those after it.
constexpr Page kPages[kPageCount] = {
    {0, "WORLD MAP", kPage0},
    {1, "ATTITUDE CONTROL SYSTEMS OFFICER", kPage1},
    {2, "BOOSTER SYSTEMS OFFICER", kPage2},
    {3, "CAPSULE COMMUNICATOR", kPage3},
    {4, "ELECTRICAL SYSTEMS OFFICER", kPage4},
    {5, "ENVIRONMENTAL SYSTEMS OFFICER", kPage5},
    {6, "FLIGHT DYNAMICS OFFICER", kPage6},
    {7, "FLIGHT DIRECTOR", kPage7},
    {8, "CAPSULE PROCEDURES OFFICER", kPage8},
    {9, "RETROFIRE CONTROLLER", kPage9},
    {10, "FLIGHT SURGEON", kPage10},
};

// The header's items and each page's, as one list of tables.
constexpr std::size_t kItemTables = kPageCount + 1;
// Table 0 is the header and table n + 1 is page n, which lets the check below compare header items
// with page items in the same loops.
constexpr std::span<const PageItem> itemTable(std::size_t table) {
    return table == 0 ? std::span<const PageItem>(kHeader) : kPages[table - 1].items;
}

// Items are found by name and member index alone, whatever their page (findItem, bind, the
// window's widget names): no two items anywhere share both, and the name of a control set
// names no single item.
consteval bool everyItemFoundByItsName() {
    for (std::size_t a = 0; a < kItemTables; ++a) {
        for (std::size_t i = 0; i < itemTable(a).size(); ++i) {
            for (std::size_t b = a; b < kItemTables; ++b) {
                // Within one table the search starts just after the item itself, so an item is not
                // compared with itself and each pair is met once.
                for (std::size_t j = b == a ? i + 1 : 0; j < itemTable(b).size(); ++j) {
                    const PageItem& x = itemTable(a)[i];
                    const PageItem& y = itemTable(b)[j];
                    // A negative index clashes with any index under the same name. Members 0 and 1
                    // of pitchGauge may stand side by side, but a third pitchGauge with index -1
                    // would stop the build.
                    if (x.name == y.name && (x.index == y.index || x.index < 0 || y.index < 0)) return false;
                }
            }
        }
    }
    return true;
}
static_assert(everyItemFoundByItsName(), "two console items share a name and member index");

// What each instrument shows. A name bound with a member index binds that member.
using Binder = std::function<Binding(Instruments&, int index)>;

template <class T>
T& member(std::array<T, 2>& pair, int index) {
    // Index 1 gives the second member and any other index the first, so an item without an index
    // still gets a valid gauge and nothing is read outside the pair.
    return pair[index == 1 ? 1 : 0];
}

const std::vector<std::pair<SV, Binder>>& binders() {
    // Built once, on the first call, and kept for the life of the program. The entries take the
    // Instruments as an argument and hold no pointer to one, so the same table serves whichever
    // Instruments bind is given.
    static const std::vector<std::pair<SV, Binder>> table = [] {
        std::vector<std::pair<SV, Binder>> t;
        auto gauge = [&t](SV name, Gauge Instruments::*g) {
            // The stored function copies the member pointer `g`. It must not capture by reference,
            // as it is called long after this builder has returned; only the helpers that fill the
            // table may refer to `t`.
            t.emplace_back(name, [g](Instruments& in, int) { return Binding{.gauge = &(in.*g)}; });
        };
        auto pairGauge = [&t](SV name, std::array<Gauge, 2> Instruments::*g) {
            t.emplace_back(name, [g](Instruments& in, int i) { return Binding{.gauge = &member(in.*g, i)}; });
        };
        auto lamp = [&t](SV name, Lamp Instruments::*l, std::string Instruments::*caption = nullptr) {
            t.emplace_back(name, [l, caption](Instruments& in, int) {
                // Without a caption member the caption pointer stays null, which tells the user of
                // the binding that the light has no changing text.
                return Binding{.lamp = &(in.*l), .caption = caption ? &(in.*caption) : nullptr};
            });
        };
        auto level = [&t](SV name, double Instruments::*d) {
            t.emplace_back(name, [d](Instruments& in, int) { return Binding{.level = &(in.*d)}; });
        };
        auto text = [&t](SV name, std::string Instruments::*s) {
            t.emplace_back(name, [s](Instruments& in, int) { return Binding{.caption = &(in.*s)}; });
        };
        auto seconds = [&t](SV name, std::int32_t Instruments::*s) {
            t.emplace_back(name, [s](Instruments& in, int) { return Binding{.seconds = &(in.*s)}; });
        };
        pairGauge("pitchGauge", &Instruments::pitch);
        pairGauge("yawGauge", &Instruments::yaw);
        pairGauge("rollGauge", &Instruments::roll);
        pairGauge("pitchRateGauge", &Instruments::pitchRate);
        pairGauge("yawRateGauge", &Instruments::yawRate);
        pairGauge("rollRateGauge", &Instruments::rollRate);
        gauge("autoQuanGauge", &Instruments::autoQuan);
        gauge("manQuanGauge", &Instruments::manQuan);
        lamp("ascsInd", &Instruments::ascs);
        lamp("auxDampInd", &Instruments::auxDamp);
        lamp("rscsInd", &Instruments::rscs);
        lamp("mpInd", &Instruments::mp);
        lamp("sysAPitchInd", &Instruments::sysAPitch);
        lamp("sysAYawInd", &Instruments::sysAYaw);
        lamp("sysARollInd", &Instruments::sysARoll);
        gauge("boosterFuelGauge", &Instruments::boosterFuel);
        gauge("boosterLoxGauge", &Instruments::boosterLox);
        gauge("sustainerChamberGauge", &Instruments::sustainerChamber);
        gauge("leftChamberGauge", &Instruments::leftChamber);
        gauge("rightChamberGauge", &Instruments::rightChamber);
        // The engine lights bind two things, the lamp and the first line of the caption, because
        // the mission mode decides what they are called.
        lamp("sustainerEngineInd", &Instruments::sustainerEngine, &Instruments::sustainerLightLabel);
        lamp("leftEngineInd", &Instruments::leftEngine, &Instruments::leftLightLabel);
        lamp("rightEngineInd", &Instruments::rightEngine, &Instruments::rightLightLabel);
        // These captions change with the mission mode and so need an entry. A label whose text is
        // fixed, such as StaticText70, has none and gets an empty Binding.
        text("SustainerChamberLabel", &Instruments::sustainerLabel);
        text("leftChamberLabel", &Instruments::leftLabel);
        text("rightChamberLabel", &Instruments::rightLabel);
        level("uhfLevelGauge", &Instruments::uhfLevel);
        level("hfLevelGauge", &Instruments::hfLevel);
        level("telemetryLevelGauge", &Instruments::telemetryLevel);
        gauge("dcAmpsGauge", &Instruments::dcAmps);
        gauge("mainDCGauge", &Instruments::mainDC);
        gauge("stbyDCGauge", &Instruments::stbyDC);
        gauge("isolDCGauge", &Instruments::isolDC);
        gauge("fansACGauge", &Instruments::fansAC);
        gauge("ascsACGauge", &Instruments::ascsAC);
        lamp("mainBattFailInd", &Instruments::mainBattFail);
        lamp("mainInvFailInd", &Instruments::mainInvFail);
        gauge("cabinPressGauge", &Instruments::cabinPress);
        gauge("cabinTempGauge", &Instruments::cabinTemp);
        gauge("suitPressGauge", &Instruments::suitPress);
        gauge("suitTempGauge", &Instruments::suitTemp);
        gauge("o2PriQuanGauge", &Instruments::o2Pri);
        gauge("o2SecQuanGauge", &Instruments::o2Sec);
        gauge("coolantQuanGauge", &Instruments::coolant);
        // The radar lock light goes in through the text helper, which fills the caption pointer.
        // Being an event light it needs its colour instead, and bind swaps the two.
        text("radarLocInd", &Instruments::radarLock);
        // The order is that of the event flags in the telemetry: entry 0 is field 37, so secoInd
        // at entry 3 shows field 40. The assertion below checks the count but not the order, and
        // swapped names would light the wrong lamps.
        static constexpr SV kEvents[] = {"liftOffInd",   "becoInd",       "jettTowerInd", "secoInd",   "sepCapsuleInd",
                                           "retroSeqInd",  "retroAttInd",   "retro1Ind",    "retro2Ind", "retro3Ind",
                                           "retroJettInd", "pilotAbortInd", "mayDayInd",    "towerRocketInd",
                                           "drogueInd",    "mainInd",       "rescueInd",    "reserveInd", "landingBagInd"};
        static_assert(std::size(kEvents) == std::tuple_size_v<decltype(Instruments::events)>, "one light per event flag");
        for (std::size_t i = 0; i < std::size(kEvents); ++i) {
            t.emplace_back(kEvents[i], [i](Instruments& in, int) { return Binding{.colour = &in.events[i]}; });
        }
        gauge("heartRateGauge", &Instruments::heartRate);
        gauge("breathRateGauge", &Instruments::breathRate);
        gauge("bodyTempGauge", &Instruments::bodyTemp);
        gauge("bpSystolicGauge", &Instruments::systolic);
        gauge("bpDistolicGauge", &Instruments::diastolic);
        seconds("countDisp", &Instruments::countdown);
        seconds("metDisp", &Instruments::elapsed);
        seconds("retroTimeDisp", &Instruments::retroTime);
        seconds("timeToRetroDisp", &Instruments::timeToRetro);
        // The plots' axis titles and range labels, written by the plot set-up and the erase
        // buttons; a range label set's member n belongs to plot n + 1.
        auto plotText = [&t](SV name, int plot, std::string PlotTexts::*s) {
            t.emplace_back(name, [plot, s](Instruments& in, int index) {
                // A title names its plot when it is entered in the table, while a range label set
                // passes -1 and takes the plot from the item's index. For plotteryMaxLabel with
                // index 3 this gives plot 3, which is plotter4.
                const int p = plot >= 0 ? plot : index;
                // A set label with no index, or one beyond the four plots, gets an empty Binding.
                // Without this test a -1 would turn into a huge subscript in the cast below.
                if (p < 0 || p > 3) return Binding{};
                return Binding{.caption = &(in.plots[static_cast<std::size_t>(p)].texts.*s)};
            });
        };
        static constexpr SV kXTitles[4] = {"plotter1XLabel", "plotter2XLabel", "plotter3XLabel", "plotter4XLabel"};
        static constexpr SV kYTitles[4] = {"plotter1YLabel", "plotter2YLabel", "plotter3YLabel", "plotter4YLabel"};
        for (int n = 0; n < 4; ++n) {
            plotText(kXTitles[n], n, &PlotTexts::xTitle);
            plotText(kYTitles[n], n, &PlotTexts::yTitle);
        }
        plotText("plotterxMinLabel", -1, &PlotTexts::xMin);
        plotText("plotterxMaxLabel", -1, &PlotTexts::xMax);
        plotText("plotteryMinLabel", -1, &PlotTexts::yMin);
        plotText("plotteryMaxLabel", -1, &PlotTexts::yMax);
        return t;
    }();
    return table;
}

}  // namespace

std::span<const Page> consolePages() { return kPages; }

// A number below 0 or past the last page gives the world map, so the caller gets a valid page in
// any case and needs no test for null.
const Page& consolePage(int number) { return kPages[number >= 0 && number < kPageCount ? number : 0]; }

std::span<const PageItem> headerItems() { return kHeader; }

// The index has to match exactly, and a negative one is no wildcard: asking for pitchGauge with -1
// finds nothing, since its items have indexes 0 and 1. The result points into the constant tables
// and stays valid; null means there is no such item.
const PageItem* findItem(std::string_view name, int index) {
    for (const PageItem& item : kHeader) {
        if (item.name == name && item.index == index) return &item;
    }
    for (const Page& page : kPages) {
        for (const PageItem& item : page.items) {
            if (item.name == name && item.index == index) return &item;
        }
    }
    return nullptr;
}

// Goes by the item's address and not by its name, so it has to be given an item from the tables
// themselves. A copy of an item yields -1, and so does a header item, which belongs to no page.
int pageOf(const PageItem& item) {
    for (const Page& page : kPages) {
        if (&item >= page.items.data() && &item < page.items.data() + page.items.size()) return page.number;
    }
    return -1;
}

// The pointers returned lead into `in`, so they are good only while that object lives and stays in
// place. An item without an entry gives a Binding with nothing set, and callers have to test the
// pointer they want before using it.
Binding bind(Instruments& in, const PageItem& item) {
    for (const auto& [name, binder] : binders()) {
        if (name == item.name) {
            Binding b = binder(in, item.index);
            // A label binds its text, an event light its colour, whatever the table calls them.
            if (item.kind == kind::eventLight && b.caption != nullptr) std::swap(b.caption, b.colour);
            return b;
        }
    }
    return {};
}

void setUpPageInstruments(Instruments& in) {
    // Decides by the item's kind what a fresh start means for it. Kinds not named here, event
    // lights and labels among them, keep what they show.
    const auto setUp = [&in](const PageItem& item) {
        const Binding b = bind(in, item);
        // The whole Gauge is replaced, so the reading returns to 0 together with the new scale and
        // offset. An item with scale 0 is passed over and keeps all three, as a scale of 0 would
        // pin its pointer to row 151 whatever the reading.
        if (item.kind == kind::vGauge && item.scale != 0.0 && b.gauge != nullptr) *b.gauge = Gauge{0.0, item.scale, item.offset};
        if (item.kind == kind::hGauge && b.level != nullptr) *b.level = 0.0;
        if (item.kind == kind::indicator && b.lamp != nullptr) *b.lamp = Lamp::off;
        if (item.kind == kind::clock && b.seconds != nullptr) *b.seconds = 0;
    };
    // The header comes along because the clocks are there. All pages are gone through and not just
    // the one on show, so both members of each attitude pair get their scales, one from page 1 and
    // one from page 2.
    for (const PageItem& item : kHeader) setUp(item);
    for (const Page& page : kPages) {
        for (const PageItem& item : page.items) setUp(item);
    }
}

}  // namespace mcc
