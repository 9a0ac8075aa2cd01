#pragma once

namespace zenora {

// The tag of a task an opened saved mission takes up again: it is made with nothing done (no
// sound, no change to the flight or the model) and takes its fields from the file.
struct ResumedTask {};

// The common shape of a timed task: one object per task kind lives in its slot of `globals`
// (globals::rfu, globals::pu, ...). The loop calls update once per sub-step while the slot is set;
// a task that has done its work raises its finished flag and from then on its update does
// nothing, until its slot is cleared or a new task of the same kind replaces it.
// Tasks that need no time (barostats, light test, retro attitude check, object scan) ignore dtS.
class TimedTask {
public:
    virtual ~TimedTask() = default;

    // dtS: the sub-step just taken, in seconds.
    virtual void update(double dtS) = 0;

    bool finished() const noexcept { return finished_; }

protected:
    void setFinished(bool finished = true) noexcept { finished_ = finished; }

private:
    bool finished_ = false;
};

// A window or framework object that the shared state only holds on behalf of the user
// interface (graph windows, document windows, the printer page set-up). The core never looks
// inside; the UI derives its own handle type from it.
class UiObject {
public:
    virtual ~UiObject() = default;
};

}  // namespace zenora
