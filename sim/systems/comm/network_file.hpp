#pragma once

// The ground-network files "orbitalNetwork.xml" and "suborbitalNetwork.xml" in the data folder's
// "xml" folder: one `station` element per tracking station inside the top-level `network`
// element, numbered 1 to n in file order. Both programs read them: the simulator for radio
// contact, the console client for its map. Standard library and XML toolkit only.
//
// Element and attribute names and the file and folder names are matched without regard to
// letter case (the console asks for "XML/orbitalNetwork.XML"). Attributes per mode:
//   orbital:     ID, latitude (degrees north), longitude (degrees east), onmap
//   sub-orbital: ID, downrange (metres from the launch site along the track), onmap
// Every listed attribute is required; numbers are plain decimal numbers and onmap is
// "true"/"false" in any letter case. A value that does not read as such counts as a missing
// item, like an absent attribute: the file is ours and a damaged value is a damaged file.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"

namespace zenora {

enum class NetworkMode { Orbital, SubOrbital };

struct GroundStation {
    std::string id;
    double latitudeDeg = 0.0;   // orbital file only
    double longitudeDeg = 0.0;  // orbital file only
    double downrangeM = 0.0;    // sub-orbital file only
    bool onMap = false;
    bool operator==(const GroundStation&) const = default;
};

// The file could not be used. lines() are the lines of the stop box, the first beginning with
// the routine's name ("loadNetworkFile: Zenora! found an XML error in a file: ..."); kind() is
// the failure kind they describe. Without its ground network the simulation cannot run: the
// caller shows the lines and ends the program.
class NetworkFileError : public RoutineFailure {
public:
    NetworkFileError(FailureKind kind, std::vector<std::string> lines);
    FailureKind kind() const noexcept { return kind_; }

private:
    FailureKind kind_;
};

// "Orbital" (any letter case) gives the orbital network; every other mode the sub-orbital one.
NetworkMode networkModeFor(std::string_view simulatorMode) noexcept;

// "orbitalNetwork.xml" or "suborbitalNetwork.xml".
std::string_view networkFileName(NetworkMode mode) noexcept;

// The stations of a network file's text, in file order. `fileName` names the file in the
// messages, `routine` begins them. Throws NetworkFileError.
std::vector<GroundStation> parseNetwork(std::string_view text, NetworkMode mode, std::string_view fileName,
                                        std::string_view routine = "loadNetworkFile");

// Finds "xml/<file of the mode>" in `dataFolder` (letter case ignored), reads it as Latin-1 and
// parses it. A missing file gives the "Missing ... file." message. Throws NetworkFileError.
std::vector<GroundStation> readNetworkFile(const std::filesystem::path& dataFolder, NetworkMode mode,
                                           std::string_view routine = "loadNetworkFile");

}  // namespace zenora
