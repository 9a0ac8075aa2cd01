#include "sim/loop/qt/loop_timer.hpp"

#include "sim/scene3d/model/scene_update.hpp"

LoopTimerQt::LoopTimerQt(MainLoopTimer& loop, QObject* parent) : QObject(parent), loop_(loop) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kWakePeriodMs);
    connect(&timer_, &QTimer::timeout, this, &LoopTimerQt::onTimeout);
}

void LoopTimerQt::setRunning(bool running) {
    if (running && !timer_.isActive()) {
        wakesSinceRedraw_ = 0;
        loop_.measureFromNow();
        timer_.start();
    }
    if (!running) {
        timer_.stop();
        redraw();
    }
}

void LoopTimerQt::onTimeout() {
    const bool stepped = loop_.fireDue();
    if (stepped) redrawDue_ = true;
    if (!loopMessages::empty() && showMessages) showMessages(loopMessages::take());
    // A loop that has stopped stepping (held, ended) shows its last frame at once.
    if (++wakesSinceRedraw_ >= kWakesPerRedraw || !stepped) {
        wakesSinceRedraw_ = 0;
        redraw();
    }
}

void LoopTimerQt::redraw() {
    if (!redrawDue_) return;
    redrawDue_ = false;
    // The 3D picture follows the steps taken since the last redraw, once for all of them.
    zno3DGlobals::updatePicture();
    if (updatePanels) updatePanels();
}
