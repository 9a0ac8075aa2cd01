#pragma once

// The mission setup's and the roster's windows as the menu commands and the keyboard reach
// them (missionSetup::SetupWindows), owned by the main window.

#include "sim/mission/setup/setup_steps.hpp"

class QWidget;

namespace missionui {

class QtSetupWindows final : public missionSetup::SetupWindows {
public:
    explicit QtSetupWindows(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    void showNewMission() override;
    void showDutyRoster() override;
    void showMissionProfile() override;

private:
    QWidget* mainWindow_;
};

}  // namespace missionui
