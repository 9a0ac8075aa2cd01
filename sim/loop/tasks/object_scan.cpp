/*
 * Adds one to a part's tracking count on each call that finds the part in view, the capsule window
 * shown and the mission unpaused.
 */
#include "sim/loop/tasks/object_scan.hpp"

#include "platform/base/text.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

objectScanUpdateClass::objectScanUpdateClass(int index) : objectIndex(index) {}

void objectScanUpdateClass::update(double) {
    const timedTasks::Links& l = timedTasks::links;
    if (!l.partInCapsuleView) return;
    if (!timedTasks::panelVisible(globals::PanelWindow::capsuleWindow) ||
        zenora::equalsIgnoreCase(globals::status, "pause")) {
        return;
    }
    if (objectIndex < 0 || !l.partInCapsuleView(objectIndex)) return;
    auto& times = globals::objTrackingTimes;
    const auto slot = static_cast<std::size_t>(objectIndex);
    // Part 15 needs 16 entries; the added ones start at 0.
    if (times.size() <= slot) times.resize(slot + 1, 0);
    ++times[slot];
}
