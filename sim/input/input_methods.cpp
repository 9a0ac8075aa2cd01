/*
 * Holds the working parts behind the shared input state: key lookup, device and element lookup,
 * and the exchange with the preferences. Saved settings arrive as names; initInput takes the
 * service, turns the device name into an index and the element names into ElementRefs, and
 * elementValue later reads through those. Preferences must be loaded before initInput, since
 * applying them stores names without resolving anything. Lookups made without a manager return
 * nothing or 0.
 */
#include "sim/input/input_methods.hpp"

#include <cmath>
#include <utility>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/input/input_links.hpp"
#include "sim/prefs/preferences.hpp"

namespace inputMethods {

// The preference owner below copies these arrays whole to and from the preferences, so both sides
// must agree on their sizes.
static_assert(keyTableSize == prefs::keyTableSize);
static_assert(slotCount == prefs::hidAssignmentCount);
static_assert(axisCount == prefs::hidScaleCount);

namespace {

// Character typed, command code; by entry.
constexpr std::array<std::pair<int32, int32>, keyTableSize> kDefaultKeys{{
    {'a', 'a'},  // 0 abort
    {'v', '.'},  // 1 external view reset
    {'i', 31},   // 2 pitch down
    {'m', 30},   // 3 pitch up
    {'.', 'r'},  // 4 view right
    {',', 'l'},  // 5 view left
    {'[', 'd'},  // 6 view down
    {']', 'u'},  // 7 view up
    {'=', 'i'},  // 8 zoom in
    {'-', 'o'},  // 9 zoom out
    {'1', '1'}, {'2', '2'}, {'3', '3'}, {'4', '4'}, {'5', '5'},
    {'6', '6'}, {'7', '7'}, {'8', '8'}, {'9', '9'}, {'0', '0'},  // 10-19 use panel set
    {'`', '`'},  // 20 no panel set
    {'!', '!'}, {'@', '@'}, {'#', '#'}, {'$', '$'}, {'%', '%'},
    {'^', '^'}, {'&', '&'}, {'*', '*'}, {'(', '('}, {')', ')'},  // 21-30 save panel set
    {'j', 28},   // 31 yaw left
    {'l', 29},   // 32 yaw right
    {'u', '<'},  // 33 roll left
    {'o', '>'},  // 34 roll right
    {'k', '/'},  // 35 centre
    {'x', 'x'},  // 36 roger
}};

AxisDisplay* gAxisDisplay = nullptr;

}  // namespace

std::string_view slotLabel(int slot) {
    static constexpr std::array<std::string_view, slotCount> labels{
        "Pitch", "Yaw", "Roll", "Abort", "Acknowledge", "Direction", "Zoom In", "Zoom Out", "Reset"};
    if (slot < 0 || slot >= slotCount) return {};
    return labels[static_cast<std::size_t>(slot)];
}

void setAxisDisplay(AxisDisplay* display) { gAxisDisplay = display; }
AxisDisplay* axisDisplay() { return gAxisDisplay; }

InputLinks& links() {
    // Built on the first call, so links can be assigned at any point of start-up without depending
    // on initialisation order between source files.
    static InputLinks l;
    return l;
}

void keyboardAssignmentDefaults() {
    for (std::size_t i = 0; i < kDefaultKeys.size(); ++i) {
        keyIn[i] = kDefaultKeys[i].first;
        keyOut[i] = kDefaultKeys[i].second;
    }
}

int32 keyAssignment(int32 ch, bool shiftDown) {
    // Unassigned entries hold 0 in keyIn, so without this test a 0 would match one of them and
    // return its command.
    if (ch == 0) return 0;
    // Runs from the end so that the highest entry wins when a character is assigned twice: with
    // 'j' in both entry 0 and entry 31, the result is entry 31's code, 28 by default.
    for (int i = keyTableSize - 1; i >= 0; --i) {
        if (keyIn[static_cast<std::size_t>(i)] == ch) return keyOut[static_cast<std::size_t>(i)];
    }
    // Reached only when no entry matched. If entry 21 no longer holds '!', Shift with '!' still
    // returns 33, the same code that entry's default command has.
    if (shiftDown && ((ch >= 33 && ch <= 42) || ch == 64 || ch == 94)) return ch;
    return 0;
}

double inputKeyboardScale(double x) {
    if (x > 1.0) return 1.0;
    if (x < -1.0) return -1.0;
    return x;
}

void initInput() {
    if (mGameInputManager != nullptr) return;
    // Must be set before the lookups below, which give up while the manager is null.
    mGameInputManager = &platform::gameInput();
    // An unknown or empty saved name yields index 0, so the first device is then used if there is
    // one. HIDDeviceName itself is not changed.
    HIDDevice = GetHIDDeviceNumber(HIDDeviceName);
    if (deviceAt(HIDDevice)) SetHIDControlAssignments();
}

void releaseInput() {
    mGameInputManager = nullptr;
    // The names and HIDDevice stay, so a later initInput can resolve the slots again.
    InputElement = {};
}

int32 deviceCount() {
    if (mGameInputManager == nullptr) return 0;
    return static_cast<int32>(mGameInputManager->devices().size());
}

std::optional<platform::GameInputDevice> deviceAt(int32 index) {
    // Negative indexes are refused here, before the cast to an unsigned type below would turn them
    // into huge values.
    if (mGameInputManager == nullptr || index < 0) return std::nullopt;
    std::vector<platform::GameInputDevice> list = mGameInputManager->devices();
    if (static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    // The list is a local copy, so the entry can be moved out instead of copied a second time. The
    // caller gets a snapshot of its own.
    return std::move(list[static_cast<std::size_t>(index)]);
}

int32 GetHIDDeviceNumber(std::string_view name) {
    if (mGameInputManager == nullptr) return 0;
    const std::vector<platform::GameInputDevice> list = mGameInputManager->devices();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (zenora::equalsIgnoreCase(list[i].name, name)) return static_cast<int32>(i);
    }
    // 0 is also a valid index, so the result does not tell "first device" from "not found";
    // initInput checks with deviceAt that a device exists there.
    return 0;
}

std::optional<ElementRef> findElement(int32 deviceIndex, const platform::GameInputDevice& device,
                                      std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t j = 0; j < device.elements.size(); ++j) {
        const platform::GameInputElement& e = device.elements[j];
        // The position j in the device's list is kept as the element number that elementValue
        // later hands to the service.
        if (zenora::equalsIgnoreCase(e.name, name)) return ElementRef{deviceIndex, static_cast<int32>(j), e.kind, e.name};
    }
    return std::nullopt;
}

void SetHIDControlAssignments() {
    const std::optional<platform::GameInputDevice> device = deviceAt(HIDDevice);
    if (!device) return;
    for (std::size_t s = 0; s < InputElement.size(); ++s) {
        // Assigned only on a match, so a name that is missing from the device does not empty a
        // slot that was already resolved.
        if (auto found = findElement(HIDDevice, *device, HIDInputAssignments[s])) InputElement[s] = std::move(found);
    }
}

int32 elementValue(const ElementRef& element) {
    if (mGameInputManager == nullptr) return 0;
    const int32 raw = mGameInputManager->value(element.device, element.element);
    if (element.kind == platform::GameInputElement::Kind::Hat) {
        // The service counts 1 (up) to 8 clockwise with 0 for centred.
        return raw >= 1 && raw <= 8 ? raw - 1 : -1;
    }
    return raw;
}

attitudeMethods::HandController handController() {
    // Filled by position in the order pitch, roll, yaw, which differs from the pitch, yaw, roll
    // order of the slots and scales.
    return {controllerPitchPos, controllerRollPos, controllerYawPos, deviceNull};
}

void installPreferenceOwner() {
    prefs::PreferenceOwner owner;
    // Restores the device kind, dead zone and key table only; the joystick's name, assignments and
    // calibration are left as they are.
    owner.setDefaults = [] {
        device = "Mouse";
        deviceNull = 0.01;
        keyboardAssignmentDefaults();
    };
    owner.capture = [](prefs::PreferenceValues& v) {
        v.device = device;
        v.deviceNull = deviceNull;
        v.keyIn = keyIn;
        v.keyOut = keyOut;
        v.HIDDeviceName = HIDDeviceName;
        v.ScaleHID = ScaleHID;
        v.MinHID = MinHID;
        v.HIDInputAssignments = HIDInputAssignments;
    };
    owner.apply = [](const prefs::PreferenceValues& v) {
        // A rejected value leaves the current setting in force instead of falling back to a
        // default.
        if (prefs::validDevice(v.device)) device = v.device;
        // A damaged file must not leave a dead zone or a scale the control laws cannot use.
        if (prefs::validDeadZone(v.deviceNull)) deviceNull = v.deviceNull;
        keyIn = v.keyIn;
        keyOut = v.keyOut;
        HIDDeviceName = v.HIDDeviceName;
        for (std::size_t i = 0; i < ScaleHID.size(); ++i) {
            // Each number is checked by itself, so one that is infinite or not a number is dropped
            // while the other axes' values still load.
            if (std::isfinite(v.ScaleHID[i])) ScaleHID[i] = v.ScaleHID[i];
            if (std::isfinite(v.MinHID[i])) MinHID[i] = v.MinHID[i];
        }
        HIDInputAssignments = v.HIDInputAssignments;
    };
    prefs::addPreferenceOwner(std::move(owner));
}

}  // namespace inputMethods
