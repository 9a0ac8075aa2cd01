/*
 * Lets the user set a new retrofire time and send it to the host. The time lives in one global,
 * which the arrows change and the displays and SEND read, so no widget keeps a copy that counts.
 * After a step, the displays in the same window are redrawn at once. SEND has the time checked,
 * then either shows a caution or passes the finished command to the console context.
 */
#include "console/ui/retro_time_widgets.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "console/core/console_state.hpp"
#include "platform/services/services.hpp"

namespace console {

namespace {

namespace g = mcc::globals;

// Every display of the new retrofire time in the window follows the time.
void showRetroTime(QWidget* from) {
    for (QWidget* widget : from->window()->findChildren<QWidget*>()) {
        // RetroTimeDisplay has no Q_OBJECT macro, so Qt's own type search cannot pick it out;
        // dynamic_cast does.
        if (auto* display = dynamic_cast<RetroTimeDisplay*>(widget)) display->setSeconds(g::newRetroTime);
    }
}

}  // namespace

RetroTimeDisplay::RetroTimeDisplay(QWidget* parent) : ClockWidget(nullptr, parent) { setSeconds(g::newRetroTime); }

// The instruments are ignored: the time being set is not part of them, so a refresh does not undo
// the user's steps.
void RetroTimeDisplay::refresh(const mcc::Instruments&) { setSeconds(g::newRetroTime); }

RetroTimeArrows::RetroTimeArrows(mcc::RetroUnit unit, QWidget* parent) : QWidget(parent), unit_(unit) {
    setFixedSize(13, 23);
}

void RetroTimeArrows::step(bool up) {
    // The global is changed first because the displays read it.
    g::newRetroTime = mcc::stepRetroTime(g::newRetroTime, unit_, up);
    showRetroTime(this);
}

void RetroTimeArrows::mousePressEvent(QMouseEvent* event) {
    // The height is 23, so the middle is 11.5: a press at y 11 steps up, one at y 12 steps down.
    const bool up = event->position().y() < height() / 2.0;
    // Used for painting only. The time steps once per press, however long the button is held.
    pressed_ = up ? 1 : -1;
    update();
    step(up);
    event->accept();
}

void RetroTimeArrows::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = 0;
    update();
}

void RetroTimeArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = width();
    const qreal half = height() / 2.0;
    for (int part = 0; part < 2; ++part) {
        const bool held = pressed_ == (part == 0 ? 1 : -1);
        // The half-pixel offset centres the one-pixel outline on whole pixels. With a height of 23
        // the boxes run from 0.5 to 11 and from 12 to 22.5, one pixel apart.
        const QRectF box(0.5, 0.5 + part * half, w - 1, half - 1);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(held ? QColor(150, 150, 150) : QColor(222, 222, 222));
        p.drawRoundedRect(box, 2, 2);
        QPainterPath arrow;
        const qreal cx = w / 2.0;
        const qreal cy = box.center().y();
        if (part == 0) {
            arrow.moveTo(cx, cy - 2.5);
            arrow.lineTo(cx + 3.5, cy + 2);
            arrow.lineTo(cx - 3.5, cy + 2);
        } else {
            arrow.moveTo(cx, cy + 2.5);
            arrow.lineTo(cx + 3.5, cy - 2);
            arrow.lineTo(cx - 3.5, cy - 2);
        }
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawPath(arrow);
    }
}

RetroTimeSendButton::RetroTimeSendButton(ConsoleContext& context, QWidget* parent)
    : BevelButton(QStringLiteral("SEND"), 2, parent), context_(context) {
    setFont(consoleFont(14, true));
    connect(this, &QPushButton::clicked, this, [this] { send(); });
}

void RetroTimeSendButton::send() {
    // Checked as the simulator's retrofire-time dialog checks a time; while the console is not
    // logged on nothing is sent and nothing said.
    const mcc::RetroTimeSend checked = mcc::retroTimeToSend(g::newRetroTime, g::currTime, g::hostConnected);
    // A caution ends the attempt, whether or not a dialog service is installed to show it.
    if (!checked.caution.empty()) {
        if (platform::installedServices().dialogs != nullptr) {
            platform::dialogs().showMessage(platform::MessageKind::Caution, checked.caution, "");
        }
        return;
    }
    // An empty command means there is nothing to send, and the context may have no send function
    // set.
    if (!checked.command.empty() && context_.send) context_.send(checked.command);
}

void registerRetroTimeItems(InstrumentFactory& factory) {
    factory.add(mcc::kind::retroTimeDisplay,
                [](const mcc::PageItem&, QWidget* parent, ConsoleContext&) -> QWidget* { return new RetroTimeDisplay(parent); });
    // An unknown name gives no widget. The return type is spelled out because the branches return
    // different pointer types.
    factory.add(mcc::kind::retroTimeArrows, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) -> QWidget* {
        if (item.name == "hoursCtl") return new RetroTimeArrows(mcc::RetroUnit::hours, parent);
        if (item.name == "minutesCtl") return new RetroTimeArrows(mcc::RetroUnit::minutes, parent);
        if (item.name == "secondsCtl") return new RetroTimeArrows(mcc::RetroUnit::seconds, parent);
        return nullptr;
    });
    factory.add(mcc::kind::retroTimeSend, [](const mcc::PageItem&, QWidget* parent, ConsoleContext& context) -> QWidget* {
        return new RetroTimeSendButton(context, parent);
    });
}

}  // namespace console
