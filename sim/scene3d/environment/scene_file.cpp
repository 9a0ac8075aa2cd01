/*
 * Builds a scene group from an XML list of models and their clones. load3dScene finds the file,
 * checks its marker text, parses it, and then loads, appends and places each model ahead of its
 * clones. The result tells the outcomes apart: null for a missing file or a failed load, an empty
 * group for a file without the marker.
 */
#include "sim/scene3d/environment/scene_file.hpp"

#include <exception>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/scene3d/environment/xml_reading.hpp"

namespace zno3DGlobals {

namespace {

using zenora::xml::XML2Element;

// Visibility, scale, orientation (used as written, not normalised) and position.
void place(scene::Element& item, const XML2Element& from) {
    item.visible = detail::truth(from, "visible");
    item.setScale(detail::number(from, "scale"));
    item.orientation.w = detail::number(from, "orientationW");
    item.orientation.x = detail::number(from, "orientationX");
    item.orientation.y = detail::number(from, "orientationY");
    item.orientation.z = detail::number(from, "orientationZ");
    item.position.x = detail::number(from, "positionX");
    item.position.y = detail::number(from, "positionY");
    item.position.z = detail::number(from, "positionZ");
}

// Both sides are lowered, so the case of either one does not matter.
bool containsIgnoreCase(std::string_view text, std::string_view word) {
    const std::string haystack = zenora::asciiLower(text);
    return haystack.find(zenora::asciiLower(word)) != std::string::npos;
}

}  // namespace

std::shared_ptr<scene::Group> load3dScene(std::string_view fileName) {
    auto group = std::make_shared<scene::Group>();
    const auto file = zenora::isBareFileName(fileName)
                          ? zenora::findDataFile("xml/" + std::string(fileName))
                          : std::nullopt;
    if (!file) return nullptr;
    try {
        const std::string content = zenora::readWholeFile(*file);
        // Checked before parsing, so a file of another kind gets this message rather than a loader
        // failure that ends the program.
        if (!containsIgnoreCase(content, kSceneFileMarker)) {
            detail::stopMessage("load3dScene: " + std::string(fileName) +
                                " is not an Zenora! Scene Builder File.\nScene was not loaded.");
            return group;
        }
        const auto document = detail::parseNamed(content, fileName);
        const auto root = document->requireElement("scene");
        for (std::int32_t i = 1; i <= root->elementCount("model"); ++i) {
            const auto model = root->getElement("model", i);
            const auto object = load3dObject(detail::text(*model, "name") + ".3dmf");
            // Skipping here also passes over the model's clones, which have no object to be copied
            // from.
            if (!object) continue;
            group->append(object);
            place(*object, *model);
            for (std::int32_t j = 1; j <= model->elementCount("clone"); ++j) {
                // The qualified call runs scene::Object's own clone even where the object's class
                // overrides it.
                const auto copy = object->scene::Object::clone();
                group->append(copy);
                // A clone's placement is complete in itself and replaces what was copied from the
                // model; it is not an offset from it.
                place(*copy, *model->getElement("clone", j));
            }
        }
        return group;
    } catch (...) {
        reportLoaderFailure("load3dScene", std::current_exception(), fileName);
        // Models already appended are dropped with the local group, so a half-built scene is not
        // returned.
        return nullptr;
    }
}

}  // namespace zno3DGlobals
