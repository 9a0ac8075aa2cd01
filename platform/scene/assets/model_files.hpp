#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/scene/asset_loader.hpp"

namespace scene::assets {

// Reads a Wavefront OBJ file with its MTL materials into a new shape (assimp). Textures the
// materials name are read from beside the file, letter case ignored; a texture that cannot be
// read leaves its material untextured. Throws zenora::FileException naming the file when it
// cannot be read or holds no triangles.
std::shared_ptr<Shape> loadShape(const std::filesystem::path& file);

// The same from OBJ text in memory; materials from `mtlText` when given, else the default
// material (textures are not looked for).
std::shared_ptr<Shape> shapeFromText(std::string_view objText, std::string_view what, std::string_view mtlText);

// Reads a PNG or JPEG picture (Qt). Throws zenora::FileException naming the file when it cannot.
std::shared_ptr<Image> loadImage(const std::filesystem::path& file);

// The loader the application installs with scene::installAssetLoader. A model file is parsed
// once in the process while it stays unchanged on disk; every load gives a copy of its own (its
// materials may be changed, as the Earth's texture is), so a scene built again after a reset
// costs no parsing.
class FileAssetLoader final : public scene::AssetLoader {
public:
    std::shared_ptr<Shape> loadShape(const std::filesystem::path& file) override;
    std::shared_ptr<Shape> shapeFromText(std::string_view objText, std::string_view what,
                                         std::string_view mtlText) override {
        return assets::shapeFromText(objText, what, mtlText);
    }
    std::shared_ptr<Image> loadImage(const std::filesystem::path& file) override { return assets::loadImage(file); }
};

}  // namespace scene::assets
