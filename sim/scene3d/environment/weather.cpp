#include "sim/scene3d/environment/weather.hpp"

#include <exception>
#include <system_error>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/user_files.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/loaders.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/scene3d/environment/clouds.hpp"
#include "sim/scene3d/environment/xml_reading.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace weatherMethods {

void readWinds(zno3DGlobals::SceneStepInput& input) {
    input.ascentWindNS = ascentWindNS;
    input.ascentWindEW = ascentWindEW;
    input.descentWindNS = descentWindNS;
    input.descentWindEW = descentWindEW;
}

namespace {

using namespace zenora::xml;
namespace z3 = zno3DGlobals;

struct Cover {
    double speed;
    double baseAltitude;
    const char* type;
};

// Conditions 1 to 3; others write nothing.
const Cover* coverFor(std::int32_t condition) {
    static const Cover covers[] = {{0.5, 2000, "scattered"}, {1.0, 1200, "broken"}, {1.5, 800, "overcast"}};
    if (condition < 1 || condition > 3) return nullptr;
    return &covers[condition - 1];
}

void addPhase(XML2Element& root, std::int32_t condition, std::string_view state) {
    const Cover* cover = coverFor(condition);
    if (cover == nullptr) return;
    root.addObject(createWindXML2(condition, state));
    root.addObject(createCloudXML2(state, cover->baseAltitude, cover->type));
}

std::shared_ptr<scene::Group> layerOr(std::shared_ptr<scene::Group> built, std::shared_ptr<scene::Group> kept) {
    return built ? built : kept;
}

std::optional<std::filesystem::path> chosenFile(std::string& name) {
    if (globals::customWeather) {
        name = customWeatherPath(globals::customWeatherFile).string();
        if (!zenora::isBareFileName(globals::customWeatherFile)) return std::nullopt;
        return zenora::findDataFile("xml/" + globals::customWeatherFile);
    }
    name = std::string(kWeatherFileName);
    std::filesystem::path file;
    try {
        file = weatherFilePath();
    } catch (const zenora::Failure&) {
        return std::nullopt;
    }
    // Our own file, written at every mission set-up: one that has gone is written again from
    // the mission's weather choice rather than stopping the program.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        try {
            createWeatherXML2(ascentCondition, descentCondition);
        } catch (const zenora::Failure&) {
            return std::nullopt;
        }
    }
    return file;
}

void readClouds(const XML2Element& weather) {
    for (std::int32_t k = weather.elementCount("cloud"); k >= 1; --k) {
        const auto cloud = weather.getElement("cloud", k);
        const std::string state = z3::detail::text(*cloud, "state");
        const auto altitude = static_cast<std::int32_t>(z3::detail::number(*cloud, "altitude"));
        const std::string type = z3::detail::text(*cloud, "type");
        DebugMethods::AddTrace("cloud " + state + " " + std::to_string(altitude) + " " + type, 1);
        if (zenora::equalsIgnoreCase(state, "ascent")) {
            z3::ascentClouds = layerOr(z3::CreateClouds(type, altitude), z3::ascentClouds);
            z3::AscentCloudsCabin = layerOr(z3::CreateClouds(type + "-cabin", altitude), z3::AscentCloudsCabin);
        } else {
            z3::descentClouds = layerOr(z3::CreateClouds(type, altitude), z3::descentClouds);
            z3::DescentCloudsCabin = layerOr(z3::CreateClouds(type + "-cabin", altitude), z3::DescentCloudsCabin);
        }
    }
}

void readWinds(const XML2Element& weather) {
    using zenora::equalsIgnoreCase;
    for (std::int32_t k = weather.elementCount("wind"); k >= 1; --k) {
        const auto wind = weather.getElement("wind", k);
        const std::string state = z3::detail::text(*wind, "state");
        const double speed = zenora::leadingDouble(z3::detail::text(*wind, "speed"));
        std::string direction;
        if (speed > 0) {
            direction = z3::detail::text(*wind, "direction");
            double ns = 0;
            double ew = 0;
            if (equalsIgnoreCase(direction, "north")) ns = speed;
            if (equalsIgnoreCase(direction, "south")) ns = -speed;
            if (equalsIgnoreCase(direction, "east")) ew = speed;
            if (equalsIgnoreCase(direction, "west")) ew = -speed;
            if (equalsIgnoreCase(state, "ascent")) {
                ascentWindNS = ns;
                ascentWindEW = ew;
            } else {
                descentWindNS = ns;
                descentWindEW = ew;
            }
        }
        DebugMethods::AddTrace("wind: " + state + " " + direction + " " + zenora::formatDouble(speed), 1);
    }
}

// The four layers into the capsule window and External View.
void appendLayers() {
    z3::view(z3::ViewId::capsuleWindow).objects().append(z3::AscentCloudsCabin);
    z3::view(z3::ViewId::external).objects().append(z3::ascentClouds);
    z3::view(z3::ViewId::capsuleWindow).objects().append(z3::DescentCloudsCabin);
    z3::view(z3::ViewId::external).objects().append(z3::descentClouds);
}

// A weather item that is not what the writer writes: which, and where.
[[noreturn]] void badItem(const XML2Element& element, std::string_view attribute, std::string_view problem) {
    const auto value = element.getAttribute(attribute);
    throw zenora::Failure(zenora::FailureKind::Other,
                          "<" + element.getName() + "> " + std::string(attribute) + "=\"" +
                              XML2ToolkitGlobals::printableExcerpt(value ? value->getValue() : "", 40) +
                              "\": " + std::string(problem));
}

// A number the reader takes from the attribute (its leading number, 0 when none) inside the
// limits: an infinite altitude or a speed that is not a number would spoil the layers.
void numberIn(const XML2Element& element, std::string_view attribute, std::int32_t lowest, std::int32_t highest) {
    const double value = zenora::leadingDouble(z3::detail::text(element, attribute));
    if (!(value >= lowest && value <= highest)) {
        badItem(element, attribute, "not a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
}

}  // namespace

void checkWeatherFile(const std::filesystem::path& file) {
    const std::string text = XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
    const XML2Container document(text, false, XML2Container::ParsingNotice::byCaller);
    const auto root = document.getElement(1);
    if (!root || !zenora::equalsIgnoreCase(root->getName(), "weather")) {
        throw zenora::Failure(zenora::FailureKind::Other,
                              "It is not a weather file: its root element is <" +
                                  XML2ToolkitGlobals::printableExcerpt(root ? root->getName() : "", 40) +
                                  ">, not <weather>");
    }
    for (std::int32_t k = 1; k <= root->elementCount("cloud"); ++k) {
        numberIn(*root->getElement("cloud", k), "altitude", 0, 100000);
    }
    for (std::int32_t k = 1; k <= root->elementCount("wind"); ++k) {
        numberIn(*root->getElement("wind", k), "speed", 0, 1000);
    }
}

std::filesystem::path customWeatherPath(std::string_view name) {
    const std::filesystem::path folder = zenora::findDataFile("xml").value_or(zenora::dataFolder() / "xml");
    // Every name counts from that folder, one written from the root too.
    return folder / std::filesystem::path(std::string(name)).relative_path();
}

std::filesystem::path weatherFilePath() {
    return globals::GetPreferencesFolder().parent_path() / "Zenora! AoV" / std::string(kWeatherFileName);
}

const char* windDirection(double r) { return r >= 0.75 ? "north" : r >= 0.5 ? "south" : r >= 0.25 ? "west" : "east"; }

std::shared_ptr<XML2Element> createWindXML2(std::int32_t condition, std::string_view state) {
    auto wind = std::make_shared<XML2Element>("wind");
    wind->addObject(std::make_shared<XML2Attribute>("state", state));
    switch (condition) {
        case 1: wind->addObject(std::make_shared<XML2Attribute>("speed", 0.5)); break;
        case 2: wind->addObject(std::make_shared<XML2Attribute>("speed", std::int32_t{1})); break;
        default: wind->addObject(std::make_shared<XML2Attribute>("speed", 1.5)); break;
    }
    wind->addObject(std::make_shared<XML2Attribute>("direction", windDirection(zenora::sceneRandom().uniform())));
    return wind;
}

std::shared_ptr<XML2Element> createCloudXML2(std::string_view state, double baseAltitude, std::string_view type) {
    auto cloud = std::make_shared<XML2Element>("cloud");
    cloud->addObject(std::make_shared<XML2Attribute>("state", state));
    cloud->addObject(std::make_shared<XML2Attribute>("type", type));
    const double r = zenora::sceneRandom().uniform();
    cloud->addObject(std::make_shared<XML2Attribute>("altitude", baseAltitude + r * 610.0));
    return cloud;
}

std::shared_ptr<XML2Container> weatherDocument(std::int32_t ascentCondition, std::int32_t descentCondition) {
    auto document = std::make_shared<XML2Container>();
    document->addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document->addObject(std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion + " Weather"));
    document->addObject(std::make_shared<XML2Comment>(
        "wind: state - ascent,descent; speed - in meters per second; direction - north,south,east,west"));
    document->addObject(std::make_shared<XML2Comment>(
        "cloud: state - ascent,descent;  altitude - in meters, type - cirrus,scattered,broken,overcast"));
    auto root = std::make_shared<XML2Element>("weather");
    document->addObject(root);
    addPhase(*root, ascentCondition, "ascent");
    addPhase(*root, descentCondition, "descent");
    return document;
}

void createWeatherXML2(std::int32_t ascentCondition, std::int32_t descentCondition) {
    const auto document = weatherDocument(ascentCondition, descentCondition);
    const std::filesystem::path file = weatherFilePath();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Its folder cannot be made (a read-only configuration folder): which file, and why.
    if (ec) throw zenora::FileException(zenora::FileAccess::Write, file, ec.value());
    document->saveToFile(file);
}

void loadWeather() {
    std::string name;
    try {
        z3::LoadInitialCumulus();
        z3::LoadInitialCirrus();
        z3::ascentClouds = std::make_shared<scene::Group>();
        z3::AscentCloudsCabin = std::make_shared<scene::Group>();
        z3::descentClouds = std::make_shared<scene::Group>();
        z3::DescentCloudsCabin = std::make_shared<scene::Group>();

        const auto file = chosenFile(name);
        if (!file) {
            z3::detail::stopMessage(zenora::RoutineFailure(zenora::missingFileLines(name, "loadWeather: "), true).text());
            z3::requestQuit();
            return;
        }
        if (globals::customWeather) {
            // The user's own file: one that is not a weather file is told, and the flight goes
            // on under a clear, calm sky.
            try {
                checkWeatherFile(*file);
            } catch (const zenora::FileException&) {
                throw;
            } catch (...) {
                z3::detail::stopMessage("loadWeather: The weather file " + name + " cannot be used.\n" +
                                        zenora::failureCause(std::current_exception()) +
                                        "\nThe sky is clear and calm.");
                ascentWindNS = ascentWindEW = descentWindNS = descentWindEW = 0.0;
                appendLayers();
                return;
            }
        }
        const auto document = z3::detail::parseNamed(zenora::readWholeFile(*file), name);
        const auto weather = document->requireElement("weather");
        readClouds(*weather);
        readWinds(*weather);
        appendLayers();
    } catch (...) {
        z3::reportLoaderFailure("loadWeather", std::current_exception(), name);
    }
}

}  // namespace weatherMethods
