/*
 * Lays one 3D view widget over the first row of a panel's table and paints the surroundings. The
 * constructor applies the view's settings before handing the view to the widget. Afterwards
 * refreshFromState and updateGauges both do the frame's work first and then ask for a redraw
 * through renderIfShown, which holds the conditions for rendering.
 */
#include "sim/panels/ui/scene_panel_window.hpp"

#include <QPaintEvent>
#include <QPainter>

#include "sim/panels/view_panels.hpp"

namespace panelsui {

namespace zp = zenora::panels;

ScenePanelWindow::ScenePanelWindow(zp::PanelTable& table, zno3DGlobals::ViewId view, QWidget* owner)
    : PanelFrameWindow(table, owner), viewId_(view) {
    zp::applyWindowViewSettings(view);
    sceneView_ = new gl::SceneViewWidget(this);
    const zp::ControlRow& row = table.rows.front();
    // The view row has to come first in the table, and the table must not be empty, because
    // front() is used as it is.
    sceneView_->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
    sceneView_->setView(zno3DGlobals::viewPointer(view));
    // Presses on the view drag the window like its background.
    sceneView_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ScenePanelWindow::renderIfShown() {
    if (!isVisible() || sceneView_.isNull()) return;
    if (viewId_ == zno3DGlobals::ViewId::periscope && !zp::periscopeRenders()) return;
    sceneView_->requestRedraw();
}

void ScenePanelWindow::refreshFromState() {
    PanelFrameWindow::refreshFromState();
    renderIfShown();
}

void ScenePanelWindow::updateGauges() {
    PanelFrameWindow::updateGauges();
    renderIfShown();
}

// Takes the place of the frame's painting entirely, so no control rows are drawn here.
void ScenePanelWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (viewId_ != zno3DGlobals::ViewId::capsuleWindow) {
        painter.fillRect(event->rect(), QColor(40, 41, 44));  // the panels' frame colour
        return;
    }
    painter.fillRect(event->rect(), QColor(161, 177, 196));
    painter.setPen(QPen(Qt::black, zp::kTickMarkHeight, Qt::SolidLine, Qt::FlatCap));
    for (const zp::TickMark& m : zp::kCapsuleTickMarks) {
        // The half pixel centres the 3-pixel pen on its row: y 45 covers rows 44 to 46.
        painter.drawLine(QPointF(m.x1, m.y + 0.5), QPointF(m.x2, m.y + 0.5));
    }
}

}  // namespace panelsui
