/*
 * Finds models and pictures by name in the data folder, reads them, and builds the Earth and its
 * cloud shell for the outside views. Names pass through findIn, and a file that is absent gives a
 * message from the loader itself. In the model loaders anything thrown is caught and goes to
 * reportLoaderFailure, which may also ask the program to quit. loadPlanet comes before
 * loadPlanetClouds, since the shell copies the orientation of the finished planet.
 */
#include "platform/scene/loaders.hpp"

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/services/services.hpp"

namespace zno3DGlobals {

namespace {

// The data folder's subfolder, or a missing-item failure when it (or the data folder) is not
// there.
std::filesystem::path requireFolder(std::string_view relative) {
    auto folder = zenora::findDataFile(relative);
    std::error_code ec;
    // The error_code form keeps a failed file system query from throwing its own exception; it
    // then counts as a missing folder.
    if (!folder || !std::filesystem::is_directory(*folder, ec)) {
        throw zenora::NilObjectException("The data folder has no " + std::string(relative) + " folder");
    }
    return *folder;
}

std::optional<std::filesystem::path> findIn(const std::filesystem::path& folder, std::string_view name) {
    // A name that is not a bare file name is treated like a missing file, so the lookup stays
    // inside the given folder and the caller shows its usual message.
    if (!zenora::isBareFileName(name)) return std::nullopt;
    return zenora::findFileIgnoreCase(folder, name);
}

std::optional<std::filesystem::path> findModelFile(std::string_view name) {
    return findIn(requireFolder("models"), scene::modelFileName(name));
}

void caution(const std::string& text) { platform::dialogs().showMessage(platform::MessageKind::Caution, text, ""); }
void stop(const std::string& text) { platform::dialogs().showMessage(platform::MessageKind::Stop, text, ""); }

// The group pointers default to null, so each has to be filled in before a planet or shell is
// attached. A null one throws here, after any earlier views have already received the object.
void attach(scene::Group* group, const std::shared_ptr<zno3dObject>& object) {
    if (group == nullptr) throw zenora::NilObjectException("A 3D view has no object group");
    group->append(object);
}

}  // namespace

void setQuitRequest(std::function<void()> request) { zenora::setQuitRequest(std::move(request)); }

void requestQuit() { zenora::requestQuit(); }

std::string loaderFailureText(std::string_view prefix, std::exception_ptr failure, std::string_view fileName) {
    return zenora::routineFailure(prefix, failure, fileName).text();
}

// The message is shown before the quit request, so the user learns the reason before the program
// starts to end.
void reportLoaderFailure(std::string_view prefix, std::exception_ptr failure, std::string_view fileName) {
    const zenora::RoutineFailure reported = zenora::routineFailure(prefix, failure, fileName);
    stop(reported.text());
    if (reported.quits()) requestQuit();
}

std::shared_ptr<zno3dObject> load3dObject(std::string_view name) {
    try {
        // The folder check runs inside the try. A missing models folder therefore ends in the
        // family message and a possible quit, while a single missing model only cautions and
        // returns null.
        const auto file = findModelFile(name);
        if (!file) {
            caution("load3dObject: The 3D model," + std::string(name) + ", failed to load.");
            return nullptr;
        }
        auto object = std::make_shared<zno3dObject>();
        scene::addShapeFromFile(*object, *file);
        return object;
    } catch (...) {
        reportLoaderFailure("load3dObject", std::current_exception(), scene::modelFileName(name));
        return nullptr;
    }
}

std::shared_ptr<zno3dObject> load3dObject(std::string_view name, std::string_view texture) {
    try {
        // The object is made before the model is looked up, because a missing model or texture
        // still returns it. Null from this overload means that something was thrown.
        auto object = std::make_shared<zno3dObject>();
        const auto file = findModelFile(name);
        if (!file) {
            caution("load3dObject: The 3D model," + std::string(name) + ", failed to load.");
            return object;
        }
        scene::addShapeFromFile(*object, *file);
        const auto picture = findIn(requireFolder("images/Earth"), texture);
        if (!picture) {
            caution("load3dObject: The texture image, " + std::string(texture) + ", failed to load.");
            return object;
        }
        // This inner try keeps a picture that cannot be opened away from the outer handler, which
        // would drop the finished shape and report a failure. Other exceptions still go to the
        // outer one.
        try {
            object->material(0).texture = scene::assetLoader().loadImage(*picture);
        } catch (const zenora::FileException&) {
            // A picture that does not open leaves the material untextured, without a message.
        }
        return object;
    } catch (...) {
        reportLoaderFailure("load3dObject", std::current_exception(), scene::modelFileName(name));
        return nullptr;
    }
}

void loadMultiple3dObject(std::string_view name, zno3dObject* part) {
    try {
        // Thrown inside the try, so a null part becomes a reported failure instead of reaching the
        // caller.
        if (part == nullptr) throw zenora::NilObjectException("No part to add a shape to");
        const auto file = findModelFile(name);
        if (!file) {
            stop("loadMultiple3dObject: The 3D model," + std::string(name) + ", failed to load.");
            return;
        }
        scene::addShapeFromFile(*part, *file);
    } catch (...) {
        reportLoaderFailure("loadMultiple3dObject", std::current_exception(), scene::modelFileName(name));
    }
}

std::shared_ptr<scene::Image> get2dImage(std::string_view name) {
    // This stands outside the try: a missing images folder reaches the caller as
    // NilObjectException, with no message or quit request from here. The try below likewise turns
    // only FileException into a null result.
    const auto file = findIn(requireFolder("images"), name);
    if (!file) {
        stop("Could not open file: " + std::string(name) + ", could not be found. Please re-install Zenora!");
        requestQuit();
        return nullptr;
    }
    try {
        return scene::assetLoader().loadImage(*file);
    } catch (const zenora::FileException&) {
        stop("The PNG image, " + std::string(name) + ", could not be opened. Please re-install Zenora!");
        requestQuit();
        return nullptr;
    }
}

std::shared_ptr<zno3dObject> loadPlanet(std::string_view videoCardResolution, const OutsideViewGroups& views) {
    // The resolution text goes into the file name unchanged: "X" gives "earthX_Jan.png".
    const std::string texture = "earth" + std::string(videoCardResolution) + "_Jan.png";
    auto planet = load3dObject("earth.3DMF", texture);
    if (planet) {
        // -64 degrees about Z, then -15 degrees of yaw and 13 of pitch about the Earth's own axes.
        planet->orientation.setRotateAboutAxis(0, 0, 1, -1.1170112);
        // Yaw and pitch build on the turn set just above. That call replaces the whole
        // orientation, so moving it below them would discard both.
        planet->yaw(-0.2617995);
        planet->pitch(0.2268929);
        // The three views are handed the same shared object, not a copy each.
        attach(views.capsuleWindow, planet);
        attach(views.external, planet);
        attach(views.periscope, planet);
    }
    return planet;
}

// The negative is a separate picture, so the colours stay as they were and only alpha is replaced.
// With a map that sends v to 255 - v, a grey of 200 becomes 55 in the negative, and setMask stores
// 255 - 55 = 200 as alpha.
void makeCloudTransparency(scene::Image& picture, const std::array<std::int32_t, 256>& inversionMap) {
    const scene::Image negative = scene::transformChannels(picture, inversionMap);
    scene::setMask(picture, negative);
}

std::shared_ptr<zno3dObject> loadPlanetClouds(std::string_view videoCardResolution,
                                              std::string_view globalCloudCover,
                                              const std::shared_ptr<zno3dObject>& planet,
                                              std::shared_ptr<zno3dObject> current,
                                              const std::array<std::int32_t, 256>& inversionMap,
                                              const OutsideViewGroups& views) {
    // Written as a negated comparison so that a NaN also counts as no cover.
    if (!(zenora::leadingDouble(globalCloudCover) > 0.0)) return current;
    if (planet) {
        current = load3dObject("earth.3DMF");
        // load3dObject has already shown its message when it returns null; the throw stops the
        // work before the null is used.
        if (!current) throw zenora::NilObjectException("The cloud shell has no object");
        // The shell uses the same model as the Earth, so it is made 0.35 percent larger. At equal
        // size the two surfaces would coincide and compete for the same depth.
        current->setScale(1.0035);
    }
    const std::string name =
        "earthclouds" + std::string(videoCardResolution) + "_" + std::string(globalCloudCover) + ".png";
    // Stays null when the picture is missing or does not open. The shell is then still attached,
    // only without a texture.
    std::shared_ptr<scene::Image> texture;
    if (const auto file = findIn(requireFolder("images/clouds/global"), name)) {
        try {
            texture = scene::assetLoader().loadImage(*file);
            makeCloudTransparency(*texture, inversionMap);
        } catch (const zenora::FileException&) {
            caution("The texture image, " + name + ", failed to load.");
        }
    } else {
        caution("The texture image, " + name + ", could not be found.");
    }
    if (current) {
        current->material(0).texture = texture;
        if (!planet) throw zenora::NilObjectException("There is no Earth for the cloud shell");
        // Copying the orientation lines the clouds up with the turned Earth. It is a copy, so a
        // later turn of the planet does not carry over by itself.
        current->orientation = planet->orientation;
        attach(views.capsuleWindow, current);
        attach(views.external, current);
        attach(views.periscope, current);
    }
    return current;
}

}  // namespace zno3DGlobals
