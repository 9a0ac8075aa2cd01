#pragma once

// The console's menu bar as data (File, Edit, Connect, Window, Console, Help) and its enabling
// pass; the Qt menu bar draws it and forwards choices by item name.

#include <string_view>
#include <vector>

namespace mcc {

enum class MenuKind { Menu, Separator, Command, Quit, Preferences, About };

struct MenuItemDef {
    std::string_view name;
    std::string_view caption;   // "&" marks the mnemonic
    std::string_view shortcut;  // "Cmd+L" style (Cmd is Ctrl here); empty for none
    MenuKind kind;
    std::string_view parent;    // the menu's name; empty for a menu
    int page = -1;              // a Console item's page
};

const std::vector<MenuItemDef>& consoleMenuItems();

// The enabling pass: Log On while logged off (and not connecting), Log Off while logged on,
// each console while it is offered, the rest always (Undo, Cut, Paste, Clear are the text
// fields' own).
bool menuItemEnabled(std::string_view name, bool connecting);

// The Help menu's help item: the help pages of the data folder, in the desktop's web browser.
// When they are missing or no browser takes them the user is told (the detail names the file).
inline constexpr std::string_view kHelpPages = "help/index.html";
inline constexpr std::string_view kHelpMissingMessage = "The Zenora! Help pages are missing.\nPlease re-install Zenora!";
inline constexpr std::string_view kHelpNotOpenedMessage =
    "The Zenora! Help pages could not be opened.\nA web browser is needed to read them.";
void openHelpPages();

}  // namespace mcc
