// Cloud layers: the inversion table, the billboard rows, the flat decks and the turn of a
// billboard toward the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/random.hpp"
#include "sim/scene3d/environment/clouds.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "tests/support/fake_services.hpp"

namespace {

namespace z = zno3DGlobals;

// An object without shapes, since these tests check placement and choice of picture, not drawing.
// The ids 0 to 2 stand for cumulus pictures and 10 and 11 for cirrus, so a cloud's source can be
// read from its shapeIndex.
std::shared_ptr<scene::Object> picture(int id) {
    auto o = std::make_shared<scene::Object>();
    o->shapeIndex = id;  // tells the copies apart
    return o;
}

// CreateClouds takes its pictures from two global lists, so the fixture fills them before a test
// and empties them afterwards, or later tests in the same program would find them. The fixed seed
// makes the random choice and placement repeat from run to run.
class Clouds : public ::testing::Test {
protected:
    void SetUp() override {
        z::InitialCumulusClouds = {picture(0), picture(1), picture(2)};
        z::InitialCirrusClouds = {picture(10), picture(11)};
        zenora::sceneRandom().seed(3);
    }
    void TearDown() override {
        z::InitialCumulusClouds.clear();
        z::InitialCirrusClouds.clear();
    }
    testing_support::FakeServices services_;
};

// An entry is 255 minus its index, so 128 gives 127 and the two ends swap.
TEST(InversionMap, EachEntryIsItsNegative) {
    z::BuildInversionMap();
    EXPECT_EQ(z::InversionMap[0], 255);
    EXPECT_EQ(z::InversionMap[255], 0);
    EXPECT_EQ(z::InversionMap[128], 127);
}

TEST_F(Clouds, BillboardRowsCoverTheSquareAndNeverRepeatAPictureTwiceInARow) {
    struct Row {
        const char* type;
        double extent;
    };
    // The extent is the half width of the square a cover type fills. "BROKEN" in capitals and
    // "Broken-Cabin" further down show that the type is matched without regard to case.
    for (const Row& r : {Row{"scattered", 5300}, Row{"BROKEN", 5300}, Row{"overcast", 4300}}) {
        const auto layer = z::CreateClouds(r.type, 1234);
        ASSERT_TRUE(layer) << r.type;
        EXPECT_DOUBLE_EQ(layer->position.y, 1234);
        ASSERT_GT(layer->count(), 1);
        // No picture has the id -1, so the first cloud passes the comparison with its predecessor.
        int previous = -1;
        for (const auto& item : layer->items()) {
            const auto& cloud = dynamic_cast<const scene::Object&>(*item);
            EXPECT_NE(cloud.shapeIndex, previous) << r.type;
            previous = cloud.shapeIndex;
            EXPECT_GE(cloud.position.x, -r.extent);
            // The upper bound leaves half an extent of room past the edge: 5300 + 2650 = 7950 for
            // scattered and broken, 4300 + 2150 = 6450 for overcast.
            EXPECT_LE(cloud.position.x, r.extent + r.extent / 2);
            EXPECT_GE(cloud.position.z, -r.extent);
            EXPECT_DOUBLE_EQ(cloud.position.y, 1234);
            EXPECT_DOUBLE_EQ(cloud.scale.x, 8);
            EXPECT_TRUE(cloud.nullShader && cloud.renderBackFaces);
        }
        const auto& first = *layer->item(0);
        EXPECT_LE(first.position.x, -r.extent / 2) << "the first cloud lies in the first half step";
    }
    // Denser cover, more clouds.
    EXPECT_LT(z::CreateClouds("scattered", 0)->count(), z::CreateClouds("overcast", 0)->count());
}

TEST_F(Clouds, DecksLieFlatAtScale21AndMissingPicturesGiveNoLayer) {
    const auto deck = z::CreateClouds("Broken-Cabin", 900);
    ASSERT_TRUE(deck);
    ASSERT_EQ(deck->count(), 1);
    // Because the layer holds the shared picture, the scale and turn given to the deck are written
    // to the entry in InitialCirrusClouds as well.
    EXPECT_EQ(deck->item(0), z::InitialCirrusClouds[1]) << "the deck itself, not a copy";
    EXPECT_DOUBLE_EQ(deck->item(0)->scale.x, 21);
    // The picture's own z axis is turned into the world; a y part of 1 or -1 means it points
    // straight up or down, so the picture lies level. The absolute value accepts either side.
    const scene::Vector3 normal = deck->item(0)->orientation.transform({0, 0, 1});
    EXPECT_NEAR(std::abs(normal.y), 1.0, 1e-6) << "lies horizontally";

    EXPECT_FALSE(z::CreateClouds("overcast-cabin", 900)) << "only two deck pictures";
    EXPECT_FALSE(z::CreateClouds("cirrus", 900));
    z::InitialCumulusClouds.clear();
    EXPECT_FALSE(z::CreateClouds("scattered", 900));
    // Three calls above return no layer but two dialogs are recorded, so an empty result does not
    // by itself mean that the user was told.
    ASSERT_EQ(services_.dialogs.messages.size(), 2u);
    EXPECT_EQ(services_.dialogs.messages[1].text, "Cumulus clouds not properly loaded.");
}

TEST(PointToObject, TheBillboardFacesThePoint) {
    struct Row {
        scene::Vector3 position;
        scene::Vector3 target;
    };
    const Row rows[] = {{{0, 0, 0}, {100, 0, 0}},    {{0, 0, 0}, {0, 0, -50}}, {{10, 5, 10}, {-40, 80, 30}},
                        {{0, 0, 0}, {3, -200, 4}}, {{0, 0, 0}, {0, 100, 0}}};
    for (const Row& r : rows) {
        scene::Object billboard;
        billboard.position = r.position;
        z::PointToObject(billboard, r.target);
        const scene::Vector3 facing = billboard.orientation.transform({0, 0, 1});
        const scene::Vector3 wanted = (r.target - r.position).normalized();
        // Both vectors have length 1, so their dot product is the cosine of the angle between them
        // and reaches 1 when the billboard faces the target.
        EXPECT_NEAR(facing.dot(wanted), 1.0, 1e-9) << r.target.x << " " << r.target.y << " " << r.target.z;
    }
    // With the target at the billboard's own position there is no direction to turn to, and the
    // orientation must be the default one instead of the result of a division by zero.
    scene::Object same;
    same.position = {1, 2, 3};
    z::PointToObject(same, {1, 2, 3});
    EXPECT_EQ(same.orientation, scene::Quaternion{});
}

// The turn is the yaw atan2(x, z) then the pitch -atan2(y, horizontal), whichever way the
// point lies: every quadrant, the half turn behind, straight above and below.
TEST(PointToObject, TurnsAsTheYawThenPitchAnglesDo) {
    // The pair 0 and -0.0 matters: atan2(0, -5) is pi but atan2(-0.0, -5) is -pi. Both turn the
    // billboard round, yet their quaternions have opposite signs, and the component checks below
    // tell them apart. The entries with 1e-9 and -1e-9 approach the same seam from either side.
    const scene::Vector3 directions[] = {{3, 1, 4},   {3, -1, -4}, {-3, 2, 4},   {-3, -2, -4}, {0, 0, -5},
                                         {-0.0, 0, -5}, {1e-9, 0, -5}, {-1e-9, 7, -5}, {0, 9, 0},  {0, -9, 0},
                                         {2, 0, 0},   {-2, 0, 1e-12}, {5, 400, -1}, {-1, -400, 5}};
    for (const scene::Vector3& d : directions) {
        scene::Object billboard;
        z::PointToObject(billboard, d);
        const double yaw = std::atan2(d.x, d.z);
        // Straight up, as in (0, 9, 0), the horizontal length is 0, so the yaw is atan2(0, 0) = 0
        // and the pitch -pi/2, which carries the z axis onto +y.
        const double pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
        const scene::Quaternion wanted = scene::Quaternion::aboutAxis({0, 1, 0}, yaw).times(
            scene::Quaternion::aboutAxis({1, 0, 0}, pitch));
        const scene::Quaternion& q = billboard.orientation;
        EXPECT_NEAR(q.w, wanted.w, 1e-12) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(q.x, wanted.x, 1e-12) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(q.y, wanted.y, 1e-12) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(q.z, wanted.z, 1e-12) << d.x << " " << d.y << " " << d.z;
    }
}

}  // namespace
