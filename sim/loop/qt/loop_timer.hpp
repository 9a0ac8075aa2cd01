#pragma once

// The Qt side of the loop: a 2 ms precise timer whose every timeout is one firing of the
// core loop. After a firing it hands the messages raised in the tick to the shell; a firing
// whose sub-steps ran marks the panels for redrawing, and a display-rate timer (about 60 Hz)
// asks for the redraw of what was marked. Nothing here simulates anything.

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

    // The timer's mode: firing every 2 ms, or off.
    void setRunning(bool running);
    bool isRunning() const { return timer_.isActive(); }

    // At display rate after firings that ran sub-steps: the panel windows redraw their gauges
    // and views.
    std::function<void()> updatePanels;
    static constexpr int kRedrawPeriodMs = 16;
    // After each firing that raised messages: the shell shows them (after this event).
    std::function<void(std::vector<loopMessages::Message>)> showMessages;

private:
    void onTimeout();
    void onRedraw();

    MainLoopTimer& loop_;
    QTimer timer_;
    QTimer redrawTimer_;
    bool redrawDue_ = false;
};
