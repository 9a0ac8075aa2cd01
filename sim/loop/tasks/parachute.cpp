#include "sim/loop/tasks/parachute.hpp"

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/local_vertical.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

namespace {

constexpr int kDrogue = 17;
constexpr int kMain = 18;  // drawn for the reserve as well
constexpr int kLandingBag = 19;
constexpr int kFairing = 2;

timedTasks::Links& model() { return timedTasks::links; }

void showFromShapeZero(int slot) {
    if (!model().partVisible(slot)) {
        model().setPartShape(slot, 0);
        model().setPartVisible(slot, true);
    }
}

double offsetY(int slot) { return model().partOffset(slot).y; }

void setOffsetY(int slot, double y) {
    timedTasks::PartOffset offset = model().partOffset(slot);
    offset.y = y;
    model().setPartOffset(slot, offset);
}

void nextShape(int slot) { model().setPartShape(slot, model().partShape(slot) + 1); }

}  // namespace

parachuteUpdateClass::parachuteUpdateClass() {
    parachuteUpdateRate = 0.2;
    SwayRate = 0.1;
}

template <class Step>
bool parachuteUpdateClass::countDownOrStep(double dtS, double reload, Step step) {
    if (parachuteUpdateRate > 0) {
        parachuteUpdateRate -= dtS;
        return false;
    }
    step();
    parachuteUpdateRate = reload;
    return true;
}

// Main or reserve canopy, part 18: shown packed, rises to 1.25 above the capsule, opens to
// its reefed shape 3.
void parachuteUpdateClass::reefedStage(double dtS, bool& doneFlag, double countdownAtCompletion) {
    showFromShapeZero(kMain);
    if (offsetY(kMain) < 1.25) {
        if (parachuteUpdateRate > 0) {
            setOffsetY(kMain, 1.25);
            parachuteUpdateRate -= dtS;
        } else {
            setOffsetY(kMain, offsetY(kMain) + 20 * dtS);
            parachuteUpdateRate = 0.2;
        }
    } else if (model().partShape(kMain) >= 3) {
        doneFlag = true;
        parachuteUpdateRate = countdownAtCompletion;
    } else {
        countDownOrStep(dtS, 0.2, [] { nextShape(kMain); });
    }
    swayObject = kMain;
}

// The reefed canopy opens fully to shape 5.
void parachuteUpdateClass::fullStage(double dtS, bool& doneFlag, double countdownAtCompletion) {
    if (model().partShape(kMain) >= 5) {
        doneFlag = true;
        parachuteUpdateRate = countdownAtCompletion;
    } else {
        countDownOrStep(dtS, 0.2, [] { nextShape(kMain); });
    }
}

void parachuteUpdateClass::update(double dtS) {
    if (Stop) {
        setFinished();
        return;
    }
    // Without the 3D model there is nothing to animate.
    if (!timedTasks::partsLinked()) return;

    if (globals::marked(globals::drogueTime) && globals::drogueDeployOkay && !drogueDone) {
        showFromShapeZero(kDrogue);
        if (offsetY(kDrogue) < 0) {
            // Still rising out of the capsule; the last step may leave it a little above 0.
            countDownOrStep(dtS, 0.05, [dtS] { setOffsetY(kDrogue, offsetY(kDrogue) + 20 * dtS); });
        } else if (model().partShape(kDrogue) >= 3) {
            drogueDone = true;
            parachuteUpdateRate = 0.2;
        } else {
            // The capsule swings towards its hanging attitude while the drogue opens; the swing
            // restarts from the present orientation each call until the drogue is full.
            attitudeMethods::localVerticalEvent = "off";
            attitudeMethods::localVerticalInit(0.05);
            countDownOrStep(dtS, 0.2, [] { nextShape(kDrogue); });
        }
        swayObject = kDrogue;
    }

    if (globals::marked(globals::mainTime) && !mainReefedDone && model().partJettisoned(kFairing)) {
        reefedStage(dtS, mainReefedDone, 0.2);
    }
    if (globals::marked(globals::mainTime) && globals::mainDeployOkay && mainReefedDone && !mainDone) {
        fullStage(dtS, mainDone, 0.2);
    }
    // The reserve waits until the released fairing has drifted out of sight.
    if (globals::marked(globals::reserveTime) && !reserveReefedDone && !model().partVisible(kFairing)) {
        reefedStage(dtS, reserveReefedDone, 0.1);
    }
    if (globals::marked(globals::reserveTime) && globals::mainDeployOkay && reserveReefedDone && !reserveDone) {
        fullStage(dtS, reserveDone, 0.1);
    }

    if (globals::marked(globals::landingBagTime) && !landingBagDone && globals::marked(globals::retroJettTime)) {
        showFromShapeZero(kLandingBag);
        if (model().partShape(kLandingBag) >= 1) {
            landingBagDone = true;
        } else {
            countDownOrStep(dtS, 0.1, [] { nextShape(kLandingBag); });
        }
    }

    if (swayObject != 0) {
        if (SwayRate > 0) {
            SwayRate -= dtS;
        } else {
            if (model().partVisible(swayObject)) {
                timedTasks::PartOffset offset = model().partOffset(swayObject);
                offset.z = 0;
                offset.x = 0;
                model().setPartOffset(swayObject, offset);
            }
            SwayRate = 0.1;
        }
    }
}
