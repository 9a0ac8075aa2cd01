/*
 * Holds the fixed table of menu items and the model of their changing state, and works out which
 * items are enabled for the current run state. The model keeps one state per table row at the same
 * position, so a name is looked up in the table and its index used in the states. The setters
 * raise the revision only on a real change, which tells a view when to redraw. The enabling pass
 * works in layers: table defaults, then settings common to every state, then those of the run
 * status, with later layers overriding earlier ones.
 */
#include "sim/app/menu_model.hpp"

#include <array>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"

namespace app {

namespace {

using K = MenuItemKind;

// "…" is the single ellipsis character, in captions and in one name.
const std::vector<MenuItemDef> kItems = {
    {"UntitledMenu12", "File", "", K::Menu, "", false},
    {"FileNewMission", "&New Mission", "Cmd+N", K::Command, "UntitledMenu12", false},
    {"FileOpenMissionProfile", "&Open Mission Profile/Saved Mission", "Cmd+O", K::Command, "UntitledMenu12", true},
    {"UntitledMenu15", "-", "", K::Separator, "UntitledMenu12", false},
    {"FileSaveMissionProfile", "Save Mission Profile", "", K::Command, "UntitledMenu12", false},
    {"FileSaveMission", "&Save Mission", "Cmd+S", K::Command, "UntitledMenu12", true},
    {"FileSaveMissionData", "Save Mission Data", "", K::Command, "UntitledMenu12", false},
    {"UntitledMenu14", "-", "", K::Separator, "UntitledMenu12", false},
    {"FilePrintSetup", "Print Setup\u2026", "", K::Command, "UntitledMenu12", false},
    {"FilePrint\u2026", "Print\u2026", "Cmd+P", K::Command, "UntitledMenu12", false},
    {"UntitledMenu13", "-", "", K::Separator, "UntitledMenu12", true},
    {"FileQuit", "Quit", "", K::Quit, "UntitledMenu12", true},

    {"UntitledMenu9", "Edit", "", K::Menu, "", false},
    {"EditUndo", "Undo", "Cmd+Z", K::Command, "UntitledMenu9", false},
    {"UntitledMenu11", "-", "", K::Separator, "UntitledMenu9", false},
    {"EditCut", "Cut", "Cmd+X", K::Command, "UntitledMenu9", false},
    {"EditCopy", "Copy", "Cmd+C", K::Command, "UntitledMenu9", false},
    {"EditPaste", "Paste", "Cmd+V", K::Command, "UntitledMenu9", false},
    {"EditClear", "Clear", "", K::Command, "UntitledMenu9", false},
    {"UntitledMenu10", "-", "", K::Separator, "UntitledMenu9", false},
    {"EditAstronautDutyRoster", "Flight Assignments", "", K::Command, "UntitledMenu9", false},
    {"EditPreferences", "Preferences", "", K::Preferences, "UntitledMenu9", false},

    {"UntitledMenu4", "Simulation", "", K::Menu, "", false},
    {"SimulationRun", "&Run", "Cmd+R", K::Command, "UntitledMenu4", false},
    {"SimulationFastFwd", "&Fast Fwd", "Cmd+F", K::Command, "UntitledMenu4", false},
    {"UntitledMenu8", "-", "", K::Separator, "UntitledMenu4", false},
    {"SimulationHold", "&Hold", "Cmd+H", K::Command, "UntitledMenu4", false},
    {"UntitledMenu7", "-", "", K::Separator, "UntitledMenu4", false},
    {"SimulationEnd", "End", "Cmd+'", K::Command, "UntitledMenu4", false},
    {"SimulationReset", "Reset", "Cmd+/", K::Command, "UntitledMenu4", false},
    {"UntitledMenu6", "-", "", K::Separator, "UntitledMenu4", false},
    {"SimulationTransmit", "Transmit", "", K::Submenu, "UntitledMenu4", false},
    {"TransmitAltitudeReportReq", "Altitude Report Request", "Cmd+1", K::Command, "SimulationTransmit", false},
    {"TransmitAttitudeReportReq", "Attitude Report Request", "Cmd+2", K::Command, "SimulationTransmit", false},
    {"TransmitFuelReportRequest", "Fuel Report Request", "Cmd+3", K::Command, "SimulationTransmit", false},
    {"TransmitECSReportRequest", "ECS Report Request", "Cmd+4", K::Command, "SimulationTransmit", false},
    {"TransmitPowerReportRequest", "Power Report Request", "Cmd+5", K::Command, "SimulationTransmit", false},
    {"TransmitRadioCheckRequest", "Radio Check Request", "Cmd+6", K::Command, "SimulationTransmit", false},
    {"TransmitRetroTimeRequest", "Retro Time Request", "Cmd+7", K::Command, "SimulationTransmit", false},
    {"TransmitTimeHackRequest", "Time Hack Request", "Cmd+8", K::Command, "SimulationTransmit", false},
    {"TransmitGONOGOStatusRequest", "GO/NO GO Status Request", "Cmd+9", K::Command, "SimulationTransmit", false},
    {"TransmitRoger", "Roger", "Cmd+B", K::Command, "SimulationTransmit", false},
    {"SimulationHostMCCClients", "Host MCC Clients", "", K::Command, "UntitledMenu4", false},
    {"UntitledMenu5", "-", "", K::Separator, "UntitledMenu4", false},
    {"SimulationChangeRetroTime", "Change Retro Time", "", K::Command, "UntitledMenu4", false},

    {"Data", "Data", "", K::Menu, "", false},
    {"DataRecording", "Mission Data Recorder", "Cmd+D", K::Command, "Data", false},
    {"DataGraph", "&Graphing Tool", "Cmd+G", K::Command, "Data", false},

    {"Windows", "Windows", "", K::Menu, "", false},
    {"WindowsExternalView", "&External View", "Cmd+E", K::Command, "Windows", false},
    {"WindowsMap", "Orbital &Tracking Map", "Cmd+T", K::Command, "Windows", false},
    {"WIndowsAxis", "Controller &Position", "Cmd+L", K::Command, "Windows", false},
    {"UntitledMenu3", "-", "", K::Separator, "Windows", false},
    {"WindowsRadio", "&Radio", "Cmd+A", K::Command, "Windows", false},
    {"WindowsConsole", "MCC Clients &List", "", K::Command, "Windows", false},
    {"UntitledMenu2", "-", "", K::Separator, "Windows", false},
    {"HelpFlightPlan", "&Flight Plan", "", K::Command, "Windows", false},
    {"HelpChecklist", "&Checklist", "", K::Command, "Windows", false},
    {"HelpEmergencyChecklist", "E&mergency Checklist", "", K::Command, "Windows", false},
    {"UntitledMenu1", "-", "", K::Separator, "Windows", false},
    {"WindowsDefaultPanelSet", "Default Panel Set", "", K::Command, "Windows", false},

    {"UntitledMenu0", "Help", "", K::Menu, "", false},
    {"HelpFlightManual", "Zenora! AoV &Help", "Cmd+?", K::Command, "UntitledMenu0", false},
    {"About", "About Zenora!\u2026", "", K::About, "UntitledMenu0", false},
};

// The model does not pass a submenu's state on to its items, so the enabling pass sets these one
// by one beside SimulationTransmit. Each name must match the table exactly, or the pass throws.
constexpr std::array<std::string_view, 10> kTransmitItems = {
    "TransmitAltitudeReportReq", "TransmitAttitudeReportReq", "TransmitFuelReportRequest",
    "TransmitECSReportRequest",  "TransmitPowerReportRequest", "TransmitRadioCheckRequest",
    "TransmitRetroTimeRequest",  "TransmitTimeHackRequest",    "TransmitGONOGOStatusRequest",
    "TransmitRoger"};

// Left alone by the enabling pass: the text fields enable the Edit items, and Print has no
// command.
bool leftAloneByPass(std::string_view name) {
    // The ellipsis is part of the name here; three dots would not match the table, and the pass
    // would then disable Print.
    return name == "EditUndo" || name == "EditCut" || name == "EditCopy" || name == "EditPaste" ||
           name == "EditClear" || name == "FilePrint\u2026";
}

}  // namespace

const std::vector<MenuItemDef>& menuItemDefs() { return kItems; }

// Builds the states in table order, which index() relies on: state i belongs to row i. Adding,
// removing or sorting states on their own would give items the wrong state.
MenuModel::MenuModel() {
    items_.reserve(kItems.size());
    for (const MenuItemDef& item : kItems) {
        MenuItemState state;
        state.caption = std::string(item.caption);
        // Quit gets its shortcut from the start-up sequence.
        state.shortcut = item.kind == K::Quit ? std::string() : std::string(item.shortcut);
        // Every item starts enabled whatever its autoEnable flag says; the flag takes effect only
        // with the first enabling pass.
        state.enabled = true;
        items_.push_back(std::move(state));
    }
}

// Linear search for the position shared by the table and items_. A misspelled name throws rather
// than being ignored, so all setters fail loudly; use contains() first where a name may be
// unknown.
std::size_t MenuModel::index(std::string_view name) const {
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (kItems[i].name == name) return i;
    }
    throw zenora::NilObjectException("No menu item named " + std::string(name));
}

bool MenuModel::contains(std::string_view name) const {
    for (const MenuItemDef& item : kItems) {
        if (item.name == name) return true;
    }
    return false;
}

// A change written through this reference does not raise revision_, so a view that watches the
// revision will not notice it. Use the setters for changes that must be drawn.
MenuItemState& MenuModel::item(std::string_view name) { return items_[index(name)]; }
const MenuItemState& MenuModel::item(std::string_view name) const { return items_[index(name)]; }

// Setting the value an item already has leaves the revision alone; the other setters follow the
// same rule.
void MenuModel::setEnabled(std::string_view name, bool enabled) {
    MenuItemState& s = item(name);
    if (s.enabled != enabled) {
        s.enabled = enabled;
        ++revision_;
    }
}

void MenuModel::setChecked(std::string_view name, bool checked) {
    MenuItemState& s = item(name);
    if (s.checked != checked) {
        s.checked = checked;
        ++revision_;
    }
}

void MenuModel::setCaption(std::string_view name, std::string caption) {
    MenuItemState& s = item(name);
    if (s.caption != caption) {
        s.caption = std::move(caption);
        ++revision_;
    }
}

void MenuModel::setShortcut(std::string_view name, std::string shortcut) {
    MenuItemState& s = item(name);
    if (s.shortcut != shortcut) {
        s.shortcut = std::move(shortcut);
        ++revision_;
    }
}

// The one instance that commands, the enabling pass and the document windows share. The item table
// must be initialized before the first call, since the constructor copies from it, so do not call
// this from another file's static initializer.
MenuModel& menu() {
    static MenuModel model;
    return model;
}

MenuEnablingInputs currentMenuInputs() {
    // The values are matched to the struct by position. Three neighbouring fields are bools, so
    // swapping two of them would still compile and enable the wrong items.
    return {globals::status,        globals::setupMission,  globals::enableNetworking,
            globals::enableDataRecording, globals::SimulatorMode, trajectoryMethods::trajectoryState};
}

// The order of the layers decides the result. With status "on" and a mission set up, SimulationRun
// is first disabled by its table flag, then enabled by setupMission, and finally disabled again
// because the flight is running. Because items such as About are switched off and on again on the
// way, a pass raises the revision even when the final states are the same as before. Check marks
// other than Fast Fwd stay untouched, so those of open document windows survive.
void enableMenuItems(MenuModel& m, const MenuEnablingInputs& in) {
    using zenora::equalsIgnoreCase;
    const auto is = [&](std::string_view word) { return equalsIgnoreCase(in.status, word); };

    for (const MenuItemDef& item : kItems) {
        // The six menus themselves always open; only their items change.
        if (item.kind == K::Menu) {
            m.setEnabled(item.name, true);
        } else if (!leftAloneByPass(item.name)) {
            // This clears what the previous state enabled. Items that no later line mentions for
            // the current state, such as WindowsMap or SimulationReset when the status is "off",
            // therefore end up disabled.
            m.setEnabled(item.name, item.autoEnable);
        }
    }

    // The settings that hold in every state.
    for (const char* name : {"About", "FileNewMission", "FileOpenMissionProfile", "FilePrintSetup", "FileQuit",
                             "EditPreferences", "EditAstronautDutyRoster", "HelpFlightPlan", "HelpChecklist",
                             "HelpEmergencyChecklist", "HelpFlightManual", "DataRecording", "WindowsExternalView",
                             "WIndowsAxis", "WindowsDefaultPanelSet"}) {
        m.setEnabled(name, true);
    }
    // The recorder windows can also set this item directly; the next pass replaces their value
    // with the one worked out here.
    m.setEnabled("FileSaveMissionData", in.enableDataRecording);
    m.setEnabled("SimulationRun", in.setupMission);
    m.setEnabled("FileSaveMissionProfile", in.setupMission);
    m.setEnabled("SimulationFastFwd", false);
    m.setEnabled("SimulationHold", false);
    m.setEnabled("SimulationEnd", false);
    // Puts back the normal caption, which an ended flight changes to "Mission Report" further
    // down; without this it would remain after a reset.
    m.setCaption("SimulationEnd", "End");
    m.setEnabled("SimulationChangeRetroTime", false);
    m.setEnabled("SimulationTransmit", !in.enableNetworking);
    for (std::string_view name : kTransmitItems) m.setEnabled(name, !in.enableNetworking);
    m.setEnabled("WindowsRadio", in.enableNetworking);
    m.setEnabled("WindowsConsole", in.enableNetworking);
    m.setEnabled("SimulationHostMCCClients", in.enableNetworking);
    m.setEnabled("DataGraph", false);

    // The whole word is compared, so "Sub-Orbital" does not count as orbital.
    const bool orbital = equalsIgnoreCase(in.simulatorMode, "orbital");
    const bool onPad = globals::isWord(in.trajectoryState, globals::FlightPhase::pad);

    // Then what the run status changes.
    if (is("off")) {
        // Only the submenu item is disabled here; the items inside it keep the state set from
        // enableNetworking above.
        m.setEnabled("SimulationTransmit", false);
        // Needed because the table flag enables this item by default. The running states do not
        // touch it, so a mission can be saved in each of them.
        m.setEnabled("FileSaveMission", false);
        m.setEnabled("FileSaveMissionData", false);
        m.setChecked("SimulationFastFwd", false);
    } else if (is("on") || is("fast") || is("pause") || is("end")) {
        // "pause" and "end" share this branch but do not count as flying. A status that matches no
        // branch keeps just the common settings.
        const bool flying = is("on") || is("fast");
        m.setEnabled("FileNewMission", false);
        m.setEnabled("FileOpenMissionProfile", false);
        m.setEnabled("SimulationRun", false);
        m.setEnabled("DataRecording", false);
        // Fast forward needs a moving flight that has left the pad: "on" with phase "pad" gives
        // false, "on" in another phase gives true, and "pause" gives false in any phase. On pause
        // the check mark is kept, as only "off" and "end" clear it here.
        m.setEnabled("SimulationFastFwd", flying && !onPad);
        // Stays enabled on pause because the same item then serves to continue; a saved mission
        // opened on hold gives it the text "Continue".
        m.setEnabled("SimulationHold", !is("end"));
        m.setEnabled("SimulationEnd", true);
        if (is("end")) {
            m.setCaption("SimulationEnd", "Mission Report");
            // A flight that is over runs at no speed: no fast-forward mark on a disabled item.
            m.setChecked("SimulationFastFwd", false);
        }
        m.setEnabled("SimulationReset", true);
        // Narrower than flying: the retro time can be changed at normal speed, but not during fast
        // forward, on hold or after the end.
        m.setEnabled("SimulationChangeRetroTime", is("on"));
        m.setEnabled("DataGraph", in.enableDataRecording);
        // The tracking map is enabled only here, so it needs both an orbital mission and one of
        // these four statuses; a sub-orbital mission leaves it disabled throughout.
        m.setEnabled("WindowsMap", orbital);
    }
}

}  // namespace app
