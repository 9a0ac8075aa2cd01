#pragma once

// The frame of every floating panel window: a frameless tool window kept above the main window
// as its transient (platform::qt::floatAbove; not its child, since some panels hold a 3D
// view), so it stays above it under any window manager, as large as its backdrop, never taking the
// keyboard focus from the main window. It paints and hit-tests from the panel's control table
// (sim/panels/panel_controls.hpp) and keeps no state of its own:
// - a press on a switch calls zenora::panels::press with the click in the control's pixels;
//   the release of a push button calls release; a switch that steps by dragging gets a press
//   for every movement while the button is held, and none for the press itself;
// - a press on the bare backdrop drags the window; a release with Shift held hides it;
// - the pointer is the open hand over a switch, the arrow elsewhere; each row's help text is
//   its tooltip;
// - lamps paint their look (DC power and light test applied) with the caption in black
//   10-pixel bold DejaVu Sans; gauges paint the backdrop under them with the needle over it.
//
// A panel whose table is all switches, lamps and gauges needs no class of its own: make a
// PanelFrameWindow over its table. A panel with views (3D, clocks, labels) derives and
// overrides paintView for its RowType::view rows, or lays child widgets over those rows.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/panels/panel_controls.hpp"

namespace panelsui {

class PanelFrameWindow : public QWidget {
    Q_OBJECT
public:
    PanelFrameWindow(zenora::panels::PanelTable& table, QWidget* owner);

    zenora::panels::PanelTable& table() const { return table_; }

    // The loop's display update: repaints what changed since the last paint (the panel's
    // revision, a gauge's whole-pixel needle, or a lamp's look, whoever wrote its status).
    // Nothing while hidden.
    virtual void refreshFromState();
    // Repaints every gauge now when visible (a hot spot showing the panel).
    virtual void updateGauges();
    // Repaints every lamp (lamps changed, DC power changed, light test).
    void updateLamps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

    // A RowType::view row; the frame draws nothing there itself.
    virtual void paintView(QPainter& painter, const zenora::panels::ControlRow& row);

private:
    void paintRow(QPainter& painter, std::size_t index);
    QRect rectOf(const zenora::panels::ControlRow& row) const;

    zenora::panels::PanelTable& table_;
    std::optional<std::size_t> pressedSwitch_;
    std::optional<QPointF> grab_;  // background grab point, window pixels, while dragging
    std::uint64_t paintedRevision_ = 0;
    std::vector<zenora::panels::PixelLine> paintedNeedles_;
    std::vector<std::string_view> paintedLamps_;  // the picture each lamp row last painted
};

}  // namespace panelsui
