/*
 * Shows a temperature knob's position in its label while the pointer is over that knob.
 * mouseMoveEvent looks up the switch under the pointer, setHoveredKnob stores its name and queues
 * the labels for repainting, and paintView then draws the matching one. Leaving the window clears
 * the name, and with it the label.
 */
#include "sim/panels/ui/warning_lights_window.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "sim/state/panel_state.hpp"
#include "sim/panels/warning_lights_panel.hpp"

namespace panelsui {

namespace zp = zenora::panels;

namespace {

// Each label and the knob it tells.
struct KnobLabel {
    std::string_view label;
    std::string_view knob;
    // Points into the panel state, so paintView reads the position as it is at the time of
    // painting.
    const std::int32_t* position;
};

const KnobLabel kLabels[] = {
    {"suitTempText", "suitTempSw", &zenora::warningLightsPanel.suitTempSwPos},
    {"cabinTempText", "cabinTempSw", &zenora::warningLightsPanel.cabinTempSwPos},
};

}  // namespace

WarningLightsWindow::WarningLightsWindow(QWidget* owner) : PanelFrameWindow(zp::warningLightsTable(), owner) {}

void WarningLightsWindow::mouseMoveEvent(QMouseEvent* event) {
    PanelFrameWindow::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const std::optional<std::size_t> row = table().switchAt(p.x(), p.y());
    // Stays empty over the backdrop or over a switch that is not in kLabels, which clears the
    // hover.
    std::string_view knob;
    if (row) {
        for (const KnobLabel& l : kLabels) {
            if (table().rows[*row].name == l.knob) knob = l.knob;
        }
    }
    setHoveredKnob(knob);
}

void WarningLightsWindow::leaveEvent(QEvent* event) {
    setHoveredKnob({});
    PanelFrameWindow::leaveEvent(event);
}

// The view is stored without copying its text, so callers must pass text that outlives the window,
// such as the literals in kLabels. An unchanged knob returns early and saves a repaint on each
// movement.
void WarningLightsWindow::setHoveredKnob(std::string_view knob) {
    if (knob == hoveredKnob_) return;
    hoveredKnob_ = knob;
    for (const KnobLabel& l : kLabels) {
        // Both label names must remain rows of the warning-lights table, as the result is used
        // directly.
        const zp::ControlRow* row = table().find(l.label);
        update(QRect(row->rect.left, row->rect.top, row->rect.width, row->rect.height));
    }
}

void WarningLightsWindow::paintView(QPainter& painter, const zp::ControlRow& row) {
    for (const KnobLabel& l : kLabels) {
        if (row.name != l.label || hoveredKnob_ != l.knob) continue;
        // Saving and restoring keeps the black pen from leaking into rows painted later.
        painter.save();
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height), Qt::AlignCenter,
                         QString::fromStdString(zp::knobLabel(*l.position)));
        painter.restore();
    }
}

}  // namespace panelsui
