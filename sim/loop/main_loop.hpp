#pragma once

// The simulation loop: one firing every 2 ms of mission time while a mission runs, each
// advancing the whole simulation by one 2 ms step, once or UpdateRate times (fast forward). The
// Qt adapter's timer wakes every few milliseconds and runs the firings that came due meanwhile
// (fireDue), so a late wake-up runs more firings, never a longer step. Every sub-step runs the
// flight dynamics, the timed tasks and the other per-step models in a fixed order; each time the
// whole-second mission clock advances it runs the per-second work, and every 5th and 31st
// counted second the slower work. See main_loop.cpp for the order.
//
// The application shell makes one loop at start-up and keeps it in globals::mlt; the Qt
// adapter (sim/loop/qt) switches its timer on and off. After every wake-up the shell takes the
// messages of loopMessages (failures caught in the tick, a failed checklist load) and shows
// them, and redraws the panels when sub-steps ran.
//
// Failures: a firing is never re-entered, nothing in it waits, and an exception thrown by any
// step is caught at the top of the firing. The message of its kind (the application's failure
// family, each kind told once a run) is posted to loopMessages with the failure's own text as
// the detail; the rest of that firing is skipped; the mission is put on hold (globals::hold:
// status "pause", looping sounds stopped, the Hold item reads "Continue") and no sub-step runs
// until the hold has taken effect. Continue resumes the loop. While a firing runs, the dialog
// service only queues its messages in loopMessages and answers every question "No".

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/clock.hpp"
#include "sim/flight/attitude/attitude_state.hpp"

class MainLoopTimer {
public:
    // The largest step the loop takes after a stall, seconds.
    static constexpr double kMaxStepS = 0.25;
    // The period of the firings, milliseconds and seconds: every step the program flies is one
    // period long, however late the timer that drives the loop wakes.
    static constexpr int kPeriodMs = 2;
    static constexpr double kPeriodS = kPeriodMs / 1000.0;
    // The most firings one wake-up runs: the periods in the largest step. A longer stall is
    // dropped.
    static constexpr int kMaxFiringsPerWake = static_cast<int>(kMaxStepS / kPeriodS + 0.5);
    // The clock time one wake-up may spend catching up, s: about one redraw of the display, so
    // the windows keep answering on a machine that cannot keep up. What it could not catch up
    // is dropped: the flight then runs slower than the clock rather than in longer steps.
    static constexpr double kCatchUpBudgetS = 0.016;

    // Time comes from `clock`, which must outlive the loop (the application's steady clock,
    // a test's ManualClock).
    explicit MainLoopTimer(const zenora::MonotonicClock& clock);
    MainLoopTimer(const MainLoopTimer&) = delete;
    MainLoopTimer& operator=(const MainLoopTimer&) = delete;

    // The step a firing takes for `elapsedS` of the clock since the previous one: at most
    // kMaxStepS, in whole microseconds. The difference of two clock readings carries the rounding
    // of their size, so the same time gone by would step differently at another reading (after a
    // hold, or from a clock far from zero) and a held flight would part from the same flight
    // never held; a whole number of microseconds is the same wherever the clock stands.
    static double stepFor(double elapsedS);

    // One firing of whatever time has gone by (tests fly coarse single firings with it; the
    // program flies fireDue's). dt = stepFor(now - LastFrameTime). While the status is "on" or "fast"
    // (any letter case) it polls the input once and runs sub-steps while their count is at
    // most UpdateRate, each with that dt; in every status it first lets a pending hold,
    // continue or mission end finish (globals::tickPendingWaits) and keeps LastFrameTime
    // fresh, so the time spent on hold is never simulated. Returns true when sub-steps ran (the panels are
    // to be redrawn). A call from inside a firing returns false at once.
    bool fire();

    // The firings due since the previous one, as the program's timer runs the loop: one firing
    // of exactly kPeriodS per whole period gone by (fast forward, holds and waits act per
    // firing as with fire()), the part of a period left over waiting for the next wake-up. A
    // stall longer than kMaxStepS is dropped, as fire() drops it. Once the firings have taken
    // kCatchUpBudgetS of the clock, the rest of what was due is dropped and the next wake-up
    // goes on from there. So the flight is the same flight however late or irregularly the
    // timer wakes. Returns true when sub-steps ran. A call from inside a firing returns false
    // at once.
    bool fireDue();
    // How many firings fireDue() would run now.
    int firingsDue() const;

    // A mission starts at `second`: the mission time, the counted seconds and the telemetry
    // time start afresh and the next firing measures from now, so every mission flies alike.
    void restart(double second);

    // The next firing measures from now: the timer that drives the loop calls it when it is
    // switched on, so the time it stood off (an opened mission on hold until Continue) is never
    // simulated, not even the largest step's worth.
    void measureFromNow() { LastFrameTime = clock_.nowS(); }

    // One sub-step of dtS seconds whatever the status (tests and benchmarks call it with a
    // fixed dt). Guarded and caught like a firing.
    void step(double dtS);

    // Continuous mission time, s: the fine companion of globals::currTime. The mission start
    // and the opening of a saved mission set it to the starting second.
    double internalTime = 0.0;
    // Sub-steps per firing: 1 normally, 10 in fast forward (the fast-forward action sets it).
    double UpdateRate = 1.0;
    // Clock reading at the start of the previous firing, s.
    double LastFrameTime = 0.0;
    // Counts the per-second blocks 1..31; only the loop resets it.
    std::int32_t SecondTimer = 0;

    // The hand-controller positions the control laws read: taken from the input module after
    // each firing's poll (tests set them for step()).
    attitudeMethods::HandController stick;

    // Installed by the console host: sends one telemetry message (it decides whether
    // networking is on). Called when more than 0.25 s of simulated time has gathered, and on
    // hold when more than 0.25 s of real time has passed.
    std::function<void()> telemetryUpdate;
    // Installed by the console host: tells the consoles that a new flight begins. Called once
    // after each restart, right before that flight's first telemetry message: at Run, and at
    // the Continue of an opened mission (its loop stands still until then), never at the
    // Continue after a hold. A console thus never takes two flights for one.
    std::function<void()> flightStart;
    // Test probe: called with the name of each step as it runs. Empty in the program.
    std::function<void(std::string_view step)> stepProbe;

    // Simulated time gathered since the last telemetry message, s.
    double telemetryTimer() const { return TelemetryTimer; }

private:
    // One firing as of clock reading `now`.
    bool fireAt(double now);
    int firingsDueAt(double now) const;
    void subStep(double dtS);
    void gatherTelemetryTime(double dtS);
    void perSecond(std::int32_t second);
    void probe(std::string_view name) {
        if (stepProbe) stepProbe(name);
    }
    void failed(std::exception_ptr failure);

    const zenora::MonotonicClock& clock_;
    double TelemetryTimer = 0.0;
    // Restarted since the last telemetry message: the next one begins a new flight.
    bool newFlight_ = false;
    bool inTick_ = false;
    bool stoppedByFailure_ = false;
    // The flight phase the menus were last enabled for.
    std::string menuPhase_;
};

namespace loopLinks {

// Installs what the loop, its tasks and the recorder offer to the modules below them: the
// trajectory's questions about the retrofire and parachute tasks and its recorder events.
// Once at start-up (tests call it too); the tasks' own links to the 3D model are
// installModelLinks (model_links.hpp).
void installTaskLinks();

// The message of a failure caught at the top of a firing, for the stop box the shell shows
// after it: nullopt when a failure of that kind was already told in this run. Installed by
// the application's wiring (its last-chance handler's family); while none is installed the
// failure's own text is told every time.
inline std::function<std::optional<std::string>(std::exception_ptr failure)> tickFailureMessage;

}  // namespace loopLinks
