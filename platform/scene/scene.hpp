#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/image.hpp"
#include "platform/scene/math.hpp"

namespace scene {

// Colour components from 0 to 1.
struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    bool operator==(const Color&) const = default;
};

struct Material {
    std::string name;
    Color diffuse{0.8, 0.8, 0.8};
    Color emissive{0.0, 0.0, 0.0};
    double alpha = 1.0;  // 1 opaque
    std::string textureName;         // as the model file names it; empty without texture
    std::shared_ptr<Image> texture;  // the picture drawn on the surface, or none
};

// Triangles of one material. positions, normals and uvs run in parallel; indices take three
// at a time, counter-clockwise seen from the front. uvs may be empty (no texture coordinates);
// v = 0 is the bottom row of the texture picture.
struct Mesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::uint32_t> indices;
    Material material;
    bool twoSided = false;  // drawn from both sides whatever the object's switch
};

// Axis-aligned box. A new box is empty (contains nothing).
struct Bounds {
    Vector3 min{1.0, 1.0, 1.0};
    Vector3 max{-1.0, -1.0, -1.0};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 center() const { return (min + max) * 0.5; }
    void add(const Vector3& p);
    void add(const Bounds& b);
    // The box around this one's eight corners after `m`.
    Bounds transformed(const Matrix4& m) const;
};

// A ball around every point of the meshes: centred on their box and as far out as the furthest
// point, so a round shape gets its own radius, not its box's half diagonal.
Sphere boundingSphere(std::span<const Mesh> meshes);

// One model: what one model file or one picture gives an object. Shared between clones.
struct Shape {
    std::string source;  // the file it came from, for messages
    std::vector<Mesh> meshes;
    Bounds bounds() const;
    // A ball around every point of the meshes.
    Sphere boundingSphere() const { return scene::boundingSphere(meshes); }
};

// A flat picture of `width` x `height` scene units, centred on the origin in the XY plane,
// facing +Z, textured with `picture` (its alpha is the mask), drawn from both sides.
std::shared_ptr<Shape> makePictureShape(std::shared_ptr<Image> picture, double width, double height);

class Object;

// Gives the object a further shape: the colour picture as a flat picture whose mask (black
// opaque, white transparent) is `mask`, one scene unit per pixel times `scale`. The mask must
// be of the picture's size (OutOfBoundsException otherwise).
void addShapePictureWithMask(Object& object, const Image& picture, const Image& mask, double scale);

class Group;

// Anything placed in the scene: position, orientation (a live quaternion), scale, visibility
// and the drawing switches. `nullShader`: drawn in its own colours, unaffected by the lights.
// `renderBackFaces`: both sides of every face drawn.
class Element {
public:
    Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
    virtual ~Element() = default;

    Vector3 position;
    Quaternion orientation;
    Vector3 scale{1.0, 1.0, 1.0};
    bool visible = true;
    bool nullShader = false;
    bool renderBackFaces = false;

    void setScale(double uniform) { scale = {uniform, uniform, uniform}; }
    // Turns about the element's own X (pitch), Y (yaw) and Z (roll) axes, radians; the
    // orientation after a turn is a unit rotation (Quaternion::keptUnit).
    void pitch(double radians);
    void yaw(double radians);
    void roll(double radians);

    // The element's own transform: scale, then orientation, then position.
    Matrix4 localMatrix() const;
    // Bounds in the frame the element's position is given in (its group's frame), including
    // hidden parts; empty for an element without geometry.
    virtual Bounds computeBounds() const = 0;

private:
    void turn(const Vector3& axis, double radians);
};

// An object holds several shapes, added one after another, and draws the one chosen by its
// zero-based shape index. Clones share the shapes (and their materials).
class Object : public Element {
public:
    Object() = default;

    void addShape(std::shared_ptr<Shape> shape);
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    const std::vector<std::shared_ptr<Shape>>& shapes() const { return shapes_; }
    // The drawn shape: the one at shapeIndex, the last one for an index past the end, none for a
    // negative index or an object without shapes. drawnShapeIndex() is its index in shapes(),
    // or -1.
    int drawnShapeIndex() const;
    const Shape* currentShape() const;
    Shape* currentShape();
    int shapeIndex = 0;

    // The index-th material of the drawn shape (its meshes in order); throws
    // OutOfBoundsException when there is none.
    Material& material(int index);

    // A new object sharing this one's shapes, with the same placement and switches.
    std::shared_ptr<Object> clone() const;

    Bounds computeBounds() const override;

protected:
    void copyInto(Object& other) const;

private:
    std::vector<std::shared_ptr<Shape>> shapes_;
};

// Elements drawn together, placed by the group's own transform. An element may sit in several
// groups (and so in several views) at once.
class Group : public Element {
public:
    void append(std::shared_ptr<Element> element);
    // Removes every occurrence; true when one was there.
    bool remove(const Element* element);
    int count() const { return static_cast<int>(items_.size()); }
    // Item by position from 0; throws OutOfBoundsException outside 0..count()-1.
    const std::shared_ptr<Element>& item(int index) const;
    const std::vector<std::shared_ptr<Element>>& items() const { return items_; }

    Bounds computeBounds() const override;

private:
    std::vector<std::shared_ptr<Element>> items_;
};

// A point light. Brightness is a level: 100 is full white, more is brighter still, 0 or less
// is off. Attenuation: the light falls off as 1 / (1 + attenuation * distance); 0 does not
// fall off.
struct Light {
    Vector3 position;
    double brightness = 100.0;
    double attenuation = 0.0;
    Color color{1.0, 1.0, 1.0};
};

// The eye of a view: identity orientation looks along +Z with +Y up.
struct Camera {
    Vector3 position;
    Quaternion orientation;
    Vector3 forward() const { return orientation.transform({0.0, 0.0, 1.0}); }
    Vector3 up() const { return orientation.transform({0.0, 1.0, 0.0}); }
    Matrix4 viewMatrix() const;  // scene to camera frame (camera frame: +Z ahead, +Y up)
};

// A 3D view: a camera, its projection, the fog and lights, and the root group of what it
// shows. Levels (ambient, flood, brightness) are integers: 100 is full white.
class View {
public:
    View();

    Camera camera;
    double fieldOfView = 45.0;  // degrees, across the view's height
    double hither = 1.0;        // near plane, scene units
    double yon = 10000.0;       // far plane, scene units
    bool fogVisible = false;
    double fogStart = 0.0;  // fraction of the far plane where the fog begins
    Color skyColor{0.0, 0.0, 0.0};
    int ambientLight = 30;
    int floodLight = 0;  // a light from the camera along its view
    int width = 256;     // pixels, for the aspect ratio and frustum tests
    int height = 256;

    // The root group; replace it with setObjects. Hiding it hides the whole view's contents.
    Group& objects() { return *objects_; }
    const std::shared_ptr<Group>& objectsGroup() const { return objects_; }
    void setObjects(std::shared_ptr<Group> group);

    int addLight(const Light& light);
    int lightCount() const { return static_cast<int>(lights_.size()); }
    // Light by index from 0; throws OutOfBoundsException outside the lights.
    Light& light(int index);
    const Light& light(int index) const;
    const std::vector<Light>& lights() const { return lights_; }

    double aspect() const;
    // The field of view actually drawn: limited to 1..179.5 degrees.
    double drawnFieldOfView() const;
    Matrix4 viewMatrix() const { return camera.viewMatrix(); }

    // True when some part of the box (scene coordinates) lies inside the view's frustum,
    // between the near and the far plane.
    bool inFieldOfView(const Bounds& bounds) const;
    bool inFieldOfView(const Element& element) const { return inFieldOfView(element.computeBounds()); }

    // Asks for a redraw; the drawing widget sets the handler. Counted for tests.
    void update();
    void setUpdateHandler(std::function<void()> handler) { updateHandler_ = std::move(handler); }
    std::uint64_t updateRequests() const { return updateRequests_; }

private:
    std::shared_ptr<Group> objects_;
    std::vector<Light> lights_;
    std::function<void()> updateHandler_;
    std::uint64_t updateRequests_ = 0;
};

}  // namespace scene
