#pragma once

namespace zenora {

// Monotonic time in seconds from an arbitrary origin. The loop takes its time from one of
// these so tests can drive it with a hand-set clock.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual double nowS() const = 0;
};

// The machine's steady clock.
class SteadyClock final : public MonotonicClock {
public:
    double nowS() const override;
};

// A clock that moves only when told to.
class ManualClock final : public MonotonicClock {
public:
    double nowS() const override { return nowS_; }
    void advance(double dtS) { nowS_ += dtS; }
    void set(double nowS) { nowS_ = nowS; }

private:
    double nowS_ = 0.0;
};

// Processor time the whole process has used so far, all its threads together, in seconds;
// negative when the system does not tell.
double processCpuS();

}  // namespace zenora
