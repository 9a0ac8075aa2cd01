/*
 * Runs the periscope and its door through their travel without storing a stage: each step reads
 * the door shape and the periscope offset back from the 3D model and picks the next move from
 * them. The update paces the steps and hands each to the extending or the retracting side. Both
 * sides end in the same finish, which publishes the new position and ends the task.
 */
#include "sim/loop/tasks/periscope.hpp"

#include <utility>

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"

namespace {

constexpr int kPeriscope = 34;
constexpr int kDoor = 35;
constexpr double kTravelStep = 0.025;

timedTasks::Links& model() { return timedTasks::links; }

void moveIn(double dz) {
    timedTasks::PartOffset offset = model().partOffset(kPeriscope);
    offset.z += dz;
    model().setPartOffset(kPeriscope, offset);
}

}  // namespace

periscopePositionUpdateClass::periscopePositionUpdateClass(std::string newPosition)
    : position(std::move(newPosition)) {
    // An extension starts by showing the door nearly shut, wherever the periscope stands.
    if (zenora::equalsIgnoreCase(position, "extend") && timedTasks::partsLinked()) {
        model().setPartVisible(kDoor, true);
        model().setPartShape(kDoor, 2);
    }
}

void periscopePositionUpdateClass::update(double dtS) {
    if (Done) return;
    // With dtS 0.05, two calls use up the 0.1 s and the third takes the step.
    if (periscopeUpdateRate > 0) {
        periscopeUpdateRate -= dtS;
        return;
    }
    // Without power (or without the 3D model) nothing moves; the step is tried again later.
    if (zenora::equalsIgnoreCase(globals::dcStatus, "go") && timedTasks::partsLinked()) {
        if (zenora::equalsIgnoreCase(position, "extend")) {
            extendStep();
        } else if (zenora::equalsIgnoreCase(position, "retract")) {
            retractStep();
        }
    }
    periscopeUpdateRate = resetPeriscopeUpdateRate;
}

void periscopePositionUpdateClass::extendStep() {
    if (!soundPlayed && globals::enableSndFx) {
        timedTasks::playSound("retractScopeSnd");
        soundPlayed = true;
    }
    // The door opens fully before the periscope moves out: from shape 2, two steps reach 0 and the
    // third starts the travel.
    const int door = model().partShape(kDoor);
    if (door != 0) {
        model().setPartShape(kDoor, door - 1);  // the door opens
    } else if (model().partOffset(kPeriscope).z < 0.005) {
        // The 0.005 margin is smaller than one step, so rounding left by the repeated subtraction
        // does not cost an extra step.
        finish(false);
    } else {
        moveIn(-kTravelStep);
    }
}

void periscopePositionUpdateClass::retractStep() {
    if (!soundPlayed && globals::enableSndFx) {
        timedTasks::playSound("retractScopeSnd");
        soundPlayed = true;
    }
    // The reverse order: the periscope must be past 0.3 before the door moves. From shape 0, two
    // steps bring it to 2 and a third hides it.
    if (model().partOffset(kPeriscope).z > 0.3) {
        const int door = model().partShape(kDoor);
        if (door == 2) {
            model().setPartVisible(kDoor, false);
            finish(true);
        } else {
            model().setPartShape(kDoor, door + 1);  // the door closes
        }
    } else {
        moveIn(kTravelStep);
    }
}

void periscopePositionUpdateClass::finish(bool retracted) {
    const timedTasks::Links& l = timedTasks::links;
    zenora::seq2Panel.retractScopeIndStatus = retracted ? "green" : "off";
    timedTasks::lightsChanged(globals::PanelWindow::seq2);
    dataRecordingMethods::eventDataRecorder(retracted ? "Periscope Retracted" : "Periscope Extended");
    globals::periscopeRetracted = retracted;
    if (l.setPeriscopeViewVisible) l.setPeriscopeViewVisible(!retracted);
    // With the periscope in, the sky colour paints the periscope view's sky black.
    if (l.calculateSkyColor) l.calculateSkyColor(trajectoryMethods::altitude);
    if (l.redrawPeriscopeView) l.redrawPeriscopeView();
    // A further update now returns at once, so the event is recorded a single time.
    Done = true;
    setFinished();
}
