#pragma once

// The periscope and capsule windows: a panel frame with one 3D view laid over its view row.
// The view renders from the display-rate refresh, only while the window is shown (the
// periscope only while extended), so a hidden window costs nothing.

#include <QPointer>

#include <functional>

#include "platform/gl/scene_view_widget.hpp"
#include "sim/panels/ui/panel_frame_window.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace panelsui {

class ScenePanelWindow final : public PanelFrameWindow {
    Q_OBJECT
public:
    ScenePanelWindow(zenora::panels::PanelTable& table, zno3DGlobals::ViewId view, QWidget* owner);

    void refreshFromState() override;
    void updateGauges() override;

    gl::SceneViewWidget* sceneView() const { return sceneView_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void renderIfShown();

    zno3DGlobals::ViewId viewId_;
    QPointer<gl::SceneViewWidget> sceneView_;
};

}  // namespace panelsui
