/*
 * Keeps the one installed loader for the process and passes model loading on to it, so scene code
 * needs no knowledge of file formats. Model names are turned into data folder files separately,
 * without a loader.
 */
#include "platform/scene/asset_loader.hpp"

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"

namespace scene {

namespace {

// The pointer is borrowed: nothing here deletes the loader, so it must outlive its use.
AssetLoader*& installed() {
    static AssetLoader* loader = nullptr;
    return loader;
}

}  // namespace

void installAssetLoader(AssetLoader* loader) { installed() = loader; }

AssetLoader& assetLoader() {
    if (installed() == nullptr) throw zenora::NilObjectException("No model and picture loader is installed");
    return *installed();
}

std::string modelFileName(std::string_view name) {
    constexpr std::string_view ext = ".3dmf";
    // "Ship.3DMF" becomes "Ship.obj", while a name that is just ".3dmf" stays as it is.
    if (name.size() > ext.size() && zenora::equalsIgnoreCase(name.substr(name.size() - ext.size()), ext)) {
        return std::string(name.substr(0, name.size() - ext.size())) + ".obj";
    }
    return std::string(name);
}

std::optional<std::filesystem::path> findModel(std::string_view name) {
    if (!zenora::isBareFileName(name)) return std::nullopt;
    return zenora::findDataFile("models/" + modelFileName(name));
}

void addShapeFromFile(Object& object, const std::filesystem::path& file) {
    // The loader runs before addShape, so an exception leaves the object untouched.
    object.addShape(assetLoader().loadShape(file));
}

void addShapeFromString(Object& object, std::string_view objText, std::string_view what, std::string_view mtlText) {
    object.addShape(assetLoader().shapeFromText(objText, what, mtlText));
}

}  // namespace scene
