#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/image.hpp"
#include "platform/scene/scene.hpp"

namespace scene {

// Reads model and picture files into shapes and images. The file formats live outside the
// core (scene::assets::FileAssetLoader, with assimp and Qt); the application installs one at
// start-up and tests install the same or a fake. Every operation throws zenora::FileException
// naming the file when it cannot give a result, so a failed load never gives an empty shape.
class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    // A Wavefront OBJ file with its MTL materials and their textures.
    virtual std::shared_ptr<Shape> loadShape(const std::filesystem::path& file) = 0;
    // OBJ text held in memory, with the text of its MTL file or none; `what` names it in messages.
    virtual std::shared_ptr<Shape> shapeFromText(std::string_view objText, std::string_view what,
                                                 std::string_view mtlText) = 0;
    // A PNG or JPEG picture.
    virtual std::shared_ptr<Image> loadImage(const std::filesystem::path& file) = 0;
};

// The installed loader; none (nullptr) removes it. assetLoader() throws
// zenora::NilObjectException when none is installed.
void installAssetLoader(AssetLoader* loader);
AssetLoader& assetLoader();

// The file that holds a model the program names: "x.3dmf" (any letter case) is "x.obj";
// other names are used as they are.
std::string modelFileName(std::string_view name);

// The model's file in the data folder's "models" folder, letter case ignored; nullopt when
// there is none or the name is not a bare file name.
std::optional<std::filesystem::path> findModel(std::string_view name);

// Appends the file's model to the object as its next shape, through the installed loader; on
// failure the object keeps the shapes it had.
void addShapeFromFile(Object& object, const std::filesystem::path& file);
// The same from OBJ text in memory (a model file read whole).
void addShapeFromString(Object& object, std::string_view objText, std::string_view what,
                        std::string_view mtlText = {});

}  // namespace scene
