/*
 * Draws the three controller axes as strips with a red marker and keeps one shared window for
 * them. The window registers itself as the axis display, through which the input code sends new
 * values; each value is stored in a gauge, which then asks for a repaint and works out its marker
 * pixel while painting. Showing the window reads the controller positions afresh.
 */
#include "sim/input/ui/controller_axis_window.hpp"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

#include "platform/qt/floating_windows.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/ui/gauge_faces.hpp"

namespace inputui {

StripGauge::StripGauge(bool horizontal, QImage face, QWidget* parent)
    : QWidget(parent), bg(std::move(face)), horizontal_(horizontal) {
    setFocusPolicy(Qt::NoFocus);
}

int StripGauge::markerPixel() const {
    // The centre, 1.0, lands on pixel 25 and a position of 0.2, sent as 1.2, on pixel 30.
    const double p = dataValue * 25.0;
    // Far outside the strip the marker is not seen; keep the pixel in a range QPainter takes.
    if (!std::isfinite(p) || p < -1000.0) return -1000;
    if (p > 1000.0) return 1000;
    return static_cast<int>(std::lround(p));
}

void StripGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), bg, QRect(0, 0, width(), height()));
    const QColor red(250, 0, 0);
    const int p = markerPixel();
    if (horizontal_) {
        painter.fillRect(QRect(p, 1, 1, 13), red);
    } else {
        // At full deflection p is 50, the last row of the 51-pixel strip, so just the first of the
        // marker's two rows is seen.
        painter.fillRect(QRect(1, p, 13, 2), red);
    }
}

ControllerAxisWindow::ControllerAxisWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    // Too small for a title bar: dragged by its background, shown and hidden from the Windows
    // menu.
    platform::qt::dragByBackground(*this);
    setWindowTitle(QStringLiteral("Axis"));
    setFixedSize(80, 56);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    pitchAxis_ = new VGauge(controllerPitchGaugeBgPict(), this);
    pitchAxis_->setGeometry(12, 3, 14, 51);
    rollAxis_ = new HGauge(controllerRollGaugeBgPict(), this);
    rollAxis_->setGeometry(27, 13, 51, 14);
    yawAxis_ = new HGauge(controllerYawGaugeBgPict(), this);
    yawAxis_->setGeometry(27, 30, 51, 14);
    // Registration comes last because setGauge uses the three gauge pointers, which must be set by
    // then.
    inputMethods::setAxisDisplay(this);
}

ControllerAxisWindow::~ControllerAxisWindow() {
    // The check keeps an old window from unregistering another one that has taken its place as
    // display.
    if (inputMethods::axisDisplay() == this) inputMethods::setAxisDisplay(nullptr);
}

void ControllerAxisWindow::centreGauges() {
    // Gauge values are position + 1, so 1.0 stands for a centred axis.
    pitchAxis_->dataValue = 1.0;
    rollAxis_->dataValue = 1.0;
    yawAxis_->dataValue = 1.0;
    pitchAxis_->updateVGauge();
    rollAxis_->updateHGauge();
    yawAxis_->updateHGauge();
}

void ControllerAxisWindow::setGauge(inputMethods::Axis axis, double dataValue) {
    switch (axis) {
        case inputMethods::Axis::Pitch:
            // Storing the value alone changes nothing on screen; the update call schedules the
            // repaint.
            pitchAxis_->dataValue = dataValue;
            pitchAxis_->updateVGauge();
            break;
        case inputMethods::Axis::Roll:
            rollAxis_->dataValue = dataValue;
            rollAxis_->updateHGauge();
            break;
        case inputMethods::Axis::Yaw:
            yawAxis_->dataValue = dataValue;
            yawAxis_->updateHGauge();
            break;
    }
}

void ControllerAxisWindow::showEvent(QShowEvent* event) {
    // Hidden, the markers were not moved: the stick may stand elsewhere by now.
    setGauge(inputMethods::Axis::Pitch, inputMethods::controllerPitchPos + 1.0);
    setGauge(inputMethods::Axis::Roll, inputMethods::controllerRollPos + 1.0);
    setGauge(inputMethods::Axis::Yaw, inputMethods::controllerYawPos + 1.0);
    QWidget::showEvent(event);
}

void ControllerAxisWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), controllerGaugeBgPict());
}

void ControllerAxisWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

namespace {
// QPointer turns null when the window is destroyed elsewhere, for instance by its parent, so the
// accessor below then builds a new window instead of returning a dangling reference.
QPointer<ControllerAxisWindow>& sharedAxisWindow() {
    static QPointer<ControllerAxisWindow> window;
    return window;
}
}  // namespace

ControllerAxisWindow& controllerAxisWin() {
    QPointer<ControllerAxisWindow>& w = sharedAxisWindow();
    if (w.isNull()) w = new ControllerAxisWindow(platform::qt::floatingWindowOwner());
    return *w;
}

void destroyControllerAxisWin() {
    // Deleting is harmless when no window was ever made, as the pointer is then null.
    delete sharedAxisWindow().data();
    sharedAxisWindow().clear();
}

}  // namespace inputui
