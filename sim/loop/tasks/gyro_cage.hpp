#pragma once

#include "sim/state/timed_task.hpp"

// Caging the attitude gyros: each gyro angle runs back to its caged position (pitch and roll
// 0, yaw 0/360) at 10 deg/s with the caging motor's sound; once all three are caged the true
// attitude is lined up with the gyros, once, and the task ends. Lives in globals::gcu.
class gyroCageUpdateClass final : public zenora::TimedTask {
public:
    // Chooses each axis's direction from the gyro angles; without main DC power nothing moves.
    gyroCageUpdateClass();
    // A caging of an opened saved mission: its fields come from the file.
    explicit gyroCageUpdateClass(zenora::ResumedTask) {}
    void update(double dtS) override;

    bool pDone = false;
    bool yDone = false;
    bool rDone = false;
    double pDelta = 0.0;  // deg/s
    double rDelta = 0.0;
    double yDelta = 0.0;
};
