#pragma once

// The switch kinds of the panel windows: a small closed set of pure stepping rules, each with
// the pictures it shows per position and the sound it plays. Two- and three-position toggles,
// fuses, pull rings, pull handles, knobs and push buttons are rows of this set; a panel's
// control table (panel_controls.hpp) names a kind per switch.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zenora::panels {

// How a press moves a switch.
enum class StepMode {
    towardSide,  // one step toward min when the press lies before the split, else toward max
    towardSideReversed,  // one step toward max before the split, else toward min (knobs, handles)
    setBySide,   // min before the split, max from it on
    pullOnce,    // from min to max wherever the press falls; stays at max
    flip,        // min and max swap on every press
    count,       // one more on every press (a push button's press count)
    none,        // the kind never moves the position itself (the action decides)
    wrap,        // one step as towardSide, but a step past either end comes round to the other
                 // (a rotary selector): every press moves the switch
};

// Which coordinate of the press, in the control's own pixels, the split is tested on.
enum class Axis { x, y };

struct KindRule {
    Axis axis = Axis::x;
    int split = 0;  // the first pixel of the upper side
    std::int32_t min = 0;
    std::int32_t max = 1;
    StepMode mode = StepMode::towardSide;
};

// The new position for a press at (x, y) on a switch that stands at `position`. A step past
// either end stays at that end (no change), or with `wrap` comes round to the other end; a
// position that only another writer could store outside the range steps back into it (past
// max: max, or min with `wrap`; below min: min, or max with `wrap`).
std::int32_t nextPosition(const KindRule& rule, std::int32_t position, int x, int y);

// A stored position brought into the rule's range (a damaged or hand-edited saved mission can
// hold any number). Push buttons count presses and keep theirs.
std::int32_t withinRange(const KindRule& rule, std::int32_t position);

// When a kind's sound plays (and only while sound effects are on).
enum class SoundWhen { onChange, everyPress, never };

// Up to eight pictures of a control, by position; unused entries stay empty.
inline constexpr std::size_t kMaxPictures = 8;
using Pictures = std::array<std::string_view, kMaxPictures>;

struct SwitchKind {
    std::string_view name;
    KindRule rule;
    std::string_view sound;  // "toggleSwSnd"; empty for none
    SoundWhen soundWhen = SoundWhen::onChange;
    // Picture per position min..max; a row may give its own (pull handles carry their label).
    // With `cyclePictures` the pictures repeat along the positions (a knob of twelve positions
    // drawn with two knurl pictures): position p shows pictures[(p - min) % number given].
    Pictures pictures{};
    bool cyclePictures = false;
    // Push buttons: the picture while the button is held down. pictures[0] is the released one.
    std::string_view pressedPicture;
    // Moved by dragging, not by the press: each movement with the button held steps once by
    // where the pointer is (the emergency oxygen handle); the press itself changes nothing.
    bool stepsByDrag = false;

    bool isPushButton() const noexcept { return !pressedPicture.empty(); }
};

// The kinds. Toggles are 62 x 25 and split at x 33 (not the middle: 33 columns step down,
// 29 step up); fuses are 28 x 28 and split at y 15.
namespace kinds {
inline constexpr SwitchKind twoPositionToggle{
    "two-position toggle", {Axis::x, 33, 0, 1, StepMode::towardSide}, "toggleSwSnd", SoundWhen::onChange,
    {"Sw20", "Sw21"}, false, ""};
inline constexpr SwitchKind twoPositionToggleBySide{
    "two-position toggle, set by side", {Axis::x, 33, 0, 1, StepMode::setBySide}, "toggleSwSnd",
    SoundWhen::everyPress, {"Sw20", "Sw21"}, false, ""};
inline constexpr SwitchKind threePositionToggle{
    "three-position toggle", {Axis::x, 33, 0, 2, StepMode::towardSide}, "toggleSwSnd", SoundWhen::onChange,
    {"Sw30", "Sw31", "Sw32"}, false, ""};
// The DC voltmeter selector, 60 x 60: eight positions round the dial, split at x 31, the
// sound on every press (each press turns it).
inline constexpr SwitchKind eightPositionRotary{
    "eight-position rotary", {Axis::x, 31, 0, 7, StepMode::wrap}, "rotarySwSnd", SoundWhen::everyPress,
    {"dcVoltSw0", "dcVoltSw1", "dcVoltSw2", "dcVoltSw3", "dcVoltSw4", "dcVoltSw5", "dcVoltSw6", "dcVoltSw7"}, false,
    ""};
inline constexpr SwitchKind fuse{
    "three-position fuse", {Axis::y, 15, 0, 2, StepMode::towardSide}, "fuseSwSnd", SoundWhen::onChange,
    {"fuse0", "fuse1", "fuse2"}, false, ""};
inline constexpr SwitchKind ringPull{
    "pull ring", {Axis::x, 0, 0, 1, StepMode::pullOnce}, "pullSwSnd", SoundWhen::onChange,
    {"ringSwIn", "ringSwOut"}, false, ""};
// Pictures per handle: the row gives them ("pitchSwIn", "pitchSwOut").
inline constexpr SwitchKind pullHandle{
    "pull handle", {Axis::x, 0, 0, 1, StepMode::flip}, "pullSwSnd", SoundWhen::onChange, {}, false, ""};
inline constexpr SwitchKind pushButton{
    "push button", {Axis::x, 0, 0, 0, StepMode::count}, "", SoundWhen::never, {"pushSwOut"}, false, "pushSwIn"};
// A push button that never steps its position itself: its action alone decides whether a press
// counts (FIRE RETRO counts only with the squib bus armed; TIME ZERO and the blood-pressure
// buttons count nothing). The one kind of every such button.
inline constexpr SwitchKind pushButtonCountedByAction{
    "push button, counted by its action", {Axis::x, 0, 0, 0, StepMode::none}, "", SoundWhen::never,
    {"pushSwOut"}, false, "pushSwIn"};
}  // namespace kinds

}  // namespace zenora::panels
