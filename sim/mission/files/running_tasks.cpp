/*
 * One table describes each kind of timed task: the attribute that flags it, its global slot, how
 * to make one, and where its fields lie. Saving walks the table and writes a flag for each kind,
 * followed by the fields of a task that is still unfinished. Loading walks the same table, makes
 * and fills new tasks on the side, resumes them, and moves them into the global slots last. Both
 * directions share the same rows, so a field added to a row is written by a save and looked for by
 * a load.
 */
#include "sim/mission/files/running_tasks.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/beacon_flash.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/loop/tasks/fuel_dump.hpp"
#include "sim/loop/tasks/gyro_cage.hpp"
#include "sim/loop/tasks/object_scan.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/mission/files/section_fields.hpp"
#include "sim/state/globals.hpp"
#include "xml/nodes.hpp"

namespace missionSaveMethods {

using zenora::TimedTask;
using zenora::xml::XML2Attribute;
using zenora::xml::XML2Element;

namespace {

// The tasks have no element of their own, so their fields share one flat list of attributes. The
// prefix in each name keeps them apart: "barostats.drogueDone" and "parachute.drogueDone" would
// otherwise collide.
constexpr std::string_view kSection = "currentProperties";

// One kind of task: the attribute saying one is under way, its slot, how an opened flight
// makes one (nothing done yet), the rows of its fields, and what it takes up once its fields
// are read (none for most).
struct TaskKind {
    // Written as true or false for each kind, so a file that keeps tasks has this name even when
    // no such task runs.
    std::string_view underWay;
    // Points at the global owner, not at the task in it. The table is built once, yet sees
    // whatever task the slot holds at the moment of a save.
    std::unique_ptr<TimedTask>* slot;
    std::function<std::unique_ptr<TimedTask>()> make;
    // The rows of `task`'s fields, or none when `task` is not of this kind.
    std::function<std::optional<std::vector<SectionField>>(TimedTask* task)> fields;
    // Runs once the fields of all the held tasks are read and before any slot changes.
    std::function<void(TimedTask* task)> resume;
};

// Wraps the functions of one task class so that kinds of different classes fit in one vector. Task
// is named by the caller, since the slot knows its content only as a TimedTask; Rows is deduced
// from the lambda.
template <class Task, class Rows>
TaskKind kind(std::string_view underWay, std::unique_ptr<TimedTask>& slot, std::function<std::unique_ptr<Task>()> make,
              Rows rows, std::function<void(Task&)> resume = {}) {
    return {underWay, &slot, [make] { return std::unique_ptr<TimedTask>(make()); },
            [rows](TimedTask* task) -> std::optional<std::vector<SectionField>> {
                // The cast gives null for an empty pointer and for a task of another class. Either
                // way there are no rows, and a save then writes the kind as not under way.
                auto* held = dynamic_cast<Task*>(task);
                if (held == nullptr) return std::nullopt;
                return rows(*held);
            },
            [resume](TimedTask* task) {
                // The unchecked cast holds because resume is handed only a task that the same
                // kind's make produced. Calling an empty std::function would throw, hence the
                // test.
                if (resume) resume(static_cast<Task&>(*task));
            }};
}

// Every kind of task the loop runs in flight, with every field of it an update reads.
const std::vector<TaskKind>& taskKinds() {
    namespace g = globals;
    // Built at the first call and kept until the program ends. The order here is the order of the
    // attributes in the file and of runningTaskSlots. The first entry has a second duty:
    // loadRunningTasks looks for its flag to tell whether a file keeps tasks at all, so a new kind
    // placed before it would make existing files look as if they kept none.
    static const std::vector<TaskKind> kinds = {
        kind<barostatsUpdateClass>(
            "barostatsTask", g::bu, [] { return std::make_unique<barostatsUpdateClass>(); },
            [](barostatsUpdateClass& t) {
                // The rows hold addresses inside this task, so they must not outlive it. A save
                // reads through these addresses and a load writes through them.
                return std::vector<SectionField>{{"barostats.drogueDone", &t.drogueDone},
                                                 {"barostats.snorkelDone", &t.snorkelDone},
                                                 {"barostats.mainDone", &t.mainDone},
                                                 {"barostats.landingEvaluated", &t.landingEvaluated}};
            }),
        kind<parachuteUpdateClass>(
            "parachuteTask", g::pu, [] { return std::make_unique<parachuteUpdateClass>(); },
            [](parachuteUpdateClass& t) {
                return std::vector<SectionField>{{"parachute.Stop", &t.Stop},
                                                 {"parachute.swayObject", &t.swayObject},
                                                 {"parachute.drogueDone", &t.drogueDone},
                                                 {"parachute.mainReefedDone", &t.mainReefedDone},
                                                 {"parachute.mainDone", &t.mainDone},
                                                 {"parachute.landingBagDone", &t.landingBagDone},
                                                 {"parachute.reserveDone", &t.reserveDone},
                                                 {"parachute.reserveReefedDone", &t.reserveReefedDone},
                                                 {"parachute.parachuteUpdateRate", &t.parachuteUpdateRate},
                                                 {"parachute.SwayRate", &t.SwayRate}};
            }),
        kind<retrofireUpdateClass>(
            "retrofireTask", g::rfu, [] { return std::make_unique<retrofireUpdateClass>(zenora::ResumedTask{}); },
            [](retrofireUpdateClass& t) {
                // The flames are numbered from 1 in the file and from 0 in the array:
                // "retrofire.flameOn(1)" is flameOn[0], and "retrofire.flameOn(3)" is flameOn[2].
                return std::vector<SectionField>{{"retrofire.retro1Attempt", &t.retro1Attempt},
                                                 {"retrofire.retro2Attempt", &t.retro2Attempt},
                                                 {"retrofire.retro3Attempt", &t.retro3Attempt},
                                                 {"retrofire.retroFailureCount", &t.retroFailureCount},
                                                 {"retrofire.retrofireTime", &t.retrofireTime},
                                                 {"retrofire.accuracy", &t.accuracy},
                                                 {"retrofire.Stop", &t.Stop},
                                                 {"retrofire.ignitionUpdateRate", &t.ignitionUpdateRate},
                                                 {"retrofire.flameOn(1)", &t.flameOn[0]},
                                                 {"retrofire.flameOn(2)", &t.flameOn[1]},
                                                 {"retrofire.flameOn(3)", &t.flameOn[2]}};
            }),
        kind<retroAttitudeCheckClass>(
            "retroAttitudeCheckTask", g::rac, [] { return std::make_unique<retroAttitudeCheckClass>(); },
            [](retroAttitudeCheckClass& t) {
                // These strings are the file format, letter case included: "stop" here, "Stop" for
                // the retrofire and the parachute. Renaming one to match a renamed member would
                // leave existing files without the attribute.
                return std::vector<SectionField>{{"retroAttitudeCheck.attitudeGo", &t.attitudeGo},
                                                 {"retroAttitudeCheck.stop", &t.stop},
                                                 {"retroAttitudeCheck.viaSwitch", &t.viaSwitch}};
            }),
        kind<fuelDumpUpdateClass>(
            "fuelDumpTask", g::fdu, [] { return std::make_unique<fuelDumpUpdateClass>(); },
            [](fuelDumpUpdateClass& t) {
                return std::vector<SectionField>{{"fuelDump.manDumpDone", &t.manDumpDone},
                                                 {"fuelDump.autoDumpDone", &t.autoDumpDone}};
            }),
        kind<beaconFlashUpdate>(
            "beaconFlashTask", g::bfu, [] { return std::make_unique<beaconFlashUpdate>(); },
            [](beaconFlashUpdate& t) {
                return std::vector<SectionField>{{"beaconFlash.BlinkRate", &t.BlinkRate},
                                                 {"beaconFlash.resetBlinkRate", &t.resetBlinkRate}};
            }),
        kind<objectScanUpdateClass>(
            "objectScanTask", g::osu, [] { return std::make_unique<objectScanUpdateClass>(0); },
            [](objectScanUpdateClass& t) {
                // The index 0 given to the constructor lasts only until this row is read from the
                // file.
                return std::vector<SectionField>{{"objectScan.objectIndex", &t.objectIndex}};
            }),
        kind<periscopePositionUpdateClass>(
            "periscopeTask", g::ppu,
            [] { return std::make_unique<periscopePositionUpdateClass>(zenora::ResumedTask{}); },
            [](periscopePositionUpdateClass& t) {
                return std::vector<SectionField>{{"periscope.position", &t.position},
                                                 {"periscope.periscopeUpdateRate", &t.periscopeUpdateRate},
                                                 {"periscope.soundPlayed", &t.soundPlayed},
                                                 {"periscope.resetPeriscopeUpdateRate", &t.resetPeriscopeUpdateRate},
                                                 {"periscope.Done", &t.Done}};
            }),
        kind<gyroCageUpdateClass>(
            "gyroCageTask", g::gcu, [] { return std::make_unique<gyroCageUpdateClass>(zenora::ResumedTask{}); },
            [](gyroCageUpdateClass& t) {
                return std::vector<SectionField>{{"gyroCage.pDone", &t.pDone},   {"gyroCage.yDone", &t.yDone},
                                                 {"gyroCage.rDone", &t.rDone},   {"gyroCage.pDelta", &t.pDelta},
                                                 {"gyroCage.yDelta", &t.yDelta}, {"gyroCage.rDelta", &t.rDelta}};
            }),
        kind<explosionUpdateClass>(
            "explosionTask", g::eu, [] { return std::make_unique<explosionUpdateClass>(std::nullopt); },
            [](explosionUpdateClass& t) {
                return std::vector<SectionField>{{"explosion.Reason", &t.Reason},
                                                 {"explosion.State", &t.State},
                                                 {"explosion.Lifetime", &t.Lifetime}};
            }),
        // The spoken checklist of a countdown: the list it reads (its items come from that
        // file again) and where it stands in it.
        kind<ChecklistUpdateClass>(
            "checklistTask", g::clu, [] { return std::make_unique<ChecklistUpdateClass>(); },
            [](ChecklistUpdateClass& t) {
                // The items themselves are not among the rows. resumeList is called after these
                // fields are read, so it can rely on listFile and CurrentItemIndex being the saved
                // ones.
                return std::vector<SectionField>{{"checklist.listFile", &t.listFile},
                                                 {"checklist.ChecklistActive", &t.ChecklistActive},
                                                 {"checklist.CurrentItemIndex", &t.CurrentItemIndex},
                                                 {"checklist.CurrentTimeout", &t.CurrentTimeout},
                                                 {"checklist.Waiting", &t.Waiting}};
            },
            std::function<void(ChecklistUpdateClass&)>([](ChecklistUpdateClass& t) { t.resumeList(); })),
    };
    return kinds;
}

// The rows of the task of this kind under way in its slot, or none.
std::optional<std::vector<SectionField>> underWay(const TaskKind& kind) {
    // An empty slot and a finished task count the same. A finished task still sitting in its slot
    // is saved as false, and the opened flight starts with that slot empty.
    TimedTask* task = kind.slot->get();
    if (task == nullptr || task->finished()) return std::nullopt;
    return kind.fields(task);
}

}  // namespace

// With only a retrofire under way, the section gets "retrofireTask" true followed by its eleven
// fields, while the other ten kinds add a false flag and nothing more.
void addRunningTasks(XML2Element& section) {
    for (const TaskKind& kind : taskKinds()) {
        const auto rows = underWay(kind);
        section.addObject(std::make_shared<XML2Attribute>(kind.underWay, rows.has_value()));
        if (rows) addFields(section, *rows);
    }
}

bool loadRunningTasks(const XML2Element& section) {
    // One flag is enough for this test, because addRunningTasks writes the flags of all kinds
    // together. Leaving here keeps the tasks now in the slots.
    if (!section.getAttribute(taskKinds().front().underWay)) return false;
    // A plain array, because a std::vector<bool> packs its values and has no bool whose address a
    // row could hold. make_unique starts them all at false.
    const auto held = std::make_unique<bool[]>(taskKinds().size());
    std::vector<SectionField> flags;
    for (std::size_t i = 0; i < taskKinds().size(); ++i) flags.push_back({taskKinds()[i].underWay, &held[i], true});
    readSection(&section, kSection, flags);
    // Made and filled first, put in place together: a file that lacks a field changes no slot.
    std::vector<std::unique_ptr<TimedTask>> made(taskKinds().size());
    for (std::size_t i = 0; i < taskKinds().size(); ++i) {
        if (!held[i]) continue;
        made[i] = taskKinds()[i].make();
        // The rows can be dereferenced unchecked, as the task was just made by the same kind. If a
        // field is missing, the exception destroys the tasks made so far and the slots keep their
        // old ones.
        readSection(&section, kSection, *taskKinds()[i].fields(made[i].get()));
    }
    // A pass of its own, so that a failure while a task resumes also comes before the first slot
    // is changed.
    for (std::size_t i = 0; i < taskKinds().size(); ++i) {
        if (made[i]) taskKinds()[i].resume(made[i].get());
    }
    // Kinds that were not held are assigned too: their entry is null, which destroys the task the
    // slot had. Without this, a task of the flight flown before would run on in the opened one.
    for (std::size_t i = 0; i < taskKinds().size(); ++i) *taskKinds()[i].slot = std::move(made[i]);
    return true;
}

// The pointers lead to the global slots, so they stay valid after a load replaces the tasks, and a
// slot may be null at any time. The const stops a caller from replacing a task, not from changing
// it.
std::vector<const std::unique_ptr<TimedTask>*> runningTaskSlots() {
    std::vector<const std::unique_ptr<TimedTask>*> slots;
    for (const TaskKind& kind : taskKinds()) slots.push_back(kind.slot);
    return slots;
}

}  // namespace missionSaveMethods
