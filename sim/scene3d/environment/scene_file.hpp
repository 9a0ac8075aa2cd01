#pragma once

// Scene files: XML files of the data folder's "xml" folder that list models, each with its
// visibility, scale, orientation and position, and copies of each placed elsewhere. The
// launch pads, the land around the launch site and the two landing scenes are scene files.

#include <memory>
#include <string_view>

#include "platform/scene/scene.hpp"

namespace zno3DGlobals {

// Every scene file carries this text somewhere (letter case ignored).
inline constexpr std::string_view kSceneFileMarker = "Zenora! Scene Builder";

// Builds the scene file `fileName` (in "xml", extension included) into a new group: each
// "model" (its model file name + ".3dmf") followed by one copy per "clone", in file order.
// No group, without a message, when the file does not exist; an empty group after a message
// when it lacks the marker. A model whose file is missing is skipped with its clones (the
// model loader has told the user). Any other failure shows the loader message of
// "load3dScene", asks the program to quit and gives no group.
std::shared_ptr<scene::Group> load3dScene(std::string_view fileName);

}  // namespace zno3DGlobals
