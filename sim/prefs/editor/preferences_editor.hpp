#pragma once

// What the preferences window does, without the window: each control writes its preference the
// moment it changes; Save writes the file and applies the difficulty and the volume; Cancel puts
// back every value the window changed, from what was in force when it opened, and writes nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/user_entries.hpp"
#include "sim/prefs/preferences.hpp"

namespace prefs {

inline constexpr std::string_view kOneKeyMessage = "Only one key character allowed.";
inline constexpr std::string_view kKeyInUseMessage = "This character is in use. Please select another.";
inline constexpr std::string_view kPortRangeMessage = zenora::kPortRangeMessage;
inline constexpr std::string_view kLoadingEarthText = "Loading new Earth model";

// The window's items in order.
inline constexpr std::array<std::string_view, 3> kDifficultyItems{"Easy", "Average", "Difficult"};
inline constexpr std::array<std::string_view, 3> kEarthDetailItems{"Low", "Average", "High"};
inline constexpr std::array<std::string_view, 2> kDeviceItems{"Keyboard", "3D Joystick"};
// What the device list shows while neither item is the device (the default, "Mouse"): the hand
// controller then answers neither the stick keys nor a joystick until one is chosen.
inline constexpr std::string_view kNoDeviceText = "Mouse (no stick)";

// The outcome of typing into a key field.
struct KeyEntry {
    bool accepted = false;
    std::string message;   // the caution shown when refused
    std::string fieldText;  // what the field shows afterwards
};

// The 37-entry key table rule: one character at most; a character another entry holds is
// refused (code 0, no key, never clashes); a refusal leaves the entry and its field as before.
// Codes are compared exactly ("A" is not "a").
KeyEntry enterKey(std::array<std::int32_t, keyTableSize>& keyIn, int index, std::string_view text);
// The one-character text a key field shows for a code (empty for 0).
std::string keyText(std::int32_t code);
// Entry `index` of the key table as the Keyboard page labels it ("Pitch - Up", "Use Set 3").
std::string_view keyName(int index);
// The entries without a character (an emptied field stores 0), in table order.
std::vector<int> keysWithoutCharacter(const std::array<std::int32_t, keyTableSize>& keyIn);
// What Save says while entries have no character: names them, and asks for one each.
std::string keysWithoutCharacterMessage(const std::vector<int>& entries);

// The port field's text as a port: a whole decimal number from 1 to 65535, else nothing.
std::optional<std::int32_t> portFromText(std::string_view text);

// What the window needs of the rest of the program; empty hooks are skipped.
struct EditorLinks {
    // Shows the preferences window modally (Edit > Preferences); returns when it has closed.
    std::function<void()> showWindow;
    // Reloads the Earth model for the Earth detail now in force (only while no mission runs).
    std::function<void()> reloadEarth;
    // Shows and hides the progress window with a stage text.
    std::function<void(std::string_view text)> showProgress;
    std::function<void()> hideProgress;
};
inline EditorLinks editorLinks;

class PreferencesEditor {
public:
    // Opening: keeps every value in force, for Cancel.
    PreferencesEditor();

    // Item indexes of the popups for the values in force (-1: none).
    static int difficultyItem();
    static int earthDetailItem();
    static int deviceItem();
    // The dead zone as the slider shows it (1 to 25).
    static int deadZoneSlider();

    void setDifficulty(int item);
    // While the run status is "off" another detail is stored at once and the Earth reloaded
    // under the progress window (true when reloaded); in any other status nothing changes.
    bool setEarthDetail(int item);
    void setGlobalCloudCover(bool on);
    // The volume (0 to 255) and the output volume with it.
    void setVolume(int volume);
    // "Keyboard" or "HID" (3D Joystick).
    void setDevice(int item);
    void setDeadZoneSlider(int value);
    // A port from the field's text: stored when it is one, else the caution text naming the
    // range (the port in force stays).
    std::optional<std::string> setPort(std::string_view text);
    void setHostAddress(std::string_view text);
    KeyEntry setKey(int index, std::string_view text);

    // Why Save cannot write the file now: a key field left empty (no key would answer for that
    // command); nullopt when it can.
    std::optional<std::string> saveRefusal() const;
    // Writes the file (a failure is told by the writer), then applies the difficulty and the
    // output volume. True when the file was written; nothing is written or applied while
    // saveRefusal() gives a reason.
    bool save();
    // Every value back as it was at the opening: the preferences, the key table, the
    // joystick's device, assignments and calibration, the output volume, and the Earth model
    // when its detail was changed. Writes nothing.
    void cancel();

private:
    PreferenceValues opened_;
    int openedOutputVolume_ = 0;
};

}  // namespace prefs
