/*
 * Samples the chosen controller elements on a timer while the dialog is open and turns the
 * gathered extremes into scales when it closes. The extremes live in the caller's object, held by
 * reference, so that object must outlive the window. The caller starts the sampling, runs the
 * dialog and afterwards asks which axes got no new scale.
 */
#include "sim/input/ui/calibration_window.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace inputui {

CalibrationWindow::CalibrationWindow(inputMethods::AxisCalibration& calibration, AxisNames names, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      calibration_(calibration),
      names_(std::move(names)) {
    setWindowTitle(QStringLiteral("Calibration"));
    setFixedSize(408, 210);
    setModal(true);

    auto* instruction = new QLabel(QStringLiteral("Move Controller through all axis."), this);
    instruction->setGeometry(88, 22, 231, 24);
    // The order is that of the axis indices, since readings are matched to fields by position
    // alone.
    const char* labels[] = {"Pitch", "Yaw", "Roll"};
    const int labelTops[] = {58, 97, 135};
    const int fieldTops[] = {59, 99, 137};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
        label->setGeometry(43, labelTops[i], 108, 24);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields_[i] = new QLineEdit(this);
        fields_[i]->setGeometry(163, fieldTops[i], 80, 22);
        fields_[i]->setReadOnly(true);
        fields_[i]->setFocusPolicy(Qt::NoFocus);
    }
    done_ = new QPushButton(QStringLiteral("Done"), this);
    done_->setGeometry(308, 170, 80, 20);
    // Without this, Enter in the dialog could press Done and end the calibration early.
    done_->setAutoDefault(false);
    done_->setDefault(false);
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);

    timer_ = new QTimer(this);
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, &CalibrationWindow::sample);
}

void CalibrationWindow::startSampling() { timer_->start(); }

void CalibrationWindow::sample() {
    // The names are asked for anew on each tick.
    const auto readings = inputMethods::calibrationSample(names_(), calibration_);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // An axis without a reading keeps the text it last showed.
        if (readings[i]) fields_[i]->setText(QString::number(*readings[i]));
    }
}

void CalibrationWindow::finalCalibration() {
    timer_->stop();
    // The guard makes the first call decide: a repeated one neither applies the extremes again nor
    // overwrites applied_.
    if (finished_) return;
    finished_ = true;
    applied_ = inputMethods::finalCalibration(calibration_);
}

std::array<bool, inputMethods::axisCount> CalibrationWindow::unusableAxes() const {
    std::array<bool, inputMethods::axisCount> unusable{};
    // Because applied_ starts out all true, no axis counts as unusable before the calibration has
    // been applied.
    for (std::size_t i = 0; i < unusable.size(); ++i) unusable[i] = !applied_[i];
    return unusable;
}

void CalibrationWindow::done(int result) {
    // Done, the close box and Escape all end here: there is no way out without applying.
    finalCalibration();
    QDialog::done(result);
}

}  // namespace inputui
