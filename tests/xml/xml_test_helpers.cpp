/*
 * Turns an XML tree into one line of text that a test can compare with an expected string. The two
 * public functions call each other: an element's description holds that of its children, and each
 * child is described in turn, down to the leaves. For example, <a x="1">hi<b/></a> becomes
 * a{x=1}['hi',b] when both elements are complete.
 */
#include "tests/xml/xml_test_helpers.hpp"

namespace xml_testing {

using namespace zenora::xml;

namespace {

std::string visible(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

}  // namespace

std::string describeContent(const XML2Element& element) {
    std::string out;
    // Children and attributes are counted from 1, so the loops run up to and including the count.
    for (std::int32_t i = 1; i <= element.contentCount(); ++i) {
        if (i > 1) out += ",";
        out += describe(*element.getContent(i));
    }
    return out;
}

std::string describe(const XML2Object& node) {
    if (const auto* element = dynamic_cast<const XML2Element*>(&node)) {
        std::string out = element->getName();
        if (!element->isComplete()) out += "~";
        if (element->attributeCount() > 0) {
            out += "{";
            for (std::int32_t i = 1; i <= element->attributeCount(); ++i) {
                if (i > 1) out += ",";
                out += element->getAttribute(i)->getName() + "=" + visible(element->getAttribute(i)->getValue());
            }
            out += "}";
        }
        // Empty brackets are left out, as are empty braces, so a bare element is just its name.
        if (element->contentCount() > 0) out += "[" + describeContent(*element) + "]";
        return out;
    }
    const std::string data = visible(node.getData().stringValue());
    if (dynamic_cast<const XML2TextSection*>(&node)) return "'" + data + "'";
    if (dynamic_cast<const XML2CDataSection*>(&node)) return "CDATA(" + data + ")";
    if (dynamic_cast<const XML2Comment*>(&node)) return "C(" + data + ")";
    if (dynamic_cast<const XML2PInstruction*>(&node)) return "PI(" + data + ")";
    // Reached by a node that matched none of the casts above.
    return "D(" + node.getName() + "|" + data + ")";
}

}  // namespace xml_testing
