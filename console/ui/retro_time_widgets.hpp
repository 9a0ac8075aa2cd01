#pragma once

// The retrofire controller's new retrofire time: the clock that shows the time being set, the
// hour, minute and second arrows that step it, and SEND, which checks it against the mission
// time as the simulator's own dialog does and sends it to the host.

#include <QWidget>

#include "console/core/retro_time.hpp"
#include "console/ui/bevel_button.hpp"
#include "console/ui/instrument_factory.hpp"
#include "console/ui/instrument_widgets.hpp"

namespace console {

// Shows globals::newRetroTime; the set-up leaves it as it is.
class RetroTimeDisplay final : public ClockWidget {
public:
    explicit RetroTimeDisplay(QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
};

// A pair of arrows: a press on the upper half steps the time up by the unit, on the lower half
// down; the display beside shows the result at once.
class RetroTimeArrows final : public QWidget {
public:
    RetroTimeArrows(mcc::RetroUnit unit, QWidget* parent);
    void step(bool up);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    mcc::RetroUnit unit_;
    int pressed_ = 0;  // +1 upper arrow held, -1 lower, 0 none
};

class RetroTimeSendButton final : public BevelButton {
public:
    RetroTimeSendButton(ConsoleContext& context, QWidget* parent);
    void send();

private:
    ConsoleContext& context_;
};

// Registers the display, the arrows and SEND.
void registerRetroTimeItems(InstrumentFactory& factory);

}  // namespace console
