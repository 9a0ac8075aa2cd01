/*
 * Converts text between its XML-escaped form, the program's UTF-8 and the Latin-1 bytes of a file,
 * and holds the process-wide output settings. The functions that read UTF-8 share one loop:
 * decodeUtf8 gives a code and its length in bytes, and the index moves on by that length. Text
 * that encodeXML2Text has reduced to printable ASCII passes through utf8ToLatin1 unchanged. The
 * line break and the indentation are strings filled in when first read, an empty one meaning not
 * set yet.
 */
#include "xml/toolkit_globals.hpp"

#include "platform/base/failures.hpp"
#include "xml/element.hpp"
#include "xml/utf8.hpp"

namespace zenora::xml::XML2ToolkitGlobals {

using detail::appendUtf8;
using detail::CodePoint;
using detail::decodeUtf8;

bool useXML2Formatting = false;

namespace {

// Created on the first call, so it is ready even for code that runs during static initialisation
// elsewhere.
std::string& lineDelimiter() {
    static std::string delimiter;
    return delimiter;
}

std::string& indentationChar() {
    static std::string indentation;
    return indentation;
}

void appendReference(std::string& out, std::uint32_t code) {
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

// Reads "&#digits;" at `i` in plain decimal (no sign, no leading zero, above 0, a Unicode scalar
// value). Returns the code and the length of the reference, or a length of 0.
CodePoint plainReference(std::string_view text, std::size_t i) {
    // Skips the "&#". For "&#233;" at 0, k runs from 2 to 5, where the ";" stands, and the length
    // is 5 + 1 - 0 = 6. Asking for 1 to 9 first turns away a sign, a leading zero, a lone 0 and
    // the "x" of a hexadecimal reference in one test.
    std::size_t k = i + 2;
    if (k >= text.size() || text[k] < '1' || text[k] > '9') return {0, 0};
    std::uint32_t value = 0;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text[k] - '0');
        // Tested after each digit, so a long run of digits is given up before the 32-bit value can
        // wrap.
        if (value > 0x10FFFF) return {0, 0};
        ++k;
    }
    if (k >= text.size() || text[k] != ';') return {0, 0};
    // Surrogate halves are not characters and have no valid UTF-8 form.
    if (value >= 0xD800 && value <= 0xDFFF) return {0, 0};
    return {value, k + 1 - i};
}

}  // namespace

const std::string& xml2LineBreak() {
    if (lineDelimiter().empty()) setXML2LineBreakMac();
    return lineDelimiter();
}

void setXML2LineBreakMac() { lineDelimiter() = "\r"; }

const std::string& xml2IndentationCharacter() {
    if (indentationChar().empty()) indentationChar() = "\t";
    return indentationChar();
}

bool isWhiteSpaceChar(std::string_view character) noexcept {
    return character.size() == 1 && isWhiteSpace(character[0]);
}

// Positions count bytes, not characters: "ab c" gives 3, while "é c" also gives 3 because "é"
// takes two bytes. A start below 1 counts as 1.
std::int32_t whiteSpaceInStr(std::string_view s, std::int32_t start) noexcept {
    if (start < 1) start = 1;
    for (std::size_t i = static_cast<std::size_t>(start) - 1; i < s.size(); ++i) {
        if (isWhiteSpace(s[i])) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

std::int32_t nonWhiteSpaceInStr(std::string_view s, std::int32_t start) noexcept {
    if (start < 1) start = 1;
    for (std::size_t i = static_cast<std::size_t>(start) - 1; i < s.size(); ++i) {
        if (!isWhiteSpace(s[i])) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

std::string encodeXML2Text(std::string_view text) {
    // Decided once for the whole text, so one character above 127 changes how the others are
    // written: "a" and a line feed stay as they are, but "é" and a line feed become "&#233;&#10;".
    const bool references = detail::hasByteAbove127(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = decodeUtf8(text, i);
        if (code == '&') {
            out += "&amp;";
        } else if (code == '<') {
            out += "&lt;";
        } else if (code == '>') {
            out += "&gt;";
        } else if (references && (code < 32 || code > 126)) {
            appendReference(out, code);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string decodeXML2Text(std::string_view text) {
    static constexpr struct {
        std::string_view entity;
        char character;
    } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', start)) {
        out.append(text, start, amp - start);
        // The search resumes behind what was consumed and output is not scanned again, so
        // "&amp;lt;" gives "&lt;" and not "<". When nothing matches, only the "&" itself is
        // consumed and the text after it is copied by a later append.
        start = amp + 1;
        if (amp + 1 < text.size() && text[amp + 1] == '#') {
            const auto [code, length] = plainReference(text, amp);
            if (length > 0) {
                appendUtf8(out, code);
                start = amp + length;
                continue;
            }
        } else {
            bool found = false;
            for (const auto& [entity, character] : entities) {
                if (text.substr(amp, entity.size()) == entity) {
                    out += character;
                    start = amp + entity.size();
                    found = true;
                    break;
                }
            }
            if (found) continue;
        }
        out += '&';
    }
    out.append(text, start);
    return out;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast keeps bytes above 127 positive; a signed char would widen 0xE9 to a huge code.
    for (const char c : bytes) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string printableExcerpt(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Tested before the next character is read, so a text of exactly `limit` characters gets
        // no "...". The limit counts characters of the source; the escapes make the result longer.
        if (characters == limit) {
            out += "...";
            break;
        }
        const auto [code, length] = decodeUtf8(text, i);
        i += length;
        if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
        } else if (code <= 0xFF) {
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            std::string digits;
            // Digits come out lowest first and are put in front: 8364 gives "20AC". The code is
            // above 0xFF here, so the loop yields at least three.
            for (std::uint32_t rest = code; rest != 0; rest >>= 4) digits.insert(digits.begin(), kHex[rest & 0xF]);
            out += "\\u{" + digits + "}";
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = decodeUtf8(text, i);
        if (code <= 0xFF) {
            out += static_cast<char>(code);
        } else {
            appendReference(out, code);
        }
        i += length;
    }
    return out;
}

std::shared_ptr<XML2Element> castToXML2Element(const std::shared_ptr<XML2Object>& node) {
    // Must come first, since the message for a wrong kind of node calls getName on it.
    if (!node) throw NilObjectException("castToXML2Element: the node is nil");
    auto element = std::dynamic_pointer_cast<XML2Element>(node);
    if (!element) {
        throw Failure(FailureKind::Other, "castToXML2Element: the node " + node->getName() + " is not an element");
    }
    return element;
}

}  // namespace zenora::xml::XML2ToolkitGlobals
