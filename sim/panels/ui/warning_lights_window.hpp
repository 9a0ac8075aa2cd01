#pragma once

// The warning-lights panel window: the panel frame over its table, plus the two knob labels,
// each showing its temperature knob's position plus one while the pointer is over that knob.

#include <string_view>

#include "sim/panels/ui/panel_frame_window.hpp"

namespace panelsui {

class WarningLightsWindow final : public PanelFrameWindow {
    Q_OBJECT
public:
    explicit WarningLightsWindow(QWidget* owner);

    // The knob under the pointer ("suitTempSw", "cabinTempSw"), empty for none.
    std::string_view hoveredKnob() const { return hoveredKnob_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintView(QPainter& painter, const zenora::panels::ControlRow& row) override;

private:
    void setHoveredKnob(std::string_view knob);

    std::string_view hoveredKnob_;
};

}  // namespace panelsui
