#pragma once

#include "sim/state/timed_task.hpp"

// The recovery beacon's lamp (part 33: shape 0 dark, 1 lit) blinks once a second of simulated
// time, but only in darkness; in daylight it stays dark. Lives in globals::bfu for the rest of
// the mission.
class beaconFlashUpdate final : public zenora::TimedTask {
public:
    void update(double dtS) override;

    double BlinkRate = 1.0;       // s until the next toggle
    double resetBlinkRate = 1.0;  // s between toggles
};
