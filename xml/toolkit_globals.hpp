#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zenora::xml {

class XML2Object;
class XML2Element;

// Process-wide settings and the small text functions of the XML toolkit.
//
// Text inside the program is UTF-8. XML files are ISO Latin-1 on disk and written as printable
// ASCII: a text that holds any character above 127 has every character outside 32..126 written
// as a decimal character reference ("&#233;"); a character Latin-1 cannot hold is written as its
// reference too ("&#8364;"). Positions taken and returned here are 1-based, 0 meaning "none".
namespace XML2ToolkitGlobals {

// When true the serialiser writes line breaks and indentation and leaves out text sections that
// hold only white space. False at start; every writer sets it true before writing and none sets it
// back.
extern bool useXML2Formatting;

// The line break of every file we write: a carriage return.
const std::string& xml2LineBreak();
void setXML2LineBreakMac();
// One step of indentation: a tab.
const std::string& xml2IndentationCharacter();

// White space is exactly space, tab, line feed and carriage return.
constexpr bool isWhiteSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// True when `character` is one of the four white-space characters (false for the empty string).
bool isWhiteSpaceChar(std::string_view character) noexcept;
// Position of the first white-space character at or after `start`; 0 when none or start is past the end.
std::int32_t whiteSpaceInStr(std::string_view s, std::int32_t start = 1) noexcept;
// Position of the first character at or after `start` that is not white space; 0 when none.
std::int32_t nonWhiteSpaceInStr(std::string_view s, std::int32_t start = 1) noexcept;

// Escapes "&", "<" and ">" as entities and, when the text holds any character above 127, writes
// every character outside 32..126 as a decimal reference. The result is printable ASCII whenever
// the text holds a character above 127; otherwise only the three entities change it.
std::string encodeXML2Text(std::string_view text);
// Decodes one escaping layer, in one pass from left to right: "&amp;", "&lt;", "&gt;", "&apos;",
// "&quot;" and decimal references in plain digits ("&#233;", "&#8364;") become their characters.
// Hexadecimal references, references to 0, leading zeros, unknown entities and a "&#" without its
// ";" stay as written.
std::string decodeXML2Text(std::string_view text);

// Latin-1 bytes of a file to program text (UTF-8).
std::string latin1ToUtf8(std::string_view bytes);
// Program text to the bytes of a Latin-1 file: characters up to 255 as one byte each, anything
// else as a decimal reference. A byte that is not part of valid UTF-8 is kept as it is.
std::string utf8ToLatin1(std::string_view text);
// Program text for a message that quotes a file: printable ASCII kept, every other character
// written as \xNN (its Latin-1 byte in the file) or \u{N} above 255, so that the bytes of a
// binary file cannot garble the message. At most `limit` characters, then "...".
std::string printableExcerpt(std::string_view text, std::size_t limit = std::string_view::npos);

// Checked down-cast for a node known to be an element. Throws zenora::NilObjectException for a
// null node and a zenora::Failure of kind Other for a node that is not an element.
std::shared_ptr<XML2Element> castToXML2Element(const std::shared_ptr<XML2Object>& node);

}  // namespace XML2ToolkitGlobals

}  // namespace zenora::xml
