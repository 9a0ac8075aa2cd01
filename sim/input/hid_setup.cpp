/*
 * Carries the joystick setup window's choices into the shared input state. Constructing a session
 * copies the current device and names, and the saved names are then resolved for display. Later
 * choices change the shared index and names directly but leave the resolved elements alone until
 * they are confirmed. Cancelling therefore needs to put back just the copied values.
 */
#include "sim/input/hid_setup.hpp"

namespace inputMethods {

HidSetupSession::HidSetupSession()
    : saveHIDDevice_(HIDDevice), saveHIDDeviceName_(HIDDeviceName), saveHIDInputAssignments_(HIDInputAssignments) {}

std::vector<std::string> HidSetupSession::deviceNames() const {
    std::vector<std::string> names;
    if (mGameInputManager == nullptr) return names;
    for (const platform::GameInputDevice& d : mGameInputManager->devices()) names.push_back(d.name);
    return names;
}

std::optional<platform::GameInputDevice> HidSetupSession::device() const { return deviceAt(HIDDevice); }

std::optional<std::string> HidSetupSession::infoText() const {
    const std::optional<platform::GameInputDevice> d = device();
    if (!d) return std::nullopt;
    // A device "Stick" with elements X and Y gives "Stick", "2 Controls", "X" and "Y", each on its
    // own line.
    std::string text = d->name + "\n" + std::to_string(d->elements.size()) + " Controls\n";
    for (const platform::GameInputElement& e : d->elements) text += e.name + "\n";
    return text;
}

std::vector<std::string> HidSetupSession::elementNames() const {
    std::vector<std::string> names;
    if (const std::optional<platform::GameInputDevice> d = device()) {
        for (const platform::GameInputElement& e : d->elements) names.push_back(e.name);
    }
    return names;
}

std::array<std::optional<std::string>, slotCount> HidSetupSession::resolveSavedAssignments() {
    std::array<std::optional<std::string>, slotCount> shown{};
    const std::optional<platform::GameInputDevice> d = device();
    if (!d) return shown;
    for (std::size_t s = 0; s < shown.size(); ++s) {
        // A slot without a match is passed over whole, so its saved name and any element resolved
        // earlier both survive.
        if (std::optional<ElementRef> found = findElement(HIDDevice, *d, HIDInputAssignments[s])) {
            shown[s] = found->name;
            HIDInputAssignments[s] = found->name;
            // The move comes last because it may empty the name that the two lines above copy.
            InputElement[s] = std::move(found);
        }
    }
    return shown;
}

void HidSetupSession::chooseDevice(int row) {
    const std::vector<std::string> names = deviceNames();
    if (row < 0 || static_cast<std::size_t>(row) >= names.size()) return;
    // Index and name change together: lookups in this run go by index, while initInput finds the
    // device again by name.
    HIDDevice = row;
    HIDDeviceName = names[static_cast<std::size_t>(row)];
    // The old names belong to the previous device's elements, so they must not carry over.
    // Choosing the same row again clears them too.
    HIDInputAssignments = {};
}

void HidSetupSession::chooseElement(int slot, const std::string& name) {
    if (slot < 0 || slot >= slotCount) return;
    HIDInputAssignments[static_cast<std::size_t>(slot)] = name;
}

void HidSetupSession::done(const std::array<std::string, slotCount>& popupTexts) {
    const std::optional<platform::GameInputDevice> d = device();
    for (std::size_t s = 0; s < InputElement.size(); ++s) {
        // Unlike SetHIDControlAssignments, this overwrites the slot even when nothing is found,
        // which is how a blank popup unassigns a function.
        InputElement[s] = d ? findElement(HIDDevice, *d, popupTexts[s]) : std::nullopt;
    }
}

void HidSetupSession::cancel() {
    HIDDevice = saveHIDDevice_;
    HIDDeviceName = saveHIDDeviceName_;
    HIDInputAssignments = saveHIDInputAssignments_;
}

}  // namespace inputMethods
