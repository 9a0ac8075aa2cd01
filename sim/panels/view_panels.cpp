/*
 * Builds the tables of the periscope and capsule windows, one view row each, and sets up their 3D
 * views. Both tasks read the same ViewSettings record, so the row on the panel and the pixel size
 * of the view agree. Each table is built on the first call and shared by reference afterwards.
 */
#include "sim/panels/view_panels.hpp"

#include "sim/state/globals.hpp"

namespace zenora::panels {

namespace {

struct ViewSettings {
    Rect rect;  // in the window
    double fieldOfViewDeg;
    // The near clipping distance; yon is the far one.
    double hither;
    double yon;
};

// Clipping distances are scene units, the units the model and environment place objects in.
constexpr ViewSettings kPeriscopeView{{22, 21, 256, 256}, 179, 10, 310000};
// The view leaves 10 pixels free at each side of the 280-pixel window (10 + 260 + 10), which is
// where the 8-pixel tick marks fit.
constexpr ViewSettings kCapsuleView{{10, 5, 260, 360}, 45, 2, 310000};

// Any id other than the periscope gets the capsule settings, so a further view needs its own
// branch.
const ViewSettings& settingsOf(zno3DGlobals::ViewId id) {
    return id == zno3DGlobals::ViewId::periscope ? kPeriscopeView : kCapsuleView;
}

PanelTable viewTable(globals::PanelWindow panel, int width, int height, std::string_view viewName,
                     zno3DGlobals::ViewId id) {
    PanelTable t{panel, "", width, height, {}, std::nullopt};
    t.rows.push_back(viewRow(viewName, settingsOf(id).rect));
    return t;
}

}  // namespace

PanelTable& periscopeTable() {
    static PanelTable table = viewTable(globals::PanelWindow::periscope, kPeriscopeWidth, kPeriscopeHeight,
                                        "periscope3dView", zno3DGlobals::ViewId::periscope);
    return table;
}

PanelTable& capsuleWindowTable() {
    static PanelTable table = viewTable(globals::PanelWindow::capsuleWindow, kCapsuleWindowWidth,
                                        kCapsuleWindowHeight, "capsule3dView", zno3DGlobals::ViewId::capsuleWindow);
    return table;
}

void applyWindowViewSettings(zno3DGlobals::ViewId id) {
    const ViewSettings& s = settingsOf(id);
    // A reference to the shared view, so the settings take effect in place.
    scene::View& v = zno3DGlobals::view(id);
    v.fieldOfView = s.fieldOfViewDeg;
    v.hither = s.hither;
    v.yon = s.yon;
    v.width = s.rect.width;
    v.height = s.rect.height;
    v.ambientLight = 30;
    v.floodLight = 0;
    v.fogVisible = false;
    v.fogStart = 0.0;
}

bool periscopeRenders() { return !globals::periscopeRetracted; }

}  // namespace zenora::panels
