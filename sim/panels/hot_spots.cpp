#include "sim/panels/hot_spots.hpp"

namespace zenora::panels {

namespace {

using P = globals::PanelWindow;
using S = HotSpotStep;

constexpr std::array<HotSpot, 15> kHotSpots{{
    {"attitudeButton", {106, 218, 92, 344}, P::attitude, {S::updateIndicators, S::focusMainWindow}},
    {"seq1Button", {204, 148, 165, 221}, P::seq1, {S::updateIndicators, S::updatePanel}},
    {"seq2Button", {204, 371, 165, 193}, P::seq2, {S::updateIndicators, S::updatePanel}},
    {"epiClockButton", {372, 253, 194, 114}, P::epiClock, {S::refreshWindow, S::updatePanel}},
    {"environmentalButton", {568, 159, 159, 213}, P::environmental, {S::updatePanel, S::none}},
    {"electricalButton", {568, 374, 159, 136}, P::electrical, {S::updateIndicators, S::updatePanel}},
    {"warningButton1", {730, 264, 72, 179}, P::warningLights, {S::updateIndicators, S::none}},
    {"communicationButton1", {568, 511, 159, 37}, P::communications, {S::none, S::none}},
    {"communicationButton2", {730, 446, 72, 103}, P::communications, {S::none, S::none}},
    {"communicationButton3", {805, 369, 50, 179}, P::communications, {S::none, S::none}},
    {"warningButton2", {874, 383, 147, 165}, P::warningLights, {S::updateIndicators, S::none}},
    {"fuseButton", {1, 288, 102, 309}, P::fuse, {S::focusMainWindow, S::none}},
    {"attitudeInstrumentsButton", {372, 159, 194, 93}, P::attitudeInstruments, {S::updatePanel, S::none}},
    {"capsuleWindowButton", {385, 0, 168, 154}, P::capsuleWindow, {S::refreshWindow, S::updatePanel}},
    {"periscopeButton", {372, 369, 194, 140}, P::periscope, {S::updatePanel, S::none}},
}};

}  // namespace

std::span<const HotSpot> hotSpots() { return kHotSpots; }

const HotSpot* hotSpotAt(int x, int y) {
    for (const HotSpot& spot : kHotSpots) {
        if (spot.rect.contains(x, y)) return &spot;
    }
    return nullptr;
}

bool openPanel(const HotSpot& spot, globals::PanelWindowHost& panels) {
    panels.setVisible(spot.panel, true);
    bool focusMain = false;
    for (HotSpotStep step : spot.after) {
        switch (step) {
            case S::none: break;
            case S::refreshWindow: panels.refresh(spot.panel); break;
            case S::updateIndicators: panels.updateIndicators(spot.panel); break;
            case S::updatePanel: panels.updatePanel(spot.panel); break;
            case S::focusMainWindow: focusMain = true; break;
        }
    }
    return focusMain;
}

}  // namespace zenora::panels
