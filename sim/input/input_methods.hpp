#pragma once

// `inputMethods`: the simulator's input devices. Which device flies the capsule, the three
// hand-controller positions the attitude control laws read, the 37-entry keyboard assignment
// table, the chosen game-input (joystick) device with the elements assigned to the nine
// joystick functions, and the axis calibration. Everything here lives for the whole program
// and is touched on the GUI thread only; a mission start, reset or end never resets it, but for
// the hand-controller positions: every new flight starts with the stick centred
// (centreController).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_input.hpp"
#include "sim/flight/attitude/attitude_state.hpp"

namespace inputMethods {

using int32 = std::int32_t;

inline constexpr int keyTableSize = 37;
inline constexpr int slotCount = 9;  // joystick functions
inline constexpr int axisCount = 3;  // pitch, yaw, roll: the first three slots

// The joystick functions, by slot. The first three are also the axis index of ScaleHID,
// MinHID and the calibration extremes.
enum Slot : int {
    PitchSlot = 0,
    YawSlot = 1,
    RollSlot = 2,
    AbortSlot = 3,
    AcknowledgeSlot = 4,
    DirectionSlot = 5,  // a hat switch
    ZoomInSlot = 6,
    ZoomOutSlot = 7,
    ResetSlot = 8,
};
// "Pitch", "Yaw", "Roll", "Abort", "Acknowledge", "Direction", "Zoom In", "Zoom Out", "Reset".
std::string_view slotLabel(int slot);

// Key table entries whose command the handlers recognise (the index fixes the command).
enum KeyEntry : int {
    kAbort = 0,
    kViewReset = 1,
    kPitchDown = 2,
    kPitchUp = 3,
    kViewRight = 4,
    kViewLeft = 5,
    kViewDown = 6,
    kViewUp = 7,
    kZoomIn = 8,
    kZoomOut = 9,
    kUseSet1 = 10,   // .. 19: use panel set "1" .. "9", "0"
    kNoSet = 20,
    kSaveSet1 = 21,  // .. 30: save panel set "1" .. "9", "0"
    kYawLeft = 31,
    kYawRight = 32,
    kRollLeft = 33,
    kRollRight = 34,
    kCenter = 35,
    kRoger = 36,
};

// ---- state ---------------------------------------------------------------------------------

// "Keyboard": the keyboard stick; "HID": the polled joystick; anything else ("Mouse", the
// default): neither, and the positions keep their values. Compared without regard to case.
inline std::string device = "Mouse";
// Dead zone: an axis within plus or minus this commands nothing (0.01 to 0.25 in the window).
inline double deviceNull = 0.01;

// Hand-controller positions, nominally -1..1 with 0 the centre. Positive pitch is the
// "Pitch - Down" direction, positive roll "Roll - R", positive yaw "Yaw - R". The keyboard
// stick clamps them; the joystick does not.
inline double controllerPitchPos = 0.0;
inline double controllerRollPos = 0.0;
inline double controllerYawPos = 0.0;

// Key table: keyIn(i) is the character code typed for entry i (0 = nothing assigned),
// keyOut(i) the command code keyAssignment returns for it.
inline std::array<int32, keyTableSize> keyIn{};
inline std::array<int32, keyTableSize> keyOut{};

// The game-input service every device and element is reached through; set by initInput.
inline platform::GameInputService* mGameInputManager = nullptr;

// Index of the chosen device in the service's list; found again from the name at start-up.
inline int32 HIDDevice = 0;
// Name of the chosen device, as the service reports it.
inline std::string HIDDeviceName;
// Per slot, the name of the assigned element ("" = none).
inline std::array<std::string, slotCount> HIDInputAssignments{};

// A resolved element: where to read it and what kind of element it is.
struct ElementRef {
    int32 device = 0;
    int32 element = 0;
    platform::GameInputElement::Kind kind = platform::GameInputElement::Kind::Axis;
    std::string name;
    bool operator==(const ElementRef&) const = default;
};
// Per slot, the element the slot's name resolved to; empty = slot not in use.
inline std::array<std::optional<ElementRef>, slotCount> InputElement{};

// Per axis (pitch, yaw, roll), from calibration: position = (value - MinHID) x ScaleHID - 1,
// so the calibrated range spans -1 to 1 and a signed axis at rest reads the centre.
inline std::array<double, axisCount> ScaleHID{};
inline std::array<double, axisCount> MinHID{};

// ---- key table -----------------------------------------------------------------------------

// Writes all 37 pairs of the default table.
void keyboardAssignmentDefaults();

// The command code for a typed character code: the highest entry whose keyIn is `ch` wins.
// With no entry and Shift down, the codes 33-42, 64 and 94 ("!".."*", "@", "^") stand for
// themselves, so Shift with those characters reaches the "Save" entries even when their keys
// were reassigned. 0 = no command (also for ch 0: unassigned entries match nothing).
int32 keyAssignment(int32 ch, bool shiftDown);

// x clamped to [-1, 1].
double inputKeyboardScale(double x);

// ---- game input ----------------------------------------------------------------------------

// Once per program run, after the preferences are loaded: takes the installed game-input
// service as the manager, finds the saved device by name and resolves the saved element
// names on it. A second call does nothing.
void initInput();
// Forgets the manager and the resolved elements (program end, tests); initInput may run again.
void releaseInput();

// The device at `index` of the manager's list, or nothing (no manager, no such device).
std::optional<platform::GameInputDevice> deviceAt(int32 index);
int32 deviceCount();

// Index of the first device whose name equals `name` (any case), else 0.
int32 GetHIDDeviceNumber(std::string_view name);

// The first element of device `deviceIndex` whose name equals `name` (any case). An empty
// name (an unassigned slot) matches nothing.
std::optional<ElementRef> findElement(int32 deviceIndex, const platform::GameInputDevice& device,
                                      std::string_view name);

// Resolves the nine names of HIDInputAssignments on device HIDDevice into InputElement. A slot
// whose name matches no element keeps what it had. Nothing happens without that device.
void SetHIDControlAssignments();

// The element's current value as of the service's last poll. Axes and buttons read as the
// service gives them; a hat reads 0 (up) to 7 clockwise in steps of one eighth, and -1 when
// centred, so that 0, 2, 4 and 6 are up, right, down and left.
int32 elementValue(const ElementRef& element);

// ---- for the control laws ------------------------------------------------------------------

// The three positions and the dead zone, as the attitude control laws take them.
attitudeMethods::HandController handController();

// Registers the input devices' values with the preferences (device, dead zone, key table,
// device name, scales, element names) so that the preference defaults, the preferences file
// and the preferences window move them. Call once at start-up, before the first
// prefs::initPreferences.
void installPreferenceOwner();

}  // namespace inputMethods
