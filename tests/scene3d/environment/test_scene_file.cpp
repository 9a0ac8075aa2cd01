// Scene files: the marker, models and their clones in file order, and the failures.
#include <gtest/gtest.h>

#include "sim/scene3d/environment/scene_file.hpp"
#include "tests/scene3d/environment/data_fixture.hpp"

namespace {

using environment_testing::DataFolderTest;
namespace z = zno3DGlobals;

// Builds the start of one element and leaves its tag open, so the caller ends it with ">" to nest
// clones or with "/>" to close it. Only the name, visible flag and x differ between calls;
// std::to_string writes x with six decimals, so 10 becomes "10.000000".
std::string placed(const std::string& element, const std::string& extra, double x, const std::string& visible = "true") {
    return "<" + element + " " + extra + " visible=\"" + visible +
           "\" scale=\"2\" orientationW=\"0.5\" orientationX=\"0\" orientationY=\"0.5\" orientationZ=\"0\" "
           "positionX=\"" + std::to_string(x) + "\" positionY=\"-3\" positionZ=\"4\"";
}

class SceneFile : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        writeModel("tower");
        writeModel("hut", "box 2 2 2");
    }
};

TEST_F(SceneFile, ModelsAndTheirClonesInFileOrder) {
    // The marker, the root and one NAME attribute are written in other letter cases, so the load
    // also shows that case does not matter. For the last clone, substr(3) cuts "<x " off a placed
    // element, which leaves just its attributes to follow "<clone ".
    writeXml("pad.xml", "<?xml version=\"1.0\"?>\n<!-- zenora! scene BUILDER -->\n<SCENE>\n" +
                            placed("model", "name=\"tower\"", 1) + ">\n" + placed("clone", "name=\"hut\"", 10, "false") +
                            "/>\n" + placed("clone", "", 20) + "/>\n</model>\n" + placed("model", "NAME=\"hut\"", 30) +
                            "/>\n<clone " + placed("x", "", 0).substr(3) + "/>\n</SCENE>\n");
    const auto group = z::load3dScene("pad.xml");
    ASSERT_TRUE(group);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(group->count(), 4) << "a clone directly under the scene is not read";
    // A model comes before its own clones: tower at 1, its clones at 10 and 20, then hut at 30.
    // The clone written directly under the scene has x 0 and must not turn up.
    const double xs[] = {1, 10, 20, 30};
    for (int i = 0; i < 4; ++i) {
        const auto& item = *group->item(i);
        EXPECT_DOUBLE_EQ(item.position.x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(item.position.y, -3);
        EXPECT_DOUBLE_EQ(item.scale.x, 2);
        // The quaternion (0.5, 0, 0.5, 0) has length 0.707; normalising it would give 0.707 for w
        // and y.
        EXPECT_DOUBLE_EQ(item.orientation.w, 0.5) << "used as written, not normalised";
        EXPECT_DOUBLE_EQ(item.orientation.y, 0.5);
    }
    EXPECT_FALSE(group->item(1)->visible);
    EXPECT_TRUE(group->item(2)->visible) << "each copy starts from the model's object";
    const auto* tower = dynamic_cast<const scene::Object*>(group->item(0).get());
    const auto* copy = dynamic_cast<const scene::Object*>(group->item(1).get());
    ASSERT_TRUE(tower && copy);
    EXPECT_EQ(tower->shapes().front(), copy->shapes().front()) << "a clone shares the model, ignoring its name";
    // The model's own item is a zno3dObject, while its clone is a plain scene::Object, so code
    // that casts items to zno3dObject gets null for clones.
    EXPECT_TRUE(dynamic_cast<const zno3dObject*>(group->item(0).get()));
    EXPECT_FALSE(dynamic_cast<const zno3dObject*>(group->item(1).get()));
}

TEST_F(SceneFile, MissingFileNoMarkerAndEmptyScene) {
    // An absent file gives null with no message and no quit, unlike a broken one, which ends the
    // program.
    EXPECT_EQ(z::load3dScene("absent.xml"), nullptr);
    EXPECT_EQ(z::load3dScene("../xml/absent.xml"), nullptr);
    EXPECT_TRUE(messages().empty());

    // This text lacks the marker and is also malformed XML. The answer is the marker message and
    // an empty group, not the XML error, so the missing marker takes precedence.
    writeXml("plain.xml", "<scene><model broken");
    const auto empty = z::load3dScene("plain.xml");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "load3dScene: plain.xml is not an Zenora! Scene Builder File.\nScene was not loaded.");

    // Here the marker text stands in an attribute instead of a comment, and a scene without models
    // gives an empty group, not null.
    writeXml("none.xml", "<scene title=\"Zenora! Scene Builder\"/>");
    const auto none = z::load3dScene("none.xml");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count(), 0);
    EXPECT_EQ(quits_, 0);
}

TEST_F(SceneFile, AMissingModelIsSkippedWithItsClones) {
    // No model called "nothing" is written by the set-up. Its clone at x 2 has nothing to copy and
    // goes with it, while the hut at x 3 still loads, so one item remains.
    writeXml("gone.xml", "<!-- Zenora! Scene Builder -->\n<scene>" + placed("model", "name=\"nothing\"", 1) + ">" +
                             placed("clone", "", 2) + "/></model>" + placed("model", "name=\"hut\"", 3) +
                             "/></scene>");
    const auto group = z::load3dScene("gone.xml");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->count(), 1);
    EXPECT_DOUBLE_EQ(group->item(0)->position.x, 3);
    ASSERT_EQ(messages().size(), 1u) << "the model loader's own message";
    EXPECT_EQ(quits_, 0);
}

// Covers malformed XML, a root that is not a scene, and a model without its scale, orientation and
// position. In each case the load returns null and asks for one quit.
TEST_F(SceneFile, BrokenFilesEndTheProgramWithTheirMessage) {
    struct Row {
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"<!-- Zenora! Scene Builder --><scene><model</scene>",
         "load3dScene: Zenora! found an XML error in a file: bad.xml.\nSimulation will not run.\nPlease re-install Zenora!"},
        {"<!-- Zenora! Scene Builder --><stage/>", "load3dScene: Zenora! is missing a needed item."},
        {"<!-- Zenora! Scene Builder --><scene><model name=\"hut\" visible=\"true\"/></scene>",
         "load3dScene: Zenora! is missing a needed item."},
    };
    for (const Row& r : rows) {
        // The rows share one fixture, so messages and the quit count are cleared first; otherwise
        // the second row would count two quits.
        services_.dialogs.messages.clear();
        quits_ = 0;
        writeXml("bad.xml", r.text);
        EXPECT_EQ(z::load3dScene("bad.xml"), nullptr) << r.text;
        ASSERT_FALSE(messages().empty()) << r.text;
        // rfind from position 0 is a starts-with test: the last message must begin with the
        // expected text, and further detail may follow it.
        EXPECT_EQ(messages().back().rfind(r.message, 0), 0u) << messages().back();
        EXPECT_EQ(quits_, 1) << r.text;
    }
}

}  // namespace
