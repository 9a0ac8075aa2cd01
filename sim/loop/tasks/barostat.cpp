#include "sim/loop/tasks/barostat.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

namespace {

void call(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

void barostatsUpdateClass::resumeFlight(bool landingWasEvaluated) {
    drogueDone = globals::marked(globals::drogueTime);
    snorkelDone = globals::marked(globals::snorkelTime);
    mainDone = globals::marked(globals::mainTime);
    landingEvaluated = landingWasEvaluated;
}

void barostatsUpdateClass::update(double) {
    const timedTasks::Links& l = timedTasks::links;
    const bool programmerGo = zenora::equalsIgnoreCase(globals::programmerStatus, "go");
    const double altitudeM = trajectoryMethods::altitude;

    // Heights are strict: a capsule exactly at a switch's height does not trigger it. A flag is set whatever the handler
    // did, so a refused deployment is not tried again by the barostat.
    if (!drogueDone && programmerGo && altitudeM < trajectoryMethods::kDrogueSwitchAltitudeM) {
        call(l.drogueDeploy);
        drogueDone = true;
    }
    if (!snorkelDone && programmerGo && altitudeM < trajectoryMethods::kSnorkelSwitchAltitudeM) {
        call(l.snorkelDeploy);
        snorkelDone = true;
    }
    if (!mainDone && programmerGo && altitudeM < trajectoryMethods::kMainSwitchAltitudeM) {
        call(l.mainReefedDeploy);
        call(l.periscopePosition);
        mainDone = true;
    }
    if (!landingEvaluated &&
        (mainDone || globals::marked(globals::mainTime) || globals::marked(globals::reserveTime))) {
        landingEvaluated = true;
        trajectoryMethods::evaluateLandingAccuracy(trajectoryMethods::longitude, trajectoryMethods::latitude);
    }
}
