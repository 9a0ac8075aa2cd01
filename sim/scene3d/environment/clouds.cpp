#include "sim/scene3d/environment/clouds.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/asset_loader.hpp"
#include "sim/scene3d/environment/xml_reading.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace zno3DGlobals {

namespace {

bool endsWithPng(const std::string& name) {
    return name.size() >= 4 && zenora::equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".png");
}

// The ".png" files of a data-folder subfolder in name order; nullopt when the folder is absent.
std::optional<std::vector<std::filesystem::path>> pictureFiles(std::string_view relative) {
    const auto folder = zenora::findDataFile(relative);
    std::error_code ec;
    if (!folder || !std::filesystem::is_directory(*folder, ec)) return std::nullopt;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
        if (entry.is_regular_file() && endsWithPng(entry.path().filename().string())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return zenora::compareIgnoreCase(a.filename().string(), b.filename().string()) < 0;
    });
    return files;
}

void loadPictures(std::string_view relative, std::vector<std::shared_ptr<scene::Object>>& list,
                  const std::string& missingFolderText) {
    const auto files = pictureFiles(relative);
    if (!files) {
        detail::stopMessage(missingFolderText);
        return;
    }
    list.clear();
    for (const auto& file : *files) {
        std::shared_ptr<scene::Image> picture;
        try {
            picture = scene::assetLoader().loadImage(file);
        } catch (const zenora::FileException&) {
            detail::stopMessage("Cloud image file, " + file.filename().string() + ", could not be opened.");
            continue;
        }
        const scene::Image mask = scene::transformChannels(*picture, InversionMap);
        auto object = std::make_shared<scene::Object>();
        scene::addShapePictureWithMask(*object, *picture, mask, 1.0);
        object->nullShader = true;
        list.push_back(std::move(object));
    }
}

// Whole part of a number, as a 32-bit integer.
std::int32_t whole(double x) { return static_cast<std::int32_t>(x); }

// The next cursor value: step - j with 0 <= j < step / 2, never strictly between -100 and 100.
std::int32_t advance(std::int32_t cursor, std::int32_t step) {
    const std::int32_t limit = whole(step * 0.5);
    const std::int32_t j = limit > 0 ? zenora::sceneRandom().uniformInt(0, limit - 1) : 0;
    cursor = cursor + step - j;
    if (-100 < cursor && cursor < 100) cursor = 100;
    return cursor;
}

}  // namespace

void BuildInversionMap() {
    for (int i = 0; i <= 255; ++i) InversionMap[static_cast<std::size_t>(255 - i)] = i;
}

void LoadInitialCumulus() {
    loadPictures("images/clouds", InitialCumulusClouds, "Cumulus Cloud folder could not be found.");
}

void LoadInitialCirrus() {
    loadPictures("images/clouds/cabin", InitialCirrusClouds, "Cirrus Cloud folder could not be found.");
}

std::shared_ptr<scene::Group> CreateClouds(std::string_view type, double altitude) {
    using zenora::equalsIgnoreCase;
    if (equalsIgnoreCase(type, "scattered")) return GenerateCumulusLayer(altitude, 8, 5300, 0.4);
    if (equalsIgnoreCase(type, "broken")) return GenerateCumulusLayer(altitude, 8, 5300, 0.6);
    if (equalsIgnoreCase(type, "overcast")) return GenerateCumulusLayer(altitude, 8, 4300, 0.8);
    if (equalsIgnoreCase(type, "scattered-cabin")) return GenerateCirrusLayer(altitude, 20, 0);
    if (equalsIgnoreCase(type, "broken-cabin")) return GenerateCirrusLayer(altitude, 20, 1);
    if (equalsIgnoreCase(type, "overcast-cabin")) return GenerateCirrusLayer(altitude, 20, 2);
    return nullptr;
}

std::shared_ptr<scene::Group> GenerateCumulusLayer(double altitude, double scale, double extent, double coverage) {
    if (InitialCumulusClouds.empty()) {
        detail::stopMessage("Cumulus clouds not properly loaded.");
        return nullptr;
    }
    auto group = std::make_shared<scene::Group>();
    group->position.y = altitude;
    const std::int32_t half = whole(extent * 0.5);
    std::int32_t x = whole(-extent);
    std::int32_t z = whole(-extent);
    const std::int32_t step = coverage > 1.0 ? half : whole(half * (1.0 / coverage));
    const auto highest = static_cast<std::int32_t>(InitialCumulusClouds.size()) - 1;
    std::int32_t previous = 0;
    zenora::Random& random = zenora::sceneRandom();
    while (true) {
        const double r = random.uniform();
        std::int32_t i = whole(r * highest);
        if (i == previous) {
            ++i;
            if (i > highest) i = 0;
        }
        previous = i;
        auto copy = InitialCumulusClouds[static_cast<std::size_t>(i)]->clone();
        copy->position.x = x + random.uniform() * half;
        copy->position.z = z + random.uniform() * half;
        copy->position.y = altitude;
        copy->setScale(scale);
        copy->nullShader = true;
        copy->renderBackFaces = true;
        group->append(copy);

        x = advance(x, step);
        if (x > extent) {
            x = whole(-extent);
            z = advance(z, step);
            if (z > extent) break;
        }
    }
    return group;
}

std::shared_ptr<scene::Group> GenerateCirrusLayer(double altitude, int scale, int kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= InitialCirrusClouds.size()) {
        detail::stopMessage("Cabin cloud pictures not properly loaded.");
        return nullptr;
    }
    auto group = std::make_shared<scene::Group>();
    group->position.y = altitude;
    const auto& deck = InitialCirrusClouds[static_cast<std::size_t>(kind)];
    group->append(deck);
    deck->orientation.setRotateAboutAxis(1, 0, 0, 90 * 0.0174533);
    deck->setScale(scale + 1);
    deck->nullShader = true;
    deck->renderBackFaces = true;
    deck->position.y = altitude;
    return group;
}

void PointToObject(scene::Element& billboard, const scene::Vector3& target) {
    const scene::Vector3 d = target - billboard.position;
    const double horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    if (horizontal == 0.0 && d.y == 0.0) return;
    // The yaw about Y toward the point, atan2(x, z), then the pitch about the turned X axis,
    // -atan2(y, horizontal): the angle between the horizontal facing and the direction, up for a
    // point above. Every billboard turns on every step, so the half angles come from the
    // direction's own sines and cosines, without the angles. Straight above or below, the yaw is
    // whatever atan2 makes of the signed zeros.
    HalfAngle yaw;
    if (horizontal > 0.0) {
        yaw = halfAngle(d.x / horizontal, d.z / horizontal);
    } else {
        const double angle = std::atan2(d.x, d.z);
        yaw = {std::cos(angle / 2), std::sin(angle / 2)};
    }
    const double length = std::sqrt(horizontal * horizontal + d.y * d.y);
    const HalfAngle pitch = halfAngle(-d.y / length, horizontal / length);
    // (cy + sy j)(cp + sp i) = cy cp + cy sp i + sy cp j - sy sp k
    billboard.orientation = {yaw.cos * pitch.cos, yaw.cos * pitch.sin, yaw.sin * pitch.cos, -yaw.sin * pitch.sin};
}

HalfAngle halfAngle(double sine, double cosine) {
    // Each branch takes the square root where it is well away from zero and the other value
    // from sin a = 2 sin(a/2) cos(a/2); a/2 lies in -pi/2..pi/2, so its cosine is never negative.
    if (cosine >= 0.0) {
        const double c = std::sqrt((1.0 + cosine) / 2.0);
        return {c, sine / (2.0 * c)};
    }
    const double s = std::copysign(std::sqrt((1.0 - cosine) / 2.0), sine);
    return {sine / (2.0 * s), s};
}

}  // namespace zno3DGlobals
