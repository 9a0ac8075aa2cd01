#pragma once

#include <optional>
#include <string>

#include "sim/state/state_words.hpp"
#include "sim/state/timed_task.hpp"

// The destruction of the vehicle in the 3D scene: the fireball shown at scale 1 grows for nine
// seconds and goes; with a reason the capsule's parts fly apart, the flames and engine loops
// stop and, once the fireball has gone, the mission ends with that reason. Without a reason
// (the booster exploding on the pad under an abort) only the booster goes and the flight goes
// on. Lives in globals::eu.
class explosionUpdateClass final : public zenora::TimedTask {
public:
    explicit explosionUpdateClass(std::optional<globals::EndReason> reason);
    void update(double dtS) override;

    std::string Reason;  // the reason's text, empty for none
    int State = 2;          // 2 created, 1 fireball growing, 0 finished
    double Lifetime = 9.0;  // s of fireball left
};

// The explosion task in globals::eu, or nullptr.
explosionUpdateClass* currentExplosion();
