#include "sim/input/input_update.hpp"

#include "platform/base/text.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace inputMethods {

namespace {

// A moved axis passes the flight's input gate, as the keyboard stick does: after the end, and
// while a destroyed vehicle burns out, the position stays where it was. The gate is asked only
// while the axis reads other than the position held, so a stick at rest traces no refusals.
void updateAxis(Slot slot, Axis axis, double& position, bool reverse) {
    const std::optional<ElementRef>& element = InputElement[slot];
    if (!element) return;
    const auto s = static_cast<std::size_t>(slot);
    const double v = (static_cast<double>(elementValue(*element)) - MinHID[s]) * ScaleHID[s];
    const double read = reverse ? 1.0 - v : v - 1.0;
    if (read != position && !globals::flightTakesInput("game controller axis")) return;
    position = read;
    AxisDisplay* display = axisDisplay();
    if (display != nullptr && display->isVisible()) display->setGauge(axis, position + 1.0);
}

bool pressed(Slot slot) {
    const std::optional<ElementRef>& element = InputElement[slot];
    return element && elementValue(*element) > 0;
}

void viewCommand(char letter) {
    if (links().externalViewCommand) links().externalViewCommand(letter);
}

}  // namespace

void inputUpdate() {
    if (!zenora::equalsIgnoreCase(device, "HID")) return;
    if (mGameInputManager != nullptr) mGameInputManager->poll();

    updateAxis(RollSlot, Axis::Roll, controllerRollPos, globals::reverseRoll);
    updateAxis(PitchSlot, Axis::Pitch, controllerPitchPos, globals::reversePitch);
    updateAxis(YawSlot, Axis::Yaw, controllerYawPos, globals::reverseYaw);

    if (pressed(AbortSlot)) {
        if (links().abortInitiate && globals::flightTakesInput("abort button")) links().abortInitiate();
    } else if (pressed(AcknowledgeSlot)) {
        if (links().rogerAcknowledge && globals::flightTakesInput("roger button")) links().rogerAcknowledge();
    } else if (pressed(ZoomInSlot)) {
        viewCommand('i');
    } else if (pressed(ZoomOutSlot)) {
        viewCommand('o');
    } else if (pressed(ResetSlot)) {
        viewCommand('.');
    } else if (const std::optional<ElementRef>& hat = InputElement[DirectionSlot]) {
        switch (elementValue(*hat)) {
            case 0: viewCommand('u'); break;
            case 4: viewCommand('d'); break;
            case 6: viewCommand('l'); break;
            case 2: viewCommand('r'); break;
            default: break;
        }
    }
}

}  // namespace inputMethods
