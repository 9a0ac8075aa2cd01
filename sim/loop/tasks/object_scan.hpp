#pragma once

#include "sim/state/timed_task.hpp"

// Counts the mission seconds during which a part of the 3D model (10 the Atlas sustainer,
// 15 the Redstone, 33 the beacon) lies in the capsule-window view while that window is shown:
// globals::objTrackingTimes[part] grows by one per second counted. Called once per whole
// mission second by the loop. Lives in globals::osu.
class objectScanUpdateClass final : public zenora::TimedTask {
public:
    explicit objectScanUpdateClass(int index);
    void update(double dtS) override;

    int objectIndex = 0;
};
