#include "sim/mission/ui/setup_windows_qt.hpp"

#include "sim/mission/ui/mission_profile_window.hpp"
#include "sim/mission/ui/new_mission_window.hpp"
#include "sim/mission/ui/roster_windows.hpp"

namespace missionui {

void QtSetupWindows::showNewMission() { NewMissionWindow::showModal(mainWindow_); }

void QtSetupWindows::showDutyRoster() { DutyRosterWindow::showWindow(mainWindow_); }

void QtSetupWindows::showMissionProfile() {
    // Asked again while open it shows the current mission, which may have changed since.
    MissionProfileWindow& window = MissionProfileWindow::instance(mainWindow_);
    window.refresh();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace missionui
