#pragma once

#include "sim/state/timed_task.hpp"

// Watches the gyro attitude from the start of the retro sequence, or of a retrofire begun
// without one, until the 0.05 g event, and drives the RETRO ATT telelight: "green" inside the
// retrofire window, "red" outside, "off" while bypassed or over. attitudeGo is the permission
// the retrofire task waits for with the RETRO ATT switch in AUTO. Lives in globals::rac; never
// ends by itself.
class retroAttitudeCheckClass final : public zenora::TimedTask {
public:
    void update(double dtS) override;
    // One check; called by update and by the RETRO ATT switch right after it made the task.
    void retroAttCheck();

    bool attitudeGo = false;
    bool stop = false;       // set by the 0.05 g manoeuvre
    bool viaSwitch = false;  // the next effective check sets the light whatever attitudeGo says

    // The retrofire attitude window on the gyro angles, degrees.
    static bool insideWindow(double gyroPitch, double gyroYaw, double gyroRoll);
};

// The check in globals::rac, or nullptr.
retroAttitudeCheckClass* currentRetroAttitudeCheck();
