#pragma once

// The clock panel window: the frame over the clock panel's table, with the 24-hour clock's
// hands and the three time labels painted from the core, and the Earth path indicator's 3D
// view laid over its view row. Also the retrofire-time dialog the retro handle opens.

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <limits>

#include "platform/gl/scene_view_widget.hpp"
#include "sim/panels/ui/panel_frame_window.hpp"

class QLineEdit;

namespace panelsui {

class ClockPanelWindow final : public PanelFrameWindow {
    Q_OBJECT
public:
    explicit ClockPanelWindow(QWidget* owner);

    // The display update: labels and clock follow the mission clock, the indicator renders;
    // nothing while hidden.
    void refreshFromState() override;
    void updateGauges() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintView(QPainter& painter, const zenora::panels::ControlRow& row) override;

private:
    void followMissionClock();

    QPointer<gl::SceneViewWidget> epiView_;
    std::int64_t clockShown_ = std::numeric_limits<std::int64_t>::min();  // the time the hands show
};

// "Change Retrograde Time": shows the retrofire time in force when it opens; Change checks the
// typed time and applies it, or says why not and stays open.
class RetroTimeDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RetroTimeDialog(QWidget* parent);
    QLineEdit* field() const { return field_; }

    // Change pressed: true when the time was accepted (the dialog then closes).
    bool change();

protected:
    // Escape does not cancel: only the Cancel button and the close box do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* field_ = nullptr;
};

// Installs the dialog opener: one dialog at a time, made fresh at every showing over `owner`.
void installRetroTimeDialog(QWidget* owner);

}  // namespace panelsui
