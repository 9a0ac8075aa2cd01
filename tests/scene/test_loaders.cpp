/*
 * Runs the scene's loaders against a throwaway data folder and checks three things: the object
 * returned, the message shown and whether the program is asked to quit. The fixture points the
 * program folder at that temporary folder, writes two small models and installs a file loader. The
 * tests then add pictures or damage the folder, call into zno3DGlobals and read
 * services_.dialogs.messages and quits_. Both pile up within a test, so later checks count on the
 * earlier calls, and both start afresh with the next test's fixture. The program folder, the quit
 * request and the installed loader are global, so each is put back or cleared afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/models/model_builder.hpp"

namespace {

using platform::MessageKind;

// A data folder of its own with a models and an images folder.
class LoaderTest : public ::testing::Test {
protected:
    // The old program folder is remembered before it is replaced, and the data folder is asked for
    // only after that, so that data_ lies under the temporary folder.
    void SetUp() override {
        previousProgram_ = zenora::programFolder();
        zenora::setProgramFolder(folder_.path());
        data_ = zenora::dataFolder();
        std::filesystem::create_directories(data_ / "models");
        std::filesystem::create_directories(data_ / "images" / "Earth");
        std::filesystem::create_directories(data_ / "images" / "clouds" / "global");
        const auto sphere = modelgen::buildFromRecipe("sphere 10 16 8");
        sphere.write(data_ / "models", "earth");
        modelgen::buildFromRecipe("box 1 2 3").write(data_ / "models", "capsuleDrogue0");
        // Quit requests are only counted, so a test can go on past a failure that asks the program
        // to quit.
        zno3DGlobals::setQuitRequest([this] { ++quits_; });
        scene::installAssetLoader(&loader_);
    }
    void TearDown() override {
        // The installed loader is a plain pointer to loader_, and the quit request holds this
        // fixture, so both must be cleared before the fixture is destroyed.
        scene::installAssetLoader(nullptr);
        zno3DGlobals::setQuitRequest({});
        zenora::setProgramFolder(previousProgram_);
    }
    // A failed save ends only this helper, not the test that called it, though the test is still
    // marked as failed. The picture is 4 wide and 2 high, which the texture checks rely on.
    void writePicture(const std::filesystem::path& file, QColor colour) {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    }

    testing_support::TempFolder folder_;
    testing_support::FakeServices services_;
    scene::assets::FileAssetLoader loader_;
    std::filesystem::path previousProgram_;
    std::filesystem::path data_;
    int quits_ = 0;
};

TEST_F(LoaderTest, ModelsNamedAs3dmfAreObjFilesFoundIgnoringCase) {
    EXPECT_EQ(scene::modelFileName("capsule.3DMF"), "capsule.obj");
    EXPECT_EQ(scene::modelFileName("capsule.obj"), "capsule.obj");
    EXPECT_TRUE(scene::findModel("CAPSULEDROGUE0.3dmf"));
    // Seen from the models folder this path does lead to the earth model written in SetUp, so the
    // refusal comes from the path in the name and not from a missing file.
    EXPECT_FALSE(scene::findModel("../models/earth.3dmf"));

    const auto part = zno3DGlobals::load3dObject("capsuleDrogue0.3dmf");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->shapeCount(), 1);
    EXPECT_FALSE(part->offset.has_value());
    EXPECT_TRUE(services_.dialogs.messages.empty());
}

TEST_F(LoaderTest, MissingModelsGiveTheirMessagesAndNoEmptyShape) {
    EXPECT_EQ(zno3DGlobals::load3dObject("nothing.3dmf"), nullptr);
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, MessageKind::Caution);
    EXPECT_EQ(services_.dialogs.messages[0].text, "load3dObject: The 3D model,nothing.3dmf, failed to load.");

    auto part = zno3DGlobals::load3dObject("capsuleDrogue0.3dmf");
    // The two loaders differ on a missing file: load3dObject cautions and returns null, while this
    // one shows a Stop message and leaves the object it was given as it was.
    zno3DGlobals::loadMultiple3dObject("capsuleDrogue25.3dmf", part.get());
    EXPECT_EQ(part->shapeCount(), 1);
    EXPECT_EQ(services_.dialogs.messages.back().kind, MessageKind::Stop);
    EXPECT_EQ(services_.dialogs.messages.back().text,
              "loadMultiple3dObject: The 3D model,capsuleDrogue25.3dmf, failed to load.");
    zno3DGlobals::loadMultiple3dObject("earth.3DMF", part.get());
    EXPECT_EQ(part->shapeCount(), 2);
    // A model that is merely missing asks for no quit, even with the Stop message.
    EXPECT_EQ(quits_, 0);

    // A model file that is there but unreadable is a failure of the family, and leaves no shape.
    testing_support::writeText(data_ / "models" / "broken.obj", "this is not a model\n");
    zno3DGlobals::loadMultiple3dObject("broken.3dmf", part.get());
    EXPECT_EQ(part->shapeCount(), 2);
    EXPECT_EQ(services_.dialogs.messages.back().text,
              "loadMultiple3dObject: Zenora! is missing a needed item.\nPlease re-install Zenora!, making sure "
              "the Zenora! Data folder is in the same folder as Zenora!.");
    EXPECT_EQ(quits_, 1);
    // A null target ends as a failure too, even though the model exists, and raises the count from
    // 1 to 2.
    zno3DGlobals::loadMultiple3dObject("earth.3DMF", nullptr);
    EXPECT_EQ(quits_, 2);
}

// A missing folder is graver than a missing file: the same load3dObject call now gives a Stop
// message and a quit request in place of a caution.
TEST_F(LoaderTest, MissingModelsFolderIsAMissingItem) {
    std::filesystem::remove_all(data_ / "models");
    EXPECT_EQ(zno3DGlobals::load3dObject("earth.3DMF"), nullptr);
    EXPECT_EQ(services_.dialogs.messages.back().kind, MessageKind::Stop);
    // Finding the text at position 0 makes this a "starts with" check, so the advice after the
    // line break is not compared.
    EXPECT_EQ(services_.dialogs.messages.back().text.rfind("load3dObject: Zenora! is missing a needed item.\n", 0), 0u);
    EXPECT_EQ(quits_, 1);
}

TEST_F(LoaderTest, NoLoaderInstalledIsAMissingItem) {
    scene::installAssetLoader(nullptr);
    EXPECT_EQ(zno3DGlobals::load3dObject("earth.3DMF"), nullptr);
    EXPECT_EQ(services_.dialogs.messages.back().text.rfind("load3dObject: Zenora! is missing a needed item.\n", 0), 0u);
    EXPECT_EQ(quits_, 1);
}

// Exceptions of unrelated types share one table as exception pointers. The plain logic_error
// stands for a type with no text of its own and gets the "unknown" line.
TEST_F(LoaderTest, FailureFamilyTexts) {
    struct Row {
        std::exception_ptr failure;
        const char* first;
    };
    const Row rows[] = {
        {std::make_exception_ptr(zenora::OutOfBoundsException("x")), "p: Zenora! has accessed non-existant data storage."},
        {std::make_exception_ptr(std::bad_alloc()), "p: Zenora! has run out of memory."},
        {std::make_exception_ptr(zenora::NilObjectException("x")), "p: Zenora! is missing a needed item."},
        {std::make_exception_ptr(zenora::StackOverflowException("x")), "p: Stack Overflow."},
        {std::make_exception_ptr(std::logic_error("x")), "p: An unknown XML Error occurred."},
        // The file is the one the loader reads, whatever the parser's own text says.
        {std::make_exception_ptr(zenora::XmlSyntaxException("line 3: unclosed tag")),
         "p: Zenora! found an XML error in a file: scene.xml."},
    };
    for (const Row& r : rows) {
        const std::string text = zno3DGlobals::loaderFailureText("p", r.failure, "scene.xml");
        // Only the first line is compared. With no line break find gives npos, and substr then
        // takes the whole text.
        EXPECT_EQ(text.substr(0, text.find('\n')), r.first);
    }
}

TEST_F(LoaderTest, EarthTextureAndOrientation) {
    writePicture(data_ / "images" / "Earth" / "earth1_Jan.png", QColor(10, 20, 30));
    scene::Group capsule, external, periscope;
    const zno3DGlobals::OutsideViewGroups views{&capsule, &external, &periscope};
    auto planet = zno3DGlobals::loadPlanet("1", views);
    ASSERT_TRUE(planet);
    ASSERT_TRUE(planet->material(0).texture);
    EXPECT_EQ(planet->material(0).texture->width, 4);
    // Channel 2 is blue: the picture was filled with 10, 20, 30, so 30 here also proves the
    // channel order.
    EXPECT_EQ(planet->material(0).texture->pixel(0, 0)[2], 30);
    // The turns are -64, -15 and 13 degrees about Z, Y and X, for example 64 * 0.0174533 =
    // 1.1170112. Each multiplyBy turns about the axes as already turned, so the order matters.
    auto expected = scene::Quaternion::aboutAxis({0, 0, 1}, -1.1170112);
    expected.multiplyBy(scene::Quaternion::aboutAxis({0, 1, 0}, -0.2617995));
    expected.multiplyBy(scene::Quaternion::aboutAxis({1, 0, 0}, 0.2268929));
    EXPECT_NEAR(planet->orientation.w, expected.w, 1e-12);
    EXPECT_NEAR(planet->orientation.z, expected.z, 1e-12);
    // One and the same Earth goes into the three groups, not a copy for each.
    EXPECT_EQ(capsule.count(), 1);
    EXPECT_EQ(external.item(0), planet);
    zno3DGlobals::loadPlanet("1", views);  // a second call adds a second Earth
    EXPECT_EQ(periscope.count(), 2);

    // A missing texture: the Earth keeps its shape, untextured, after a caution.
    auto bare = zno3DGlobals::load3dObject("earth.3DMF", "earth2_Jan.png");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->shapeCount(), 1);
    EXPECT_FALSE(bare->material(0).texture);
    EXPECT_EQ(services_.dialogs.messages.back().text, "load3dObject: The texture image, earth2_Jan.png, failed to load.");
    // A missing model: an object without shape; the texture is not looked for.
    const auto count = services_.dialogs.messages.size();
    // With a texture name given, a missing model yields an empty object, where the call with the
    // model name alone yields null.
    auto empty = zno3DGlobals::load3dObject("moon.3DMF", "nothing.png");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->shapeCount(), 0);
    EXPECT_EQ(services_.dialogs.messages.size(), count + 1);
}

TEST_F(LoaderTest, CloudShellTransparencyAndCoverOff) {
    scene::Group capsule, external, periscope;
    const zno3DGlobals::OutsideViewGroups views{&capsule, &external, &periscope};
    std::array<std::int32_t, 256> inversion{};
    for (int i = 0; i < 256; ++i) inversion[static_cast<std::size_t>(i)] = 255 - i;
    const auto planet = zno3DGlobals::load3dObject("earth.3DMF");
    // The planet is turned away from the identity so that the later comparison shows the shell
    // really takes over its orientation.
    planet->yaw(0.4);
    // With the cover off, the very object passed in comes back, no group gains a member and no
    // message is shown.
    for (const char* cover : {"0", "", "-1"}) {
        const auto kept = std::make_shared<zno3dObject>();
        EXPECT_EQ(zno3DGlobals::loadPlanetClouds("1", cover, planet, kept, inversion, views), kept);
    }
    EXPECT_EQ(capsule.count(), 0);
    EXPECT_TRUE(services_.dialogs.messages.empty());

    writePicture(data_ / "images" / "clouds" / "global" / "earthclouds1_1.png", QColor(200, 200, 200));
    const auto shell = zno3DGlobals::loadPlanetClouds("1", "1", planet, nullptr, inversion, views);
    ASSERT_TRUE(shell);
    EXPECT_NE(shell->shapes()[0], planet->shapes()[0]);  // its own copy of the model
    // The shell is slightly larger than the planet: the test sphere of radius 10 becomes 10.035,
    // which keeps the clouds clear of the surface.
    EXPECT_NEAR(shell->scale.x, 1.0035, 1e-12);
    EXPECT_EQ(shell->orientation, planet->orientation);
    const auto& texture = shell->material(0).texture;
    ASSERT_TRUE(texture);
    // The table turns grey 200 into a mask of 255 - 200 = 55, and the mask counts as transparency,
    // so alpha is 255 - 55 = 200. Brighter cloud is therefore more opaque.
    EXPECT_EQ(texture->pixel(1, 1), (std::array<std::uint8_t, 4>{200, 200, 200, 200}));  // mask grey 55
    // Texturing the shell must not reach the planet's material, which is why the shell needs its
    // own shapes.
    EXPECT_FALSE(planet->material(0).texture);
    EXPECT_EQ(external.count(), 1);

    // The shell's texture missing: a caution and an untextured shell.
    const auto other = zno3DGlobals::loadPlanetClouds("2", "1", planet, nullptr, inversion, views);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->material(0).texture);
    EXPECT_EQ(services_.dialogs.messages.back().text, "The texture image, earthclouds2_1.png, could not be found.");
}

TEST_F(LoaderTest, PicturesOfTheImagesFolder) {
    writePicture(data_ / "images" / "boresight.png", QColor(255, 0, 0));
    const auto picture = zno3DGlobals::get2dImage("Boresight.PNG");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(0, 0)[0], 255);
    EXPECT_EQ(quits_, 0);

    // Unlike a missing model, a missing picture asks for a quit as well as returning null.
    EXPECT_EQ(zno3DGlobals::get2dImage("none.png"), nullptr);
    EXPECT_EQ(services_.dialogs.messages.back().text,
              "Could not open file: none.png, could not be found. Please re-install Zenora!");
    EXPECT_EQ(quits_, 1);
    // This file exists but cannot be decoded, which gives a different text and a second quit
    // request.
    testing_support::writeText(data_ / "images" / "bad.png", "not a picture");
    EXPECT_EQ(zno3DGlobals::get2dImage("bad.png"), nullptr);
    EXPECT_EQ(services_.dialogs.messages.back().text, "The PNG image, bad.png, could not be opened. Please re-install Zenora!");
    EXPECT_EQ(quits_, 2);
}

}  // namespace
