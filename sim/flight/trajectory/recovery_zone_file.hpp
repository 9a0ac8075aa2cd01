#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace trajectoryMethods {

// The recovery-zone file of the mission mode is missing or damaged. The simulation cannot run
// without its zones: the caller shows the message lines in one message box and ends the program.
class RecoveryZoneFileError : public std::runtime_error {
public:
    explicit RecoveryZoneFileError(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const noexcept { return lines_; }

private:
    std::vector<std::string> lines_;
};

// File names in the data folder's xml folder.
inline constexpr const char* kOrbitalZoneFile = "orbitalRecoveryZones.xml";
inline constexpr const char* kSubOrbitalZoneFile = "suborbitalRecoveryZones.xml";

}  // namespace trajectoryMethods
