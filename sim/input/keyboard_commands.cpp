/*
 * Carries out what one key press asks for, in stages that look at the same key in turn. The first
 * character becomes a code point and then, through the key table, a code; a nonzero code goes to
 * the table commands and, when the keyboard is the chosen device, to the stick as well. Alt chords
 * get code 0 and reach the trace keys alone. Stick steps add up in three shared controller
 * positions, which centring sets back to 0.
 */
#include "sim/input/keyboard_commands.hpp"

#include <array>
#include <string>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace inputMethods {

namespace {

// Five steps take an axis from the centre to full deflection: 5 x 0.2 = 1.0.
constexpr double kStickStep = 0.2;

bool isCode(int32 code, int entry) { return code == keyOut[static_cast<std::size_t>(entry)]; }

// An unset link makes its command do nothing; calling an empty std::function would throw.
void call(const std::function<void()>& f) {
    if (f) f();
}

void viewCommand(char letter) {
    if (links().externalViewCommand) links().externalViewCommand(letter);
}

void message(std::string_view text) { platform::dialogs().showMessage(platform::MessageKind::Note, text, {}); }

// Stage 1: at most one command of the table.
void tableCommand(int32 code, const KeyModifiers& mods) {
    if (isCode(code, kAbort)) {
        if (globals::flightTakesInput("abort key")) call(links().abortInitiate);
        return;
    }
    if (isCode(code, kRoger)) {
        if (globals::flightTakesInput("roger key")) call(links().rogerAcknowledge);
        return;
    }
    static constexpr std::array<std::pair<int, char>, 7> views{
        {{kViewUp, 'u'}, {kViewDown, 'd'}, {kViewLeft, 'l'}, {kViewRight, 'r'}, {kZoomIn, 'i'}, {kZoomOut, 'o'}, {kViewReset, '.'}}};
    // The view keys are tried before the Ctrl test below, so they act with Ctrl held too.
    for (const auto& [entry, letter] : views) {
        if (isCode(code, entry)) {
            viewCommand(letter);
            return;
        }
    }
    if (mods.control) return;
    static constexpr std::array<const char*, 10> setNames{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    if (mods.shift) {
        for (int k = 0; k < 10; ++k) {
            if (isCode(code, kSaveSet1 + k)) {
                // The ten entries must follow one another from kSaveSet1 on; k = 9 is the one for
                // set "0". The name is stored first because the callback takes no argument.
                globals::currentPanelSet = setNames[static_cast<std::size_t>(k)];
                call(links().defineCurrentPanelSet);
                return;
            }
        }
    } else {
        if (isCode(code, kNoSet)) {
            call(links().resetPanelSet);
            return;
        }
        for (int k = 0; k < 10; ++k) {
            if (isCode(code, kUseSet1 + k)) {
                globals::currentPanelSet = setNames[static_cast<std::size_t>(k)];
                call(links().restoreCurrentPanelSet);
                return;
            }
        }
    }
}

// Stage 2: Alt+T, R, 0, 1, 2, P; the characters those chords type on the layout the keys were
// first laid out for are taken as well.
void traceCommand(std::string_view key) {
    // The letter matches in either case, the layout character only exactly.
    auto is = [key](std::string_view letter, std::string_view layoutChar) {
        return zenora::equalsIgnoreCase(key, letter) || key == layoutChar;
    };
    if (is("t", "\u2020")) {
        DebugMethods::TraceRecord = !DebugMethods::TraceRecord;
        message(DebugMethods::TraceRecord ? "Trace Record On" : "Trace Record Off");
    } else if (is("r", "\u00AE")) {
        if (!DebugMethods::TraceRecord && DebugMethods::TraceFileName.empty()) {
            message("Trace Record Start");
            DebugMethods::StartRecording();
        }
    } else if (is("0", "\u00BA")) {
        DebugMethods::TraceLevel = 0;
        message("Trace Level 0");
    } else if (is("1", "\u00A1")) {
        DebugMethods::TraceLevel = 1;
        message("Trace Level 1");
    } else if (is("2", "\u2122")) {
        DebugMethods::TraceLevel = 2;
        message("Trace Level 2");
    } else if (is("p", "\u03C0")) {
        call(links().showMissionProfile);
    }
}

// Gauge values start at 0 for full negative deflection, hence the added 1: position -0.4 is shown
// as 0.6. A missing or hidden display is skipped.
void showGauge(Axis axis, double position) {
    AxisDisplay* display = axisDisplay();
    if (display != nullptr && display->isVisible()) display->setGauge(axis, position + 1.0);
}

void step(Axis axis, double& position, bool reverse, double direction) {
    if (links().updateCursor) links().updateCursor(true);
    // The reverse flag flips the step, not the stored position: from 0.4, a direction of -1 gives
    // 0.2, or 0.6 when reversed. The limited result is what is stored, so steps past the end do
    // not build up.
    position = inputKeyboardScale(position + (reverse ? -direction : direction) * kStickStep);
    showGauge(axis, position);
}

// Stage 3: the keyboard stick.
void stickCommand(int32 code) {
    if (isCode(code, kCenter)) {
        centreController();
    } else if (isCode(code, kPitchUp)) {
        step(Axis::Pitch, controllerPitchPos, globals::reversePitch, -1.0);
    } else if (isCode(code, kPitchDown)) {
        step(Axis::Pitch, controllerPitchPos, globals::reversePitch, 1.0);
    } else if (isCode(code, kRollRight)) {
        step(Axis::Roll, controllerRollPos, globals::reverseRoll, 1.0);
    } else if (isCode(code, kRollLeft)) {
        step(Axis::Roll, controllerRollPos, globals::reverseRoll, -1.0);
    } else if (isCode(code, kYawRight)) {
        step(Axis::Yaw, controllerYawPos, globals::reverseYaw, 1.0);
    } else if (isCode(code, kYawLeft)) {
        step(Axis::Yaw, controllerYawPos, globals::reverseYaw, -1.0);
    }
}

}  // namespace

std::int32_t firstCharacterCode(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    int length = 1;
    std::int32_t code = b0;
    // The lead byte gives the length and the top bits of the code. A byte of 0xF8 or more fails
    // this test and lands in the three-byte branch, so it needs its own rejection after the chain.
    if (b0 >= 0xF0 && b0 < 0xF8) {
        length = 4;
        code = b0 & 0x07;
    } else if (b0 >= 0xE0) {
        length = 3;
        code = b0 & 0x0F;
    } else if (b0 >= 0xC0) {
        length = 2;
        code = b0 & 0x1F;
    } else if (b0 >= 0x80) {
        return 0xFFFD;  // a continuation byte cannot start a character
    }
    if (b0 >= 0xF8) return 0xFFFD;
    // This must precede the loop, which would otherwise read past the end of a truncated
    // character.
    if (static_cast<int>(text.size()) < length) return 0xFFFD;
    // Each continuation byte adds six bits: for E2 84 A2 the code goes from 2 to 0x84 to 0x2122.
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (b & 0x3F);
    }
    return code;
}

void centreController() {
    if (links().updateCursor) links().updateCursor(false);
    controllerPitchPos = 0.0;
    controllerRollPos = 0.0;
    controllerYawPos = 0.0;
    showGauge(Axis::Pitch, controllerPitchPos);
    showGauge(Axis::Yaw, controllerYawPos);
    showGauge(Axis::Roll, controllerRollPos);
}

void keyboardInputUpdate(std::string_view key, KeyModifiers modifiers) {
    // An Alt chord types none of the table's characters (on the layout the table was made for,
    // Option changes the character), so only the trace keys look at it.
    const int32 code = modifiers.alt ? 0 : keyAssignment(firstCharacterCode(key), modifiers.shift);
    if (code != 0) tableCommand(code, modifiers);
    if (modifiers.alt) traceCommand(key);
    // A code that ran a table command is still offered to the stick. The flight is asked last, so
    // only for a mapped key with the keyboard as device.
    if (code != 0 && zenora::equalsIgnoreCase(device, "Keyboard") && globals::flightTakesInput("keyboard stick")) {
        stickCommand(code);
    }
}

}  // namespace inputMethods
