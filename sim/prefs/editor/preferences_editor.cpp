/*
 * Puts each choice made in the preferences window straight into the live program state, with a way
 * back. The constructor takes a snapshot of the values in force; the setters check an entry and
 * then overwrite globals, inputMethods or the 3D scene, so later reads already see the new value.
 * From there either save() writes the file from that live state, or cancel() puts the snapshot
 * back. Key entries go through enterKey, which keeps characters unique, while saveRefusal() blocks
 * a save as long as an entry is empty.
 */
#include "sim/prefs/editor/preferences_editor.hpp"

#include <charconv>
#include <cmath>

#include "platform/base/text.hpp"
#include "platform/base/utf8.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace prefs {

namespace {

// Matches without regard to case, so "average" in kDifficultyItems gives 1; a word not in the list
// gives -1.
template <std::size_t N>
int itemOf(const std::array<std::string_view, N>& items, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (zenora::equalsIgnoreCase(items[i], word)) return static_cast<int>(i);
    }
    return -1;
}

// The sign is tested before the cast, since -1 would turn into a huge unsigned number.
bool validItem(int item, std::size_t count) { return item >= 0 && static_cast<std::size_t>(item) < count; }

// Characters in the UTF-8 text (a key field holds one).
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where A9
        // & C0 is 80, so it counts as one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::string keyText(std::int32_t code) {
    if (code <= 0) return {};
    std::string out;
    zenora::appendUtf8(out, static_cast<std::uint32_t>(code));
    return out;
}

std::string_view keyName(int index) {
    // Key table order; see the defaults in inputMethods.
    static constexpr std::array<std::string_view, keyTableSize> kNames{
        "Abort Command",    "External View Reset",   "Pitch - Down", "Pitch - Up",   "External View Right",
        "External View Left", "External View Down",  "External View Up", "External View Zoom In",
        "External View Zoom Out", "Use Set 1",       "Use Set 2",    "Use Set 3",    "Use Set 4",
        "Use Set 5",        "Use Set 6",             "Use Set 7",    "Use Set 8",    "Use Set 9",
        "Use Set 10",       "Panel Sets None",       "Save Set 1",   "Save Set 2",   "Save Set 3",
        "Save Set 4",       "Save Set 5",            "Save Set 6",   "Save Set 7",   "Save Set 8",
        "Save Set 9",       "Save Set 10",           "Yaw - L",      "Yaw - R",      "Roll - L",
        "Roll - R",         "Center",                "Roger Acknowledge"};
    // at() throws std::out_of_range for an index outside the table, a negative one included, as
    // the cast makes it very large.
    return kNames.at(static_cast<std::size_t>(index));
}

std::vector<int> keysWithoutCharacter(const std::array<std::int32_t, keyTableSize>& keyIn) {
    std::vector<int> entries;
    for (std::size_t i = 0; i < keyIn.size(); ++i) {
        if (keyIn[i] <= 0) entries.push_back(static_cast<int>(i));
    }
    return entries;
}

// Expects at least one entry; saveRefusal() calls it only with a list that isn't empty.
std::string keysWithoutCharacterMessage(const std::vector<int>& entries) {
    std::string names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last name is joined by "and", those before it by commas: entries 3, 10 and 11 read
        // "Pitch - Up, Use Set 1 and Use Set 2".
        if (i > 0) names += i + 1 == entries.size() ? " and " : ", ";
        names += keyName(entries[i]);
    }
    if (entries.size() == 1) return "The key " + names + " has no character. Please type one before saving.";
    return "The keys " + names + " have no character. Please type one for each before saving.";
}

KeyEntry enterKey(std::array<std::int32_t, keyTableSize>& keyIn, int index, std::string_view text) {
    const auto slot = static_cast<std::size_t>(index);
    KeyEntry entry;
    // The old character is put in first, so both refusals below hand back the field as it was.
    // at() also stops a bad index before the unchecked keyIn[slot] further down.
    entry.fieldText = keyText(keyIn.at(slot));
    if (characterCount(text) > 1) {
        entry.message = kOneKeyMessage;
        return entry;
    }
    const std::int32_t code = inputMethods::firstCharacterCode(text);
    // Several entries may be empty at the same time, so code 0 skips the search for duplicates.
    if (code != 0) {
        for (std::size_t j = 0; j < keyIn.size(); ++j) {
            // The entry's own slot is passed over, so typing the same character again is accepted.
            if (j != slot && keyIn[j] == code) {
                entry.message = kKeyInUseMessage;
                return entry;
            }
        }
    }
    keyIn[slot] = code;
    entry.accepted = true;
    entry.fieldText = keyText(code);
    return entry;
}

std::optional<std::int32_t> portFromText(std::string_view text) { return zenora::portFromText(text); }

PreferencesEditor::PreferencesEditor()
    : opened_(capturePreferences()), openedOutputVolume_(globals::GetSoundVolume()) {
    // Takes the cloud cover directly from the scene, whatever the captured record holds, because
    // cancel() puts it back there directly too.
    opened_.globalCloudCover = zno3DGlobals::globalCloudCover;
}

int PreferencesEditor::difficultyItem() { return itemOf(kDifficultyItems, globals::difficulty); }

int PreferencesEditor::earthDetailItem() {
    // The check ensures a single digit from "0" to "2", so the subtraction below gives an item
    // index: '2' - '0' is 2.
    if (!validEarthDetail(globals::videoCardResolution)) return -1;
    return globals::videoCardResolution[0] - '0';
}

int PreferencesEditor::deviceItem() {
    if (zenora::equalsIgnoreCase(inputMethods::device, "Keyboard")) return 0;
    if (zenora::equalsIgnoreCase(inputMethods::device, "HID")) return 1;
    return -1;
}

// Rounds to the nearest whole percent, so a product that lands a hair under a whole number isn't
// cut down by one; 0.07 shows as 7.
int PreferencesEditor::deadZoneSlider() { return static_cast<int>(std::lround(inputMethods::deviceNull * 100.0)); }

void PreferencesEditor::setDifficulty(int item) {
    if (validItem(item, kDifficultyItems.size())) globals::difficulty = kDifficultyItems[static_cast<std::size_t>(item)];
}

// Choosing the detail already in force returns false without a reload.
bool PreferencesEditor::setEarthDetail(int item) {
    if (!validItem(item, kEarthDetailItems.size()) || item == earthDetailItem()) return false;
    if (!zenora::equalsIgnoreCase(globals::status, "off")) return false;
    // Stored before the hook runs, because reloadEarth loads the model for the detail now in
    // force. Without that hook the new detail stays stored and the result is false.
    globals::videoCardResolution = std::to_string(item);
    if (!editorLinks.reloadEarth) return false;
    if (editorLinks.showProgress) editorLinks.showProgress(kLoadingEarthText);
    editorLinks.reloadEarth();
    if (editorLinks.hideProgress) editorLinks.hideProgress();
    return true;
}

void PreferencesEditor::setGlobalCloudCover(bool on) {
    zno3DGlobals::globalCloudCover = on ? globals::CloudCover::on : globals::CloudCover::off;
}

void PreferencesEditor::setVolume(int volume) {
    // A volume out of range is ignored, not clamped: 300 leaves both the preference and the output
    // volume alone.
    if (volume < kMinVolume || volume > kMaxVolume) return;
    globals::sndVol = volume;
    globals::SetSoundVolume(volume);
}

void PreferencesEditor::setDevice(int item) {
    if (item == 0) inputMethods::device = "Keyboard";
    if (item == 1) inputMethods::device = "HID";
}

// The slider counts in hundredths: 7 becomes 0.07, while 0 and 26 fall outside the permitted dead
// zone and change nothing.
void PreferencesEditor::setDeadZoneSlider(int value) {
    const double fraction = value * 0.01;
    if (validDeadZone(fraction)) inputMethods::deviceNull = fraction;
}

std::optional<std::string> PreferencesEditor::setPort(std::string_view text) {
    const std::optional<std::int32_t> port = portFromText(text);
    if (!port) return std::string(kPortRangeMessage);
    globals::hostPort = *port;
    return std::nullopt;
}

void PreferencesEditor::setHostAddress(std::string_view text) { globals::hostAddress = std::string(text); }

KeyEntry PreferencesEditor::setKey(int index, std::string_view text) {
    return enterKey(inputMethods::keyIn, index, text);
}

std::optional<std::string> PreferencesEditor::saveRefusal() const {
    const std::vector<int> empty = keysWithoutCharacter(inputMethods::keyIn);
    if (empty.empty()) return std::nullopt;
    return keysWithoutCharacterMessage(empty);
}

bool PreferencesEditor::save() {
    if (saveRefusal()) return false;
    bool written = false;
    try {
        written = globals::savePreferenceFile(globals::GetPreferencesFolder());
    } catch (...) {
        // No folder for the file: the writer's own message names the failure.
        written = globals::savePreferenceFile({});
    }
    // Runs even when the write failed: the chosen values stay in use for this session, and only
    // the return value tells of the failure.
    globals::updateDifficulty();
    globals::SetSoundVolume(globals::sndVol);
    return written;
}

void PreferencesEditor::cancel() {
    // Compared before applyPreferences overwrites the current detail; afterwards the two would
    // match and the Earth would not be reloaded.
    const bool earthChanged = globals::videoCardResolution != opened_.videoCardResolution;
    applyPreferences(opened_);
    if (const auto cover = globals::wordNamed<globals::CloudCover>(opened_.globalCloudCover)) {
        zno3DGlobals::globalCloudCover = *cover;
    }
    // The output volume has its own snapshot, since applyPreferences sets only the stored
    // preference and the two may have differed at the opening.
    globals::SetSoundVolume(openedOutputVolume_);
    // Comes last so that the model is loaded for the restored detail.
    if (earthChanged && editorLinks.reloadEarth) editorLinks.reloadEarth();
}

}  // namespace prefs
