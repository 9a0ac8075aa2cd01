#pragma once

class QKeyEvent;

namespace inputui {

// Passes a key-down event of the main panel window, the status window or a graph window to
// inputMethods::keyboardInputUpdate with its text and modifiers. An Alt chord whose event
// carries no text is given the key's own letter or digit, so Alt+T and the rest reach the
// trace keys. The key is always handled: the callers accept the event.
void forwardKeyPress(const QKeyEvent& event);

}  // namespace inputui
