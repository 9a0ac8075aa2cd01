#pragma once

// The mission's set-up as Run found it: the mission settings, the weather, the spacecraft and
// which failures are armed, the sections a profile holds. The flight changes some of them (the
// propellant burnt and the vehicle's mass, the engines' thrusts and flows, the drag, a fuse
// that took a failure away, an orbital start's first second), so a profile saved while the
// mission is under way, held or over is written from the set-up kept at Run. The failures'
// set seconds are not kept here: the flight never changes them (globals' ...FailureSetTime).
// A saved mission carries the kept set-up in its "setUp" element, so that a profile saved
// after it is opened is the set-up still.

#include <memory>
#include <string_view>

#include "sim/mission/files/section_fields.hpp"
#include "xml/element.hpp"

namespace missionSaveMethods {

// At Run, before the start changes anything: the set-up from the properties as they stand.
void keepSetUp();

// The "setUp" element of a saved mission: the kept set-up's sections ("mission", "weather",
// "spacecraft", "failures" with the failures' flags).
std::shared_ptr<zenora::xml::XML2Element> setUpElement();

// Opening a saved mission, after its sections: the set-up from its "setUp" element; a file
// written without one (null) has the flight's values as the file gives them. Every attribute
// of the kept sections must be there, but for those of optional rows, and be one the program
// can have written: else throws zenora::NilObjectException or BadValueException naming it.
void loadSetUp(const zenora::xml::XML2Element* element);

// One section of the set-up kept from `section`, an element of a saved mission's "setUp": each
// row's attribute as the file has it; an optional row the file lacks (one added after the file
// was written) takes the property's value as it stands, as reading the section leaves it
// (readSection). Any other row it lacks throws zenora::NilObjectException naming it.
std::shared_ptr<zenora::xml::XML2Element> keptSetUpSection(const zenora::xml::XML2Element& section,
                                                          const SectionTable& table);

// A section of the profile ("mission" without the astronaut, "weather", "spacecraft",
// "failures"): while a mission is under way, held or over (globals::status not "off"), the
// kept set-up's, with the failures' set seconds; otherwise the properties as they stand.
std::shared_ptr<zenora::xml::XML2Element> setUpSection(std::string_view name);

}  // namespace missionSaveMethods
