#include "sim/loop/qt/loop_timer.hpp"

LoopTimerQt::LoopTimerQt(MainLoopTimer& loop, QObject* parent) : QObject(parent), loop_(loop) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(MainLoopTimer::kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &LoopTimerQt::onTimeout);
    redrawTimer_.setInterval(kRedrawPeriodMs);
    connect(&redrawTimer_, &QTimer::timeout, this, &LoopTimerQt::onRedraw);
}

void LoopTimerQt::setRunning(bool running) {
    if (running && !timer_.isActive()) {
        timer_.start();
        redrawTimer_.start();
    }
    if (!running) {
        timer_.stop();
        redrawTimer_.stop();
        onRedraw();
    }
}

void LoopTimerQt::onTimeout() {
    if (loop_.fire()) redrawDue_ = true;
    if (!loopMessages::empty() && showMessages) showMessages(loopMessages::take());
}

void LoopTimerQt::onRedraw() {
    if (!redrawDue_) return;
    redrawDue_ = false;
    if (updatePanels) updatePanels();
}
