#include "platform/scene/picture_record.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace scene {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Above this field of view the renderer draws an equidistant fisheye.
constexpr double kFisheyeAboveDegrees = 120.0;

void mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

void mix(std::uint64_t& hash, double value) { mix(hash, std::bit_cast<std::uint64_t>(value)); }

void mix(std::uint64_t& hash, const Color& c) {
    mix(hash, c.r);
    mix(hash, c.g);
    mix(hash, c.b);
}

std::uint64_t materialsOf(const Shape& shape) {
    std::uint64_t hash = shape.meshes.size();
    for (const Mesh& mesh : shape.meshes) {
        const Material& m = mesh.material;
        mix(hash, m.diffuse);
        mix(hash, m.emissive);
        mix(hash, m.alpha);
        mix(hash, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(m.texture.get())));
    }
    return hash;
}

// How far apart two matrices' turning parts are: no point at distance r from the origin moves
// by more than r times this between them.
double turningDifference(const Matrix4& a, const Matrix4& b) {
    double sum = 0.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double d = a.at(r, c) - b.at(r, c);
            sum += d * d;
        }
    }
    return std::sqrt(sum);
}

// The largest angle, seen from a point, between two places `apart` from each other and each at
// least `distance` from it; infinite when the distance cannot bound it.
double angleSeen(double apart, double distance) {
    if (apart <= 0.0) return 0.0;
    if (distance <= 0.0 || apart >= 2.0 * distance) return std::numeric_limits<double>::infinity();
    return 2.0 * std::asin(apart / (2.0 * distance));
}

}  // namespace

double PictureRecord::pixelsPerRadian(double fieldOfViewDegrees, int pixelWidth, int pixelHeight) {
    const double field = std::clamp(fieldOfViewDegrees, 1.0, 179.5) * kPi / 180.0;
    const double height = std::max(pixelHeight, 1);
    if (fieldOfViewDegrees > kFisheyeAboveDegrees) {
        // Even spacing of angles from the centre; across the picture's radius the spacing
        // stretches by up to the ratio of an angle to its sine.
        return height / field * (kPi / 2.0);
    }
    // A flat projection spreads angles most in the picture's corners.
    const double aspect = static_cast<double>(std::max(pixelWidth, 1)) / height;
    const double t = std::tan(field / 2.0);
    return height / 2.0 / t * (1.0 + t * t * (1.0 + aspect * aspect));
}

PictureRecord::Settings PictureRecord::settingsOf(const View& view, int pixelWidth, int pixelHeight) {
    Settings s;
    s.fieldOfView = view.drawnFieldOfView();
    s.hither = view.hither;
    s.yon = view.yon;
    s.fog = view.fogVisible;
    s.fogStart = view.fogStart;
    s.sky = view.skyColor;
    s.ambient = view.ambientLight;
    s.flood = view.floodLight;
    s.width = pixelWidth;
    s.height = pixelHeight;
    for (const Light& light : view.lights()) s.lights.push_back({light.brightness, light.attenuation, light.color});
    return s;
}

const PictureRecord::Sphere& PictureRecord::sphereOf(const std::shared_ptr<Shape>& shape) {
    Sphere& sphere = spheres_[shape.get()];
    // A shape is not changed once drawn; a new shape may take a freed one's address.
    if (sphere.shape.lock() != shape) {
        const scene::Sphere ball = shape->boundingSphere();
        sphere.shape = shape;
        sphere.centre = ball.centre;
        sphere.radius = ball.radius;
    }
    return sphere;
}

void PictureRecord::collect(const Element& element, const Matrix4& parent, bool unlit, bool backFaces,
                            std::vector<Item>& out) {
    if (!element.visible) return;
    const Matrix4 here = parent * element.localMatrix();
    unlit = unlit || element.nullShader;
    backFaces = backFaces || element.renderBackFaces;
    if (const auto* group = dynamic_cast<const Group*>(&element)) {
        for (const auto& item : group->items()) collect(*item, here, unlit, backFaces, out);
        return;
    }
    const auto* object = dynamic_cast<const Object*>(&element);
    if (object == nullptr || object->drawnShapeIndex() < 0) return;
    const std::shared_ptr<Shape>& shape = object->shapes()[static_cast<std::size_t>(object->drawnShapeIndex())];
    const Sphere& sphere = sphereOf(shape);
    Item item;
    item.object = object;
    item.shape = shape.get();
    item.world = here;
    item.materials = materialsOf(*shape);
    item.unlit = unlit;
    item.backFaces = backFaces;
    item.centre = sphere.centre;
    item.radius = sphere.radius;
    out.push_back(item);
}

void PictureRecord::take(const View& view, int pixelWidth, int pixelHeight) {
    settings_ = settingsOf(view, pixelWidth, pixelHeight);
    // The half-widths of the flat view at one unit ahead, and the cone through its corners.
    tanY_ = std::tan(settings_.fieldOfView * kPi / 360.0);
    tanX_ = tanY_ * static_cast<double>(std::max(settings_.width, 1)) / std::max(settings_.height, 1);
    cone_ = std::atan(std::sqrt(tanX_ * tanX_ + tanY_ * tanY_));
    eye_ = view.viewMatrix();
    lights_.clear();
    for (const Light& light : view.lights()) lights_.push_back(light.position);
    items_.clear();
    collect(*view.objectsGroup(), Matrix4::identity(), false, false, items_);
    // Forget the spheres of shapes nothing holds any more.
    std::erase_if(spheres_, [](const auto& entry) { return entry.second.shape.expired(); });
    taken_ = true;
}

bool PictureRecord::inFrustum(const Vector3& centre, double radius) const {
    // The camera frame looks along +Z.
    if (settings_.fieldOfView > kFisheyeAboveDegrees) {
        return centre.z + radius >= settings_.hither && centre.z - radius <= settings_.yon;
    }
    return mayShow({-tanX_, tanX_, -tanY_, tanY_, settings_.hither, settings_.yon}, centre, radius);
}

double PictureRecord::nearestInView(const Vector3& centre, double radius) const {
    const double distance = centre.length();
    if (distance <= radius) return 0.0;
    if (settings_.fieldOfView > kFisheyeAboveDegrees) return distance - radius;
    // The view lies within a cone about its axis (+Z) through the picture's corners. A point of the
    // sphere in that cone is seen at least `apart` away from the sphere's centre, and the nearest
    // such point is where the ray that far from the centre enters the sphere.
    const double offAxis = std::acos(std::clamp(centre.z / distance, -1.0, 1.0));
    const double apart = std::max(offAxis - cone_, 0.0);
    const double across = distance * std::sin(apart);
    if (apart >= kPi / 2.0 || across >= radius) return distance - radius;  // wholly outside: no better bound needed
    return distance * std::cos(apart) - std::sqrt(radius * radius - across * across);
}

bool PictureRecord::moved(const Item& before, const Item& now, const Matrix4& eyeBefore, const Matrix4& eyeNow,
                          const std::vector<Vector3>& lightsBefore, const std::vector<Vector3>& lightsNow,
                          double pixelsPerRadian) const {
    const Matrix4 a = eyeBefore * before.world;
    const Matrix4 b = eyeNow * now.world;
    const Vector3 centreBefore = a.transformPoint(before.centre);
    const Vector3 centreNow = b.transformPoint(now.centre);
    const double radius = before.radius * std::max(a.largestScale(), b.largestScale());
    if (!inFrustum(centreBefore, radius) && !inFrustum(centreNow, radius)) return false;

    // No point of the object moved further than this, seen from the eye.
    const double turn = turningDifference(a, b);
    const double shift = (centreNow - centreBefore).length() + turn * before.radius;
    // A point drawn in either picture lies in the view in that picture, and within `shift` of
    // where it is in the other.
    const double nearest =
        std::max(std::min(nearestInView(centreBefore, radius), nearestInView(centreNow, radius)) - shift,
                 settings_.hither);
    const double seen = angleSeen(shift, nearest);
    if (seen * pixelsPerRadian > kPixelTolerance) return true;
    if (before.unlit) return false;

    // Shading: the surfaces turn, and the ways to the eye and to each light turn.
    const double scale = std::max(b.largestScale(), 1e-12);
    const double surfaceTurn = turn / scale;
    double colour = settings_.flood / 100.0 * (surfaceTurn + seen);
    for (std::size_t i = 0; i < lightsNow.size(); ++i) {
        const Settings::LightLevel& level = settings_.lights[i];
        if (level.brightness <= 0.0) continue;
        const Vector3 lightBefore = eyeBefore.transformPoint(lightsBefore[i]);
        const Vector3 lightNow = eyeNow.transformPoint(lightsNow[i]);
        const double apart = shift + (lightNow - lightBefore).length();
        const double away = std::min((lightBefore - centreBefore).length(), (lightNow - centreNow).length()) - radius;
        const double strength =
            level.brightness / 100.0 * std::max({level.color.r, level.color.g, level.color.b});
        colour += strength * (surfaceTurn + angleSeen(apart, away) + std::max(level.attenuation, 0.0) * apart);
    }
    if (settings_.fog) colour += shift / std::max(settings_.yon * (1.0 - std::clamp(settings_.fogStart, 0.0, 1.0)), 1e-6);
    return colour > kColourTolerance;
}

bool PictureRecord::differs(const View& view, int pixelWidth, int pixelHeight) {
    if (!taken_) return true;
    if (!(settingsOf(view, pixelWidth, pixelHeight) == settings_)) return true;
    scratch_.clear();
    collect(*view.objectsGroup(), Matrix4::identity(), false, false, scratch_);
    if (scratch_.size() != items_.size()) return true;

    const Matrix4 eyeNow = view.viewMatrix();
    std::vector<Vector3> lightsNow;
    lightsNow.reserve(lights_.size());
    for (const Light& light : view.lights()) lightsNow.push_back(light.position);
    const bool stillEye = eyeNow.m == eye_.m && lightsNow == lights_;
    const double perRadian = pixelsPerRadian(settings_.fieldOfView, pixelWidth, pixelHeight);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& before = items_[i];
        const Item& now = scratch_[i];
        if (before.object != now.object || before.shape != now.shape || before.materials != now.materials ||
            before.unlit != now.unlit || before.backFaces != now.backFaces) {
            return true;
        }
        if (stillEye && before.world.m == now.world.m) continue;
        if (moved(before, now, eye_, eyeNow, lights_, lightsNow, perRadian)) return true;
    }
    return false;
}

}  // namespace scene
