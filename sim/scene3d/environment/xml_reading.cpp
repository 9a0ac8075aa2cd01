/*
 * Shared reading helpers: parseNamed turns file text into a document, and number, truth and text
 * then read required attributes from its elements. They report trouble by throwing, while
 * stopMessage is for callers that have caught a failure and want to tell the user.
 */
#include "sim/scene3d/environment/xml_reading.hpp"

#include "platform/base/failures.hpp"
#include "platform/services/services.hpp"

namespace zno3DGlobals::detail {

std::shared_ptr<zenora::xml::XML2Container> parseNamed(std::string_view text, std::string_view fileName) {
    try {
        // Only a parsing exception is replaced, and the new one carries just the file name; any
        // other exception passes through unchanged.
        return std::make_shared<zenora::xml::XML2Container>(text, false,
                                                             zenora::xml::XML2Container::ParsingNotice::byCaller);
    } catch (const zenora::xml::XML2ParsingException&) {
        throw zenora::XmlSyntaxException(std::string(fileName));
    }
}

double number(const zenora::xml::XML2Element& element, std::string_view name) {
    return element.requireAttribute(name)->getData().doubleValue();
}

bool truth(const zenora::xml::XML2Element& element, std::string_view name) {
    return element.requireAttribute(name)->getData().booleanValue();
}

std::string text(const zenora::xml::XML2Element& element, std::string_view name) {
    return element.requireAttribute(name)->getValue();
}

void stopMessage(const std::string& text) {
    // With no dialog service installed the message is dropped silently and the caller carries on.
    if (platform::installedServices().dialogs != nullptr) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, text, "");
    }
}

}  // namespace zno3DGlobals::detail
