#pragma once

// The console host's windows as the menu commands reach them: the radio window (shown and
// hidden, its text kept) and the connected-consoles window (opened and closed). The Qt side
// (sim/network/ui) implements it; null in most tests.

namespace MCCModule {

class NetworkWindows {
public:
    virtual ~NetworkWindows() = default;
    // Shows the radio window, creating it when there is none; or hides it, keeping its text.
    virtual void setRadioVisible(bool visible) = 0;
    // Opens the consoles window with a fresh list; or closes it.
    virtual void setConsolesWindowOpen(bool open) = 0;
};

void installNetworkWindows(NetworkWindows* windows);
NetworkWindows* networkWindows();

}  // namespace MCCModule
