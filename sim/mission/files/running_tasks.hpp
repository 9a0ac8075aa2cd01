#pragma once

// The timed tasks a saved mission's flight has under way, kept with the loop's place in
// "currentProperties": for each kind of task the loop runs in flight, whether one is under way
// ("retrofireTask" and the like) and, when one is, every field its next update reads
// ("retrofire.retrofireTime", ...). A task whose work is done is not under way: it does nothing
// more, as no task does. The spoken checklist is kept with the list it reads and its place in
// it; the panel light test is not: it changes nothing of the flight.

#include <memory>
#include <vector>

#include "sim/state/timed_task.hpp"
#include "xml/element.hpp"

namespace missionSaveMethods {

// Appends the tasks under way to the section.
void addRunningTasks(zenora::xml::XML2Element& section);

// Puts the tasks the section says were under way into their slots, each taking its fields from
// the file, and empties the other slots of the list. False, with nothing changed, for a file
// written before the tasks were kept (it says nothing of them); a file that says a task was
// under way and lacks one of its fields throws zenora::NilObjectException.
bool loadRunningTasks(const zenora::xml::XML2Element& section);

// The slots of every kind of task the section keeps, in its order.
std::vector<const std::unique_ptr<zenora::TimedTask>*> runningTaskSlots();

}  // namespace missionSaveMethods
