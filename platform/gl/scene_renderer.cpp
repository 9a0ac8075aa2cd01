/*
 * Draws a scene tree with OpenGL, in perspective or, above kFisheyeAboveDegrees, as a fisheye
 * picture sampled from a cube map. render() builds the camera matrix and calls renderPass()
 * directly, or through renderFisheye() for the cube faces in use. A pass flattens the tree into
 * draw items with collect(), splits their distances with depthRanges() and draws the ranges from
 * far to near, opaque items before translucent ones. Shapes, textures and programs are cached on
 * first use, while pass_, projection_ and current_ tell use() which state a program still lacks.
 * initialize() comes first, and the GL context must be current throughout.
 */
#include "platform/gl/scene_renderer.hpp"

#include <QMatrix3x3>
#include <QMatrix4x4>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// -eye.z is the distance ahead, so both clip distances are positive between uCut.x and uCut.y.
// With a cut from 20 to 10000, a vertex 15 ahead gives -5 in the first and lies in the part cut
// off. They take effect while GL_CLIP_DISTANCE0 and 1 are enabled, which renderPass does for the
// translucent surfaces.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelView;
uniform mat3 uNormalMatrix;
uniform mat4 uProjection;
// Distances ahead outside which a translucent surface is cut off (when the clip planes are on).
uniform vec2 uCut;
out vec3 vEyePosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    vEyePosition = eye.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uProjection * eye;
    gl_ClipDistance[0] = -eye.z - uCut.x;
    gl_ClipDistance[1] = uCut.y + eye.z;
}
)";

// Compiled once per variant: the source follows "#define" lines for LIGHT_COUNT, TEXTURED,
// UNLIT and FOG.
const char* kFragmentShader = R"(
in vec3 vEyePosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec3 uDiffuse;
uniform vec3 uEmissive;
uniform float uAlpha;
uniform sampler2D uTexture;
uniform float uAmbient;
uniform float uFlood;
#if LIGHT_COUNT > 0
uniform vec3 uLightPosition[LIGHT_COUNT];
uniform vec3 uLightColor[LIGHT_COUNT];
uniform float uLightAttenuation[LIGHT_COUNT];
#endif
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    vec4 base = vec4(uDiffuse, uAlpha);
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if UNLIT
    vec3 colour = base.rgb + uEmissive;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(-vEyePosition);
    vec3 light = vec3(uAmbient) + vec3(uFlood * max(dot(n, toEye), 0.0));
#if LIGHT_COUNT > 0
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 l = uLightPosition[i] - vEyePosition;
        float d = length(l);
        float fall = 1.0 / (1.0 + uLightAttenuation[i] * d);
        light += uLightColor[i] * max(dot(n, l / max(d, 1e-6)), 0.0) * fall;
    }
#endif
    vec3 colour = base.rgb * light + uEmissive;
#endif
#if FOG
    float f = clamp((length(vEyePosition) - uFogStart) / max(uFogEnd - uFogStart, 1e-6), 0.0, 1.0);
    colour = mix(colour, uSky, f);
#endif
    fragColor = vec4(clamp(colour, 0.0, 1.0), base.a);
}
)";

constexpr double kPi = 3.14159265358979323846;

// How deep one depth range may be, its far end over its near end. With a 24-bit depth buffer
// surfaces 1/30,000 of their distance apart still sort at a range's far end, and better nearer.
constexpr double kRangeDepthRatio = 500.0;
// How far, as a fraction of the distance, a range reaches nearer than its near end. A surface
// crossing from one range into the next is cut by both ranges' planes, which rounding can leave
// a pixel apart: drawn a little further by the farther range (and over by the nearer one), it
// shows no gap. Translucent surfaces are cut exactly where ranges meet, so none is drawn twice.
constexpr double kRangeOverlap = 1e-3;
// Triangles per piece of a large mesh: small enough that a view from orbit leaves most of the
// Earth's pieces out, large enough that the tests per piece cost nothing beside the drawing.
constexpr std::size_t kChunkTriangles = 256;

// Determinant of the upper left 3x3 part. It is negative when the matrix mirrors, which reverses
// the winding of the triangles. Turning X and Z over together, as render() does, gives (-1)(1)(-1)
// = 1 and so mirrors nothing.
double determinant3(const scene::Matrix4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Narrows to float at the last moment. The matrices come from collect(), which has the camera
// already multiplied in, so large world offsets have cancelled before the rounding.
QMatrix4x4 toQt(const scene::Matrix4& m) {
    QMatrix4x4 q;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) q(r, c) = static_cast<float>(m.at(r, c));
    }
    return q;
}

// Looks at each fourth byte from offset 3, the alpha of each pixel. A single value below 255 is
// enough to send the whole mesh to the blended surfaces.
bool isTranslucent(const scene::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return true;
    }
    return false;
}

// Makes the corners (-1,-1), (3,-1) and (-1,3) from gl_VertexID alone, so no vertex buffer is
// needed. The core profile still wants a vertex array bound for the draw, which is what
// cube_.emptyVao is for.
const char* kFisheyeVertexShader = R"(#version 330 core
out vec2 vPosition;
void main() {
    // One triangle over the whole viewport.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vPosition = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Lengths are in half heights of the picture, so r is 1 at the top edge and theta there is
// uHalfField. For a field of 180 degrees the top edge looks along (0, 1, 0), straight up. At r = 0
// there is no direction around the axis, and the zero vector avoids the division. sampledTexels()
// repeats this calculation and has to change with it.
const char* kFisheyeFragmentShader = R"(#version 330 core
in vec2 vPosition;
uniform samplerCube uCube;
uniform float uHalfField;
uniform float uAspect;
out vec4 fragColor;
void main() {
    vec2 p = vec2(vPosition.x * uAspect, vPosition.y);
    float r = length(p);
    float theta = r * uHalfField;
    vec2 around = r > 0.0 ? p / r : vec2(0.0);
    vec3 direction = vec3(sin(theta) * around.x, sin(theta) * around.y, -cos(theta));
    fragColor = texture(uCube, direction);
}
)";

}  // namespace

// The vertex arrays, buffers and textures are deleted by release(), which has to run earlier,
// while the GL context is current.
SceneRenderer::~SceneRenderer() = default;

// Packs the key into an index of programs_, one binary digit for each switch and the light count
// above them. One light, textured, lit and with fog gives ((1*2+1)*2+0)*2+1 = 13; unlit, textured
// and with fog gives 7 whatever the light count.
std::size_t SceneRenderer::slotOf(const ProgramKey& key) {
    // Unlit programs light nothing: one for every count.
    const int lights = key.unlit ? 0 : std::clamp(key.lights, 0, kMaxLights);
    return ((static_cast<std::size_t>(lights) * 2 + key.textured) * 2 + key.unlit) * 2 + key.fog;
}

// Returns the cached program of the key, compiling it on first use, or null if it cannot be built.
// The failure is remembered in the slot, so a broken variant is not compiled again at each draw.
SceneRenderer::Program* SceneRenderer::programFor(const ProgramKey& key, QString* error) {
    Program& slot = programs_[slotOf(key)];
    if (slot.program) return &slot;
    if (slot.failed) return nullptr;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // Has to be the same count that slotOf() uses, or a slot would hold a program with another
    // LIGHT_COUNT than its key asks for.
    const int lights = key.unlit ? 0 : std::clamp(key.lights, 0, kMaxLights);
    // The #version line must come before the rest of the source, so it is put here ahead of the
    // defines and kFragmentShader carries none.
    const QByteArray fragment = "#version 330 core\n#define LIGHT_COUNT " + QByteArray::number(lights) +
                                "\n#define TEXTURED " + QByteArray::number(int(key.textured)) + "\n#define UNLIT " +
                                QByteArray::number(int(key.unlit)) + "\n#define FOG " + QByteArray::number(int(key.fog)) +
                                "\n" + kFragmentShader;
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program->link()) {
        // Told once: the draws that need it are left out from then on.
        if (error != nullptr) {
            *error = program->log();
        } else {
            qWarning("Scene renderer: a shader did not compile, its surfaces are not drawn: %s", qPrintable(program->log()));
        }
        slot.failed = true;
        return nullptr;
    }
    // These uniforms change with each mesh or each depth range, so their locations are looked up
    // once. Those set once a pass go by name in use().
    slot.at.modelView = program->uniformLocation("uModelView");
    slot.at.normalMatrix = program->uniformLocation("uNormalMatrix");
    slot.at.diffuse = program->uniformLocation("uDiffuse");
    slot.at.emissive = program->uniformLocation("uEmissive");
    slot.at.alpha = program->uniformLocation("uAlpha");
    slot.at.projection = program->uniformLocation("uProjection");
    slot.at.cut = program->uniformLocation("uCut");
    // Zero stands for not yet prepared: renderPass and setProjection raise their counters before
    // drawing, so the first use() fills in the uniforms.
    slot.preparedPass = 0;
    slot.preparedProjection = 0;
    slot.program = std::move(program);
    return &slot;
}

// Returns false if a needed shader fails, with its log in error when that is given. The programs
// made so far are dropped then, and initialized_ stays unset, so renderPass() only clears the
// view.
bool SceneRenderer::initialize(QString* error) {
    // Comes before the shaders so that the GL calls that clear the view work even when compiling
    // fails below.
    initializeOpenGLFunctions();
    // The fullest program proves the context can run them all; the others follow on first use.
    if (programFor({kMaxLights, true, false, true}, error) == nullptr || programFor({0, true, true, true}, error) == nullptr) {
        programs_ = {};
        return false;
    }
    fisheye_ = std::make_unique<QOpenGLShaderProgram>();
    if (!fisheye_->addShaderFromSourceCode(QOpenGLShader::Vertex, kFisheyeVertexShader) ||
        !fisheye_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFisheyeFragmentShader) || !fisheye_->link()) {
        if (error != nullptr) *error = fisheye_->log();
        fisheye_.reset();
        programs_ = {};
        return false;
    }
    initialized_ = true;
    return true;
}

// Deletes the GL objects and empties the caches, so the context must be current. A second call
// finds initialized_ false and does nothing.
void SceneRenderer::release() {
    if (!initialized_) return;
    for (auto& [key, shape] : shapes_) deleteShape(shape);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    shapes_.clear();
    textures_.clear();
    releaseCube();
    programs_ = {};
    // It pointed into programs_, whose programs have just been destroyed.
    current_ = nullptr;
    fisheye_.reset();
    initialized_ = false;
}

// Walks the tree from parent to child and adds a draw item for each mesh that may show. Matrices
// multiply on the way down, so `here` takes a point of the element straight to the eye frame.
// unlit and backFaces are inherited: once a group sets one, nothing below it can clear it. An
// invisible element hides its whole subtree. Shapes and textures met here are uploaded if they are
// new.
void SceneRenderer::collect(const scene::Element& element, const scene::Matrix4& parent, bool unlit,
                            bool backFaces, const scene::ViewVolume& volume, std::vector<DrawItem>& out) {
    if (!element.visible) return;
    const scene::Matrix4 here = parent * element.localMatrix();
    unlit = unlit || element.nullShader;
    backFaces = backFaces || element.renderBackFaces;
    if (const auto* group = dynamic_cast<const scene::Group*>(&element)) {
        for (const auto& item : group->items()) collect(*item, here, unlit, backFaces, volume, out);
        return;
    }
    const auto* object = dynamic_cast<const scene::Object*>(&element);
    // A negative index means that the object draws no shape at the moment.
    if (object == nullptr || object->drawnShapeIndex() < 0) return;
    const auto& shape = object->shapes()[static_cast<std::size_t>(object->drawnShapeIndex())];
    const GpuShape& gpu = shapeFor(shape);
    // The largest scale keeps a ball around its mesh when the axes are scaled unevenly. The ball
    // may come out too big, which costs a needless draw but never loses a visible surface.
    const double scale = here.largestScale();
    // The eye frame looks along -Z, the volume along +Z.
    const auto ahead = [&here](const scene::Vector3& p) {
        const scene::Vector3 eye = here.transformPoint(p);
        return scene::Vector3{eye.x, eye.y, -eye.z};
    };
    // A point in the volume lies no nearer ahead than its distance times the cosine of the angle
    // from the axis to the volume's furthest corner: a ball around the eye but far from it (the
    // Earth seen from orbit) reaches no nearer than that.
    const double slopeX = std::max(std::abs(volume.left), std::abs(volume.right));
    const double slopeY = std::max(std::abs(volume.bottom), std::abs(volume.top));
    // The volume's sides are slopes, sideways distance over distance ahead. With both slopes 1
    // this is 1 / sqrt(3) = 0.577; a ball of radius 6400 centred 6800 straight to the side then
    // reaches no nearer ahead than 400 * 0.577 = 231, where centre.z - radius alone would say
    // -6400.
    const double cornerCos = 1.0 / std::sqrt(1.0 + slopeX * slopeX + slopeY * slopeY);
    const auto nearestAhead = [cornerCos](const scene::Vector3& centre, double radius) {
        return std::max(centre.z - radius, (centre.length() - radius) * cornerCos);
    };
    const double objectNearest = nearestAhead(ahead(gpu.whole.centre), gpu.whole.radius * scale);
    for (std::size_t i = 0; i < shape->meshes.size(); ++i) {
        const scene::Mesh& mesh = shape->meshes[i];
        if (mesh.indices.empty()) continue;
        const scene::Vector3 centre = ahead(gpu.spheres[i].centre);
        const double radius = gpu.spheres[i].radius * scale;
        if (!scene::mayShow(volume, centre, radius)) continue;
        // The reach is clipped to the volume, so depthRanges() gets distances no nearer than
        // hither, which renderPass keeps above zero.
        const double nearest = std::max(nearestAhead(centre, radius), volume.hither);
        const double farthest = std::min(centre.z + radius, volume.yon);
        if (nearest > farthest) continue;  // passes by a corner of the volume without entering it
        DrawItem item;
        item.mesh = &mesh;
        item.shape = shape;
        item.meshIndex = i;
        item.modelView = here;
        item.unlit = unlit;
        item.backFaces = backFaces || mesh.twoSided;
        item.translucent = translucent(mesh);
        item.nearest = nearest;
        item.farthest = farthest;
        // Meshes of one object keep their order among themselves: the object's reach orders them.
        item.order = item.translucent ? -here.at(2, 3) : objectNearest;
        out.push_back(std::move(item));
    }
}

// Finds the shape's GPU copy by its address, uploading it on first use. The entry's own reference
// in `keep` holds the shape, so the address cannot pass to another shape while it is cached. A
// changed number of meshes makes the copy be rebuilt; the vertices themselves are not compared.
SceneRenderer::GpuShape& SceneRenderer::shapeFor(const std::shared_ptr<scene::Shape>& shape) {
    auto found = shapes_.find(shape.get());
    if (found != shapes_.end() && found->second.meshes.size() == shape->meshes.size()) return found->second;
    if (found != shapes_.end()) {
        deleteShape(found->second);
        shapes_.erase(found);
    }
    GpuShape gpu;
    gpu.keep = shape;
    gpu.whole = shape->boundingSphere();
    for (const scene::Mesh& mesh : shape->meshes) {
        gpu.meshes.push_back(upload(mesh));
        // One ball for each mesh, at the same index as its buffers; collect() and draw() rely on
        // the two lists running in step with shape->meshes.
        gpu.spheres.push_back(scene::boundingSphere(std::span<const scene::Mesh>(&mesh, 1)));
    }
    return shapes_.emplace(shape.get(), std::move(gpu)).first->second;
}

void SceneRenderer::deleteShape(GpuShape& shape) {
    for (GpuMesh& m : shape.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    // With the names forgotten, a second call for the same shape deletes nothing.
    shape.meshes.clear();
}

// Packs a mesh into one interleaved buffer of 8 floats a vertex: position, normal and texture
// coordinates at byte offsets 0, 12 and 24, with a stride of 32. A vertex without a normal gets
// (0, 0, 1) and one without coordinates gets (0, 0), so the arrays may be shorter than the
// positions.
SceneRenderer::GpuMesh SceneRenderer::upload(const scene::Mesh& mesh) {
    GpuMesh gpu;
    std::vector<float> data;
    data.reserve(mesh.positions.size() * 8);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        const std::array<float, 3> n = i < mesh.normals.size() ? mesh.normals[i] : std::array<float, 3>{0, 0, 1};
        const std::array<float, 2> uv = i < mesh.uvs.size() ? mesh.uvs[i] : std::array<float, 2>{0, 0};
        data.insert(data.end(), {p[0], p[1], p[2], n[0], n[1], n[2], uv[0], uv[1]});
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (std::uint32_t index : mesh.indices) {
        // An index without a vertex would make the card read outside the vertex buffer.
        if (index < mesh.positions.size()) indices.push_back(index);
    }
    indices.resize(indices.size() / 3 * 3);
    scene::ChunkedIndices chunked = scene::splitIntoChunks(mesh.positions, indices, kChunkTriangles);
    // The chunks' firstIndex values count in the order splitIntoChunks returns, so that order is
    // the one uploaded.
    indices = std::move(chunked.indices);
    gpu.chunks = std::move(chunked.chunks);
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ebo);
    // The index buffer's binding is stored in the vertex array, so it has to be bound while
    // gpu.vao is. draw() then needs to bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later binding of an index buffer does not change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indices.size());
    return gpu;
}

// Returns null for a missing or empty image, and the mesh is then drawn in its plain colour.
// Otherwise the texture is cached by the image's address, which `keep` holds in use. rgba must
// hold width * height * 4 bytes, as the copy below reads that many.
SceneRenderer::GpuTexture* SceneRenderer::textureFor(const std::shared_ptr<scene::Image>& image) {
    if (!image || image->empty()) return nullptr;
    auto found = textures_.find(image.get());
    if (found != textures_.end()) return &found->second;
    GpuTexture gpu;
    gpu.keep = image;
    gpu.translucent = isTranslucent(*image);
    // Picture rows run from the top; texture rows from the bottom (v = 0).
    std::vector<std::uint8_t> flipped(image->rgba.size());
    const std::size_t row = static_cast<std::size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y) {
        // In a picture of 4 rows, row 0 goes to row 3 and row 3 to row 0.
        std::copy_n(image->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image->height - 1 - y)));
    }
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeats sideways, so the left and right edges filter into one another. Upwards it is
    // clamped, or the top row would blend with the bottom one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &textures_.emplace(image.get(), std::move(gpu)).first->second;
}

// True if the material or a texel of its texture lets the background through. Asking uploads the
// texture if it is new, so collect() already fills the texture cache.
bool SceneRenderer::translucent(const scene::Mesh& mesh) {
    if (mesh.material.alpha < 1.0) return true;
    const GpuTexture* t = textureFor(mesh.material.texture);
    return t != nullptr && t->translucent;
}

// Binds the key's program if it is not the bound one and brings its uniforms up to date. GL keeps
// uniform values within each program, so the projection is sent once for each depth range and the
// rest once for each pass, however many meshes share the program. False means that the program
// could not be built and the mesh is left out.
bool SceneRenderer::use(const ProgramKey& key) {
    Program* program = programFor(key);
    if (program == nullptr) return false;
    if (program != current_) {
        program->program->bind();
        current_ = program;
    }
    QOpenGLShaderProgram& p = *program->program;
    const PassUniforms& u = passUniforms_;
    // Must follow the binding above, since setUniformValue writes to the bound program.
    if (program->preparedProjection != projection_) {
        program->preparedProjection = projection_;
        p.setUniformValue(program->at.projection, u.projection);
        p.setUniformValue(program->at.cut, u.cut);
    }
    if (program->preparedPass == pass_) return true;
    program->preparedPass = pass_;
    p.setUniformValue("uTexture", 0);
    p.setUniformValue("uAmbient", u.ambient);
    p.setUniformValue("uFlood", u.flood);
    // An unlit program is compiled without the light arrays, so there is nothing to set.
    if (!key.unlit) {
        for (int i = 0; i < u.lights; ++i) {
            const QByteArray index = QByteArray::number(i);
            p.setUniformValue(("uLightPosition[" + index + "]").constData(), u.lightPosition[static_cast<std::size_t>(i)]);
            p.setUniformValue(("uLightColor[" + index + "]").constData(), u.lightColor[static_cast<std::size_t>(i)]);
            p.setUniformValue(("uLightAttenuation[" + index + "]").constData(), u.lightAttenuation[static_cast<std::size_t>(i)]);
        }
    }
    p.setUniformValue("uFogStart", u.fogStart);
    p.setUniformValue("uFogEnd", u.fogEnd);
    p.setUniformValue("uSky", u.sky);
    return true;
}

// Draws one item with the state of the current pass and depth range. The program follows from the
// item and the pass: a mesh with a texture but no coordinates counts as untextured.
void SceneRenderer::draw(const DrawItem& item) {
    const scene::Mesh& mesh = *item.mesh;
    const auto& m = mesh.material;
    const GpuTexture* texture = textureFor(m.texture);
    const bool textured = texture != nullptr && !mesh.uvs.empty();
    if (!use({passUniforms_.lights, textured, item.unlit, passUniforms_.fog})) return;
    const Locations& at = current_->at;
    QOpenGLShaderProgram& program = *current_->program;
    const GpuMesh& gpu = shapeFor(item.shape).meshes[item.meshIndex];
    const QMatrix4x4 modelView = toQt(item.modelView);
    program.setUniformValue(at.modelView, modelView);
    // The inverse transpose keeps normals at right angles to their surface when the axes are
    // scaled unevenly.
    program.setUniformValue(at.normalMatrix, modelView.normalMatrix());
    program.setUniformValue(at.diffuse, QVector3D(float(m.diffuse.r), float(m.diffuse.g), float(m.diffuse.b)));
    program.setUniformValue(at.emissive, QVector3D(float(m.emissive.r), float(m.emissive.g), float(m.emissive.b)));
    program.setUniformValue(at.alpha, float(std::clamp(m.alpha, 0.0, 1.0)));
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->id);
    }
    if (item.backFaces) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(gpu.vao);
    // A mesh without pieces is drawn whole.
    if (gpu.chunks.empty()) {
        drawIndices(0, static_cast<std::size_t>(gpu.indexCount));
        return;
    }
    // A large mesh: only its pieces that can show, neighbours drawn together. A piece can be
    // left out only where the rasterizer would draw none of it: wholly outside the view, or
    // (back faces culled, the frame not mirrored) every face turned away from the eye.
    const scene::Matrix4& here = item.modelView;
    const double scale = here.largestScale();
    const bool culling = !item.backFaces && determinant3(here) > 0.0;
    // Joins neighbouring pieces into one call. With pieces of 768 indices of which the third is
    // hidden, the first two make the run 0 to 1536; the fourth starts at 2304, so that run is
    // drawn and a new one begins, and the call after the loop draws 2304 to 3072. If the first
    // piece is hidden, the empty run 0 to 0 is handed over and drawIndices() ignores it.
    std::size_t runStart = 0, runEnd = 0;
    for (const scene::MeshChunk& chunk : gpu.chunks) {
        const scene::Vector3 centre = here.transformPoint(chunk.ball.centre);
        // z changes sign because the volume looks along +Z and the eye frame along -Z.
        bool shows = scene::mayShow(passVolume_, {centre.x, centre.y, -centre.z}, chunk.ball.radius * scale);
        if (shows && culling) shows = !scene::facesAway(chunk, centre, here.transformDirection(chunk.coneAxis), scale);
        if (!shows) continue;
        if (chunk.firstIndex != runEnd) {
            drawIndices(runStart, runEnd - runStart);
            runStart = chunk.firstIndex;
        }
        runEnd = chunk.firstIndex + chunk.indexCount;
    }
    drawIndices(runStart, runEnd - runStart);
}

void SceneRenderer::drawIndices(std::size_t first, std::size_t count) {
    if (count == 0) return;
    // With an index buffer bound, the last argument is an offset in bytes: index 2304 lies at byte
    // 9216.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    // Adds up over all the ranges and cube faces of a frame; render() sets it back to 0.
    lastTriangles_ += count / 3;
}

// Drops the shapes and images that this cache alone still holds. Shapes go first: erasing one can
// give up the last other reference to its images, which then leave in the same sweep.
void SceneRenderer::releaseUnused() {
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.keep.use_count() == 1) {
            deleteShape(it->second);
            it = shapes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.keep.use_count() == 1) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::render(const scene::View& view, int pixelWidth, int pixelHeight) {
    lastTriangles_ = 0;
    // Camera frame (+Z ahead, +Y up) to OpenGL's eye frame (-Z ahead): half a turn about Y.
    const scene::Matrix4 toEye = scene::Matrix4::scaling({-1.0, 1.0, -1.0}) * view.viewMatrix();
    // The fisheye needs its shader and a picture with a size. Without them renderPass() is called
    // instead and returns after clearing.
    if (initialized_ && pixelWidth > 0 && pixelHeight > 0 && view.drawnFieldOfView() > kFisheyeAboveDegrees) {
        renderFisheye(view, toEye, pixelWidth, pixelHeight);
    } else {
        renderPass(view, toEye, view.drawnFieldOfView(), pixelWidth, pixelHeight, Window{});
    }
    if (++frames_ % 120 == 0) releaseUnused();
}

// Splits the distances the items reach into ranges, far to near, each at most kRangeDepthRatio
// deep. Items reaching 1000 to 100000 and 2 to 10 give the range 1000 to 100000, then 2 to 10,
// with nothing for the gap. A single item from 1 to 10000 gives 20 to 10000, then 1 to 20. Nearest
// distances must be above zero: each further range begins nearer, and the loop ends once no item
// reaches nearer than the last range.
std::vector<SceneRenderer::DepthRange> SceneRenderer::depthRanges(const std::vector<DrawItem>& items) {
    std::vector<DepthRange> ranges;
    double farEnd = 0.0;
    for (const DrawItem& item : items) farEnd = std::max(farEnd, item.farthest);
    if (items.empty()) return ranges;
    for (;;) {
        // As deep as allowed, but no nearer than the nearest surface there.
        const double deepest = farEnd / kRangeDepthRatio;
        double nearEnd = farEnd;
        for (const DrawItem& item : items) {
            if (item.farthest >= deepest && item.nearest <= farEnd) nearEnd = std::min(nearEnd, std::max(item.nearest, deepest));
        }
        ranges.push_back({nearEnd, farEnd});
        // The next range begins at the farthest surface nearer than this one; an empty stretch
        // between them needs no range.
        double next = 0.0;
        for (const DrawItem& item : items) {
            // An item that the range cuts through goes on at nearEnd itself; one wholly nearer
            // starts the next range at its own far end.
            if (item.nearest < nearEnd) next = std::max(next, std::min(item.farthest, nearEnd));
        }
        if (next <= 0.0) return ranges;
        farEnd = next;
    }
}

// Builds the perspective matrix for a vertical field of view and stores it with the translucent
// cut. Both planes must be above zero and differ, or the depth terms divide by zero.
void SceneRenderer::setProjection(double fieldOfViewDegrees, double aspect, double nearPlane, double farPlane,
                                  double cutNear, double cutFar) {
    // Degrees times pi / 360 is half the angle in radians. A field of 90 degrees gives f = 1, so a
    // point as high as it is far lands on the top edge.
    const double f = 1.0 / std::tan(fieldOfViewDegrees * kPi / 360.0);
    scene::Matrix4 m;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    m.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    m.at(2, 3) = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    // Makes w the distance ahead, so that the division by w shrinks what is far.
    m.at(3, 2) = -1.0;
    m.at(3, 3) = 0.0;
    passUniforms_.projection = toQt(m);
    passUniforms_.cut = QVector2D(float(cutNear), float(cutFar));
    // Marks the projection held by each program as out of date for use().
    ++projection_;
}

// Draws the whole scene into the bound framebuffer as seen through toEye. `window` is the part of
// the picture that matters, from -1 to 1 across and up: it narrows the volume used to leave meshes
// out and does not change the projection.
void SceneRenderer::renderPass(const scene::View& view, const scene::Matrix4& toEye, double fieldOfViewDegrees,
                               int pixelWidth, int pixelHeight, const Window& window) {
    glViewport(0, 0, pixelWidth, pixelHeight);
    glClearColor(float(view.skyColor.r), float(view.skyColor.g), float(view.skyColor.b), 1.0f);
    // glClear leaves the depth buffer alone while depth writing is off.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!initialized_ || pixelWidth <= 0 || pixelHeight <= 0) return;

    const double aspect = static_cast<double>(pixelWidth) / pixelHeight;
    const double nearPlane = std::max(view.hither, 1e-3);
    // Keeps the far plane a little beyond the near one, whatever the view asks for, so the
    // projection has some depth.
    const double farPlane = std::max(view.yon, nearPlane * 1.001);
    const double tanY = std::tan(fieldOfViewDegrees * kPi / 360.0);
    const double tanX = tanY * aspect;
    // Slopes of the window's sides. In a square 90-degree view the tangents are 1, so a window
    // from -0.5 to 1 across gives the slopes -0.5 and 1.
    const scene::ViewVolume volume{tanX * window.left, tanX * window.right, tanY * window.bottom, tanY * window.top,
                                   nearPlane, farPlane};
    passVolume_ = volume;
    std::vector<DrawItem> items;
    collect(*view.objectsGroup(), toEye, false, false, volume, items);

    PassUniforms& u = passUniforms_;
    u.ambient = float(view.ambientLight / 100.0);
    u.flood = float(view.floodLight / 100.0);
    u.lights = std::clamp(view.lightCount(), 0, kMaxLights);
    for (int i = 0; i < u.lights; ++i) {
        const scene::Light& light = view.light(i);
        // The fragment shader lights in the eye frame, so the lights are moved there once for the
        // pass.
        const scene::Vector3 p = toEye.transformPoint(light.position);
        const float level = float(light.brightness / 100.0);
        const auto slot = static_cast<std::size_t>(i);
        u.lightPosition[slot] = QVector3D(float(p.x), float(p.y), float(p.z));
        u.lightColor[slot] = QVector3D(float(light.color.r) * level, float(light.color.g) * level, float(light.color.b) * level);
        u.lightAttenuation[slot] = float(std::max(0.0, light.attenuation));
    }
    u.fog = view.fogVisible;
    // fogStart is a fraction of the far distance: 0.25 with a far plane at 10000 starts the fog at
    // 2500, and it is complete at 10000.
    u.fogStart = float(std::clamp(view.fogStart, 0.0, 1.0) * farPlane);
    u.fogEnd = float(farPlane);
    u.sky = QVector3D(float(view.skyColor.r), float(view.skyColor.g), float(view.skyColor.b));
    ++pass_;
    // Other code may have bound its own program since the last pass, so the first draw has to bind
    // again.
    current_ = nullptr;

    glEnable(GL_DEPTH_TEST);
    // Of two surfaces at the same depth the later one wins, so the order of an object's meshes
    // counts.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Alpha has its own factors so that the picture stays opaque over its cleared alpha of 1:
    // half-transparent smoke gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const std::vector<DepthRange> ranges = depthRanges(items);
    std::vector<const DrawItem*> opaque;
    std::vector<const DrawItem*> blended;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const DepthRange& range = ranges[k];
        // Depth values of two ranges do not compare, so each nearer range starts afresh and is
        // drawn over the farther ones. The first uses the clear made at the start of the pass.
        if (k > 0) glClear(GL_DEPTH_BUFFER_BIT);
        opaque.clear();
        blended.clear();
        for (const DrawItem& item : items) {
            // An item that spans several ranges is drawn in each of them and cut by their planes.
            if (item.farthest < range.nearEnd || item.nearest > range.farEnd) continue;
            (item.translucent ? blended : opaque).push_back(&item);
        }
        const bool farthest = k == 0, nearest = k + 1 == ranges.size();
        // For ranges 20 to 10000 and 1 to 20, the farther one is projected from 19.98 and the
        // nearer one up to exactly 20, while the translucent cut falls at 20 in both. At the outer
        // ends the cut is set to 0 and to twice the far plane, so it takes nothing away there.
        setProjection(fieldOfViewDegrees, aspect, std::max(range.nearEnd * (1.0 - kRangeOverlap), nearPlane),
                      farthest ? std::min(range.farEnd * (1.0 + kRangeOverlap), farPlane) : range.farEnd,
                      nearest ? 0.0 : range.nearEnd, farthest ? farPlane * 2.0 : range.farEnd);
        // Nearest first, so that hidden pixels are turned away before they are shaded.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) { return a->order < b->order; });
        for (const DrawItem* item : opaque) draw(*item);
        if (blended.empty()) continue;
        // Translucent surfaces after the opaque ones, far to near, without writing depth.
        std::stable_sort(blended.begin(), blended.end(), [](const DrawItem* a, const DrawItem* b) { return a->order > b->order; });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glEnable(GL_CLIP_DISTANCE0);
        glEnable(GL_CLIP_DISTANCE1);
        // Depth is still tested, so opaque surfaces in front hide these.
        for (const DrawItem* item : blended) draw(*item);
        glDisable(GL_CLIP_DISTANCE0);
        glDisable(GL_CLIP_DISTANCE1);
        // Needed before the next range, whose depth clear and opaque surfaces both write depth.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    if (current_ != nullptr) current_->program->release();
    current_ = nullptr;
}

// Makes the cube map and its depth buffer for faces of the given size, keeping those at hand if
// the size has not changed. The faces are attached to the framebuffer later, one by one, in
// renderFisheye().
void SceneRenderer::ensureCube(int size) {
    if (cube_.size == size && cube_.fbo != 0) return;
    releaseCube();
    cube_.size = size;
    glGenTextures(1, &cube_.texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_.texture);
    for (int face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // The texture has no mipmaps, and the default filter, which wants them, would leave it
    // incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &cube_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, cube_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glGenFramebuffers(1, &cube_.fbo);
    glGenVertexArrays(1, &cube_.emptyVao);
}

void SceneRenderer::releaseCube() {
    if (cube_.fbo != 0) glDeleteFramebuffers(1, &cube_.fbo);
    if (cube_.depth != 0) glDeleteRenderbuffers(1, &cube_.depth);
    if (cube_.texture != 0) glDeleteTextures(1, &cube_.texture);
    if (cube_.emptyVao != 0) glDeleteVertexArrays(1, &cube_.emptyVao);
    // Zeroes the names, so that another call deletes nothing and ensureCube() sees that there is
    // no cube.
    cube_ = {};
}

// Works out, for each cube face, the rectangle of texels the fisheye picture reads, by following
// the fragment shader's calculation for each pixel. The inputs are stored with the result so that
// renderFisheye() can tell when it still holds.
SceneRenderer::FisheyeCover SceneRenderer::sampledTexels(int width, int height, double halfField, int size) {
    FisheyeCover cover;
    cover.width = width;
    cover.height = height;
    cover.size = size;
    cover.halfField = halfField;
    // Begins with an inside-out rectangle, which the first sample replaces through min and max. A
    // face without samples stays that way and is skipped.
    for (TexelRect& r : cover.faces) r = {size, size, 0, 0};
    // The direction the fisheye's fragment shader samples at each pixel's centre, and where it
    // falls on the cube: on the face of its largest component (on each, where two are equal),
    // at the face coordinates OpenGL gives that face.
    const double aspect = static_cast<double>(width) / height;
    for (int j = 0; j < height; ++j) {
        const double y = (j + 0.5) / height * 2.0 - 1.0;
        for (int i = 0; i < width; ++i) {
            const double x = ((i + 0.5) / width * 2.0 - 1.0) * aspect;
            const double r = std::hypot(x, y);
            const double theta = r * halfField;
            const double across = r > 0.0 ? std::sin(theta) / r : 0.0;
            const std::array<double, 3> d{across * x, across * y, -std::cos(theta)};
            const double most = std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
            for (int axis = 0; axis < 3; ++axis) {
                const double major = d[static_cast<std::size_t>(axis)];
                // On an edge between faces the card's rounding may choose either one, so nearly
                // equal components count for both.
                if (std::abs(major) < most * (1.0 - 1e-6)) continue;
                const bool negative = major < 0.0;
                // Cube map order is +X, -X, +Y, -Y, +Z, -Z: straight ahead, (0, 0, -1), has axis 2
                // and is negative, which gives face 5. There sc and tc are 0, so u and v are half
                // the size.
                const int face = axis * 2 + (negative ? 1 : 0);
                double sc = 0.0, tc = 0.0;
                switch (face) {
                    case 0: sc = -d[2]; tc = -d[1]; break;
                    case 1: sc = d[2]; tc = -d[1]; break;
                    case 2: sc = d[0]; tc = d[2]; break;
                    case 3: sc = d[0]; tc = -d[2]; break;
                    case 4: sc = d[0]; tc = -d[1]; break;
                    default: sc = -d[0]; tc = -d[1]; break;
                }
                const double u = (sc / std::abs(major) + 1.0) * 0.5 * size;
                const double v = (tc / std::abs(major) + 1.0) * 0.5 * size;
                // Linear filtering reads the texels either side of the sample; one more each
                // way covers the rounding of the shader's direction.
                const int u0 = static_cast<int>(std::floor(u - 0.5)), v0 = static_cast<int>(std::floor(v - 0.5));
                TexelRect& rect = cover.faces[static_cast<std::size_t>(face)];
                // The far ends are exclusive. For u = 256 on a face of 512, u0 is 255, filtering
                // reads texels 255 and 256, and the rectangle runs from 254 up to but not
                // including 258.
                rect.x0 = std::min(rect.x0, std::max(u0 - 1, 0));
                rect.y0 = std::min(rect.y0, std::max(v0 - 1, 0));
                rect.x1 = std::max(rect.x1, std::min(u0 + 3, size));
                rect.y1 = std::max(rect.y1, std::min(v0 + 3, size));
            }
        }
    }
    return cover;
}

// Draws the scene onto the cube faces in use, then bends them into the picture with one triangle.
// It changes the framebuffer binding and puts it back before drawing the picture.
void SceneRenderer::renderFisheye(const scene::View& view, const scene::Matrix4& toEye, int pixelWidth, int pixelHeight) {
    GLint target = 0;
    // The caller's target need not be framebuffer 0, so it is remembered.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // Faces as fine as the picture where it is finest: at its centre the fisheye spreads
    // (height / 2) / halfField pixels over a radian, and a face's centre size / 2.
    const double halfField = view.drawnFieldOfView() * kPi / 360.0;
    // Setting the two densities equal gives size = height / halfField: 720 pixels at 180 degrees
    // make 720 / 1.5708, rounded up to 459.
    const int size = std::clamp(static_cast<int>(std::ceil(pixelHeight / halfField)), 64, 2048);
    ensureCube(size);
    // The cover takes a calculation for each pixel, so it is made again only when one of its
    // inputs changes.
    if (cover_.width != pixelWidth || cover_.height != pixelHeight || cover_.size != size || cover_.halfField != halfField) {
        cover_ = sampledTexels(pixelWidth, pixelHeight, halfField, size);
    }

    // The six 90-degree views around the eye, in the cube map's face order and orientation.
    struct Face {
        scene::Vector3 forward, up;
    };
    // Cube map rows run opposite to the picture's, so the four faces around the sides have -Y as
    // their up direction.
    const Face faces[6] = {{{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                           {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}}};
    glBindFramebuffer(GL_FRAMEBUFFER, cube_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, cube_.depth);
    // Each face only where the fisheye reads it; a face it does not read is not drawn at all.
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < 6; ++i) {
        const TexelRect& part = cover_.faces[static_cast<std::size_t>(i)];
        if (part.empty()) continue;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i),
                               cube_.texture, 0);
        // Rows of the face's eye frame: right, up and backward in the main eye frame.
        const scene::Vector3 back = -faces[i].forward;
        // up x back completes a right-handed frame, so `turn` is a pure rotation and the triangles
        // keep their winding. For the last face, up (0, -1, 0) and back (0, 0, 1) give right =
        // (-1, 0, 0), which matches sc = -d[0] in sampledTexels().
        const scene::Vector3 right = faces[i].up.cross(back);
        scene::Matrix4 turn;
        const scene::Vector3 rows[3] = {right, faces[i].up, back};
        for (int r = 0; r < 3; ++r) {
            turn.at(r, 0) = rows[r].x;
            turn.at(r, 1) = rows[r].y;
            turn.at(r, 2) = rows[r].z;
        }
        // The scissor also limits the clears in renderPass(), so texels outside the rectangle keep
        // old contents that the fisheye does not read.
        glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        // Turns a texel edge into the window's -1 to 1: on a face of 512, edge 0 is -1, 128 is
        // -0.5 and 512 is 1.
        const auto fraction = [size](int texel) { return 2.0 * texel / size - 1.0; };
        renderPass(view, turn * toEye, 90.0, size, size,
                   {fraction(part.x0), fraction(part.x1), fraction(part.y0), fraction(part.y1)});
    }
    glDisable(GL_SCISSOR_TEST);
    // The cube may not be sampled while it is also being drawn to, so the target changes back
    // first.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    // An equidistant fisheye: the angle from the view axis grows evenly with the distance from
    // the picture's centre, reaching half the field of view at the top and bottom edges.
    glViewport(0, 0, pixelWidth, pixelHeight);
    // renderPass() leaves depth testing on and culling as its last mesh set it; the triangle has
    // to fill every pixel regardless.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    fisheye_->bind();
    fisheye_->setUniformValue("uHalfField", float(halfField));
    fisheye_->setUniformValue("uAspect", float(static_cast<double>(pixelWidth) / pixelHeight));
    fisheye_->setUniformValue("uCube", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_.texture);
    glBindVertexArray(cube_.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    fisheye_->release();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace gl
