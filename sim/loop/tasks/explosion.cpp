/*
 * Plays the vehicle's break-up as a state machine that update() steps from 2 through 1 to 0. The
 * first step does all the scattering, hiding and silencing at once, the following ones only grow
 * the fireball, and the last hides it and finishes the task. Links are tested one by one, so a
 * missing one costs only its own effect.
 */
#include "sim/loop/tasks/explosion.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace {

// Fields follow the argument order of the jettisonPart link, rates as pitch, roll, yaw. The entry
// {6, 12, -7, -8, 20, 0, -10} sends part 6 off at (12, -7, -8), pitching at 20 and yawing at -10
// rad/s.
struct Scatter {
    int slot;
    double velX, velY, velZ, pitchRate, rollRate, yawRate;
};

// Parts flying off a destroyed capsule, in this order; life 6 s each.
constexpr Scatter kCapsuleParts[] = {
    {3, -2, -15, 1, 5, 0, 2},    {2, -5, -16, -3.5, 3, 0, -2}, {1, -2, -15, 0, 1, 0, 0},
    {6, 12, -7, -8, 20, 0, -10}, {32, 5, 6, -18, 0, 0, 20},    {34, -5, 6, -30, 0, 0, 20},
    {35, -5, -7, 30, 0, 0, -10}, {18, -1, -6, 0, 0, -10, 0},   {17, 1, -7, 0, 10, 0, 0},
    {39, 1, 10, 0, 0, 0, 10},
};
// Jet, retro, tower and re-entry flames and the beacon light, hidden in this order.
constexpr int kHiddenWithCapsule[] = {33, 46, 45, 44, 43, 42, 41, 25, 24, 23, 22, 21, 20,
                                      31, 30, 29, 28, 27, 26, 7,  8,  9,  4,  5,  37};
constexpr Scatter kAtlasBooster = {13, 9, -8, 0, 0, 0, 3};
constexpr Scatter kAtlasSustainer = {10, -15, -7, 1, 2, 0, 0};
constexpr Scatter kRedstone = {15, -15, -9, 20, 2, 0, 0};
constexpr int kPartLifeS = 6;

void hide(int slot) {
    if (timedTasks::links.setPartVisible) timedTasks::links.setPartVisible(slot, false);
}

void jettison(const Scatter& part) {
    if (timedTasks::links.jettisonPart) {
        timedTasks::links.jettisonPart(part.slot, kPartLifeS, part.velX, part.velY, part.velZ, part.pitchRate,
                                       part.rollRate, part.yawRate);
    }
}

// Stops a loop that plays and clears its restore flag; a silent loop keeps its flag.
void stopLoop(const char* sound, bool& restoreFlag) {
    // The playing test has to precede the stop; afterwards the loop could read as silent and its
    // restore flag would stay set.
    if (timedTasks::soundPlaying(sound)) {
        timedTasks::stopSound(sound);
        restoreFlag = false;
    }
}

}  // namespace

// The reason is held as text, with empty meaning none; update() turns it back into an EndReason
// when the fireball is gone.
explosionUpdateClass::explosionUpdateClass(std::optional<globals::EndReason> reason)
    : Reason(reason ? globals::wordText(*reason) : std::string_view()) {}

void explosionUpdateClass::update(double dtS) {
    const timedTasks::Links& l = timedTasks::links;
    if (State == 2) {
        timedTasks::playSound("explosionSnd");
        if (l.setExplosionScale) l.setExplosionScale(1.0);
        if (l.setExplosionVisible) l.setExplosionVisible(true);
        if (!Reason.empty()) {
            for (int slot : kHiddenWithCapsule) hide(slot);
            for (const Scatter& part : kCapsuleParts) jettison(part);
            if (l.setSpacecraftVisible) l.setSpacecraftVisible(false);
            stopLoop("fanLoopSnd", globals::fanLoopSndRestore);
            stopLoop("sustainerLoopSnd", trajectoryMethods::sustainerLoopSndRestore);
            stopLoop("boosterLoopSnd", trajectoryMethods::boosterLoopSndRestore);
            stopLoop("reentrySnd", trajectoryMethods::reentrySndRestore);
        }
        // These two loops stop with or without a reason, unlike the four above.
        stopLoop("commStaticBackgroundSnd", globals::commStaticBackgroundSndRestore);
        stopLoop("commStaticSnd", globals::commStaticSndRestore);
        // The comparison ignores case, and any mode other than "orbital" takes the second branch.
        if (zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital")) {
            for (int slot : {14, 40, 11, 12}) hide(slot);
            jettison(kAtlasBooster);
            jettison(kAtlasSustainer);
        } else {
            hide(16);
            jettison(kRedstone);
        }
        // Leaving here keeps the fireball at exactly scale 1 for this step; growth and the
        // countdown start on the next one.
        State = 1;
        return;
    }
    if (State == 1) {
        if (Lifetime > 0) {
            // The size lives in the scene, not in the task: it is read back and increased each
            // step. Over the full 9 s it gains 0.75 * 9 = 6.75 and ends near 7.75.
            if (l.explosionScale && l.setExplosionScale) l.setExplosionScale(l.explosionScale() + 0.75 * dtS);
            Lifetime -= dtS;
            return;
        }
        if (l.setExplosionVisible) l.setExplosionVisible(false);
        // Finished before the mission ends, so the end runs once whatever it does meanwhile.
        State = 0;
        setFinished();
        // A resumed task's reason is one of the words its file was checked against.
        if (const auto reason = globals::wordNamed<globals::EndReason>(Reason)) globals::endMission(*reason);
    }
}

// The cast gives nullptr both for an empty slot and for a task of another type.
explosionUpdateClass* currentExplosion() { return dynamic_cast<explosionUpdateClass*>(globals::eu.get()); }
