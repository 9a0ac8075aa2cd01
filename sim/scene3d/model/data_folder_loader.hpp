#pragma once

#include "sim/scene3d/model/part_assembly.hpp"

namespace zno3DGlobals {

// The part build's loader over the data folder's "models": load3dObject and
// loadMultiple3dObject of the model loaders, with their messages and quit request (through
// the asset loader the application installs).
PartLoader dataFolderPartLoader();

// The build as the scene builder calls it: init3DSpacecraft(dataFolderPartLoader()).
bool init3DSpacecraft();

}  // namespace zno3DGlobals
