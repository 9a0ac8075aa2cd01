/*
 * Binds the part build, which works with any PartLoader, to the model loaders: one callback loads
 * a part, the other adds frames to it.
 */
#include "sim/scene3d/model/data_folder_loader.hpp"

#include "platform/scene/loaders.hpp"

namespace zno3DGlobals {

PartLoader dataFolderPartLoader() {
    PartLoader loader;
    loader.load = [](std::string_view name) { return load3dObject(name); };
    loader.addFrame = [](std::string_view name, zno3dObject& part) { loadMultiple3dObject(name, &part); };
    return loader;
}

bool init3DSpacecraft() { return init3DSpacecraft(dataFolderPartLoader()); }

}  // namespace zno3DGlobals
