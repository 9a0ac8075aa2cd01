#pragma once

#include "sim/state/timed_task.hpp"

// The capsule's barometric switches: while the sequence programmer is "go", below 6510 m the
// drogue deploys, below 6200 m the snorkel opens, below 3100 m the main chute deploys and the
// periscope handler runs. Each acts once per task; the handlers decide whether the deployment
// works. Lives in globals::bu.
//
// The landing point is evaluated here too, once: at the main chute's barometric switch, whether
// the canopy comes out or not, or earlier at the first sub-step that finds the main or the
// reserve canopy deployed, whoever deployed it. A chute pulled by hand with the programmer
// failed, or a main that fails with no reserve after it, still gives the mission report its
// landing zone and distance.
class barostatsUpdateClass final : public zenora::TimedTask {
public:
    void update(double dtS) override;
    // For a flight opened from a file: each switch whose deployment the flight already has
    // (its time set) counts as done, and so does the landing evaluation when it was made.
    void resumeFlight(bool landingWasEvaluated);

    bool drogueDone = false;
    bool mainDone = false;
    bool snorkelDone = false;
    bool landingEvaluated = false;
};
