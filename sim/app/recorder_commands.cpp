/*
 * Runs the recorder menu commands by passing them to the file writer or to the installed recorder
 * windows. For the two toggles the check mark in the menu model is the state: it is flipped first
 * and the window is made to follow it.
 */
#include "sim/app/recorder_commands.hpp"

#include <exception>
#include <string_view>

#include "platform/services/services.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/recording/recorder_windows.hpp"

namespace app {

namespace {

using dataRecordingMethods::recorderWindows;

// A window item with a check mark: a checked item hides its window, an unchecked one shows it.
void toggleWindowItem(std::string_view item, void (*show)(dataRecordingMethods::RecorderWindows&, bool)) {
    const bool showing = !menu().item(item).checked;
    menu().setChecked(item, showing);
    // With no recorder windows installed the mark still flips and nothing is shown.
    if (auto* windows = recorderWindows()) show(*windows, showing);
}

}  // namespace

bool FileSaveMissionData() {
    try {
        dataRecordingMethods::saveData();
    } catch (...) {
        // Any exception ends here as a stop message, so the command returns true even when the
        // save failed.
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        startupCode::failureText("saveData", std::current_exception()), "");
    }
    return true;
}

bool DataRecording() {
    if (auto* windows = recorderWindows()) windows->showDataRecorder();
    return true;
}

bool DataGraph() {
    toggleWindowItem("DataGraph", [](dataRecordingMethods::RecorderWindows& windows, bool show) {
        if (show) {
            windows.showGraphChooser();
        } else {
            windows.closeGraphChooser();
        }
    });
    // Runs last, so the enabling pass sees the new mark.
    startupCode::refreshMenus();
    return true;
}

bool WindowsMap() {
    toggleWindowItem("WindowsMap",
                     [](dataRecordingMethods::RecorderWindows& windows, bool show) { windows.setMapVisible(show); });
    return true;
}

}  // namespace app
