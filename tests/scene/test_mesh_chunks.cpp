/*
 * Checks how a mesh is cut into pieces and when a piece may be skipped because its faces point
 * away from the eye. A generated ball is passed through scene::splitIntoChunks, and the result is
 * compared with the ball's own triangles, corner by corner and normal by normal. The last test
 * fills in one piece by hand and asks scene::facesAway about it from several eye positions, using
 * the bounding ball and normal cone that the splitting provides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/scene/mesh_chunks.hpp"

namespace {

using scene::Vector3;

// A ball of `rows` x `columns` quads, faces turned outward (counter-clockwise seen from outside).
struct Ball {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::uint32_t> indices;
};

// Rows run from the south pole to the north, each with columns + 1 points because the seam is
// stored twice. Negating the sine in Z makes the corner order below face outward.
Ball ball(int rows, int columns, double radius) {
    Ball b;
    for (int r = 0; r <= rows; ++r) {
        const double lat = M_PI * r / rows - M_PI / 2;
        for (int c = 0; c <= columns; ++c) {
            const double lon = 2 * M_PI * c / columns;
            b.positions.push_back({float(radius * std::cos(lat) * std::cos(lon)), float(radius * std::sin(lat)),
                                   float(-radius * std::cos(lat) * std::sin(lon))});
        }
    }
    // With 80 columns a row holds 81 points, so row 1 starts at index 81.
    const auto at = [columns](int r, int c) { return std::uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            b.indices.insert(b.indices.end(), {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r + 1, c)});
        }
    }
    return b;
}

// Sorting makes two lists comparable whatever order their triangles come in. The corners inside a
// triangle keep their order, so a flipped face would still show up as a difference.
std::vector<std::array<std::uint32_t, 3>> triangles(const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> t;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) t.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
}

Vector3 point(const Ball& b, std::uint32_t i) { return {b.positions[i][0], b.positions[i][1], b.positions[i][2]}; }

TEST(MeshChunks, EveryTriangleOnceInPiecesThatHoldTheirCornersAndFaces) {
    const Ball b = ball(60, 80, 100.0);
    const scene::ChunkedIndices split = scene::splitIntoChunks(b.positions, b.indices, 256);
    EXPECT_EQ(triangles(split.indices), triangles(b.indices));
    // The ball has 60 * 80 * 2 = 9600 triangles, and whole-number division by 256 gives at least
    // 37 pieces.
    ASSERT_GE(split.chunks.size(), 9600u / 256);
    std::size_t next = 0;
    for (const scene::MeshChunk& chunk : split.chunks) {
        // Pieces must follow one another without gap or overlap, and the check after the loop
        // makes sure the last one ends with the list.
        EXPECT_EQ(chunk.firstIndex, next);
        EXPECT_LE(chunk.indexCount, 256u * 3);
        EXPECT_EQ(chunk.indexCount % 3, 0u);
        next = chunk.firstIndex + chunk.indexCount;
        ASSERT_TRUE(chunk.hasCone);  // a small patch of a ball faces one way
        for (std::size_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; i += 3) {
            const Vector3 a = point(b, split.indices[i]);
            const Vector3 n = (point(b, split.indices[i + 1]) - a).cross(point(b, split.indices[i + 2]) - a);
            for (int k = 0; k < 3; ++k) EXPECT_LE((point(b, split.indices[i + k]) - chunk.ball.centre).length(), chunk.ball.radius);
            // A triangle without area has no direction to compare. For the others the clamp keeps
            // rounding from pushing the dot product past 1, where acos gives no number.
            if (n.length() > 0) {
                EXPECT_LE(std::acos(std::clamp(n.normalized().dot(chunk.coneAxis), -1.0, 1.0)), chunk.coneAngle + 1e-9);
            }
        }
    }
    EXPECT_EQ(next, split.indices.size());
}

TEST(MeshChunks, SmallMeshesStayWholeAndFacesOfAllWaysHaveNoCone) {
    const Ball small = ball(16, 32, 1.0);  // 1,024 triangles
    // With a limit of 512 these 1,024 triangles are still not split: the piece list is empty and
    // the indices keep their order.
    const scene::ChunkedIndices whole = scene::splitIntoChunks(small.positions, small.indices, 512);
    EXPECT_TRUE(whole.chunks.empty());
    EXPECT_EQ(whole.indices, small.indices);
    // Forced into pieces: a piece claims a cone only while its faces' normals stay within a
    // quarter turn of its axis.
    const scene::ChunkedIndices halves = scene::splitIntoChunks(small.positions, small.indices, 300);
    ASSERT_GE(halves.chunks.size(), 2u);
    for (const scene::MeshChunk& chunk : halves.chunks) {
        if (chunk.hasCone) {
            EXPECT_LT(chunk.coneAngle, M_PI / 2);
        }
    }
}

TEST(MeshChunks, APieceFacesAwayOnlyWhenNoFaceCanTurnToTheEye) {
    // A piece of ground 10 wide at the origin, faces up (+Y), normals within 5 degrees.
    scene::MeshChunk chunk;
    chunk.ball = {{0, 0, 0}, 5.0};
    chunk.hasCone = true;
    chunk.coneAxis = {0, 1, 0};
    chunk.coneAngle = 5 * M_PI / 180;
    struct Case {
        Vector3 eye;
        bool away;
        const char* what;
    };
    // From (1000, -20) the eye is about 1.1 degrees below the ground's plane, inside the 5-degree
    // cone, so some face may still be seen. From (1000, -200) it is about 11.3 degrees below, more
    // than the cone and the ball's spread of about 0.3 degrees together.
    const Case cases[] = {
        {{0, 100, 0}, false, "straight above"},
        {{0, -100, 0}, true, "straight below"},
        {{1000, 1, 0}, false, "nearly edge on from above"},
        {{1000, -20, 0}, false, "below, but within the cone and the ball's spread"},
        {{1000, -200, 0}, true, "well below, far away"},
        {{0, -3, 0}, false, "inside the ball"},
    };
    for (const Case& c : cases) {
        // The eye at the origin: the piece's centre and axis seen from it.
        EXPECT_EQ(scene::facesAway(chunk, chunk.ball.centre - c.eye, chunk.coneAxis, 1.0), c.away) << c.what;
    }
    // This is the "straight below" view that was culled above, so only the missing cone can change
    // the answer.
    chunk.hasCone = false;
    EXPECT_FALSE(scene::facesAway(chunk, {0, 100, 0}, {0, 1, 0}, 1.0)) << "no cone, never culled";
}

}  // namespace
