#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene.hpp"

namespace scene {

// What one drawn picture of a view showed: the view's settings, and for every drawn object its
// place seen from the eye, its shape and its materials. It tells whether drawing the view again
// could give a visibly different picture: some point moving by half a pixel or more, some colour
// changing by a level in 255 or more, or anything shown, hidden, reshaped or recoloured.
//
// Small moves add up: a check compares the view with the picture taken down, not with the
// previous check, so a slow drift is drawn as soon as it amounts to half a pixel.
class PictureRecord {
public:
    static constexpr double kPixelTolerance = 0.5;
    static constexpr double kColourTolerance = 1.0 / 255.0;

    // Takes down the view as it stands, drawn at the given size in pixels.
    void take(const View& view, int pixelWidth, int pixelHeight);
    // True when drawing the view now at that size could change the picture taken down (and
    // always before the first take or after clear()).
    bool differs(const View& view, int pixelWidth, int pixelHeight);
    bool empty() const { return !taken_; }
    void clear() { taken_ = false; }

    // How many pixels on the picture one radian of turn from the eye can move a point, at most.
    static double pixelsPerRadian(double fieldOfViewDegrees, int pixelWidth, int pixelHeight);

private:
    // One drawn object: what is drawn, and where.
    struct Item {
        const Object* object = nullptr;
        const Shape* shape = nullptr;
        Matrix4 world;  // the object's frame to the scene's
        std::uint64_t materials = 0;
        bool unlit = false;
        bool backFaces = false;
        Vector3 centre;  // the shape's bounding sphere, in the object's own frame
        double radius = 0.0;
    };
    // Everything of the view that applies to the whole picture, lights' places apart.
    struct Settings {
        double fieldOfView = 0.0, hither = 0.0, yon = 0.0, fogStart = 0.0;
        bool fog = false;
        Color sky;
        int ambient = 0, flood = 0, width = 0, height = 0;
        struct LightLevel {
            double brightness = 0.0, attenuation = 0.0;
            Color color;
            bool operator==(const LightLevel&) const = default;
        };
        std::vector<LightLevel> lights;
        bool operator==(const Settings&) const = default;
    };
    struct Sphere {
        std::weak_ptr<Shape> shape;
        Vector3 centre;
        double radius = 0.0;
    };

    static Settings settingsOf(const View& view, int pixelWidth, int pixelHeight);
    void collect(const Element& element, const Matrix4& parent, bool unlit, bool backFaces, std::vector<Item>& out);
    const Sphere& sphereOf(const std::shared_ptr<Shape>& shape);
    // Whether the object's changed place could change the picture by more than the tolerances.
    bool moved(const Item& before, const Item& now, const Matrix4& eyeBefore, const Matrix4& eyeNow,
               const std::vector<Vector3>& lightsBefore, const std::vector<Vector3>& lightsNow, double pixelsPerRadian) const;
    bool inFrustum(const Vector3& centre, double radius) const;
    // The least distance from the eye to a point of the sphere that lies in the view.
    double nearestInView(const Vector3& centre, double radius) const;

    bool taken_ = false;
    Settings settings_;
    double tanX_ = 0.0, tanY_ = 0.0, cone_ = 0.0;  // the taken view's half-widths and corner cone
    Matrix4 eye_;  // the scene to the camera's frame
    std::vector<Vector3> lights_;  // where the lights stood, in the scene
    std::vector<Item> items_;
    std::vector<Item> scratch_;
    std::unordered_map<const Shape*, Sphere> spheres_;
};

}  // namespace scene
