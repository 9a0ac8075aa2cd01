#pragma once

// The console host's place in the application: the host the menu commands and the loop reach,
// its links to the radio and consoles windows, and the windows' close boxes clearing their
// check marks in the Windows menu.

#include "sim/network/console_host.hpp"
#include "sim/network/ui/host_windows.hpp"

namespace app {

// Once at start-up, after the main window exists; both objects outlive the event loop.
void installConsoleHost(MCCModule::ConsoleHost& host, network::QtNetworkWindows& windows);
// At the end, before they go.
void removeConsoleHost();

}  // namespace app
