#pragma once

// The "Axis" window: a tiny floating window with three strip gauges showing where the hand
// controller stands. A red line marks each axis at pixel round(dataValue x 25) of its strip,
// where dataValue is the position + 1 (0 = -1, 25 = centre, 50 = +1); nothing is clamped, so a
// value outside 0..2 is drawn outside the strip, where it is not seen. The input code moves
// the markers only while the window is visible; on showing, the window sets them where the
// stick stands.

#include <QImage>
#include <QWidget>

#include "sim/input/input_links.hpp"

namespace inputui {

// One strip gauge: face `bg` drawn unscaled from its top-left corner, then the marker.
class StripGauge : public QWidget {
    Q_OBJECT
public:
    StripGauge(bool horizontal, QImage face, QWidget* parent);
    double dataValue = 0.0;
    QImage bg;
    // The marker's pixel along the strip for the current dataValue.
    int markerPixel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool horizontal_;
};

// Roll and yaw: a 1-pixel vertical stroke from (p, 1) to (p, 13).
class HGauge final : public StripGauge {
    Q_OBJECT
public:
    HGauge(QImage face, QWidget* parent) : StripGauge(true, std::move(face), parent) {}
    void updateHGauge() { update(); }
};

// Pitch: a 2-pixel-high horizontal stroke from (1, p) to (13, p).
class VGauge final : public StripGauge {
    Q_OBJECT
public:
    VGauge(QImage face, QWidget* parent) : StripGauge(false, std::move(face), parent) {}
    void updateVGauge() { update(); }
};

class ControllerAxisWindow final : public QWidget, public inputMethods::AxisDisplay {
    Q_OBJECT
public:
    explicit ControllerAxisWindow(QWidget* parent = nullptr);
    ~ControllerAxisWindow() override;

    VGauge* pitchAxis() const { return pitchAxis_; }
    HGauge* rollAxis() const { return rollAxis_; }
    HGauge* yawAxis() const { return yawAxis_; }

    // inputMethods::AxisDisplay
    bool isVisible() const override { return QWidget::isVisible(); }
    void centreGauges() override;
    void setGauge(inputMethods::Axis axis, double dataValue) override;

signals:
    // The close box hid the window (the Windows menu unchecks "Controller &Position").
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VGauge* pitchAxis_;
    HGauge* rollAxis_;
    HGauge* yawAxis_;
};

// The shared instance, created hidden on first use and registered with the input code.
ControllerAxisWindow& controllerAxisWin();
// Destroys the shared instance (program end, tests); the next controllerAxisWin() makes a new one.
void destroyControllerAxisWin();

}  // namespace inputui
