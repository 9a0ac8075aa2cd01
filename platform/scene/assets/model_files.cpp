#include "platform/scene/assets/model_files.hpp"

#include <QImage>
#include <QString>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"

namespace scene::assets {

namespace {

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
        if (zenora::isBareFileName(m.textureName)) {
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

std::string modelFileName(std::string_view name) {
    constexpr std::string_view ext = ".3dmf";
    if (name.size() > ext.size() && zenora::equalsIgnoreCase(name.substr(name.size() - ext.size()), ext)) {
        return std::string(name.substr(0, name.size() - ext.size())) + ".obj";
    }
    return std::string(name);
}

std::optional<std::filesystem::path> findModel(std::string_view name) {
    if (!zenora::isBareFileName(name)) return std::nullopt;
    return zenora::findDataFile("models/" + modelFileName(name));
}

std::shared_ptr<Shape> loadShape(const std::filesystem::path& file) {
    Assimp::Importer importer;
    const aiScene* source = importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_GenNormals |
                                                                 aiProcess_PreTransformVertices |
                                                                 aiProcess_SortByPType);
    if (source == nullptr || (source->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
        throw zenora::FileException("Could not read the model " + file.string() + ": " + importer.GetErrorString());
    }
    auto shape = std::make_shared<Shape>();
    shape->source = file.string();
    const std::filesystem::path folder = file.parent_path();
    for (unsigned i = 0; i < source->mNumMeshes; ++i) {
        const aiMesh& in = *source->mMeshes[i];
        if ((in.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0) continue;
        Mesh mesh;
        mesh.positions.reserve(in.mNumVertices);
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
        if (mesh.indices.empty()) continue;
        if (in.mMaterialIndex < source->mNumMaterials) {
            mesh.material = materialOf(*source->mMaterials[in.mMaterialIndex], folder);
        }
        shape->meshes.push_back(std::move(mesh));
    }
    if (shape->meshes.empty()) throw zenora::FileException("The model " + file.string() + " holds no triangles");
    return shape;
}

void addShapeFromFile(Object& object, const std::filesystem::path& file) { object.addShape(loadShape(file)); }

std::shared_ptr<Image> loadImage(const std::filesystem::path& file) {
    QImage picture;
    if (!picture.load(QString::fromStdString(file.string()))) {
        throw zenora::FileException("Could not read the picture " + file.string());
    }
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    auto image = std::make_shared<Image>(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* row = rgba.constScanLine(y);
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba.width()) * 4,
                  image->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba.width() * 4);
    }
    return image;
}

}  // namespace scene::assets
