#pragma once

#include "sim/state/timed_task.hpp"

// After the landing bag deploys, the attitude-control fuel of both systems is dumped at 1 % of
// a full tank a second (System A 0.144 kg/s, System B 0.105 kg/s) until both are empty; the
// FUEL QUAN warning comes on once System A falls below 1.44 kg. Lives in globals::fdu.
class fuelDumpUpdateClass final : public zenora::TimedTask {
public:
    void update(double dtS) override;

    bool manDumpDone = false;
    bool autoDumpDone = false;
};
