#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/image.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/zno3d_object.hpp"

// The loaders of the 3D world: models from the data folder's "models" folder, pictures from
// its "images" folder, read by the installed scene::AssetLoader. Messages go to
// platform::dialogs(); a failure that ends the program calls the quit request.
namespace zno3DGlobals {

// What the loaders call after a failure that the program cannot run on: the program's one
// quit request (zenora::setQuitRequest), installed by the application; none by default.
void setQuitRequest(std::function<void()> request);
void requestQuit();

// The loader message family: the message box text (lines joined by "\n") for a failure caught
// by the routine `prefix` ("load3dObject") while reading `fileName` (named by an XML error),
// from the one failure-message table.
std::string loaderFailureText(std::string_view prefix, std::exception_ptr failure, std::string_view fileName = {});
// Shows that message (stop icon) and, when the routine's failures end the program (every
// loader's do), requests the program to quit.
void reportLoaderFailure(std::string_view prefix, std::exception_ptr failure, std::string_view fileName = {});

// A new part with the model `name` as its first shape; no object when the model is missing
// (caution message) or after a failure (family message, quit request).
std::shared_ptr<zno3dObject> load3dObject(std::string_view name);

// The Earth's overload: a new part, with the model as its shape when it exists and the picture
// `texture` of images/Earth on its first material. A missing model gives the object without
// shape (caution message, the texture is not looked for); no object after a failure.
std::shared_ptr<zno3dObject> load3dObject(std::string_view name, std::string_view texture);

// Adds the model `name` to the part as its next shape; a missing model gives a stop message
// and leaves the part as it was. A missing part counts as a missing item.
void loadMultiple3dObject(std::string_view name, zno3dObject* part);

// A picture of the "images" folder; no picture (stop message, quit request) when it is
// missing or cannot be opened.
std::shared_ptr<scene::Image> get2dImage(std::string_view name);

// The three outside views' object groups in the order the Earth and its shell are appended:
// capsule window, External View, periscope.
struct OutsideViewGroups {
    scene::Group* capsuleWindow = nullptr;
    scene::Group* external = nullptr;
    scene::Group* periscope = nullptr;
};

// The textured Earth ("earth.3DMF" with "earth" + resolution + "_Jan.png"), turned to its
// start orientation and appended to the three views. The result is what the module keeps
// as its planet (also an object without shape when the model is missing).
std::shared_ptr<zno3dObject> loadPlanet(std::string_view videoCardResolution, const OutsideViewGroups& views);

// Makes the cloud texture's mask the colour negative of the picture through the inversion map,
// so its opacity rises with its brightness.
void makeCloudTransparency(scene::Image& picture, const std::array<std::int32_t, 256>& inversionMap);

// The global cloud shell when the cover is on: returns the new shell, or `current` unchanged
// when the cover is off or there is no planet (see the module's planetClouds).
std::shared_ptr<zno3dObject> loadPlanetClouds(std::string_view videoCardResolution,
                                              std::string_view globalCloudCover,
                                              const std::shared_ptr<zno3dObject>& planet,
                                              std::shared_ptr<zno3dObject> current,
                                              const std::array<std::int32_t, 256>& inversionMap,
                                              const OutsideViewGroups& views);

}  // namespace zno3DGlobals
