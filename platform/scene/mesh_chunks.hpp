#pragma once

// A large mesh split into pieces of nearby triangles, so that a view draws only the pieces it
// can show. Each piece knows the ball around its corners and the cone its faces' normals lie
// in: from orbit most of the Earth's triangles lie outside the view or on its far side, and a
// software renderer would shade and clip every one of them at every frame.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/math.hpp"

namespace scene {

struct MeshChunk {
    std::size_t firstIndex = 0;  // into the reordered index list
    std::size_t indexCount = 0;
    Sphere ball;  // around the chunk's corners, in the mesh's frame
    // The faces' normals (counter-clockwise fronts) lie within `coneAngle` radians of `coneAxis`;
    // no cone when they spread over more than a half turn.
    bool hasCone = false;
    Vector3 coneAxis;
    double coneAngle = 0.0;
};

struct ChunkedIndices {
    std::vector<std::uint32_t> indices;  // every triangle once, each chunk's together
    std::vector<MeshChunk> chunks;       // empty when the mesh is small enough to draw whole
};

// Splits the triangles (`indices`, three per triangle, all below positions.size()) into chunks of
// at most `mostTriangles` triangles by halving the set along its longest side. Meshes of at most
// twice that many triangles are left whole.
ChunkedIndices splitIntoChunks(const std::vector<std::array<float, 3>>& positions,
                               const std::vector<std::uint32_t>& indices, std::size_t mostTriangles);

// True when every face of the chunk turns its back to the eye at the origin, given the chunk's
// ball centre and cone axis already in the eye's frame (`scale` the frame's largest stretch, for
// the radius). A frame that mirrors (negative determinant) must not be asked.
bool facesAway(const MeshChunk& chunk, const Vector3& centreFromEye, const Vector3& axisInEye, double scale);

}  // namespace scene
