#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/base/files.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = ZENORA_TEST_DATA_DIR;
const fs::path kSource = fs::path(ZENORA_SOURCE_DIR) / "data";

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    const std::string bytes = zenora::readWholeFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

}  // namespace

TEST(DataFolder, EveryDataSourceIsCopiedUnchanged) {
    ASSERT_TRUE(fs::is_directory(kData)) << kData;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (!entry.is_regular_file() || entry.path().filename() == "CMakeLists.txt") continue;
        const fs::path copy = kData / fs::relative(entry.path(), kSource);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(zenora::readWholeFile(copy), zenora::readWholeFile(entry.path())) << copy;
    }
}

TEST(DataFolder, EarthTexturesAtTheThreeDetailLevels) {
    const struct {
        const char* name;
        std::uint32_t width;
    } rows[] = {{"earth0_Jan.png", 512}, {"earth1_Jan.png", 1024}, {"earth2_Jan.png", 2048}};
    for (const auto& r : rows) {
        const auto size = pngSize(kData / "images" / "Earth" / r.name);
        EXPECT_EQ(size.first, r.width) << r.name;
        EXPECT_EQ(size.second, r.width / 2) << r.name;
    }
}

TEST(DataFolder, ManualBesideTheProgram) {
    const std::string pdf = zenora::readWholeFile(kData.parent_path() / "Zenora! AoV Manual.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GT(pdf.size(), 10000u);
}

TEST(DataFolder, ReportEmblemIsAJpeg) {
    const std::string jpg = zenora::readWholeFile(kData / "images" / "report_nl.jpg");
    ASSERT_GT(jpg.size(), 1000u);
    EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xD8);
}

TEST(DataFolder, TrackingMapPicturesAtTheirSizes) {
    EXPECT_EQ(pngSize(kData / "images" / "MCCMapPict.png"), std::make_pair(629u, 186u));
    EXPECT_EQ(pngSize(kData / "images" / "mapCapPict.png"), std::make_pair(18u, 22u));
}
