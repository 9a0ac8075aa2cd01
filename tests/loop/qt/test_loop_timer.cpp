#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "platform/base/clock.hpp"
#include "sim/loop/qt/loop_timer.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace {

// The Qt application and the loop the timer drives over the steady clock, on shared state set
// afresh (and again when done).
struct QtLoop {
    QtLoop() { globals::resetSharedState(); }
    ~QtLoop() { globals::resetSharedState(); }

    int argc = 1;
    char name[13] = "test_loop_qt";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    testing_support::FakeServices services;
    zenora::SteadyClock clock;
    MainLoopTimer loop{clock};
};

// The timer drives real firings: the simulation advances, the panels are asked to redraw at
// display rate (not after every firing) while firings run, and messages raised in a tick reach
// the shell.
TEST(LoopTimerQt, FiresEveryFewMillisecondsAndHandsOnRedrawsAndMessages) {
    QtLoop qt;
    MainLoopTimer& loop = qt.loop;
    loop.LastFrameTime = qt.clock.nowS();
    LoopTimerQt timer(loop);
    int redraws = 0;
    int firings = 0;
    loop.stepProbe = [&](std::string_view step) { firings += step == "checklist" ? 1 : 0; };
    std::vector<loopMessages::Message> shown;
    timer.updatePanels = [&] { ++redraws; };
    timer.showMessages = [&](std::vector<loopMessages::Message> messages) {
        shown.insert(shown.end(), messages.begin(), messages.end());
    };

    globals::status = "on";
    timer.setRunning(true);
    EXPECT_TRUE(timer.isRunning());
    // Events until the loop has stepped a while and redrawn (a minute at most, however busy the
    // machine).
    const auto runUntil = [](const std::function<bool()>& done) {
        QElapsedTimer wall;
        wall.start();
        while (!done() && wall.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    runUntil([&] { return loop.internalTime > 0.02 && redraws >= 1; });
    EXPECT_GT(loop.internalTime, 0.02);
    EXPECT_GE(redraws, 1);
    EXPECT_LT(redraws, firings) << "redraws follow the display, not the 2 ms firings";

    loopMessages::post(platform::MessageKind::Note, "checklist gone");
    globals::status = "pause";
    // The wake-up that hands the message on steps nothing: it draws the frame the last firing
    // marked, and then nothing more is drawn over the next ten wake-ups (each one's firings keep
    // the loop's frame time fresh).
    runUntil([&] { return !shown.empty(); });
    const int redrawsBefore = redraws;
    int wakes = 0;
    double frameTime = loop.LastFrameTime;
    runUntil([&] {
        wakes += loop.LastFrameTime != frameTime ? 1 : 0;
        frameTime = loop.LastFrameTime;
        return wakes >= 10;
    });
    EXPECT_EQ(redraws, redrawsBefore) << "a held loop redraws nothing";
    ASSERT_EQ(shown.size(), 1u) << shown[0].text << " " << shown[0].detail;
    EXPECT_EQ(shown[0].text, "checklist gone");

    timer.setRunning(false);
    EXPECT_FALSE(timer.isRunning());
}

// An opened mission stands on hold with the timer off until Continue switches it on: the
// firings then measure from that moment, so none of the time it stood off is simulated (not
// even the largest step's worth) and the flight goes on in the steps it flew before.
TEST(LoopTimerQt, SwitchedOnItSimulatesNoneOfTheTimeItStoodOff) {
    QtLoop qt;
    MainLoopTimer& loop = qt.loop;
    const zenora::SteadyClock& clock = qt.clock;
    // Restarted at the Open a minute ago; the timer has been off since.
    loop.restart(0.0);
    loop.LastFrameTime -= 60.0;
    globals::status = "on";

    const double switchedOnAt = clock.nowS();
    LoopTimerQt timer(loop);
    timer.setRunning(true);
    QElapsedTimer wall;
    wall.start();
    while (loop.internalTime == 0.0 && wall.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double sinceSwitchedOn = clock.nowS() - switchedOnAt;
    timer.setRunning(false);
    EXPECT_GT(loop.internalTime, 0.0);
    EXPECT_LE(loop.internalTime, sinceSwitchedOn + 1e-6) << "only the time since the timer was switched on is flown";
}

}  // namespace
