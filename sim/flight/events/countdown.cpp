// Countdown status calls, the spoken checklists and the end of the mission.

#include "sim/flight/events/data_files.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace eventMethods {

using namespace detail;

void countStartStatus() {
    intercom("countStartStatus");
    intercom("countRangeClear");
}

void count5MinVidizedStatusCall() { intercom("count5MinVidizedStatusCall"); }

void count5MinVidizedStatus() { intercom("count5MinVidizedStatus"); }

void count4MinStatus() {
    intercom("count4MinStatus");
    intercom("countAmrHiRate");
}

void count2MinStatus() { intercom("count2MinStatus"); }

void countFinalStatus() { intercom("countFinalStatus"); }

namespace {

void loadChecklist(const std::string& fileName) {
    if (globals::clu && links.loadChecklist) links.loadChecklist(fileName);
}

}  // namespace

void preLaunchChecklist() { loadChecklist(kPreLaunchChecklistFile); }

void entryChecklist() { loadChecklist(kEntryChecklistFile); }

void endMissionEvent() {
    trace("endMissionEvent()");
    globals::endMissionIgnore = false;
    // A capsule that sank at splashdown is lost with its recovery: not a normal end.
    if (capsuleSank) {
        globals::endMission(globals::EndReason::capsuleSank);
    } else {
        globals::endMissionNormally();
    }
}

}  // namespace eventMethods
