/*
 * Turns recipe text into triangles grouped by material, and those into OBJ and MTL text. Each
 * recipe line is split into words and becomes one call on the builder. Material, origin and turn
 * are state that stays in force until changed, so they must be set before the solids they are
 * meant for. Every solid is made around its local origin and passes through one function that
 * places its vertices and stores them. Bad input throws std::invalid_argument, to which the recipe
 * reader adds the line number.
 */
#include "tools/models/model_builder.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"

namespace modelgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns v by the quaternion q (w, x, y, z), which must have length 1 or the result is scaled too.
// For 90 degrees about Z, q is (0.707, 0, 0, 0.707); v = (0, 1, 0) gives t = (-1.414, 0, 0) and
// the result (-1, 0, 0).
std::array<double, 3> rotate(const std::array<double, 4>& q, const std::array<double, 3>& v) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    // t = 2 * (u x v); v' = v + w t + u x t
    const std::array<double, 3> t{2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])};
    return {v[0] + w * t[0] + (y * t[2] - z * t[1]), v[1] + w * t[1] + (z * t[0] - x * t[2]),
            v[2] + w * t[2] + (x * t[1] - y * t[0])};
}

// Rounding leftovers, such as the 6e-17 that cos gives for 90 degrees, are written as 0, and so is
// minus zero.
std::string number(double v) { return zenora::formatDouble(std::fabs(v) < 1e-12 ? 0.0 : v); }

void requireSegments(int segments, int least) {
    if (segments < least) throw std::invalid_argument("too few segments: " + std::to_string(segments));
}

void requirePositive(double value, const char* what) {
    // Written as "not above" rather than "at most" so that NaN is refused too.
    if (!(value > 0.0)) throw std::invalid_argument(std::string(what) + " must be above 0");
}

}  // namespace

// A known name is redefined in place. Groups hold only the name, so this also changes solids
// already built with it, and "default" can be redefined the same way.
void ModelBuilder::addMaterial(const Material& material) {
    if (material.name.empty()) throw std::invalid_argument("a material needs a name");
    for (auto& m : materials_) {
        if (m.name == material.name) {
            m = material;
            return;
        }
    }
    materials_.push_back(material);
}

// The material must have been added before. An unknown name throws and leaves the current one
// selected.
void ModelBuilder::use(std::string_view materialName) {
    const bool known = std::any_of(materials_.begin(), materials_.end(),
                                   [&](const Material& m) { return m.name == materialName; });
    if (!known) throw std::invalid_argument("unknown material " + std::string(materialName));
    current_ = std::string(materialName);
}

void ModelBuilder::at(double x, double y, double z) { origin_ = {x, y, z}; }

// Replaces the earlier turn; turns do not add up. The axis may have any length but 0, since s
// divides by it.
void ModelBuilder::turn(double axisX, double axisY, double axisZ, double degrees) {
    const double len = std::sqrt(axisX * axisX + axisY * axisY + axisZ * axisZ);
    if (!(len > 0.0)) throw std::invalid_argument("a turn needs an axis");
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees gives 0.785 radians.
    const double half = degrees * kPi / 360.0;
    const double s = std::sin(half) / len;
    turn_ = {std::cos(half), axisX * s, axisY * s, axisZ * s};
}

// Only the last group is compared, so the materials A, B, A give three groups, in the order of
// building. An empty group list is checked first because back() needs an element.
ModelBuilder::Group& ModelBuilder::currentGroup() {
    if (groups_.empty() || groups_.back().material != current_) groups_.push_back({current_, {}});
    return groups_.back();
}

// The turn comes before the move, so a solid turns about its own origin and not the model's.
// Normals are directions: they turn but do not move.
ModelBuilder::Vertex ModelBuilder::placed(Vertex v) const {
    const auto p = rotate(turn_, v.p);
    v.p = {p[0] + origin_[0], p[1] + origin_[1], p[2] + origin_[2]};
    v.n = rotate(turn_, v.n);
    return v;
}

// Callers pass the corners counterclockwise as seen from outside the solid. Corners are stored
// anew for each triangle, not shared, so neighbours can differ in normal and texture position.
void ModelBuilder::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Group& g = currentGroup();
    g.vertices.push_back(placed(a));
    g.vertices.push_back(placed(b));
    g.vertices.push_back(placed(c));
}

void ModelBuilder::cylinder(double radius, double height, int segments) { frustum(radius, radius, height, segments); }

void ModelBuilder::cone(double radius, double height, int segments) { frustum(radius, 0.0, height, segments); }

// Builds one slice per segment, each with its part of the side and of the two end discs. A radius
// of 0 makes a point and drops the triangles that would collapse there: with 8 segments a cylinder
// has 32 triangles, a cone 16.
void ModelBuilder::frustum(double bottomRadius, double topRadius, double height, int segments) {
    requireSegments(segments, 3);
    requirePositive(height, "height");
    if (bottomRadius < 0.0 || topRadius < 0.0 || !(bottomRadius + topRadius > 0.0)) {
        throw std::invalid_argument("radii must not be negative and not both 0");
    }
    // Side normals lean by the slope of the side.
    const double slope = (bottomRadius - topRadius) / height;
    const double nl = std::sqrt(1.0 + slope * slope);
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const double u0 = static_cast<double>(i) / segments, u1 = static_cast<double>(i + 1) / segments;
        // Angle 0 points along +Z and grows towards +X. The last segment ends at u = 1, not back
        // at 0, so the texture does not run backwards across the seam.
        const auto side = [&](double a, double r, double y, double u, double v) {
            return Vertex{{r * std::sin(a), y, r * std::cos(a)},
                          {std::sin(a) / nl, slope / nl, std::cos(a) / nl},
                          {u, v}};
        };
        const Vertex b0 = side(a0, bottomRadius, 0, u0, 0), b1 = side(a1, bottomRadius, 0, u1, 0);
        const Vertex t0 = side(a0, topRadius, height, u0, 1), t1 = side(a1, topRadius, height, u1, 1);
        if (bottomRadius > 0.0) triangle(b0, b1, t1);
        if (topRadius > 0.0) triangle(b0, t1, t0);
        if (bottomRadius > 0.0) {
            const Vertex c{{0, 0, 0}, {0, -1, 0}, {0.5, 0.5}};
            // The rim corners are copied with a flat normal, which keeps the edge sharp in
            // shading. They go in reverse order here so that the disc faces down.
            Vertex e0 = b0, e1 = b1;
            e0.n = e1.n = {0, -1, 0};
            triangle(c, e1, e0);
        }
        if (topRadius > 0.0) {
            const Vertex c{{0, height, 0}, {0, 1, 0}, {0.5, 0.5}};
            Vertex e0 = t0, e1 = t1;
            e0.n = e1.n = {0, 1, 0};
            triangle(c, e0, e1);
        }
    }
}

void ModelBuilder::box(double width, double height, double depth) {
    requirePositive(width, "width");
    requirePositive(height, "height");
    requirePositive(depth, "depth");
    const double hx = width / 2, hy = height / 2, hz = depth / 2;
    // Each face: its normal and two edge directions whose cross product is the normal.
    struct Face {
        std::array<double, 3> n, u, v;
    };
    // The cross product rule keeps the corners below counterclockwise from outside; swapping u and
    // v would turn a face inside out.
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
        // Corners are found on a cube from -1 to 1, then scaled by the half sizes. On the +X face,
        // corner(-1, -1) is (1, -1, 1); a box of 2 by 4 by 6 makes it (1, -2, 3), with texture
        // position (0, 0).
        const auto corner = [&](double su, double sv) {
            std::array<double, 3> p{};
            for (int k = 0; k < 3; ++k) p[k] = f.n[k] + su * f.u[k] + sv * f.v[k];
            return Vertex{{p[0] * hx, p[1] * hy, p[2] * hz}, f.n, {(su + 1) / 2, (sv + 1) / 2}};
        };
        const Vertex a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
        triangle(a, b, c);
        triangle(a, c, d);
    }
}

void ModelBuilder::sphere(double radius, int slices, int stacks) {
    requirePositive(radius, "radius");
    requireSegments(slices, 3);
    requireSegments(stacks, 2);
    // On a sphere about the origin the unit direction n is also the normal. Column i = slices lies
    // where column 0 does but has u = 1, which closes the texture.
    const auto point = [&](int i, int j) {
        const double theta = kPi * j / stacks;  // from the top (+Y)
        const double phi = 2 * kPi * i / slices;
        const std::array<double, 3> n{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
        return Vertex{{n[0] * radius, n[1] * radius, n[2] * radius},
                      n,
                      {static_cast<double>(i) / slices, 1.0 - static_cast<double>(j) / stacks}};
    };
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const Vertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so the
            // triangle that would collapse is left out. 8 slices and 4 stacks give 48 triangles.
            if (j > 0) triangle(a, d, b);
            if (j < stacks - 1) triangle(b, d, c);
        }
    }
}

std::size_t ModelBuilder::triangleCount() const {
    std::size_t n = 0;
    for (const auto& g : groups_) n += g.vertices.size() / 3;
    return n;
}

// All vertices are written before the faces, and both loops must walk the groups in the same order
// for the numbers to match.
std::string ModelBuilder::objText(std::string_view mtlFileName) const {
    std::ostringstream out;
    out << "mtllib " << mtlFileName << "\n";
    // OBJ counts from 1 through the whole file, not per group: after a first group of 12 vertices
    // the second starts at 13.
    std::size_t index = 1;
    for (const auto& g : groups_) {
        for (const auto& v : g.vertices) {
            out << "v " << number(v.p[0]) << ' ' << number(v.p[1]) << ' ' << number(v.p[2]) << "\n";
            out << "vn " << number(v.n[0]) << ' ' << number(v.n[1]) << ' ' << number(v.n[2]) << "\n";
            out << "vt " << number(v.uv[0]) << ' ' << number(v.uv[1]) << "\n";
        }
    }
    for (const auto& g : groups_) {
        out << "usemtl " << g.material << "\n";
        for (std::size_t i = 0; i < g.vertices.size(); i += 3) {
            out << 'f';
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t n = index + i + k;
                // Each vertex wrote one v, one vt and one vn, so a single number serves for all
                // three.
                out << ' ' << n << '/' << n << '/' << n;
            }
            out << "\n";
        }
        index += g.vertices.size();
    }
    return out.str();
}

// Lists every material, used or not. The diffuse colour is repeated as the ambient one.
std::string ModelBuilder::mtlText() const {
    std::ostringstream out;
    for (const auto& m : materials_) {
        out << "newmtl " << m.name << "\n";
        out << "Kd " << number(m.diffuse[0]) << ' ' << number(m.diffuse[1]) << ' ' << number(m.diffuse[2]) << "\n";
        out << "Ka " << number(m.diffuse[0]) << ' ' << number(m.diffuse[1]) << ' ' << number(m.diffuse[2]) << "\n";
        out << "Ke " << number(m.emissive[0]) << ' ' << number(m.emissive[1]) << ' ' << number(m.emissive[2]) << "\n";
        out << "d " << number(m.alpha) << "\n";
        if (!m.texture.empty()) out << "map_Kd " << m.texture << "\n";
        out << "\n";
    }
    return out.str();
}

void ModelBuilder::write(const std::filesystem::path& folder, std::string_view name) const {
    // The OBJ names the MTL without a folder, so the two must stay side by side.
    const std::string mtl = std::string(name) + ".mtl";
    zenora::writeFileAtomic(folder / mtl, mtlText());
    zenora::writeFileAtomic(folder / (std::string(name) + ".obj"), objText(mtl));
}

namespace {

// Any whitespace separates words, so names and texture files cannot contain spaces. A carriage
// return at the line's end is dropped too.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A missing word throws the same exception type as a bad one, so both get a line number.
double num(const std::vector<std::string>& w, std::size_t i) {
    if (i >= w.size()) throw std::invalid_argument("missing number");
    const auto v = zenora::parseDouble(w[i]);
    if (!v || !std::isfinite(*v)) throw std::invalid_argument("not a number: " + w[i]);
    return *v;
}

int count(const std::vector<std::string>& w, std::size_t i) {
    const double v = num(w, i);
    // Checked before the cast, which is undefined for values an int cannot hold. 0 passes here;
    // the solids set their own minimum.
    if (v != std::floor(v) || v < 0 || v > 100000) throw std::invalid_argument("not a count: " + w[i]);
    return static_cast<int>(v);
}

// n includes the command word, so "box" with its three sizes is checked with 4.
void expectWords(const std::vector<std::string>& w, std::size_t n) {
    if (w.size() != n) throw std::invalid_argument(w[0] + " takes " + std::to_string(n - 1) + " values");
}

// Needs at least one word, as w[0] is read unchecked.
void apply(ModelBuilder& b, const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "material") {
        if (w.size() < 5) throw std::invalid_argument("material takes a name and a colour");
        Material m;
        m.name = w[1];
        m.diffuse = {num(w, 2), num(w, 3), num(w, 4)};
        // Options may come in any order, and a repeated one overrides. In "material glass 1 1 1
        // alpha 0.5" the loop starts at "alpha", reads word 6 and ends at 7. A "texture" without a
        // file falls through to the error.
        for (std::size_t i = 5; i < w.size();) {
            if (w[i] == "emissive") {
                m.emissive = {num(w, i + 1), num(w, i + 2), num(w, i + 3)};
                i += 4;
            } else if (w[i] == "alpha") {
                m.alpha = num(w, i + 1);
                i += 2;
            } else if (w[i] == "texture" && i + 1 < w.size()) {
                m.texture = w[i + 1];
                i += 2;
            } else {
                throw std::invalid_argument("unknown material option " + w[i]);
            }
        }
        b.addMaterial(m);
    } else if (cmd == "use") {
        expectWords(w, 2);
        b.use(w[1]);
    } else if (cmd == "at") {
        expectWords(w, 4);
        b.at(num(w, 1), num(w, 2), num(w, 3));
    } else if (cmd == "turn") {
        expectWords(w, 5);
        b.turn(num(w, 1), num(w, 2), num(w, 3), num(w, 4));
    } else if (cmd == "cylinder") {
        expectWords(w, 4);
        b.cylinder(num(w, 1), num(w, 2), count(w, 3));
    } else if (cmd == "cone") {
        expectWords(w, 4);
        b.cone(num(w, 1), num(w, 2), count(w, 3));
    } else if (cmd == "frustum") {
        expectWords(w, 5);
        b.frustum(num(w, 1), num(w, 2), num(w, 3), count(w, 4));
    } else if (cmd == "box") {
        expectWords(w, 4);
        b.box(num(w, 1), num(w, 2), num(w, 3));
    } else if (cmd == "sphere") {
        expectWords(w, 4);
        b.sphere(num(w, 1), count(w, 2), count(w, 3));
    } else {
        throw std::invalid_argument("unknown command " + cmd);
    }
}

}  // namespace

ModelBuilder buildFromRecipe(std::string_view recipe) {
    ModelBuilder builder;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // With <= a last line without a newline is read, and an empty recipe passes once, reaching the
    // check at the end. For "a\nb" start takes 0 and 2, then 4 ends the loop.
    while (start <= recipe.size()) {
        std::size_t end = recipe.find('\n', start);
        if (end == std::string_view::npos) end = recipe.size();
        std::string_view line = recipe.substr(start, end - start);
        ++lineNumber;
        // Cut before splitting, so a '#' inside a name or file name also starts a comment.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (!w.empty()) {
            try {
                apply(builder, w);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument("line " + std::to_string(lineNumber) + ": " + e.what());
            }
        }
        start = end + 1;
    }
    // Materials and placements alone are not enough; this error concerns the whole recipe and
    // carries no line number.
    if (builder.triangleCount() == 0) throw std::invalid_argument("the recipe makes no solid");
    return builder;
}

}  // namespace modelgen
