/*
 * Runs the part build with its default loader against a temporary data folder, to check how files
 * are found and what is shown when one is absent. A test first writes placeholder files with
 * writeModels, then calls build, which empties the scene, sets mode and start point and fills the
 * part table. Around this the fixture records the effects: NamedShapes tells which file was
 * picked, services_ collects the dialogs and quits_ counts the quit requests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/data_folder.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace z = zno3DGlobals;

// Reads nothing: every model file found gives a shape named after the file.
class NamedShapes final : public scene::AssetLoader {
public:
    std::shared_ptr<scene::Shape> loadShape(const std::filesystem::path& file) override {
        auto shape = std::make_shared<scene::Shape>();
        // The name as found on disk, so tests see the lower-case .obj name and not the table's
        // .3dmf name.
        shape->source = file.filename().string();
        return shape;
    }
    std::shared_ptr<scene::Shape> shapeFromText(std::string_view, std::string_view, std::string_view) override {
        return std::make_shared<scene::Shape>();
    }
    std::shared_ptr<scene::Image> loadImage(const std::filesystem::path&) override { return nullptr; }
};

// A data folder whose "models" holds an (empty) file for every part model but the ones left out,
// named in a different letter case from the table.
class DataFolderBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder outlives a single test, so the old one is kept here for TearDown to
        // put back.
        previous_ = zenora::programFolder();
        zenora::setProgramFolder(folder_.path());
        scene::installAssetLoader(&shapes_);
        z::setQuitRequest([this] { ++quits_; });
    }
    void TearDown() override {
        // The quit callback holds `this` and the asset loader is a member, so both are taken out
        // before the fixture is destroyed.
        z::setQuitRequest({});
        scene::installAssetLoader(nullptr);
        zenora::setProgramFolder(previous_);
    }
    void writeModels(const std::vector<std::string>& leaveOut) {
        const auto models = zenora::dataFolder() / "models";
        // Files from an earlier call would otherwise hide that a model is left out now.
        std::filesystem::remove_all(models);
        std::filesystem::create_directories(models);
        for (std::string_view name : z::allPartModelNames()) {
            const std::string stem(name.substr(0, name.rfind('.')));
            // leaveOut holds stems in the table's own letter case: "capsuleTower" leaves out
            // capsuleTower.3dmf, "capsuletower" would leave out nothing.
            if (std::find(leaveOut.begin(), leaveOut.end(), stem) != leaveOut.end()) continue;
            std::string lower = stem;
            // tolower is undefined for negative char values, hence the cast to unsigned char
            // first.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::ofstream(models / (lower + ".obj")) << "# part\n";
        }
    }
    bool build(const char* mode) {
        z::init3d();
        globals::SimulatorMode = mode;
        globals::simStartPoint = "Launch";
        return z::init3DSpacecraft();
    }

    testing_support::TempFolder folder_;
    testing_support::FakeServices services_;
    NamedShapes shapes_;
    std::filesystem::path previous_;
    int quits_ = 0;
};

TEST_F(DataFolderBuild, EveryModelFoundWhateverItsLetterCase) {
    writeModels({});
    ASSERT_TRUE(build("Orbital"));
    EXPECT_TRUE(services_.dialogs.messages.empty());
    EXPECT_EQ(z::requirePart(z::part::mainChute).shapeCount(), 6);
    EXPECT_EQ(z::requirePart(z::part::capsule).shapes()[0]->source, "capsulecabin.obj");
    // The files are unchanged; the mode alone makes the build pick the other cabin model.
    ASSERT_TRUE(build("Sub-Orbital"));
    EXPECT_EQ(z::requirePart(z::part::capsule).shapes()[0]->source, "capsulecabinfreedom7.obj");
    EXPECT_EQ(quits_, 0);
}

TEST_F(DataFolderBuild, MissingFirstModelIsACautionAndAFailedBuild) {
    writeModels({"capsuleTower"});
    EXPECT_FALSE(build("Orbital"));
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services_.dialogs.messages[0].text, "load3dObject: The 3D model,capsuleTower.3dmf, failed to load.");
    EXPECT_EQ(z::partAt(z::part::escapeTower), nullptr);
    // This part is loaded before the tower, so it stays in the table after the failure.
    EXPECT_NE(z::partAt(z::part::retroCapL), nullptr);
    EXPECT_TRUE(z::partTableIncomplete());
    EXPECT_EQ(quits_, 0);
}

TEST_F(DataFolderBuild, MissingFurtherFrameIsAStopMessageAndTheBuildGoesOn) {
    writeModels({"capsuleDrogue50"});
    EXPECT_TRUE(build("Orbital"));
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Stop);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "loadMultiple3dObject: The 3D model,capsuleDrogue50.3dmf, failed to load.");
    EXPECT_EQ(z::requirePart(z::part::drogueChute).shapeCount(), 3);
}

}  // namespace
