#pragma once

#include "sim/state/timed_task.hpp"

// Shows the canopies and the landing bag coming out of the capsule in the 3D model: the drogue
// (part 17), the main or reserve canopy (part 18) reefed and then full, the landing bag
// (part 19), stepping their shapes on one shared countdown, and keeps the canopy centred.
// It decides nothing about the flight: it follows the deployment marks and flags that the
// event handlers set. Lives in globals::pu; the landing sets Stop and clears the slot.
class parachuteUpdateClass final : public zenora::TimedTask {
public:
    parachuteUpdateClass();
    void update(double dtS) override;

    // When true, update does nothing at all.
    bool Stop = false;

    bool swayLeft = false;  // never set: the sway step only centres the canopy
    int swayObject = 0;     // canopy part the sway step centres: 0 none, 17, 18
    bool swayTo = false;    // never set
    bool drogueDone = false;
    bool mainReefedDone = false;
    bool mainDone = false;
    bool landingBagDone = false;
    bool reserveDone = false;
    bool reserveReefedDone = false;
    double parachuteUpdateRate = 0.2;  // s, the countdown shared by every stage
    double SwayRate = 0.1;             // s, the countdown of the sway step

private:
    // Counts the shared countdown down by dtS, or, once it has run out, takes the step and
    // reloads it. True when the step was taken.
    template <class Step>
    bool countDownOrStep(double dtS, double reload, Step step);
    void reefedStage(double dtS, bool& doneFlag, double countdownAtCompletion);
    void fullStage(double dtS, bool& doneFlag, double countdownAtCompletion);
};
