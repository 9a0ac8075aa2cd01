/*
 * Reorders a large triangle mesh into compact chunks and decides which of them can be skipped
 * because they show only their backs. splitIntoChunks halves the triangles by position, writes
 * them out leaf by leaf, and has describe give each run a bounding ball and a cone holding its
 * face normals. facesAway later combines ball and cone with the eye's position. Triangles keep
 * their corner order, since the normals depend on it.
 */
#include "platform/scene/mesh_chunks.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace scene {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

Vector3 at(const std::vector<std::array<float, 3>>& positions, std::uint32_t index) {
    const auto& p = positions[index];
    return {p[0], p[1], p[2]};
}

MeshChunk describe(const std::vector<std::array<float, 3>>& positions, const std::vector<std::uint32_t>& indices,
                   std::size_t first, std::size_t count) {
    MeshChunk chunk;
    chunk.firstIndex = first;
    chunk.indexCount = count;
    Vector3 low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    for (std::size_t i = first; i < first + count; ++i) {
        // Corners are reached through the index list, so a shared corner is visited more than
        // once, which changes neither the box nor the radius.
        const Vector3 p = at(positions, indices[i]);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    chunk.ball.centre = (low + high) * 0.5;
    double radius = 0.0;
    // A second pass is needed because the centre is known only after the whole box is.
    for (std::size_t i = first; i < first + count; ++i) {
        radius = std::max(radius, (at(positions, indices[i]) - chunk.ball.centre).length());
    }
    // Float corners against a double centre: a hair more, so that no corner lies outside.
    chunk.ball.radius = radius * (1.0 + 1e-6) + 1e-6;

    std::vector<Vector3> normals;
    normals.reserve(count / 3);
    Vector3 sum;
    for (std::size_t i = first; i + 2 < first + count; i += 3) {
        const Vector3 a = at(positions, indices[i]);
        // The direction of the normal follows the corner order: counter-clockwise corners, seen
        // from the front, point it at the viewer.
        const Vector3 n = (at(positions, indices[i + 1]) - a).cross(at(positions, indices[i + 2]) - a);
        const double length = n.length();
        if (length <= 0.0) continue;  // a sliver shows no face either way
        // Unit normals give a small face the same weight in the mean as a large one.
        normals.push_back(n * (1.0 / length));
        sum = sum + normals.back();
    }
    if (normals.empty()) {
        // Nothing but slivers: nothing to show from any side.
        chunk.hasCone = true;
        chunk.coneAxis = {0, 0, 1};
        return chunk;
    }
    // Normals that cancel out, as on a closed shape, leave no mean direction to build a cone
    // around.
    if (sum.length() <= 1e-9) return chunk;
    chunk.coneAxis = sum.normalized();
    double widest = 0.0;
    // Rounding can put the dot product of two unit vectors just above 1, where acos would give
    // NaN; the clamp prevents that.
    for (const Vector3& n : normals) widest = std::max(widest, std::acos(std::clamp(n.dot(chunk.coneAxis), -1.0, 1.0)));
    // facesAway needs an angle of at most 180 degrees to exceed the cone's by 90, so a cone of 90
    // degrees or more could never pass.
    chunk.hasCone = widest < kHalfPi;
    chunk.coneAngle = widest;
    return chunk;
}

}  // namespace

ChunkedIndices splitIntoChunks(const std::vector<std::array<float, 3>>& positions,
                               const std::vector<std::uint32_t>& indices, std::size_t mostTriangles) {
    ChunkedIndices out;
    const std::size_t triangles = indices.size() / 3;
    // With a limit of 0 a single triangle would still count as too large, and its upper half would
    // be itself again, without end.
    mostTriangles = std::max<std::size_t>(mostTriangles, 1);
    // A mesh of up to twice the limit is returned in its old order with no chunks, so an empty
    // chunk list means that the mesh is to be taken whole.
    if (triangles <= 2 * mostTriangles) {
        out.indices = indices;
        return out;
    }
    std::vector<Vector3> middle(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        middle[t] = (at(positions, indices[3 * t]) + at(positions, indices[3 * t + 1]) + at(positions, indices[3 * t + 2])) *
                    (1.0 / 3.0);
    }
    // Only this list of triangle numbers is rearranged, so middle and indices can be looked up by
    // the original number throughout.
    std::vector<std::size_t> order(triangles);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Halve each set along the longest side of its triangles' middles until it is small enough.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, triangles}};
    std::vector<std::pair<std::size_t, std::size_t>> leaves;
    while (!pending.empty()) {
        const auto [begin, end] = pending.back();
        pending.pop_back();
        if (end - begin <= mostTriangles) {
            leaves.emplace_back(begin, end);
            continue;
        }
        Vector3 low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
        for (std::size_t i = begin; i < end; ++i) {
            const Vector3& m = middle[order[i]];
            low = {std::min(low.x, m.x), std::min(low.y, m.y), std::min(low.z, m.z)};
            high = {std::max(high.x, m.x), std::max(high.y, m.y), std::max(high.z, m.z)};
        }
        const Vector3 size = high - low;
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        const auto coordinate = [&middle, axis](std::size_t t) {
            return axis == 0 ? middle[t].x : (axis == 1 ? middle[t].y : middle[t].z);
        };
        // Splitting by count, not by coordinate, shrinks every set even when all middles coincide.
        // 1000 triangles with a limit of 300 go to 500 and then 250, giving four chunks.
        const std::size_t half = begin + (end - begin) / 2;
        // Only the division into a lower and an upper half matters, so a partial ordering does and
        // a full sort is not needed.
        std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(begin), order.begin() + static_cast<std::ptrdiff_t>(half),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&coordinate](std::size_t a, std::size_t b) { return coordinate(a) < coordinate(b); });
        // The first half is taken next, so the leaves come out in order.
        pending.emplace_back(half, end);
        pending.emplace_back(begin, half);
    }
    out.indices.reserve(triangles * 3);
    for (const auto& [begin, end] : leaves) {
        const std::size_t first = out.indices.size();
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t t = order[i];
            out.indices.insert(out.indices.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
        }
        // The chunk's triangles must already be in out.indices, because describe reads them there
        // and firstIndex refers to the new order.
        out.chunks.push_back(describe(positions, out.indices, first, out.indices.size() - first));
    }
    return out;
}

bool facesAway(const MeshChunk& chunk, const Vector3& centreFromEye, const Vector3& axisInEye, double scale) {
    if (!chunk.hasCone) return false;
    const double distance = centreFromEye.length();
    const double radius = chunk.ball.radius * scale;
    // With the eye inside or on the ball, the directions to it are unbounded and the asin below
    // could leave its range, so the chunk is kept.
    if (distance <= radius) return false;
    // Every face is seen from behind when the angle between any normal and any direction from
    // a point of the ball to the eye is at least a quarter turn.
    const Vector3 toEye = -centreFromEye * (1.0 / distance);
    const double axisLength = axisInEye.length();
    if (axisLength <= 0.0) return false;
    // The axis may arrive with any length above zero, for instance after a scaling transform; it
    // is divided out here.
    const double between = std::acos(std::clamp(toEye.dot(axisInEye) / axisLength, -1.0, 1.0));
    // The worst case adds the widest normal to the ball's apparent half-angle. A 10 degree cone
    // with radius / distance = 0.5 spreads 10 + 30 = 40, so the axis must point at least 130
    // degrees from the eye.
    const double spread = chunk.coneAngle + std::asin(radius / distance);
    // The small margin makes rounding err towards drawing the chunk.
    return between - spread >= kHalfPi + 1e-9;
}

}  // namespace scene
