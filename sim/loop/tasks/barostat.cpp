#include "sim/loop/tasks/barostat.hpp"

#include "platform/base/text.hpp"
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

    // Heights are strict: exactly 6510 m does not trigger. A flag is set whatever the handler
    // did, so a refused deployment is not tried again by the barostat.
    if (!drogueDone && programmerGo && altitudeM < 6510) {
        call(l.drogueDeploy);
        drogueDone = true;
    }
    if (!snorkelDone && programmerGo && altitudeM < 6200) {
        call(l.snorkelDeploy);
        snorkelDone = true;
    }
    if (!mainDone && programmerGo && altitudeM < 3100) {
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
