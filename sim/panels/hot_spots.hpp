#pragma once

// The hot spots of the main panel picture: fifteen rectangles, one over each panel of the
// picture (the warning lights have two, the communications panel three), each opening its
// floating panel window. Rectangles are pixels of the 1024 x 768 picture; the main window
// scales picture and hot spots alike. No two hot spots overlap.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "sim/panels/panel_controls.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace zenora::panels {

inline constexpr int kMainPictureWidth = 1024;
inline constexpr int kMainPictureHeight = 768;

// What a hot spot does after showing its panel, in order.
enum class HotSpotStep { none, refreshWindow, updateIndicators, updatePanel, focusMainWindow };

struct HotSpot {
    std::string_view name;  // "seq1Button"
    Rect rect;
    globals::PanelWindow panel;
    std::array<HotSpotStep, 2> after{};
};

// The fifteen, in creation order.
std::span<const HotSpot> hotSpots();
// The hot spot under (x, y) in picture pixels, or nullptr over bare picture.
const HotSpot* hotSpotAt(int x, int y);

// The release on a hot spot: shows its panel (also when it is shown already) and runs its
// steps on the panel. True when the main window is to take the keyboard focus back.
bool openPanel(const HotSpot& spot, globals::PanelWindowHost& panels);

}  // namespace zenora::panels
