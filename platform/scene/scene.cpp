/*
 * Keeps the tree of elements a view shows and answers where they lie and whether the camera may
 * see them. Objects draw one of their shared shapes, groups nest elements, and boxes are worked
 * out from the leaves up, with an element applying its own localMatrix() before its group takes
 * the result in. A view brings such a box into the camera's frame and tests it against the
 * frustum. Boxes are computed afresh at each call, so they follow changed placements without being
 * told.
 */
#include "platform/scene/scene.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/failures.hpp"

namespace scene {

void Bounds::add(const Vector3& p) {
    // The first point must replace both corners: an empty box runs from 1 down to -1, so widening
    // it with (5, 5, 5) would give 1 to 5 instead of the point alone.
    if (empty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::add(const Bounds& b) {
    // Without this, an empty box would add its own marker corners and stretch the result over -1
    // to 1.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

Bounds Bounds::transformed(const Matrix4& m) const {
    Bounds out;
    if (empty()) return out;
    // Each bit of i picks one side: i = 5 takes max.x, min.y and max.z. All eight are needed
    // because a rotation can make any corner the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.add(m.transformPoint(corner));
    }
    return out;
}

Bounds Shape::bounds() const {
    Bounds b;
    for (const Mesh& mesh : meshes) {
        for (const auto& p : mesh.positions) b.add(Vector3{p[0], p[1], p[2]});
    }
    return b;
}

Sphere boundingSphere(std::span<const Mesh> meshes) {
    Bounds b;
    for (const Mesh& mesh : meshes) {
        for (const auto& p : mesh.positions) b.add(Vector3{p[0], p[1], p[2]});
    }
    Sphere sphere;
    if (b.empty()) return sphere;
    sphere.centre = b.center();
    double furthest = 0.0;
    for (const Mesh& mesh : meshes) {
        for (const auto& p : mesh.positions) {
            const Vector3 d = Vector3{p[0], p[1], p[2]} - sphere.centre;
            // Squared distances order the points just as well, so one root after the loop is
            // enough.
            furthest = std::max(furthest, d.dot(d));
        }
    }
    sphere.radius = std::sqrt(furthest);
    return sphere;
}

std::shared_ptr<Shape> makePictureShape(std::shared_ptr<Image> picture, double width, double height) {
    auto shape = std::make_shared<Shape>();
    shape->source = "picture";
    Mesh quad;
    const auto hw = static_cast<float>(width * 0.5);
    const auto hh = static_cast<float>(height * 0.5);
    quad.positions = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {hw, hh, 0.0f}, {-hw, hh, 0.0f}};
    quad.normals.assign(4, {0.0f, 0.0f, 1.0f});
    // Texture coordinates as in model files: v = 0 is the picture's bottom row.
    quad.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Both triangles share the diagonal 0-2 and run counter-clockwise seen from +Z, in step with
    // the normals.
    quad.indices = {0, 1, 2, 0, 2, 3};
    quad.material.diffuse = {1.0, 1.0, 1.0};
    quad.material.texture = std::move(picture);
    quad.twoSided = true;
    shape->meshes.push_back(std::move(quad));
    return shape;
}

void addShapePictureWithMask(Object& object, const Image& picture, const Image& mask, double scale) {
    // The mask goes into a copy, which leaves the caller's picture as it was.
    auto masked = std::make_shared<Image>(picture);
    setMask(*masked, mask);
    object.addShape(makePictureShape(masked, picture.width * scale, picture.height * scale));
}

void Element::turn(const Vector3& axis, double radians) {
    // A unit rotation, however it was given (a file may give a longer one): the turn would swing
    // a longer one's parts round past 1.
    orientation = orientation.times(Quaternion::aboutAxis(axis, radians)).keptUnit();
}

void Element::pitch(double radians) { turn({1, 0, 0}, radians); }
void Element::yaw(double radians) { turn({0, 1, 0}, radians); }
void Element::roll(double radians) { turn({0, 0, 1}, radians); }

Matrix4 Element::localMatrix() const { return Matrix4::compose(position, orientation, scale); }

void Object::addShape(std::shared_ptr<Shape> shape) {
    // Refusing null here lets currentShape() return null only when no shape is drawn.
    if (!shape) throw zenora::NilObjectException("A shape that does not exist cannot be added");
    shapes_.push_back(std::move(shape));
}

int Object::drawnShapeIndex() const {
    if (shapeIndex < 0 || shapes_.empty()) return -1;
    // An index past the last shape draws the last one (the outer re-entry glow asks for frame 4
    // of frames 0 to 3).
    return std::min(shapeIndex, shapeCount() - 1);
}

const Shape* Object::currentShape() const {
    const int index = drawnShapeIndex();
    return index < 0 ? nullptr : shapes_[static_cast<std::size_t>(index)].get();
}

Shape* Object::currentShape() {
    return const_cast<Shape*>(static_cast<const Object*>(this)->currentShape());
}

// The reference leads into a shape that clones share, so a change to it shows in all of them. The
// index counts within the shape drawn now; after a change of shapeIndex it may name another
// material.
Material& Object::material(int index) {
    Shape* shape = currentShape();
    if (shape == nullptr || index < 0 || index >= static_cast<int>(shape->meshes.size())) {
        throw zenora::OutOfBoundsException("Material " + std::to_string(index) + " does not exist");
    }
    return shape->meshes[static_cast<std::size_t>(index)].material;
}

void Object::copyInto(Object& other) const {
    static_cast<Element&>(other) = static_cast<const Element&>(*this);
    // Copies the list of pointers: the shapes are shared, but a shape added later to one object
    // does not appear in the other.
    other.shapes_ = shapes_;
    other.shapeIndex = shapeIndex;
}

std::shared_ptr<Object> Object::clone() const {
    auto copy = std::make_shared<Object>();
    copyInto(*copy);
    return copy;
}

Bounds Object::computeBounds() const {
    const Shape* shape = currentShape();
    if (shape == nullptr) return {};
    return shape->bounds().transformed(localMatrix());
}

void Group::append(std::shared_ptr<Element> element) {
    if (!element) throw zenora::NilObjectException("An element that does not exist cannot be appended");
    // computeBounds() descends into the items, so a group holding itself would recurse without
    // end.
    if (element.get() == this) throw zenora::OutOfBoundsException("A group cannot hold itself");
    items_.push_back(std::move(element));
}

bool Group::remove(const Element* element) {
    const auto before = items_.size();
    std::erase_if(items_, [element](const std::shared_ptr<Element>& e) { return e.get() == element; });
    return items_.size() != before;
}

const std::shared_ptr<Element>& Group::item(int index) const {
    if (index < 0 || index >= count()) {
        throw zenora::OutOfBoundsException("Group item " + std::to_string(index) + " does not exist");
    }
    return items_[static_cast<std::size_t>(index)];
}

// Boxing boxes can only loosen the fit: a unit square turned 45 degrees gets a box 1.41 wide, and
// a group turned 45 degrees more makes it 2, though the square itself is again 1 wide.
Bounds Group::computeBounds() const {
    Bounds inner;
    for (const auto& item : items_) inner.add(item->computeBounds());
    return inner.transformed(localMatrix());
}

Matrix4 Camera::viewMatrix() const {
    return (Matrix4::translation(position) * Matrix4::rotation(orientation)).inverseAffine();
}

View::View() : objects_(std::make_shared<Group>()) {}

void View::setObjects(std::shared_ptr<Group> group) {
    if (!group) throw zenora::NilObjectException("A view needs an object group");
    objects_ = std::move(group);
}

int View::addLight(const Light& light) {
    // Adding may move the stored lights, so a reference from light() must not be kept across this
    // call; the index stays good.
    lights_.push_back(light);
    return lightCount() - 1;
}

Light& View::light(int index) {
    if (index < 0 || index >= lightCount()) {
        throw zenora::OutOfBoundsException("Light " + std::to_string(index) + " does not exist");
    }
    return lights_[static_cast<std::size_t>(index)];
}

const Light& View::light(int index) const { return const_cast<View*>(this)->light(index); }

double View::aspect() const { return height > 0 && width > 0 ? static_cast<double>(width) / height : 1.0; }

// The limits keep the tangent of the half angle usable: it would be 0 at 0 degrees and grows
// without bound towards 180.
double View::drawnFieldOfView() const { return std::clamp(fieldOfView, 1.0, 179.5); }

bool View::inFieldOfView(const Bounds& bounds) const {
    if (bounds.empty()) return false;
    const Matrix4 toCamera = viewMatrix();
    // Dividing by 360 halves the angle as well: 45 degrees gives tan(22.5 degrees), about 0.414,
    // the half-height of the view one unit ahead.
    const double ty = std::tan(drawnFieldOfView() * 3.14159265358979323846 / 360.0);
    const double tx = ty * aspect();
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                             (i & 4) ? bounds.max.z : bounds.min.z};
        c[static_cast<std::size_t>(i)] = toCamera.transformPoint(corner);
    }
    // Outside when every corner lies beyond the same plane. The camera frame looks along +Z;
    // +X lies to the left of the picture, which does not matter for this symmetric test.
    const auto allOutside = [&c](auto outside) {
        return std::all_of(c.begin(), c.end(), outside);
    };
    // A false is certain, but a box near an edge of the frustum can pass with no part inside, as
    // no single plane shuts it out. The side tests multiply by p.z instead of dividing, so they
    // also hold for corners level with or behind the eye.
    if (allOutside([&](const Vector3& p) { return p.z < hither; })) return false;
    if (allOutside([&](const Vector3& p) { return p.z > yon; })) return false;
    if (allOutside([&](const Vector3& p) { return p.x > tx * p.z; })) return false;
    if (allOutside([&](const Vector3& p) { return p.x < -tx * p.z; })) return false;
    if (allOutside([&](const Vector3& p) { return p.y > ty * p.z; })) return false;
    if (allOutside([&](const Vector3& p) { return p.y < -ty * p.z; })) return false;
    return true;
}

void View::update() {
    // Counted before the handler runs, and also when none is set.
    ++updateRequests_;
    if (updateHandler_) updateHandler_();
}

}  // namespace scene
