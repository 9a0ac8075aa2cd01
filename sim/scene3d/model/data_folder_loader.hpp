#pragma once

#include "sim/scene3d/model/part_assembly.hpp"

namespace zno3DGlobals {

// The part build's loader over the data folder's "models": load3dObject and
// loadMultiple3dObject of the model loaders, with their messages and quit request.
PartLoader dataFolderPartLoader();

}  // namespace zno3DGlobals
