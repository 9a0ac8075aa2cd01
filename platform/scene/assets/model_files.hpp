#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/scene.hpp"

namespace scene::assets {

// The file that holds a model the program names: "x.3dmf" (any letter case) is "x.obj";
// other names are used as they are.
std::string modelFileName(std::string_view name);

// The model's file in the data folder's "models" folder, letter case ignored; nullopt when
// there is none or the name is not a bare file name.
std::optional<std::filesystem::path> findModel(std::string_view name);

// Reads a Wavefront OBJ file with its MTL materials into a new shape. Textures the materials
// name are read from beside the file; a texture that cannot be read leaves its material
// untextured. Throws zenora::FileException naming the file when it cannot be read or holds
// no triangles, so a failed load never gives an empty shape.
std::shared_ptr<Shape> loadShape(const std::filesystem::path& file);

// Appends the file's model to the object as its next shape; on failure (FileException) the
// object keeps the shapes it had.
void addShapeFromFile(Object& object, const std::filesystem::path& file);

// Reads a PNG or JPEG picture. Throws zenora::FileException naming the file when it cannot.
std::shared_ptr<Image> loadImage(const std::filesystem::path& file);

}  // namespace scene::assets
