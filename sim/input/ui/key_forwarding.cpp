/*
 * Turns a Qt key press into text plus Shift, Alt and Control flags for the keyboard commands.
 */
#include "sim/input/ui/key_forwarding.hpp"

#include <QKeyEvent>

#include <string>

#include "sim/input/keyboard_commands.hpp"

namespace inputui {

void forwardKeyPress(const QKeyEvent& event) {
    inputMethods::KeyModifiers mods;
    mods.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    mods.alt = event.modifiers().testFlag(Qt::AltModifier);
    mods.control = event.modifiers().testFlag(Qt::ControlModifier);
    std::string text = event.text().toStdString();
    // A control character counts as no text. The unsigned cast keeps UTF-8 bytes above 127 from
    // testing as negative.
    if (mods.alt && (text.empty() || static_cast<unsigned char>(text[0]) < 32)) {
        const int key = event.key();
        // Lower case even with Shift held: Key_C is Key_A + 2, giving 'c'.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) text = std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
        else if (key >= Qt::Key_0 && key <= Qt::Key_9) text = std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    }
    inputMethods::keyboardInputUpdate(text, mods);
}

}  // namespace inputui
