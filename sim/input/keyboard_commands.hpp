#pragma once

#include <cstdint>
#include <string_view>

namespace inputMethods {

// The modifier keys at the moment a key-down event is handled. On this platform the Option key
// of the key table's shortcuts is Alt, and Command is Ctrl.
struct KeyModifiers {
    bool shift = false;
    bool alt = false;
    bool control = false;
};

// The code of the first character of UTF-8 `text` (a Unicode code point); 0 for empty text.
std::int32_t firstCharacterCode(std::string_view text);

// Every key typed in the main panel window, the status window or a graph window, with the
// event's text (UTF-8) and modifiers. Works whatever the run status; each command decides by
// itself whether it acts; the commands that act on the flight (abort, roger, the stick) pass
// globals::flightTakesInput, so an ended flight ignores them. In order:
// 1. The key through the table: abort, roger, an external-view command, or (only without Ctrl)
//    a panel set: with Shift the "Save" entries, without it "None" and the "Use" entries.
// 2. With Alt, the trace and profile keys: Alt+T trace recording on/off, Alt+R start a trace
//    file (only when none is recording or named), Alt+0/1/2 trace level, Alt+P the mission
//    profile. An Alt chord types no character of the table, so steps 1 and 3 ignore it.
// 3. With inputMethods::device "Keyboard", the stick: "Center" zeroes the three positions;
//    the six step keys move one axis by 0.2 (sign swapped by the axis's reverse flag), clamped
//    to [-1, 1]. The axis window's markers follow when it is visible.
void keyboardInputUpdate(std::string_view key, KeyModifiers modifiers);

// The "Center" key's action: the three hand-controller positions at 0, the main panel's cursor
// back to the arrow, and the axis window's markers at the centre when it is visible. Every new
// flight (start-up, Reset, New Mission, Open) starts from here too, whoever deflected the stick
// in the flight before.
void centreController();

}  // namespace inputMethods
