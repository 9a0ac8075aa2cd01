#pragma once

// The sections of the saved mission and profile files that hold plain properties: one table
// per section, in the order the file writes its attributes. The writers and readers of
// missionSaveMethods are these tables passed through writeSection / readSection.

#include <memory>
#include <vector>

#include "sim/mission/files/section_fields.hpp"

namespace missionSaveMethods {

// Mission frame: the seven mission attributes and the astronaut's name (a saved mission),
// the profile's eight (the seven and the global cloud cover), the four current properties.
SectionTable missionTable();
SectionTable currentPropertiesTable();

SectionTable spacecraftTable();
// Which second of each timed failure the failures section carries under "...FailureTime": the
// set-up's (a profile) or the flight's, struck or not yet (a saved mission, which carries the
// set-up's beside it as "...FailureSetTime" and each booster failure's mark of having happened).
enum class FailureSeconds { set, struck };
SectionTable failuresTable(FailureSeconds seconds = FailureSeconds::struck);
SectionTable recordingTable();
SectionTable electricalTable();
SectionTable environmentalTable();
SectionTable communicationTable();
SectionTable ascsTable();
SectionTable medicalTable();
SectionTable loopedSoundsTable();
SectionTable vehicleStateTable();
SectionTable reportDataTable();
SectionTable weatherTable();

// Every table above, for checks that treat all sections alike.
std::vector<SectionTable> stateSectionTables();

// The writers: a new element of the section, from the properties as they stand.
std::shared_ptr<zenora::xml::XML2Element> saveSpacecraft();
std::shared_ptr<zenora::xml::XML2Element> saveFailures(FailureSeconds seconds);
std::shared_ptr<zenora::xml::XML2Element> saveDataRecording();
std::shared_ptr<zenora::xml::XML2Element> saveElectrical();
std::shared_ptr<zenora::xml::XML2Element> saveEnvironmental();
std::shared_ptr<zenora::xml::XML2Element> saveCommunications();
std::shared_ptr<zenora::xml::XML2Element> saveASCS();
std::shared_ptr<zenora::xml::XML2Element> saveMedical();
std::shared_ptr<zenora::xml::XML2Element> saveLoopedSounds();
std::shared_ptr<zenora::xml::XML2Element> saveTrajectoryState();
std::shared_ptr<zenora::xml::XML2Element> saveReportData();
std::shared_ptr<zenora::xml::XML2Element> saveWeather();

// The readers: every property of the section from `element` (null when the file has no such
// section). A missing section or attribute throws zenora::NilObjectException.
void loadSpacecraft(const zenora::xml::XML2Element* element);
// `flown`: the file is a saved mission (its flight began), not a profile; an older file's
// failure times are read as that version meant them.
void loadFailures(const zenora::xml::XML2Element* element, bool flown);
// After the event list of a saved mission: the set second of each armed failure the file's
// failures section (`element`) does not give, as its flight holds it: its row in the event
// table, or the second it struck when the abort stopped the row.
void keepSetSecondsOfOlderFlight(const zenora::xml::XML2Element* element);
void loadDataRecording(const zenora::xml::XML2Element* element);
void loadElectrical(const zenora::xml::XML2Element* element);
void loadEnvironmental(const zenora::xml::XML2Element* element);
void loadCommunications(const zenora::xml::XML2Element* element);
void loadASCS(const zenora::xml::XML2Element* element);
void loadMedical(const zenora::xml::XML2Element* element);
void loadLoopedSounds(const zenora::xml::XML2Element* element);
void loadVehicleState(const zenora::xml::XML2Element* element);
void loadReportData(const zenora::xml::XML2Element* element);
// After loadReportData: a file written before the flight kept whether each retro rocket was lit
// on the booster has it read from the rocket's ignition and the capsule's separation.
void loadRetroOnBooster(const zenora::xml::XML2Element* element);
// After loadReportData: a file written before the flight kept the second each retro rocket's turn
// came has them read from the rockets' ignitions by the retrofire's schedule.
void loadRetroTurns(const zenora::xml::XML2Element* element);
void loadWeather(const zenora::xml::XML2Element* element);

}  // namespace missionSaveMethods
