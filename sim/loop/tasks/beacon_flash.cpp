/*
 * Blinks part 33 with a countdown that stands still while the part is hidden or in sunlight.
 */
#include "sim/loop/tasks/beacon_flash.hpp"

#include "sim/loop/task_links.hpp"

void beaconFlashUpdate::update(double dtS) {
    constexpr int kBeacon = 33;
    const timedTasks::Links& l = timedTasks::links;
    if (!timedTasks::partsLinked() || !l.sunBrightness) return;
    if (!l.partVisible(kBeacon)) return;
    if (l.sunBrightness() > 0.0) {
        l.setPartShape(kBeacon, 0);
        return;
    }
    if (BlinkRate > 0) {
        BlinkRate -= dtS;
        return;
    }
    // Toggles on the step after the countdown runs out; overshoot is dropped.
    l.setPartShape(kBeacon, l.partShape(kBeacon) == 0 ? 1 : 0);
    BlinkRate = resetBlinkRate;
}
