#include "sim/app/recorder_commands.hpp"

#include <exception>

#include "platform/services/services.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/recording/recorder_windows.hpp"

namespace app {

namespace {

using dataRecordingMethods::recorderWindows;

}  // namespace

bool FileSaveMissionData() {
    try {
        dataRecordingMethods::saveData();
    } catch (...) {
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
    auto* windows = recorderWindows();
    if (menu().item("DataGraph").checked) {
        menu().setChecked("DataGraph", false);
        if (windows != nullptr) windows->closeGraphChooser();
    } else {
        menu().setChecked("DataGraph", true);
        if (windows != nullptr) windows->showGraphChooser();
    }
    startupCode::refreshMenus();
    return true;
}

bool WindowsMap() {
    auto* windows = recorderWindows();
    if (menu().item("WindowsMap").checked) {
        menu().setChecked("WindowsMap", false);
        if (windows != nullptr) windows->setMapVisible(false);
    } else {
        menu().setChecked("WindowsMap", true);
        if (windows != nullptr) windows->setMapVisible(true);
    }
    return true;
}

}  // namespace app
