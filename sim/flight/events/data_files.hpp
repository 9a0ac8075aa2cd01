#pragma once

// The countdown event file and the failure of a data-file loader of the timeline.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/failure_messages.hpp"

namespace eventMethods {

// A data file of the timeline is missing or damaged. The simulation cannot run without it: the
// caller shows the message lines in one stop box and ends the program.
class DataFileError : public zenora::RoutineFailure {
public:
    explicit DataFileError(std::vector<std::string> lines) : RoutineFailure(std::move(lines), true) {}
};

// File names in the data folder's xml folder.
inline constexpr const char* kOrbitalCountEventsFile = "orbitalCountEvents.xml";
inline constexpr const char* kSubOrbitalCountEventsFile = "suborbitalCountEvents.xml";
inline constexpr const char* kOrbitalExperimentsFile = "orbitalExperiments.xml";
inline constexpr const char* kSubOrbitalExperimentsFile = "suborbitalExperiments.xml";
// The spoken checklists the countdown and the retro sequence load.
inline constexpr const char* kPreLaunchChecklistFile = "preLaunchChecklist.xml";
inline constexpr const char* kEntryChecklistFile = "entryChecklist.xml";

}  // namespace eventMethods

namespace startupCode {

// The countdown's first mission second, from the last countdown file read.
inline std::int32_t countStartTime = 0;

// Reads the countdown file of that name (a bare name in the data folder's xml folder): sets
// countStartTime and, while globals::enableNetworking is false, appends one row per `event`
// element in file order; then globals::eventCount is the table's upper index. Throws
// eventMethods::DataFileError ("initCountdownEvents: ...") when the file is missing or damaged;
// rows appended before the failure stay.
void initCountdownEvents(const std::string& fileName);

}  // namespace startupCode
