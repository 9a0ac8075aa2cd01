#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/panels/art/panel_pictures.hpp"

namespace {

const QString kData = QString::fromUtf8(ZENORA_TEST_DATA_DIR);

QImage load(std::string_view name) {
    const zenora::art::PanelPicture* picture = zenora::art::findPanelPicture(name);
    if (picture == nullptr) return {};
    return QImage(kData + QLatin1Char('/') + zenora::art::panelPictureFile(*picture));
}

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_pictures";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    static QGuiApplication* app_;
};
QGuiApplication* Pictures::app_ = nullptr;

TEST_F(Pictures, EveryPictureOfTheTableIsInTheDataFolderAtItsSize) {
    ASSERT_FALSE(zenora::art::panelPictures().empty());
    for (const zenora::art::PanelPicture& picture : zenora::art::panelPictures()) {
        const std::string name(picture.name);
        const QImage image = load(picture.name);
        ASSERT_FALSE(image.isNull()) << name << " is missing or unreadable";
        EXPECT_EQ(image.width(), picture.width) << name;
        EXPECT_EQ(image.height(), picture.height) << name;
        EXPECT_EQ(zenora::art::findPanelPicture(picture.name), &picture) << name << " is in the table twice";
    }
}

TEST_F(Pictures, LitLampsDifferFromUnlitOnesAtTheirCentre) {
    const struct {
        const char* off;
        const char* lit;
    } lamps[] = {{"telelightOff", "telelightRed"}, {"telelightOff", "telelightGreen"},
                 {"telelightOff", "telelightTest"}, {"indT1Off", "indT1Red"},
                 {"indT1Off", "indT1Green"},       {"indT1Off", "indT1Test"},
                 {"indT1Off", "indT1On"},          {"abortIndOff", "abortIndOn"},
                 {"ind5MinOff", "ind5MinOn"}};
    for (const auto& lamp : lamps) {
        const QImage off = load(lamp.off), lit = load(lamp.lit);
        ASSERT_FALSE(off.isNull() || lit.isNull()) << lamp.off << " / " << lamp.lit;
        ASSERT_EQ(off.size(), lit.size()) << lamp.off << " / " << lamp.lit;
        const QPoint centre(off.width() / 2, off.height() / 2);
        const QColor a = off.pixelColor(centre), b = lit.pixelColor(centre);
        const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        EXPECT_GT(distance, 60) << lamp.lit << " looks like " << lamp.off << " at its centre";
        // A lit lens is brighter at its centre than the unlit one.
        EXPECT_GT(b.lightness(), a.lightness()) << lamp.lit;
    }
}

TEST_F(Pictures, EachPositionOfAControlHasAPictureOfItsOwn) {
    const std::vector<std::vector<const char*>> groups = {
        {"Sw20", "Sw21"},
        {"Sw30", "Sw31", "Sw32"},
        {"fuse0", "fuse1", "fuse2"},
        {"ringSwIn", "ringSwOut"},
        {"pushSwIn", "pushSwOut"},
        {"pushSw2In", "pushSw2Out"},
        {"pitchSwIn", "pitchSwOut"},
        {"yawSwIn", "yawSwOut"},
        {"rollSwIn", "rollSwOut"},
        {"manualSwIn", "manualSwOut"},
        {"decompSwIn", "decompSwOut"},
        {"repressSwIn", "repressSwOut"},
        {"emergO2SwIn", "emergO2SwOut"},
        {"volume0", "volume1"},
        {"epiSw0", "epiSw1"},
        {"epiTimeSw0", "epiTimeSw1"},
        {"epiIncSw0", "epiIncSw1", "epiIncSw2", "epiIncSw3", "epiIncSw4"},
        {"coolantSw0", "coolantSw1", "coolantSw2", "coolantSw3"},
        {"dcVoltSw0", "dcVoltSw1", "dcVoltSw2", "dcVoltSw3", "dcVoltSw4", "dcVoltSw5", "dcVoltSw6", "dcVoltSw7"},
    };
    for (const auto& group : groups) {
        std::vector<QImage> images;
        for (const char* name : group) {
            images.push_back(load(name).convertToFormat(QImage::Format_ARGB32));
            ASSERT_FALSE(images.back().isNull()) << name;
            ASSERT_EQ(images.back().size(), images.front().size()) << name;
        }
        for (std::size_t i = 0; i < images.size(); ++i) {
            for (std::size_t j = i + 1; j < images.size(); ++j) {
                EXPECT_NE(images[i], images[j]) << group[i] << " and " << group[j] << " are the same picture";
            }
        }
    }
}

}  // namespace
