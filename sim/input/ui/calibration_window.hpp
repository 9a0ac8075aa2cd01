#pragma once

// "Calibration": while it is open, a 10 ms timer reads the raw values of the elements now
// chosen for pitch, yaw and roll in the setup window, shows each current value and widens that
// axis's recorded extremes. However the window is left (Done, the close box, Escape) the
// calibration is applied: every axis that moved gets its new scale; one that did not keeps
// its previous scale, and unusableAxes() says which.

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "sim/input/calibration.hpp"

class QLineEdit;
class QPushButton;
class QTimer;

namespace inputui {

class CalibrationWindow final : public QDialog {
    Q_OBJECT
public:
    using AxisNames = std::function<std::array<std::string, inputMethods::axisCount>()>;
    // `calibration` holds the extremes (the setup window's, zeroed before); `names` gives the
    // element names now chosen for pitch, yaw and roll. The timer is off until startSampling.
    CalibrationWindow(inputMethods::AxisCalibration& calibration, AxisNames names, QWidget* parent = nullptr);

    void startSampling();
    // One sampling tick (the timer's action).
    void sample();
    // Stops sampling and applies the calibration; later calls change nothing.
    void finalCalibration();

    // The axes (0 pitch, 1 yaw, 2 roll) that kept their previous scale for want of a range.
    std::array<bool, inputMethods::axisCount> unusableAxes() const;

    QLineEdit* valueEditField(int axis) const { return fields_[static_cast<std::size_t>(axis)]; }
    QPushButton* donePushButton() const { return done_; }
    QTimer* inputElementTestTimer() const { return timer_; }

    void done(int result) override;

private:
    inputMethods::AxisCalibration& calibration_;
    AxisNames names_;
    std::array<QLineEdit*, inputMethods::axisCount> fields_{};
    QPushButton* done_;
    QTimer* timer_;
    bool finished_ = false;
    std::array<bool, inputMethods::axisCount> applied_{true, true, true};
};

}  // namespace inputui
