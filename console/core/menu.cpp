/*
 * Holds the console's menu bar as one flat table and answers what the code drawing it needs to
 * know: which items there are, whether an item can be chosen now, and how to bring up the help
 * pages. An item hangs under its menu by giving that menu's name as its parent, and the enabling
 * pass looks items up by the same kind of name. Enabling reads the shared connection state and
 * console flags afresh at each call and stores nothing, so its answers follow those at once.
 */
#include "console/core/menu.hpp"

#include "console/core/console_state.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"

namespace mcc {

namespace {

using K = MenuKind;

// A menu stands before the items that name it as parent. The page is the number in the page table,
// not the shortcut's digit: Cmd+7 belongs to page 8, Cmd+8 to page 7 and Cmd+0 to page 10.
const std::vector<MenuItemDef> kItems = {
    {"UntitledMenu7", "File", "", K::Menu, ""},
    {"FileQuit", "Quit", "Cmd+Q", K::Quit, "UntitledMenu7"},
    {"UntitledMenu4", "Edit", "", K::Menu, ""},
    {"EditUndo", "Undo", "Cmd+Z", K::Command, "UntitledMenu4"},
    {"UntitledMenu6", "-", "", K::Separator, "UntitledMenu4"},
    {"EditCut", "Cut", "Cmd+X", K::Command, "UntitledMenu4"},
    {"EditCopy", "Copy", "Cmd+C", K::Command, "UntitledMenu4"},
    {"EditPaste", "Paste", "Cmd+V", K::Command, "UntitledMenu4"},
    {"EditClear", "Clear", "", K::Command, "UntitledMenu4"},
    {"UntitledMenu5", "-", "", K::Separator, "UntitledMenu4"},
    {"EditPreferences", "Preferences\u2026", "", K::Preferences, "UntitledMenu4"},
    {"UntitledMenu2", "Connect", "", K::Menu, ""},
    {"ConnectLogon", "Log On", "Cmd+L", K::Command, "UntitledMenu2"},
    {"ConnectLogoff", "Log Off", "Cmd+/", K::Command, "UntitledMenu2"},
    {"UntitledMenu3", "-", "", K::Separator, "UntitledMenu2"},
    {"ConnectReset", "Reset Consoles", "", K::Command, "UntitledMenu2"},
    {"Windows", "Window", "", K::Menu, ""},
    {"RadioWindow", "&Radio", "Cmd+R", K::Command, "Windows"},
    {"UntitledMenu1", "-", "", K::Separator, "Windows"},
    {"HelpFlightPlan", "&Flight Plan", "", K::Command, "Windows"},
    {"HelpChecklist", "&Checklist", "", K::Command, "Windows"},
    {"HelpEmergencyChecklist", "E&mergency Checklist", "", K::Command, "Windows"},
    {"Console", "Console", "", K::Menu, ""},
    {"ConsoleWorldMap", "World Map", "Cmd+`", K::Command, "Console", 0},
    {"ConsoleAttitudeControlSystemsOfficer", "Attitude Control Systems Officer", "Cmd+1", K::Command, "Console", 1},
    {"ConsoleBoosterSystemsOfficer", "Booster Systems Officer", "Cmd+2", K::Command, "Console", 2},
    {"ConsoleCapsuleCommunicator", "Capsule Communicator", "Cmd+3", K::Command, "Console", 3},
    {"ConsoleElectricalSystemsOfficer", "Electrical Systems Officer", "Cmd+4", K::Command, "Console", 4},
    {"ConsoleEnvironmentalSystemsOfficer", "Environmental Systems Officer", "Cmd+5", K::Command, "Console", 5},
    {"ConsoleFlightDynamicsOfficer", "Flight Dynamics Officer", "Cmd+6", K::Command, "Console", 6},
    {"ConsoleCapsuleProceduresOfficer", "Capsule Procedures Officer", "Cmd+7", K::Command, "Console", 8},
    {"ConsoleFlightDirector", "Flight Director", "Cmd+8", K::Command, "Console", 7},
    {"ConsoleRetrofireController", "Retrofire Controller", "Cmd+9", K::Command, "Console", 9},
    {"ConsoleFlightSurgeon", "Flight Surgeon", "Cmd+0", K::Command, "Console", 10},
    {"UntitledMenu0", "Help", "", K::Menu, ""},
    {"HelpFlightManual", "Zenora! AoV &Help", "", K::Command, "UntitledMenu0"},
    {"About", "About Zenora! MCC\u2026", "", K::About, "UntitledMenu0"},
};

}  // namespace

const std::vector<MenuItemDef>& consoleMenuItems() { return kItems; }

bool menuItemEnabled(std::string_view name, bool connecting) {
    // While a first connection is still being made, both Log On and Log Off are disabled.
    if (name == "ConnectLogon") return !globals::hostConnected && !connecting;
    if (name == "ConnectLogoff") return globals::hostConnected;
    if (name == "EditUndo" || name == "EditCut" || name == "EditPaste" || name == "EditClear") {
        return false;
    }
    for (const MenuItemDef& item : kItems) {
        // Flags count from 0 and pages from 1, so page 10 reads flag 9. The world map (page 0) and
        // items without a page (-1) fail the test and fall through to enabled; without it, page 0
        // would read before the first flag.
        if (item.name == name && item.page >= 1) return *globals::consoleFlags()[static_cast<std::size_t>(item.page - 1)];
    }
    return true;
}

void openHelpPages() {
    const std::optional<std::filesystem::path> pages = zenora::findDataFile(kHelpPages);
    // When nothing is found, the detail falls back to the path inside the data folder, so the user
    // still sees which file is wanted.
    const std::string detail = pages ? pages->string() : (zenora::dataFolder() / kHelpPages).string();
    if (!pages) {
        platform::dialogs().showMessage(platform::MessageKind::Caution, kHelpMissingMessage, detail);
    } else {
        platform::openDocumentOrTell(*pages, kHelpNotOpenedMessage);
    }
}

}  // namespace mcc
