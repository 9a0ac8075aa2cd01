#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The simulator's one menu bar as plain data: every item by its name, with caption, shortcut,
// check mark and enabled state. The Qt menu bar draws this model and forwards choices by item
// name; commands, the enabling pass and other subsystems change only the model.
enum class MenuItemKind {
    Menu,         // a top-level menu
    Submenu,      // an item that opens a submenu (Transmit)
    Separator,
    Command,
    About,        // shown in the application menu where the desktop has one
    Preferences,
    Quit,
};

struct MenuItemDef {
    std::string_view name;     // unique key ("SimulationHold", "WIndowsAxis")
    std::string_view caption;  // "&" marks the mnemonic; "-" a separator
    std::string_view shortcut; // "Cmd+N" style; Cmd is Ctrl here; empty for none
    MenuItemKind kind;
    std::string_view parent;   // the menu or submenu that holds it; empty for a top-level menu
    bool autoEnable;           // enabled before every enabling pass
};

// Every item in bar order.
const std::vector<MenuItemDef>& menuItemDefs();

struct MenuItemState {
    std::string caption;
    std::string shortcut;
    bool enabled = false;
    bool checked = false;
};

class MenuModel {
public:
    MenuModel();

    // The item of that name; throws zenora::NilObjectException for an unknown name.
    MenuItemState& item(std::string_view name);
    const MenuItemState& item(std::string_view name) const;
    bool contains(std::string_view name) const;

    void setEnabled(std::string_view name, bool enabled);
    void setChecked(std::string_view name, bool checked);
    void setCaption(std::string_view name, std::string caption);
    void setShortcut(std::string_view name, std::string shortcut);

    // Grows on every change, so a view redraws only when something changed.
    std::uint64_t revision() const { return revision_; }

private:
    std::size_t index(std::string_view name) const;

    std::vector<MenuItemState> items_;
    std::uint64_t revision_ = 0;
};

// The program's menu bar model, made on first use.
MenuModel& menu();

// What the enabling pass reads; the words are compared without regard to case.
struct MenuEnablingInputs {
    std::string status;           // "off", "on", "fast", "pause", "end"
    bool setupMission = false;
    bool enableNetworking = false;
    bool enableDataRecording = false;
    std::string simulatorMode;    // "Orbital" or "Sub-Orbital"
    std::string trajectoryState;  // "pad" or another flight phase
};

// The inputs as the shared state holds them now.
MenuEnablingInputs currentMenuInputs();

// Sets every item's enabled state, the Fast Fwd check mark and the End caption for the run
// state. Items with the auto-enable flag start enabled, all others disabled; the Edit menu's
// standard items and Print are left as they are.
void enableMenuItems(MenuModel& model, const MenuEnablingInputs& in);

}  // namespace app
