#pragma once

#include <string>

#include "sim/state/timed_task.hpp"

// Moves the periscope in or out: every 0.1 s one step of the periscope (part 34, offset Z:
// 0 out, larger in, 0.025 a step) or its door (part 35, shapes 0 open .. 2 nearly shut,
// hidden when shut); at the end it switches the periscope view, sets the RETRACT SCOPE light,
// records the event and globals::periscopeRetracted. Stands still while main DC power is not
// "go". Lives in globals::ppu; made by the periscope-position handler with "extend" or
// "retract" (any other word makes an idle task).
class periscopePositionUpdateClass final : public zenora::TimedTask {
public:
    explicit periscopePositionUpdateClass(std::string position);
    // A movement of an opened saved mission: its fields come from the file.
    explicit periscopePositionUpdateClass(zenora::ResumedTask) {}
    void update(double dtS) override;

    std::string position;
    double periscopeUpdateRate = 0.1;  // s until the next step
    bool soundPlayed = false;
    double resetPeriscopeUpdateRate = 0.1;
    bool Done = false;

private:
    void extendStep();
    void retractStep();
    void finish(bool retracted);
};
