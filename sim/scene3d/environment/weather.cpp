#include "sim/scene3d/environment/weather.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <optional>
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

std::optional<std::filesystem::path> customFile() {
    if (!zenora::isBareFileName(globals::customWeatherFile)) return std::nullopt;
    return zenora::findDataFile("xml/" + globals::customWeatherFile);
}

// The generated file, written again from the mission's weather choice when it has gone, or
// always when `rewrite` (a mission flown with its own file has left the file of an earlier one).
std::optional<std::filesystem::path> generatedFile(bool rewrite = false) {
    try {
        std::error_code ec;
        if (rewrite || !std::filesystem::is_regular_file(weatherFilePath(), ec)) {
            createWeatherXML2(ascentCondition, descentCondition);
        }
        return weatherFilePath();
    } catch (const zenora::Failure&) {
        return std::nullopt;
    }
}

// Where a generated file goes when the configuration folder cannot take it (a read-only
// home): a folder of the user's own among the temporary files, made for the user alone.
std::filesystem::path temporaryWeatherFolder() {
    std::filesystem::path base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') base = runtime;
    std::error_code ec;
    if (base.empty() || !std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
    if (base.empty()) base = "/tmp";
    const std::filesystem::path folder = base / ("Zenora! AoV-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw zenora::FileException(zenora::FileAccess::MakeFolder, folder, errno);
    }
    // A name another user made first (a shared temporary folder) is not taken.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) throw zenora::FileException(zenora::FileAccess::MakeFolder, folder, errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw zenora::FileException(zenora::FileAccess::MakeFolder, folder, EEXIST);
    }
    return folder;
}

// Set while the generated file lives in the temporary folder.
bool inTemporaryFolder = false;

std::filesystem::path configuredWeatherFile() {
    return globals::GetPreferencesFolder().parent_path() / "Zenora! AoV" / std::string(kWeatherFileName);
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

// The clouds and winds of `file` into the layers and the views; `name` names it in messages.
void readWeather(const std::filesystem::path& file, const std::string& name) {
    const auto document = z3::detail::parseNamed(zenora::readWholeFile(file), name);
    const auto weather = document->requireElement("weather");
    readClouds(*weather);
    readWinds(*weather);
    appendLayers();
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

namespace {

// The folder of the user's own weather files: the data folder's xml folder.
std::filesystem::path customWeatherFolder() {
    return zenora::findDataFile("xml").value_or(zenora::dataFolder() / "xml");
}

}  // namespace

std::filesystem::path customWeatherPath(std::string_view name) {
    // Every name counts from that folder, one written from the root too.
    return customWeatherFolder() / std::filesystem::path(std::string(name)).relative_path();
}

std::string shownCustomWeatherPath(std::string_view name) {
    return zenora::showControlCharacters(customWeatherPath(name).string());
}

std::string customWeatherNameOutsideLine(std::string_view name) {
    return "The custom weather file name \"" + zenora::showControlCharacters(name) + "\" is not a file name of the folder " +
           customWeatherFolder().string() + ": a custom weather file is named there without a folder.";
}

std::filesystem::path weatherFilePath() {
    if (inTemporaryFolder) return temporaryWeatherFolder() / std::string(kWeatherFileName);
    return configuredWeatherFile();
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
    const std::filesystem::path file = configuredWeatherFile();
    try {
        zenora::makeFolders(file.parent_path());
        document->saveToFile(file);
        inTemporaryFolder = false;
        return;
    } catch (const zenora::FileException& failure) {
        // A configuration folder that cannot be written (a read-only home, told at start-up by
        // the preferences): the file is only needed while the program runs, so it goes to the
        // temporary folder. When that fails too, the first failure is the one told.
        DebugMethods::AddTrace(std::string("createWeatherXML2: ") + failure.what(), 0);
        try {
            const std::filesystem::path elsewhere = temporaryWeatherFolder() / std::string(kWeatherFileName);
            document->saveToFile(elsewhere);
            inTemporaryFolder = true;
            DebugMethods::AddTrace("createWeatherXML2: written to " + elsewhere.string(), 0);
            return;
        } catch (const zenora::FileException& second) {
            DebugMethods::AddTrace(std::string("createWeatherXML2: ") + second.what(), 0);
        }
        throw;
    }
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

        if (globals::customWeather) {
            if (const auto own = customFile()) {
                name = own->string();
                // The user's own file: one that is not a weather file is told, and the flight
                // goes on under a clear, calm sky.
                try {
                    checkWeatherFile(*own);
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
                readWeather(*own, name);
                return;
            }
            // The user's own file has gone (renamed since the mission was set up): named, and
            // the flight goes on with the weather chosen at the set-up, written to the generated
            // file over whatever an earlier mission left there.
            const std::string missing = shownCustomWeatherPath(globals::customWeatherFile);
            if (const auto standard = generatedFile(true)) {
                z3::detail::stopMessage("loadWeather: " +
                                        (zenora::isBareFileName(globals::customWeatherFile)
                                             ? "Could not open file: " + missing + "."
                                             : customWeatherNameOutsideLine(globals::customWeatherFile)) +
                                        "\n" + std::string(kCustomWeatherMissingNote));
                name = std::string(kWeatherFileName);
                readWeather(*standard, name);
                return;
            }
            name = missing;
        } else {
            name = std::string(kWeatherFileName);
        }
        const auto file = generatedFile();
        if (!file) {
            z3::detail::stopMessage(zenora::RoutineFailure(zenora::missingFileLines(name, "loadWeather: "), true).text());
            z3::requestQuit();
            return;
        }
        readWeather(*file, name);
    } catch (...) {
        z3::reportLoaderFailure("loadWeather", std::current_exception(), name);
    }
}

}  // namespace weatherMethods
