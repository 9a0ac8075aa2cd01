/*
 * Maps clickable areas of the main panel to the panels they open. A click position is looked up
 * with hotSpotAt, and the spot found is handed to openPanel, which shows its panel and then runs
 * up to two follow-up steps from the table. Several spots may lead to the same panel.
 */
#include "sim/panels/hot_spots.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::mainPanel;
using P = globals::PanelWindow;
using S = HotSpotStep;

// The size is written out, so a new spot needs the 15 raised too. Steps run from left to right.
constexpr std::array<HotSpot, 15> kHotSpots{{
    {"attitudeButton", L::attitudeButton, P::attitude, {S::updateIndicators, S::focusMainWindow}},
    {"seq1Button", L::seq1Button, P::seq1, {S::updateIndicators, S::updatePanel}},
    {"seq2Button", L::seq2Button, P::seq2, {S::updateIndicators, S::updatePanel}},
    {"epiClockButton", L::epiClockButton, P::epiClock, {S::refreshWindow, S::updatePanel}},
    {"environmentalButton", L::environmentalButton, P::environmental, {S::updatePanel, S::none}},
    {"electricalButton", L::electricalButton, P::electrical, {S::updateIndicators, S::updatePanel}},
    {"warningButton1", L::warningButton1, P::warningLights, {S::updateIndicators, S::none}},
    {"communicationButton1", L::communicationButton1, P::communications, {S::none, S::none}},
    {"communicationButton2", L::communicationButton2, P::communications, {S::none, S::none}},
    {"communicationButton3", L::communicationButton3, P::communications, {S::none, S::none}},
    {"warningButton2", L::warningButton2, P::warningLights, {S::updateIndicators, S::none}},
    {"fuseButton", L::fuseButton, P::fuse, {S::focusMainWindow, S::none}},
    {"attitudeInstrumentsButton", L::attitudeInstrumentsButton, P::attitudeInstruments, {S::updatePanel, S::none}},
    {"capsuleWindowButton", L::capsuleWindowButton, P::capsuleWindow, {S::refreshWindow, S::updatePanel}},
    {"periscopeButton", L::periscopeButton, P::periscope, {S::updatePanel, S::none}},
}};

}  // namespace

std::span<const HotSpot> hotSpots() { return kHotSpots; }

// The first match in table order wins, and a point outside every spot gives nullptr, which callers
// must test before openPanel.
const HotSpot* hotSpotAt(int x, int y) {
    for (const HotSpot& spot : kHotSpots) {
        if (spot.rect.contains(x, y)) return &spot;
    }
    return nullptr;
}

bool openPanel(const HotSpot& spot, globals::PanelWindowHost& panels) {
    // The panel is made visible before its refresh and update steps run.
    panels.setVisible(spot.panel, true);
    bool focusMain = false;
    for (HotSpotStep step : spot.after) {
        switch (step) {
            case S::none: break;
            case S::refreshWindow: panels.refresh(spot.panel); break;
            case S::updateIndicators: panels.updateIndicators(spot.panel); break;
            case S::updatePanel: panels.updatePanel(spot.panel); break;
            // Focus is only noted here and returned for the caller to act on: the fuse spot
            // returns true, the periscope spot false.
            case S::focusMainWindow: focusMain = true; break;
        }
    }
    return focusMain;
}

}  // namespace zenora::panels
