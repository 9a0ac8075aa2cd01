#pragma once

// The Qt side of the loop: a precise timer that wakes every few milliseconds and runs the 2 ms
// firings of the core loop that came due meanwhile (MainLoopTimer::fireDue), so the simulation
// steps every 2 ms of mission time without the program waking 500 times a second. After a
// wake-up it hands the messages raised in the firings to the shell; firings whose sub-steps
// ran mark the panels for redrawing, and every second wake-up (about 60 Hz), or the first one
// that stepped nothing, asks for the redraw of what was marked. Nothing here simulates anything.

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "sim/loop/loop_messages.hpp"
#include "sim/loop/main_loop.hpp"

class LoopTimerQt : public QObject {
    Q_OBJECT

public:
    explicit LoopTimerQt(MainLoopTimer& loop, QObject* parent = nullptr);

    // The timer's mode: waking every kWakePeriodMs, or off. Switched on, the loop's first firing
    // measures from that moment.
    void setRunning(bool running);
    bool isRunning() const { return timer_.isActive(); }

    static constexpr int kWakePeriodMs = 8;
    // Redraws happen on every this many wake-ups: about 60 Hz.
    static constexpr int kWakesPerRedraw = 2;

    // At display rate after firings that ran sub-steps: the panel windows redraw their gauges
    // and views.
    std::function<void()> updatePanels;
    // After each wake-up whose firings raised messages: the shell shows them (after this event).
    std::function<void(std::vector<loopMessages::Message>)> showMessages;

private:
    void onTimeout();
    void redraw();

    MainLoopTimer& loop_;
    QTimer timer_;
    bool redrawDue_ = false;
    int wakesSinceRedraw_ = 0;
};
