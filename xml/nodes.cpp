/*
 * Turns node values into XML text and back for attributes, text, CDATA sections, comments,
 * processing instructions and declarations. The fromXML2Text factories decode raw markup, while
 * the constructors take plain values. CDATA sections and instructions keep their data already
 * escaped and undo that in getData; attributes and text are encoded only when written. The white
 * space searches give 1-based positions with 0 for none, hence the - 1 before each substr.
 */
#include "xml/nodes.hpp"

#include "xml/toolkit_globals.hpp"
#include "xml/utf8.hpp"

namespace zenora::xml {

using detail::replaceAll;
namespace globals = XML2ToolkitGlobals;

namespace {

// Replaces until none is left (a replacement may not create a new occurrence, but be sure).
std::string replaceUntilGone(std::string text, std::string_view from, std::string_view to) {
    while (text.find(from) != std::string::npos) text = replaceAll(text, from, to);
    return text;
}

}  // namespace

XML2Attribute::XML2Attribute(std::string_view attributeName, const Variant& value) {
    setName(attributeName);
    setData(value);
}

std::shared_ptr<XML2Attribute> XML2Attribute::fromXML2Text(std::string_view attributeName,
                                                           std::string_view rawValue) {
    return std::make_shared<XML2Attribute>(attributeName, Variant(globals::decodeXML2Text(rawValue)));
}

// The quotes, caret and carriage return are replaced after encodeXML2Text, so that call never sees
// the references added here. A value a"b comes out as a&#34;b.
std::string XML2Attribute::getXML2String() const {
    const std::string encoded = globals::encodeXML2Text(data);
    std::string value;
    value.reserve(encoded.size());
    for (const char c : encoded) {
        switch (c) {
            case '\'': value += "&#39;"; break;
            case '"': value += "&#34;"; break;
            case '^': value += "&#94;"; break;
            case '\r': value += "&#13;"; break;
            default: value += c;
        }
    }
    std::string out;
    out.reserve(name.size() + value.size() + 3);
    // Spaces are left out of the written name only: "my key" is written as mykey, while the stored
    // name stays unchanged.
    for (const char c : name) {
        if (c != ' ') out += c;
    }
    out += "=\"";
    out += value;
    out += '"';
    return out;
}

XML2TextSection::XML2TextSection(std::string_view text) : data(text) {}

// Line ends are unified after decoding, so a carriage return that decoding produces is converted
// too. Both "\r\n" and a lone "\r" become "\n": "a\r\nb\rc" gives "a\nb\nc".
std::shared_ptr<XML2TextSection> XML2TextSection::fromXML2Text(std::string_view raw) {
    const std::string decoded = globals::decodeXML2Text(raw);
    std::string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\r') {
            text += '\n';
            // Skips the second half of a pair, so it counts as one line break; the bounds test
            // covers a carriage return at the very end.
            if (i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
        } else {
            text += decoded[i];
        }
    }
    return std::make_shared<XML2TextSection>(text);
}

std::string XML2TextSection::getXML2String() const {
    const std::string encoded = globals::encodeXML2Text(data);
    const std::string& lineBreak = globals::xml2LineBreak();
    std::string out;
    out.reserve(encoded.size());
    for (const char c : encoded) {
        switch (c) {
            case '\'': out += "&apos;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += lineBreak; break;
            default: out += c;
        }
    }
    return out;
}

// An empty text counts as white space, since no character speaks against it.
bool XML2TextSection::isWhiteSpace() const noexcept {
    for (const char c : data) {
        if (!globals::isWhiteSpace(c)) return false;
    }
    return true;
}

XML2CDataSection::XML2CDataSection(std::string_view text) { setData(Variant(text)); }

// Escapes the end marker on the way in, so the stored data cannot close the section early. The
// replacement does not contain "]]>", so the loop ends.
void XML2CDataSection::setData(const Variant& value) {
    data = replaceUntilGone(value.stringValue(), "]]>", "]]&gt;");
}

Variant XML2CDataSection::getData() const { return Variant(replaceAll(data, "]]&gt;", "]]>")); }

XML2Comment::XML2Comment(std::string_view text) { setData(Variant(text)); }

void XML2Comment::setData(const Variant& value) {
    // Every run of dashes becomes one dash; then no dash may end the text.
    std::string text;
    // "a--b---" first becomes "a-b-", and dropping the final dash leaves "a-b". The removed dashes
    // are not kept anywhere.
    for (const char c : value.stringValue()) {
        if (c == '-' && !text.empty() && text.back() == '-') continue;
        text += c;
    }
    while (!text.empty() && text.back() == '-') text.pop_back();
    comment = std::move(text);
}

XML2PInstruction::XML2PInstruction(std::string_view text) { setData(Variant(text)); }

void XML2PInstruction::setData(const Variant& value) {
    // The target runs to the first white space; "?>" is escaped after it. A text without white
    // space is escaped whole, so the instruction can never end early.
    const std::string& text = value.stringValue();
    const auto white = globals::whiteSpaceInStr(text);
    // For "xml version" the white space is at 4, so the rest starts at index 3 and the target is
    // "xml". With no white space the rest starts at 0 and takes in the whole text.
    const std::size_t restStart = white == 0 ? 0 : static_cast<std::size_t>(white - 1);
    data = text.substr(0, restStart) + replaceUntilGone(text.substr(restStart), "?>", "?&gt;");
}

Variant XML2PInstruction::getData() const { return Variant(replaceAll(data, "?&gt;", "?>")); }

// "DOCTYPE  note" has white space at 8 and the next other character at 10, giving type "DOCTYPE"
// and data "note". Without white space, or with nothing after it, the data stays empty.
XML2Declaration::XML2Declaration(std::string_view text) {
    const auto white = globals::whiteSpaceInStr(text);
    if (white == 0) {
        type = text;
        return;
    }
    type = text.substr(0, static_cast<std::size_t>(white - 1));
    const auto first = globals::nonWhiteSpaceInStr(text, white);
    if (first != 0) data = text.substr(static_cast<std::size_t>(first - 1));
}

XML2Declaration::XML2Declaration(std::string_view declarationType, std::string_view declarationData)
    : type(declarationType), data(declarationData) {}

// Upper-cases a copy, ASCII letters only, so the stored type keeps its case. The space is written
// even when the data is empty.
std::string XML2Declaration::getXML2String() const {
    std::string upper = type;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return "<!" + upper + " " + data + ">";
}

}  // namespace zenora::xml
