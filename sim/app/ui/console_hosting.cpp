/*
 * Connects the console host and the network windows through callbacks, then registers both with
 * MCCModule; removal undoes this in reverse.
 */
#include "sim/app/ui/console_hosting.hpp"

#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"

namespace app {

void installConsoleHost(MCCModule::ConsoleHost& host, network::QtNetworkWindows& windows) {
    host.links.radioOpen = [] { return menu().item("WindowsRadio").checked; };
    host.links.radioRecv = [&windows](std::string_view channel, std::string_view text) {
        windows.radioRecv(channel, text);
    };
    host.links.consolesChanged = [&windows] { windows.consolesChanged(); };
    // The menu check mark is what radioOpen reads, so clearing it here makes radioOpen answer
    // false from then on.
    windows.radioClosed = [] {
        menu().setChecked("WindowsRadio", false);
        startupCode::refreshMenus();
    };
    windows.consolesClosed = [] {
        menu().setChecked("WindowsConsole", false);
        startupCode::refreshMenus();
    };
    MCCModule::installHost(&host);
    MCCModule::installNetworkWindows(&windows);
}

void removeConsoleHost() {
    if (MCCModule::ConsoleHost* host = MCCModule::host()) {
        // Stopped while its links are still set; emptying them then drops the lambdas' references
        // to the windows.
        host->stop();
        host->links = {};
    }
    MCCModule::installHost(nullptr);
    MCCModule::installNetworkWindows(nullptr);
}

}  // namespace app
