#pragma once

// The two windows that look outside: the periscope (a 179-degree view below the capsule) and
// the capsule window (the astronaut's own window, 45 degrees, with four tick marks beside it).
// Each is one 3D view over a plain window; what the views show is put into them by the 3D
// model and environment. These are their tables and the fixed settings of their views.

#include <array>

#include "sim/panels/panel_controls.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace zenora::panels {

inline constexpr int kPeriscopeWidth = 300;
inline constexpr int kPeriscopeHeight = 300;
inline constexpr int kCapsuleWindowWidth = 280;
inline constexpr int kCapsuleWindowHeight = 370;

PanelTable& periscopeTable();
PanelTable& capsuleWindowTable();

// Gives a window's view the settings it is created with (field of view, clipping distances,
// lights, pixel size); nothing changes them afterwards. The sky is left as it is: black from
// program start until the 3D world colours it, so a window first opened after a mission is set
// up shows that mission's sky at once.
void applyWindowViewSettings(zno3DGlobals::ViewId id);

// Whether the periscope window renders while shown: only with the periscope extended.
bool periscopeRenders();

// The capsule window's four tick marks beside its view: 3 pixels high, window pixels.
struct TickMark {
    int x1, y, x2;
};
inline constexpr std::array<TickMark, 4> kCapsuleTickMarks{{{0, 45, 8}, {272, 45, 280}, {0, 235, 8}, {272, 235, 280}}};
inline constexpr int kTickMarkHeight = 3;

}  // namespace zenora::panels
