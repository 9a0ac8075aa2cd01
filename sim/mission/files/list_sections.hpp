#pragma once

// The sections of the saved mission file that hold lists or panel properties: the event
// table, the recovery-zone times, the three experiment sections, the panel switch positions
// and the indicators.

#include <memory>

#include "sim/mission/files/section_fields.hpp"

namespace missionSaveMethods {

// Every panel switch position and every indicator, resolved by name in the panel tables.
SectionTable switchesTable();
SectionTable indicatorsTable();

std::shared_ptr<zenora::xml::XML2Element> saveEvents();
std::shared_ptr<zenora::xml::XML2Element> saveRecovery();
std::shared_ptr<zenora::xml::XML2Element> saveAttitudeTests();
std::shared_ptr<zenora::xml::XML2Element> saveTrackingTests();
std::shared_ptr<zenora::xml::XML2Element> saveBloodPressureTests();
std::shared_ptr<zenora::xml::XML2Element> saveSwitchPositions();
std::shared_ptr<zenora::xml::XML2Element> saveIndicatorStatus();

// The event table replaced by the section's `event` entries, in file order; eventCount becomes the number of entries read, and a count attribute that
// disagrees is noted in the trace log.
void loadEvents(const zenora::xml::XML2Element* element);
// The next zone and the zone times, into a zone table already loaded for the mission's mode;
// more times than zones, or a next zone past them (a flight saved in the other mode), throws
// BadValueException and stores nothing.
void loadRecovery(const zenora::xml::XML2Element* element);
// The samples, tracking seconds and readings replace those the lists hold.
void loadAttitudeTests(const zenora::xml::XML2Element* element);
void loadTrackingTests(const zenora::xml::XML2Element* element);
void loadBloodPressureTests(const zenora::xml::XML2Element* element);
// Positions and statuses are stored as they are: no switch action runs, no sound plays.
void loadSwitchPositions(const zenora::xml::XML2Element* element);
void loadIndicatorStatus(const zenora::xml::XML2Element* element);

}  // namespace missionSaveMethods
