#pragma once

// What the joystick setup window does with the input state, apart from drawing it. One session
// lives as long as one opening of the window. Device choices and element names go into
// inputMethods at once, as the user makes them; Done resolves the element slots; Cancel (and
// the close box) puts back the device and the names as they were at the opening.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sim/input/calibration.hpp"
#include "sim/input/input_methods.hpp"

namespace inputMethods {

class HidSetupSession {
public:
    // Saves the device index, its name and the nine element names for Cancel.
    HidSetupSession();

    // The names of every device, in the service's order (row = device index).
    std::vector<std::string> deviceNames() const;
    // The chosen device (HIDDevice), looked up anew; nothing when there is none.
    std::optional<platform::GameInputDevice> device() const;
    // The information text on the chosen device: its name, "<n> Controls", then one line per
    // element, each line ended by a line feed; nothing without a device.
    std::optional<std::string> infoText() const;
    // The element names of the chosen device in order (the popup rows after the blank one).
    std::vector<std::string> elementNames() const;

    // At the opening: each slot's saved name is resolved on the chosen device into
    // InputElement, and the matching element's name, as the device spells it, is returned for
    // the popup to show (nothing = no selection; the saved name is kept).
    std::array<std::optional<std::string>, slotCount> resolveSavedAssignments();

    // A click on device row `row` (also the row already chosen): HIDDevice and HIDDeviceName
    // become that device's, and all nine element names are cleared.
    void chooseDevice(int row);
    // The popup of `slot` now shows `name` ("" for the blank row).
    void chooseElement(int slot, const std::string& name);

    // Done: every slot resolves the element named by its popup (first match, any case; a blank
    // popup or no device leaves the slot empty).
    void done(const std::array<std::string, slotCount>& popupTexts);
    // Cancel or the close box: the device index, its name and the nine names as at the
    // opening. The element slots stay as the opening resolved them.
    void cancel();

    // The extremes recorded by the calibration started from this window.
    AxisCalibration calibration;

private:
    int32 saveHIDDevice_ = 0;
    std::string saveHIDDeviceName_;
    std::array<std::string, slotCount> saveHIDInputAssignments_{};
};

}  // namespace inputMethods
