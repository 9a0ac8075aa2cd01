#pragma once

// The user's preferences as one record: what the preferences file stores, gathered from the
// modules that own each value (globals, the input devices, the 3D scene) and given back to
// them after a read.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace prefs {

inline constexpr int keyTableSize = 37;  // entries of the keyboard assignment table
inline constexpr int hidAssignmentCount = 9;  // hand-controller functions a game input can drive
inline constexpr int hidScaleCount = 3;  // pitch, yaw, roll

struct PreferenceValues {
    // simulatorPreferences
    std::string difficulty = "Average";
    bool enableAutoSwitch = true;
    bool enableMetric = false;
    bool enableGrid = false;
    bool enableOpenBrowser = false;
    std::string videoCardResolution = "2";
    std::string globalCloudCover;  // "1" on, "0" off, empty until set
    // attitudeControllerPreferences
    std::string device = "Mouse";  // "Mouse", "Keyboard" or "HID"
    double deviceNull = 0.01;  // dead zone, fraction of full deflection
    bool reversePitch = false;
    bool reverseYaw = false;
    bool reverseRoll = false;
    // soundPreferences
    bool enableSndFx = true;
    bool enableWarnings = true;
    bool enableRadio = true;
    std::int32_t sndVol = 192;  // the program's own output volume, 0 to 255
    // networkingPreferences
    bool enableNetworking = false;
    bool enableTimeStamp = true;
    bool enableAutoId = true;
    std::int32_t hostPort = 6000;
    std::string hostAddress = "127.0.0.1";
    // keyAssignmentPreferences: character typed (keyIn) and character acted on (keyOut).
    std::array<std::int32_t, keyTableSize> keyIn{};
    std::array<std::int32_t, keyTableSize> keyOut{};
    // Game input: device by name, axis scales from calibration, element per function.
    std::string HIDDeviceName;
    std::array<double, hidScaleCount> ScaleHID{};
    std::array<double, hidScaleCount> MinHID{};  // each axis's calibrated minimum raw value
    std::array<std::string, hidAssignmentCount> HIDInputAssignments{};

    bool operator==(const PreferenceValues&) const = default;
};

// The ranges a stored value must keep, on entry in the preferences window and on reading the
// file; a value outside them is not taken (the one in force stays), and the file reader names it.
inline constexpr std::int32_t kMinVolume = 0;
inline constexpr std::int32_t kMaxVolume = 255;
inline constexpr std::int32_t kMinPort = 1;
inline constexpr std::int32_t kMaxPort = 65535;
inline constexpr double kMinDeadZone = 0.01;
inline constexpr double kMaxDeadZone = 0.25;
inline constexpr std::string_view kDifficulties[] = {"Easy", "Average", "Difficult"};
inline constexpr std::string_view kEarthDetails[] = {"0", "1", "2"};
inline constexpr std::string_view kDevices[] = {"Mouse", "Keyboard", "HID"};
bool validDifficulty(std::string_view word);
bool validEarthDetail(std::string_view digit);
bool validDevice(std::string_view word);
bool validDeadZone(double fraction);

// A module that owns some of the stored values (the input devices, the 3D scene) tells the
// preferences how to set its defaults (the default key table), how to read its values into the
// record and how to take them back. The `globals` preferences are always moved; other owners
// install themselves once at start-up, before the first prefs::initPreferences.
struct PreferenceOwner {
    std::function<void(PreferenceValues&)> capture;
    std::function<void(const PreferenceValues&)> apply;
    std::function<void()> setDefaults;
};
void addPreferenceOwner(PreferenceOwner owner);
void clearPreferenceOwners();  // for tests

// The values now in force, from globals and every installed owner.
PreferenceValues capturePreferences();
// Puts every value back into globals and the installed owners.
void applyPreferences(const PreferenceValues& values);
// The record a save writes over a preferences file that the start-up could not read and the
// save can: each value this session changed (`inForce` differs from `atLoad`, the record in
// force when the start-up left the file) is kept; every other value is the file's (`inFile`).
// Each table (the key table, the game-input assignments, the scales, the minimums) is one value;
// the cloud cover counts as changed only between on ("1") and off (unset or "0").
PreferenceValues keepSessionChanges(const PreferenceValues& inForce, const PreferenceValues& atLoad,
                                    const PreferenceValues& inFile);
// The defaults before the file is read: globals::initPreferenceDefaults, then every owner's.
void setPreferenceDefaults();

}  // namespace prefs
