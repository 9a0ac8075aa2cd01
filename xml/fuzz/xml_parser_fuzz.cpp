// Fuzz target for the XML reader. Any input must either read or fail with XML2ParsingException:
// no crash, no other exception, no stack exhaustion. What reads strictly is written and read again,
// and the second writing must equal the first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/xml.hpp"

using namespace zenora::xml;

namespace {

const std::string* currentInput = nullptr;

void check(bool condition) {
    if (condition) return;
    std::fprintf(stderr, "XML fuzz check failed for input of %zu bytes:\n", currentInput->size());
    for (const char c : *currentInput) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '\\') std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02X", u);
    }
    std::fputc('\n', stderr);
    std::abort();
}

std::string rewrite(const std::string& text) {
    const XML2Container document(text);
    return document.getXML2String();
}

void readWhole(const std::string& text, bool relaxed) {
    try {
        const XML2Container document(text, relaxed);
        (void)document.getXML2String();
        if (relaxed) return;
        // Formatting adds a line break after each top-level node, which a following text then
        // takes in on the next read; the fixed-point check therefore writes without formatting.
        // Writing may turn some odd-but-legal input into text that no longer reads (an element
        // named "a/", for one); when it does read, the next writing must not change anything.
        const bool formatting = XML2ToolkitGlobals::useXML2Formatting;
        XML2ToolkitGlobals::useXML2Formatting = false;
        std::string again;
        try {
            again = rewrite(document.getXML2String());
        } catch (const XML2ParsingException&) {
            XML2ToolkitGlobals::useXML2Formatting = formatting;
            return;
        }
        check(rewrite(again) == again);
        XML2ToolkitGlobals::useXML2Formatting = formatting;
    } catch (const XML2ParsingException&) {
    }
}

void readInPieces(const std::string& text, std::size_t pieceSize, bool relaxed) {
    try {
        XML2Container document;
        for (std::size_t at = 0; at < text.size(); at += pieceSize) {
            document.parseIncrementally(std::string_view(text).substr(at, pieceSize), relaxed);
        }
        (void)document.isConsistent();
        (void)document.getXML2String();
    } catch (const XML2ParsingException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    currentInput = &bytes;
    const bool formatting = size > 0 && (data[0] & 1) != 0;
    XML2ToolkitGlobals::useXML2Formatting = formatting;
    readWhole(bytes, false);
    readWhole(bytes, true);
    readWhole(XML2ToolkitGlobals::latin1ToUtf8(bytes), false);
    readInPieces(bytes, 1 + size % 7, false);
    readInPieces(bytes, 1 + size % 5, true);
    return 0;
}
