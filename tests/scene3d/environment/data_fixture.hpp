#pragma once

// A data folder of its own for one test, with "xml", "models" and "images" folders, the
// model and picture loader installed, the dialogs recorded and the loaders' quit requests
// counted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/models/model_builder.hpp"

namespace environment_testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousProgram_ = zenora::programFolder();
        zenora::setProgramFolder(folder_.path());
        data_ = zenora::dataFolder();
        for (const char* sub : {"xml", "models", "images"}) std::filesystem::create_directories(data_ / sub);
        zno3DGlobals::setQuitRequest([this] { ++quits_; });
        scene::installAssetLoader(&loader_);
    }
    void TearDown() override {
        scene::installAssetLoader(nullptr);
        zno3DGlobals::setQuitRequest({});
        zenora::setProgramFolder(previousProgram_);
    }
    // A small model in "models" (name without extension).
    void writeModel(const std::string& name, const std::string& recipe = "box 1 1 1") {
        modelgen::buildFromRecipe(recipe).write(data_ / "models", name);
    }
    void writeXml(const std::string& name, const std::string& text) {
        testing_support::writeText(data_ / "xml" / name, text);
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : services_.dialogs.messages) texts.push_back(m.text);
        return texts;
    }

    testing_support::TempFolder folder_;
    testing_support::FakeServices services_;
    scene::assets::FileAssetLoader loader_;
    std::filesystem::path previousProgram_;
    std::filesystem::path data_;
    int quits_ = 0;
};

}  // namespace environment_testing
