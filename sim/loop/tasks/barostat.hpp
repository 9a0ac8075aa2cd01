#pragma once

#include "sim/state/timed_task.hpp"

// The capsule's barometric switches: while the sequence programmer is "go", below 6510 m the
// drogue deploys, below 6200 m the snorkel opens, below 3100 m the main chute deploys and the
// periscope handler runs. Each acts once per task; the handlers decide whether the deployment
// works. Lives in globals::bu.
//
// The landing point is evaluated here too, once, at the first sub-step that finds the main or
// the reserve canopy deployed, whoever deployed it: a programmer failure or a chute pulled by
// hand no longer loses the landing evaluation of the mission report.
class barostatsUpdateClass final : public zenora::TimedTask {
public:
    void update(double dtS) override;

    bool drogueDone = false;
    bool mainDone = false;
    bool snorkelDone = false;
    bool landingEvaluated = false;
};
