#pragma once

#include <string>
#include <vector>

#include "platform/base/failure_messages.hpp"

namespace trajectoryMethods {

// The recovery-zone file of the mission mode is missing or damaged. The simulation cannot run
// without its zones: the caller shows the message lines in one message box and ends the program.
class RecoveryZoneFileError : public zenora::RoutineFailure {
public:
    explicit RecoveryZoneFileError(std::vector<std::string> lines) : RoutineFailure(std::move(lines), true) {}
};

// File names in the data folder's xml folder.
inline constexpr const char* kOrbitalZoneFile = "orbitalRecoveryZones.xml";
inline constexpr const char* kSubOrbitalZoneFile = "suborbitalRecoveryZones.xml";

}  // namespace trajectoryMethods
