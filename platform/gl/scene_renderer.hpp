#pragma once

#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QMatrix4x4>
#include <QVector2D>
#include <QVector3D>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/mesh_chunks.hpp"
#include "platform/scene/scene.hpp"

namespace gl {

// Draws a scene::View with OpenGL 3.3 core into the current framebuffer. Owns the GPU copies
// of meshes and textures, made on first use and dropped once nothing else holds their source.
// Near planes of a few units and far planes of several hundred thousand units share one 24-bit
// depth buffer by drawing the distances ahead in ranges, the farthest first, each with its own
// near and far planes and the depth cleared between them. Only what the view can show is drawn,
// opaque surfaces nearest first. Fields of view above 120 degrees (the periscope's 179) are
// drawn as an equidistant fisheye from six 90-degree views, since a flat projection that wide
// squeezes everything ahead into a few pixels; of those views only the parts the fisheye reads
// are drawn.
class SceneRenderer : protected QOpenGLExtraFunctions {
public:
    static constexpr double kFisheyeAboveDegrees = 120.0;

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

    // With the context current: frees the GPU copies of shapes and pictures that nothing else
    // holds any more (done by itself every 120 frames).
    void releaseUnused();

    std::size_t cachedShapes() const { return shapes_.size(); }
    std::size_t cachedTextures() const { return textures_.size(); }
    // Triangles submitted by the last render.
    std::size_t lastTriangles() const { return lastTriangles_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::vector<scene::MeshChunk> chunks;  // a large mesh's pieces, drawn each where it can show
    };
    // The GPU copy of one shape's meshes, made together on first use. Shapes are not changed
    // after they are added to an object, nor pictures after they are given to a material.
    struct GpuShape {
        std::shared_ptr<scene::Shape> keep;
        std::vector<GpuMesh> meshes;
        std::vector<scene::Sphere> spheres;  // each mesh's, in the shape's frame
        scene::Sphere whole;
    };
    struct GpuTexture {
        std::shared_ptr<scene::Image> keep;
        unsigned id = 0;
        bool translucent = false;
    };
    struct DrawItem {
        const scene::Mesh* mesh = nullptr;
        std::shared_ptr<scene::Shape> shape;
        std::size_t meshIndex = 0;
        scene::Matrix4 modelView;
        bool unlit = false;
        bool backFaces = false;
        bool translucent = false;
        double nearest = 0.0, farthest = 0.0;  // the mesh's reach ahead of the eye, within the planes
        double order = 0.0;  // opaque: the object's nearest reach ahead; translucent: its origin's distance
    };
    // A part of the distances ahead drawn with one depth buffer.
    struct DepthRange {
        double nearEnd = 0.0, farEnd = 0.0;
    };
    // The part of a pass's picture drawn, as fractions of its half-width and half-height from
    // its centre (-1 the left or bottom edge, 1 the right or top edge).
    struct Window {
        double left = -1.0, right = 1.0, bottom = -1.0, top = 1.0;
    };
    // Texels [x0, x1) x [y0, y1) of a cube face, rows from the face's bottom (t = 0).
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    // What the fisheye pass reads of each cube face, for one picture size, field and face size.
    struct FisheyeCover {
        int width = 0, height = 0, size = 0;
        double halfField = 0.0;
        std::array<TexelRect, 6> faces;
    };

    // Adds the meshes of the element that can show in the volume (the eye's frame, +Z ahead).
    void collect(const scene::Element& element, const scene::Matrix4& parent, bool unlit, bool backFaces,
                 const scene::ViewVolume& volume, std::vector<DrawItem>& out);
    static std::vector<DepthRange> depthRanges(const std::vector<DrawItem>& items);
    static FisheyeCover sampledTexels(int width, int height, double halfField, int size);
    // The projection of a range, and where its translucent surfaces are cut off (distances ahead).
    void setProjection(double fieldOfViewDegrees, double aspect, double nearPlane, double farPlane, double cutNear,
                       double cutFar);
    GpuShape& shapeFor(const std::shared_ptr<scene::Shape>& shape);
    GpuMesh upload(const scene::Mesh& mesh);
    void deleteShape(GpuShape& shape);
    GpuTexture* textureFor(const std::shared_ptr<scene::Image>& image);
    bool translucent(const scene::Mesh& mesh);
    void draw(const DrawItem& item);
    // Draws `count` indices of the bound mesh from `first`.
    void drawIndices(std::size_t first, std::size_t count);
    void renderPass(const scene::View& view, const scene::Matrix4& toEye, double fieldOfViewDegrees, int pixelWidth,
                    int pixelHeight, const Window& window);
    void renderFisheye(const scene::View& view, const scene::Matrix4& toEye, int pixelWidth, int pixelHeight);
    void ensureCube(int size);
    void releaseCube();

    struct Cube {
        unsigned texture = 0, depth = 0, fbo = 0, emptyVao = 0;
        int size = 0;
    };

    // What a program is compiled for: the pass's number of lights (0 to 8) and fog, the draw's
    // picture and shading. Each choice is made when the program is compiled, not by a test in
    // the shader: a software rasterizer runs both sides of a test for every pixel, so one
    // program for all would sample a picture and light every untextured, unlit pixel too, and
    // a loop to a count given at draw time costs every pixel dearly.
    struct ProgramKey {
        int lights = 0;
        bool textured = false;
        bool unlit = false;
        bool fog = false;
    };
    static constexpr int kMaxLights = 8;
    static constexpr std::size_t kProgramSlots = (kMaxLights + 1) * 2 * 2 * 2;
    static std::size_t slotOf(const ProgramKey& key);
    // Uniforms set for every draw, looked up once.
    struct Locations {
        int modelView = -1, normalMatrix = -1, diffuse = -1, emissive = -1, alpha = -1, projection = -1, cut = -1;
    };
    struct Program {
        std::unique_ptr<QOpenGLShaderProgram> program;
        Locations at;
        unsigned preparedPass = 0;  // the pass whose uniforms it holds
        unsigned preparedProjection = 0;  // and the projection
        bool failed = false;
    };
    // The lights and fog of the pass being drawn and the projection of its range, given to each
    // program it uses.
    struct PassUniforms {
        QMatrix4x4 projection;
        QVector2D cut;
        float ambient = 0.0f, flood = 0.0f, fogStart = 0.0f, fogEnd = 1.0f;
        QVector3D sky;
        int lights = 0;
        bool fog = false;
        std::array<QVector3D, kMaxLights> lightPosition, lightColor;
        std::array<float, kMaxLights> lightAttenuation{};
    };
    // Compiles the program on its first use; null (with the log in `error`) when it cannot.
    Program* programFor(const ProgramKey& key, QString* error = nullptr);
    // Binds the program for the draw, with the pass's uniforms; false when it cannot be used.
    bool use(const ProgramKey& key);

    std::array<Program, kProgramSlots> programs_;
    // The program bound now, the pass being drawn and its uniforms.
    Program* current_ = nullptr;
    unsigned pass_ = 0;
    unsigned projection_ = 0;
    PassUniforms passUniforms_;
    FisheyeCover cover_;
    std::unique_ptr<QOpenGLShaderProgram> fisheye_;
    Cube cube_;
    std::map<const scene::Shape*, GpuShape> shapes_;
    std::map<const scene::Image*, GpuTexture> textures_;
    std::size_t lastTriangles_ = 0;
    scene::ViewVolume passVolume_;  // what the pass being drawn can show
    unsigned frames_ = 0;
    bool initialized_ = false;
};

}  // namespace gl
