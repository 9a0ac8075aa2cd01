/*
 * Turns OBJ models into shapes with assimp and pictures into RGBA images with Qt. Models from disk
 * and from memory differ only in how assimp gets its bytes and in whether there is a folder to
 * look for textures in; both end in shapeOf, which copies the triangles and materials out of
 * assimp's scene. FileAssetLoader puts a cache keyed by path and write time in front of the disk
 * route.
 */
#include "platform/scene/assets/model_files.hpp"

#include <QImage>
#include <QString>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <map>

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"

namespace scene::assets {

namespace {

// The AI_MATKEY macros expand to the key, type and index arguments, which is why the calls seem to
// pass too few. A colour the material lacks keeps the fallback.
Color colorOf(const aiMaterial& material, const char* key, unsigned type, unsigned index, Color fallback) {
    aiColor3D c;
    if (material.Get(key, type, index, c) == AI_SUCCESS) return {c.r, c.g, c.b};
    return fallback;
}

Material materialOf(const aiMaterial& source, const std::filesystem::path& folder) {
    Material m;
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == AI_SUCCESS) m.name = name.C_Str();
    m.diffuse = colorOf(source, AI_MATKEY_COLOR_DIFFUSE, m.diffuse);
    m.emissive = colorOf(source, AI_MATKEY_COLOR_EMISSIVE, m.emissive);
    float opacity = 1.0f;
    if (source.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS) m.alpha = opacity;
    aiString texture;
    if (source.GetTextureCount(aiTextureType_DIFFUSE) > 0 &&
        source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
        m.textureName = texture.C_Str();
        // An empty folder means the model came from memory, so no texture is looked for. The
        // texture's name is recorded either way, even when no picture is loaded.
        if (!folder.empty() && zenora::isBareFileName(m.textureName)) {
            if (auto file = zenora::findFileIgnoreCase(folder, m.textureName)) {
                try {
                    m.texture = loadImage(*file);
                } catch (const zenora::FileException&) {
                    m.texture.reset();
                }
            }
        }
    }
    return m;
}

}  // namespace

namespace {

// shapeOf relies on these steps: polygons become triangles, missing normals are generated, and
// node transforms are baked into the vertices so the meshes can be read without walking the node
// tree. Sorting by primitive type puts points and lines in meshes of their own, which can then be
// skipped whole.
constexpr unsigned kImportSteps =
    aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_PreTransformVertices | aiProcess_SortByPType |
    aiProcess_JoinIdenticalVertices;

// Serves a model's OBJ text and its MTL text from memory to the importer: the model under its
// own name, and the MTL text for whatever material library the model names.
class TextFiles final : public Assimp::IOSystem {
public:
    TextFiles(std::string obj, std::string mtl) : obj_(std::move(obj)), mtl_(std::move(mtl)) {}
    bool Exists(const char* file) const override { return textFor(file) != nullptr; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        const std::string* text = textFor(file);
        if (text == nullptr || mode == nullptr || mode[0] != 'r') return nullptr;
        // The false leaves the buffer with this object, so the strings must outlive the stream;
        // closing deletes only the stream.
        return new Assimp::MemoryIOStream(reinterpret_cast<const std::uint8_t*>(text->data()), text->size(), false);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    // Exists and Open both ask here, so they agree on which files there are. A library named
    // "ship.MTL" gets the MTL text whatever its base name; with empty MTL text it counts as not
    // found.
    const std::string* textFor(const char* file) const {
        const std::string_view name(file == nullptr ? "" : file);
        if (name == kModelName) return &obj_;
        if (!mtl_.empty() && name.size() > 4 && zenora::equalsIgnoreCase(name.substr(name.size() - 4), ".mtl")) return &mtl_;
        return nullptr;
    }
    std::string obj_;
    std::string mtl_;

public:
    static constexpr std::string_view kModelName = "model-in-memory.obj";
};

std::shared_ptr<Shape> shapeOf(const aiScene* source, Assimp::Importer& importer, const std::string& what,
                               const std::filesystem::path& folder);

}  // namespace

std::shared_ptr<Shape> loadShape(const std::filesystem::path& file) {
    // The importer owns the scene it returns, so shapeOf has to copy everything out before the
    // importer goes out of scope.
    Assimp::Importer importer;
    return shapeOf(importer.ReadFile(file.string(), kImportSteps), importer, file.string(), file.parent_path());
}

std::shared_ptr<Shape> shapeFromText(std::string_view objText, std::string_view what, std::string_view mtlText) {
    Assimp::Importer importer;
    importer.SetIOHandler(new TextFiles(std::string(objText), std::string(mtlText)));  // the importer owns it
    const aiScene* source = importer.ReadFile(std::string(TextFiles::kModelName), kImportSteps);
    // The empty folder turns texture lookup off, and `what` stands in for the file name in error
    // messages.
    return shapeOf(source, importer, std::string(what), {});
}

namespace {

std::shared_ptr<Shape> shapeOf(const aiScene* source, Assimp::Importer& importer, const std::string& what,
                               const std::filesystem::path& folder) {
    if (source == nullptr || (source->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
        throw zenora::FileException("Could not read the model " + what + ": " + importer.GetErrorString());
    }
    auto shape = std::make_shared<Shape>();
    shape->source = what;
    for (unsigned i = 0; i < source->mNumMeshes; ++i) {
        const aiMesh& in = *source->mMeshes[i];
        // The primitive types are a bit mask, so this tests for triangles among them.
        if ((in.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0) continue;
        Mesh mesh;
        mesh.positions.reserve(in.mNumVertices);
        // Normals and texture coordinates are pushed in step with positions, so each array is
        // either empty or as long as the positions and one index serves all of them.
        for (unsigned v = 0; v < in.mNumVertices; ++v) {
            mesh.positions.push_back({in.mVertices[v].x, in.mVertices[v].y, in.mVertices[v].z});
            if (in.mNormals != nullptr) {
                mesh.normals.push_back({in.mNormals[v].x, in.mNormals[v].y, in.mNormals[v].z});
            }
            if (in.mTextureCoords[0] != nullptr) {
                mesh.uvs.push_back({in.mTextureCoords[0][v].x, in.mTextureCoords[0][v].y});
            }
        }
        for (unsigned f = 0; f < in.mNumFaces; ++f) {
            const aiFace& face = in.mFaces[f];
            if (face.mNumIndices != 3) continue;
            mesh.indices.insert(mesh.indices.end(), face.mIndices, face.mIndices + 3);
        }
        // Leaving here also avoids loading a texture for a mesh that would not be kept.
        if (mesh.indices.empty()) continue;
        // With an index out of range the mesh keeps its default material.
        if (in.mMaterialIndex < source->mNumMaterials) {
            mesh.material = materialOf(*source->mMaterials[in.mMaterialIndex], folder);
        }
        shape->meshes.push_back(std::move(mesh));
    }
    if (shape->meshes.empty()) throw zenora::FileException("The model " + what + " holds no triangles");
    return shape;
}

}  // namespace

std::shared_ptr<Image> loadImage(const std::filesystem::path& file) {
    QImage picture;
    if (!picture.load(QString::fromStdString(file.string()))) {
        throw zenora::FileException("Could not read the picture " + file.string());
    }
    // Whatever the picture's own format, this gives four bytes a pixel in the order red, green,
    // blue, alpha.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    auto image = std::make_shared<Image>(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* row = rgba.constScanLine(y);
        // Rows are packed without gaps: at a width of 100, row 2 starts at byte 800.
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba.width()) * 4,
                  image->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba.width() * 4);
    }
    return image;
}

std::shared_ptr<Shape> FileAssetLoader::loadShape(const std::filesystem::path& file) {
    struct Parsed {
        std::filesystem::file_time_type written;
        std::shared_ptr<const Shape> shape;
    };
    // Only the GUI thread loads models.
    static std::map<std::filesystem::path, Parsed> parsed_;
    std::error_code ec;
    // The time is read before parsing, so a file changed during the parse differs from the stored
    // time and is parsed again on the next load.
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return assets::loadShape(file);  // reports the file as it cannot be read
    const auto known = parsed_.find(file);
    // Any difference in time counts as a change, an older one too, and the new result then
    // replaces the entry.
    if (known != parsed_.end() && known->second.written == written) {
        return std::make_shared<Shape>(*known->second.shape);
    }
    auto shape = assets::loadShape(file);
    // The cache stores a separate shape, so the caller may change the one it gets. A load that
    // throws never reaches this line and leaves the cache as it was.
    parsed_[file] = {written, std::make_shared<const Shape>(*shape)};
    return shape;
}

}  // namespace scene::assets
