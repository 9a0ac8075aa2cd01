#pragma once

#include <array>

#include "sim/state/timed_task.hpp"

// Fires the three retro rockets in turn, each at its turn of the retrofire's schedule
// (eventMethods::retroSchedule: rocket 1 at once, 2 and 3 when the mission clock is more than 5
// and 10 s past the start and at least 5 s after the rocket before lit; the second each turn came
// is kept in globals::retroTurnTime), each when its firing circuit works and, with the RETRO ATT
// switch in AUTO, the retro attitude check permits; each burns 11 clock seconds, disturbs the
// attitude and adds its share to globals::deltaV at burn-out by the attitude then. A rocket lit before the capsule separated
// burns on the booster (globals::retroOnBooster, decided at its ignition): it neither turns the
// stack nor adds to deltaV. When all three have burnt out or been written off it judges the burn
// of a capsule free in orbit: an orbital mission that cannot come home ends, otherwise
// "reentryStart" is appended to the event table; a burn the retropack jettison cuts is judged
// on what burnt by then. Lives in globals::rfu; made by the fire-retro
// event handler, which makes none while one is under way. A task made after rockets were lit
// takes them over from their ignition seconds and flames.
class retrofireUpdateClass final : public zenora::TimedTask {
public:
    retrofireUpdateClass();
    // The burn of an opened saved mission: its fields come from the file.
    explicit retrofireUpdateClass(zenora::ResumedTask) {}
    void update(double dtS) override;

    // Velocity change of one rocket burning out at that scanner pitch and true yaw (degrees).
    static double calcSingleRetroVelChange(double pitch, double yaw);

    // Some rocket's flame burns now.
    bool burning() const;

    // The retropack has gone with this retrofire under way: rockets still waiting never fire, a
    // rocket that has burnt its time burns out, one still burning adds the share it burnt, and,
    // when `judgeBurn`, the burn is judged on what burnt. Nothing once the task has stopped.
    void cutByJettison(bool judgeBurn);

    bool retro3Attempt = false;
    int retroFailureCount = 0;
    bool retro2Attempt = false;
    bool retro1Attempt = false;
    double retrofireTime = 0.0;  // mission second the task started
    double accuracy = 0.0;       // s added to the scheduled re-entry
    bool Stop = false;           // finished or cancelled: update does nothing
    double ignitionUpdateRate = 0.1;

    // Whether each rocket burns now (its flame is shown), rockets 1..3 at 0..2.
    std::array<bool, 3> flameOn{};

private:
    void takeOverBurn();
    void retroIgnitionUpdate(double dtS);
    void endBurn(std::size_t i);
    void finishBurn();
    void judge();
};

// The retrofire task in globals::rfu, or nullptr.
retrofireUpdateClass* currentRetrofire();
