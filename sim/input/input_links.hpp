#pragma once

// What the input code calls in the rest of the program. The application connects these at
// start-up; a link left empty means that part of the program is not there, and the command
// that needs it does nothing.

#include <functional>

namespace inputMethods {

enum class Axis { Pitch, Yaw, Roll };

// The controller axis window ("Axis") as the input code sees it.
class AxisDisplay {
public:
    virtual ~AxisDisplay() = default;
    virtual bool isVisible() const = 0;
    // Sets the axis's gauge marker to `dataValue` (position + 1: 0 to 2, 1 the centre) and
    // redraws that gauge.
    virtual void setGauge(Axis axis, double dataValue) = 0;
    // All three markers at the centre (1.0), as start-up and reset leave them.
    virtual void centreGauges() = 0;
};

// The window registers itself when it is created and unregisters when it goes; null = no
// window (nothing is drawn).
void setAxisDisplay(AxisDisplay* display);
AxisDisplay* axisDisplay();

struct InputLinks {
    // eventMethods::abortInitiate(globals::eventCount): refuses by itself when no abort can start.
    std::function<void()> abortInitiate;
    // commMethods::rogerAcknowledge(): the astronaut's roger.
    std::function<void()> rogerAcknowledge;
    // externalViewWindow.externalViewCommand(letter): 'u', 'd', 'l', 'r', 'i', 'o', '.'.
    std::function<void(char letter)> externalViewCommand;
    // Panel sets of globals::currentPanelSet: store the windows' places as that set (with its
    // confirmation), place the windows as that set says, and no set (hide and cascade).
    std::function<void()> defineCurrentPanelSet;
    std::function<void()> restoreCurrentPanelSet;
    std::function<void()> resetPanelSet;
    // globals::updateCursor: the main panel window's cursor; true = the "Controller" cursor,
    // false = the standard arrow.
    std::function<void(bool controllerCursor)> updateCursor;
    // Shows the "Current Mission Profile" window.
    std::function<void()> showMissionProfile;
};

// The links in force. Tests and the application assign to it.
InputLinks& links();

}  // namespace inputMethods
