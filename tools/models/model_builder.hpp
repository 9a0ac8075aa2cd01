#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Builds Wavefront OBJ models from simple solids. Solids stand on their local origin with their
// axis along +Y (the long axis of the spacecraft); each is placed by the builder's current
// position and turn. Lengths in metres, angles in degrees.
namespace modelgen {

struct Material {
    std::string name;
    std::array<double, 3> diffuse{0.8, 0.8, 0.8};
    std::array<double, 3> emissive{0.0, 0.0, 0.0};
    double alpha = 1.0;
    std::string texture;  // a picture beside the model, or empty
};

class ModelBuilder {
public:
    // Materials: `use` selects one for the solids that follow; a model starts with "default".
    void addMaterial(const Material& material);
    void use(std::string_view materialName);

    // Placement of the solids that follow: their origin and a turn about an axis.
    void at(double x, double y, double z);
    void turn(double axisX, double axisY, double axisZ, double degrees);

    void cylinder(double radius, double height, int segments);
    void cone(double radius, double height, int segments);
    // bottom radius at y = 0, top radius at y = height; either may be 0.
    void frustum(double bottomRadius, double topRadius, double height, int segments);
    // centred on the origin
    void box(double width, double height, double depth);
    // centred on the origin, texture coordinates wrapped around the Y axis
    void sphere(double radius, int slices, int stacks);

    std::size_t triangleCount() const;
    // The OBJ text, naming `mtlFileName` for its materials, and the MTL text.
    std::string objText(std::string_view mtlFileName) const;
    std::string mtlText() const;
    // Writes folder/name.obj and folder/name.mtl (each written whole, then renamed into place).
    void write(const std::filesystem::path& folder, std::string_view name) const;

private:
    struct Vertex {
        std::array<double, 3> p;
        std::array<double, 3> n;
        std::array<double, 2> uv;
    };
    struct Group {
        std::string material;
        std::vector<Vertex> vertices;  // three per triangle
    };
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    Vertex placed(Vertex v) const;
    Group& currentGroup();

    std::vector<Material> materials_{defaultMaterial()};
    static Material defaultMaterial() {
        Material m;
        m.name = "default";
        return m;
    }
    std::vector<Group> groups_;
    std::string current_ = "default";
    std::array<double, 3> origin_{0, 0, 0};
    std::array<double, 4> turn_{1, 0, 0, 0};  // quaternion w, x, y, z
};

// Reads a recipe: one command per line, '#' starts a comment.
//   material <name> <r> <g> <b> [emissive <r> <g> <b>] [alpha <a>] [texture <file>]
//   use <name>
//   at <x> <y> <z>
//   turn <axisX> <axisY> <axisZ> <degrees>
//   cylinder <radius> <height> <segments>
//   cone <radius> <height> <segments>
//   frustum <bottomRadius> <topRadius> <height> <segments>
//   box <width> <height> <depth>
//   sphere <radius> <slices> <stacks>
// Throws std::invalid_argument naming the line for anything else.
ModelBuilder buildFromRecipe(std::string_view recipe);

}  // namespace modelgen
