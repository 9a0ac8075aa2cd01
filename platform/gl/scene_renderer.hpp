#pragma once

#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/scene.hpp"

namespace gl {

// Draws a scene::View with OpenGL 3.3 core into the current framebuffer. Owns the GPU copies
// of meshes and textures, made on first use and dropped once nothing else holds their source.
// Depth is logarithmic, so near planes of a few units and far planes of several hundred
// thousand units share one depth buffer.
class SceneRenderer : protected QOpenGLExtraFunctions {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // With the context current: compiles the shaders. False (with the log in `error`) when
    // the context cannot run them.
    bool initialize(QString* error = nullptr);
    // With the same context current: frees the GPU resources.
    void release();
    // Draws the view over the whole framebuffer of the given size in pixels.
    void render(const scene::View& view, int pixelWidth, int pixelHeight);

    std::size_t cachedMeshes() const { return meshes_.size(); }
    std::size_t cachedTextures() const { return textures_.size(); }
    // Triangles submitted by the last render.
    std::size_t lastTriangles() const { return lastTriangles_; }

private:
    struct GpuMesh {
        std::shared_ptr<scene::Shape> keep;  // holds the mesh's storage alive
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::shared_ptr<scene::Image> keep;
        unsigned id = 0;
        bool translucent = false;
    };
    struct DrawItem {
        const scene::Mesh* mesh = nullptr;
        std::shared_ptr<scene::Shape> shape;
        scene::Matrix4 modelView;
        bool unlit = false;
        bool backFaces = false;
        double depth = 0.0;
    };

    void collect(const scene::Element& element, const scene::Matrix4& parent, bool unlit, bool backFaces,
                 std::vector<DrawItem>& out);
    GpuMesh& meshFor(const scene::Mesh& mesh, const std::shared_ptr<scene::Shape>& shape);
    GpuTexture* textureFor(const std::shared_ptr<scene::Image>& image);
    bool translucent(const scene::Mesh& mesh);
    void draw(const DrawItem& item);
    void sweep();

    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::map<const scene::Mesh*, GpuMesh> meshes_;
    std::map<const scene::Image*, GpuTexture> textures_;
    std::size_t lastTriangles_ = 0;
    unsigned frames_ = 0;
    bool initialized_ = false;
};

}  // namespace gl
