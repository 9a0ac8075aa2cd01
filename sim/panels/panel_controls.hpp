#pragma once

// The base every panel window is built on: one control table per panel, in the core.
//
// A panel window is a backdrop picture with rows laid over it at fixed rectangles: switches
// (a kind from panel_kinds.hpp and a pointer to the position in the panel's state struct),
// lamps (a lamp kind and a pointer to the status word), needle gauges (a function giving the
// needle) and views the panel's own widget draws. The window hit-tests and paints from the
// table; no widget class per switch, and no state in a widget.
//
// How a panel adds its table (see sequence1_panel.cpp for a whole one):
//
//   PanelTable& seq1Table() {
//       static PanelTable table = [] {
//           PanelTable t{globals::PanelWindow::seq1, "seq1PanelPict", 510, 342, {}};
//           t.rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, squibSw), kinds::twoPositionToggleBySide,
//                                      layout::seq1::squibSw, "ARM connects ..."));
//           t.rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, jettTowerInd), lamps::telelight, {229, 106, 98, 30},
//                                    "JETT TOWER", 19, "GREEN when ..."));
//           t.rows.push_back(gaugeRow("autoFuelGauge", layout::seq1::autoFuelGauge, [] { return ...; },
//                                     "Displays ..."));
//           return t;
//       }();
//       return table;
//   }
//
// ZENORA_CONTROL(instance, control) names the row after the control and points it at the
// member `control##Pos` of the live instance, so the table, the panel-state name index and the
// saved names cannot disagree; ZENORA_LAMP does the same with `control##Status`. A switch row
// gets an action with `.action = ...` (runs on a change by default, or on every press with
// `.actionWhen = ActionWhen::everyPress`).
//
// A rectangle the backdrop also paints round (the words over a toggle, a dial's face) is
// named from panel_layout.hpp, where it is written once for both; a rectangle only the table
// uses is written in its row.
//
// Two entry points, kept apart:
// - press(table, row, x, y): the kind's rule, then its sound, then the row's action, then the
//   panel's revision; called by the panel window for a click and nothing else.
// - setPanelValue(name, value): stores and counts a revision; no sound, no action. Reset,
//   restore and the start-point set-up use it (or write the struct and call bumpPanelRevision).
//
// Revisions: every panel has a counter, bumped by every press, every stored value and every
// lamp change the simulation reports; a window repaints when its counter moved since it last
// painted, and a gauge when its whole-pixel needle moved.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/loop/tasks/light_test.hpp"
#include "sim/panels/needles.hpp"
#include "sim/panels/panel_kinds.hpp"
#include "sim/panels/panel_layout.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace zenora::panels {

// ---- Lamps -----------------------------------------------------------------------------

struct LampFace {
    std::string_view status;   // "green"
    std::string_view picture;  // "telelightGreen"
};

struct LampKind {
    std::array<LampFace, 4> faces{};  // compared in order, without regard to case
    std::optional<LightKind> testKind;  // the look a running light test gives it; none: not tested
    bool followsDcPower = true;  // shows "off" while the capsule has no main DC power
};

// The lamp kinds of the panels. A panel with another picture set adds its own in its file.
namespace lamps {
// The telelights of the sequence panels, 98 x 30.
inline constexpr LampKind telelight{{{{"off", "telelightOff"},
                                      {"red", "telelightRed"},
                                      {"green", "telelightGreen"},
                                      {"test", "telelightTest"}}},
                                    LightKind::telelight,
                                    true};
// The smaller telelight, 84 x 30 (RESCUE AIDS).
inline constexpr LampKind smallTelelight{
    {{{"off", "indT1Off"}, {"red", "indT1Red"}, {"green", "indT1Green"}, {"test", "indT1Test"}}},
    LightKind::telelight,
    true};
// The ABORT lamp, 50 x 50.
inline constexpr LampKind abortLamp{{{{"off", "abortIndOff"}, {"red", "abortIndOn"}, {}, {}}}, LightKind::abort, true};
// The warning lights and the two standby lights, 84 x 30: "off" or "on".
inline constexpr LampKind warningLight{{{{"off", "indT1Off"}, {"on", "indT1On"}, {}, {}}}, LightKind::warning, true};
inline constexpr LampKind standbyLight{{{{"off", "indT1Off"}, {"on", "indT1On"}, {}, {}}}, LightKind::standby, true};
}  // namespace lamps

// The status word a lamp shows: the light test's look while the test paints this kind of
// lamp and there is main DC power, "off" while a lamp that follows DC power has none,
// otherwise its stored status.
std::string_view lampLook(const LampKind& lamp, std::string_view stored, bool dcPowerGo,
                          std::optional<std::string_view> testLook) noexcept;
// The picture of a look; empty when the lamp has no face for it (only the caption shows).
std::string_view lampPicture(const LampKind& lamp, std::string_view look) noexcept;

// ---- Rows ------------------------------------------------------------------------------

enum class RowType {
    control,  // a switch, fuse, ring, handle, knob or push button
    lamp,
    gauge,    // a needle over the backdrop
    view,     // drawn by the panel's own widget (3D views, labels, clocks); a name plate is a
              // view that shows only pictures[0]
};

enum class ActionWhen { onChange, everyPress };

// A needle's pen.
struct NeedlePen {
    std::uint8_t red = 250, green = 250, blue = 250;
    int width = 2;
};

struct ControlRow {
    std::string_view name;  // the control's name, "squibSw"
    RowType type = RowType::control;
    Rect rect;
    std::string_view help;  // the tooltip, kept exactly

    // Switches.
    const SwitchKind* kind = nullptr;
    std::int32_t* position = nullptr;
    Pictures pictures{};  // by position from the kind's min; the kind's unless the row gives its own
    std::function<void()> action;
    ActionWhen actionWhen = ActionWhen::onChange;
    // On a change, after `action`: told the position the press started from (a knob whose
    // effect is one step's worth up or down).
    std::function<void(std::int32_t from)> stepAction;
    // Runs on every press after the action (a switch that acts on a change and then on every
    // click, as the transmitter sets its band after the power update).
    std::function<void()> afterEveryPress;

    // Lamps.
    const LampKind* lamp = nullptr;
    std::string* status = nullptr;
    std::string_view caption;
    int baseline = 0;  // caption baseline, canvas pixels
    std::optional<int> captionLeft;  // where the caption starts, canvas pixels; centred when not given

    // Gauges.
    std::function<NeedleLine()> needle;
    NeedlePen pen;
};

// The name of a row and the member it points at, from the control's identifier.
struct NamedPosition {
    std::string_view name;
    std::int32_t* position;
};
struct NamedStatus {
    std::string_view name;
    std::string* status;
};
#define ZENORA_CONTROL(instance, control) \
    ::zenora::panels::NamedPosition { #control, &(instance).control##Pos }
#define ZENORA_LAMP(instance, control) \
    ::zenora::panels::NamedStatus { #control, &(instance).control##Status }

ControlRow switchRow(NamedPosition control, const SwitchKind& kind, Rect rect, std::string_view help,
                     std::function<void()> action = {}, ActionWhen when = ActionWhen::onChange);
ControlRow lampRow(NamedStatus lamp, const LampKind& kind, Rect rect, std::string_view caption, int baseline,
                   std::string_view help);
ControlRow gaugeRow(std::string_view name, Rect rect, std::function<NeedleLine()> needle, std::string_view help,
                    NeedlePen pen = {});
ControlRow viewRow(std::string_view name, Rect rect, std::string_view help = {});

struct PanelTable {
    globals::PanelWindow panel;
    std::string_view backdrop;  // picture name, "seq1PanelPict"
    int width = 0;
    int height = 0;
    std::vector<ControlRow> rows;  // creation order: later rows lie over earlier ones
    std::optional<std::size_t> held;  // the push button held down, between press and release

    const ControlRow* find(std::string_view name) const;
    // The row index of the switch under (x, y), window pixels: the topmost, so the last in
    // table order; nullopt over bare backdrop, lamps, gauges and views.
    std::optional<std::size_t> switchAt(int x, int y) const;
    // The topmost row of any type under (x, y), for tooltips.
    std::optional<std::size_t> rowAt(int x, int y) const;
};

// ---- Pressing and setting ------------------------------------------------------------

struct PressOutcome {
    bool changed = false;
    bool soundPlayed = false;
    bool actionRan = false;
};

// A click at (x, y), in the control's own pixels, on switch row `row`: the new position by
// the kind's rule, the kind's sound (while sound effects are on), the row's action (on a
// change, or on every press), and a revision of the panel. A push button is held until
// release(). Rows that are not switches are ignored, and so is every press the flight no longer
// takes (globals::flightTakesInput: an ended flight's switches stay where they ended).
PressOutcome press(PanelTable& table, std::size_t row, int x, int y);
// The end of a click on a push button: released picture again. Other rows: nothing.
void release(PanelTable& table, std::size_t row);

// The picture a switch row shows now; empty when its position lies outside the kind's range
// (only another writer can store such a value), and then only the backdrop shows.
std::string_view switchPicture(const PanelTable& table, std::size_t row);
// The look and the picture of a lamp row now (DC power and the light test applied).
std::string_view lampLookOf(const ControlRow& row);
std::string_view lampPictureOf(const ControlRow& row);
// The whole-pixel needle of a gauge row now.
PixelLine needleOf(const ControlRow& row);

// ---- Revisions -------------------------------------------------------------------------

std::uint64_t panelRevision(globals::PanelWindow panel) noexcept;
void bumpPanelRevision(globals::PanelWindow panel) noexcept;
// The panel whose state struct is named so ("seq1Panel"), nullopt for none.
std::optional<globals::PanelWindow> panelNamed(std::string_view instanceName) noexcept;

// Stores a property by its saved name ("squibSwPos", case-blind) in its live panel and counts a
// revision of that panel: no sound, no action. False, and nothing stored, when no panel has
// that name or the value's type differs from the property's.
using PanelValue = std::variant<std::int32_t, double, std::string>;
bool setPanelValue(std::string_view name, const PanelValue& value);

}  // namespace zenora::panels
