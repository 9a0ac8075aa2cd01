#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/files.hpp"
#include "sim/scene3d/model/part_assembly.hpp"

namespace {

// Every model the part table names is in the assembled data folder as OBJ with its MTL
// (".3dmf", in any letter case, is ".obj").
TEST(PartModelFiles, EveryNamedModelIsInTheDataFolder) {
    const std::filesystem::path models = std::filesystem::path(ZENORA_TEST_DATA_DIR) / "models";
    for (std::string_view name : zno3DGlobals::allPartModelNames()) {
        const std::string stem(name.substr(0, name.rfind('.')));
        EXPECT_TRUE(zenora::findFileIgnoreCase(models, stem + ".obj").has_value()) << name;
        EXPECT_TRUE(zenora::findFileIgnoreCase(models, stem + ".mtl").has_value()) << name;
    }
}

}  // namespace
