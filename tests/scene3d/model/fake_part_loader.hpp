#pragma once

#include <set>
#include <string>
#include <vector>

#include "sim/scene3d/model/part_assembly.hpp"

namespace scene3d_testing {

// Models by name without files: each load gives a part with one shape whose source is the
// model's name; names in `missing` are not there.
struct FakePartLoader {
    std::set<std::string, std::less<>> missing;
    std::vector<std::string> calls;  // "load:name", "frame:name"
    zno3DGlobals::PartLoader loader();
};

// The model names of a part's frames, in order.
std::vector<std::string> frameNames(const zno3dObject& part);

// Gives the scene the groups and objects of the environment that the per-step update expects,
// all hidden and at the origin.
void addHiddenEnvironmentStandIns();

// Empties the scene, builds the table with `models` for the mode and start point, and
// gives the scene the groups and objects the per-step update expects (all hidden, at the
// origin) with the vehicle on the pad.
bool buildScene(FakePartLoader& models, const std::string& mode, const std::string& startPoint);

}  // namespace scene3d_testing
