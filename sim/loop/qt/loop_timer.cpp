#include "sim/loop/qt/loop_timer.hpp"

LoopTimerQt::LoopTimerQt(MainLoopTimer& loop, QObject* parent) : QObject(parent), loop_(loop) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(MainLoopTimer::kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &LoopTimerQt::onTimeout);
}

void LoopTimerQt::setRunning(bool running) {
    if (running && !timer_.isActive()) timer_.start();
    if (!running) timer_.stop();
}

void LoopTimerQt::onTimeout() {
    const bool ran = loop_.fire();
    if (ran && updatePanels) updatePanels();
    if (!loopMessages::empty() && showMessages) showMessages(loopMessages::take());
}
