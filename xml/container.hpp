#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "xml/element.hpp"
#include "xml/exceptions.hpp"

namespace zenora::xml {

// A document: an element without a name whose children are the top-level nodes (the version
// line, comments, the root element, ...). Find the root with getElement(rootName).
//
// Reading: XML2Container(text) parses strictly, XML2Container(text, true) relaxed (unquoted
// attribute values, unclosed elements, end tags out of order); fromFile reads a Latin-1 file.
// A parse failure throws XML2ParsingException after telling the user in two messages through
// the dialog service (when one is installed), unless the caller tells it in its own words.
//
// Writing: build the tree on XML2Container(), then saveToFile (or getXML2String).
class XML2Container : public XML2Element {
public:
    // Elements may nest this deep; one more level is a parsing error.
    static constexpr int maxNestingDepth = 256;

    // An empty document, for building and saving or for parseIncrementally. Not complete.
    XML2Container() = default;
    // Who tells the user about a parsing failure: the toolkit, in its two notices, or the caller
    // alone (a file of the user's, told once with its name, the cause and what became of it).
    enum class ParsingNotice { byToolkit, byCaller };

    // Reads the whole text (program text, UTF-8). Throws XML2ParsingException.
    explicit XML2Container(std::string_view text, bool relaxed = false,
                           ParsingNotice notice = ParsingNotice::byToolkit);

    // Reads a file: Latin-1 bytes decoded to program text, relaxed when the name ends in ".htm"
    // or ".html" (any letter case). Throws zenora::FileException when the file cannot be read,
    // XML2ParsingException when it does not parse (told as the constructor tells it).
    static std::shared_ptr<XML2Container> fromFile(const std::filesystem::path& file,
                                                   ParsingNotice notice = ParsingNotice::byToolkit);

    // The whole document: each top-level node followed by a line break (text sections excepted);
    // with formatting on, a written file ends with a line break after the root's end tag.
    std::string getXML2String() const override;
    // A document inside an element writes nothing.
    std::string getXML2String(std::int32_t level) const override;

    // Switches formatting on, as every writer does, and writes the document's text to `file` as
    // Latin-1 in one piece through a temporary file. Throws zenora::FileException.
    void saveToFile(const std::filesystem::path& file) const;

    // Gives the text of an empty document in pieces; each call reads as far as the text so far
    // allows and keeps open elements open. The relaxed choice of the first call holds for all.
    // Does nothing on a document that was read whole. Throws XML2ParsingException.
    void parseIncrementally(std::string_view piece, bool relaxed = false);
    // False while the last top-level element is still open.
    bool isConsistent() const noexcept;

protected:
    void appendXML2String(std::string& out, std::int32_t level) const override;

    // Fills `element` from the text at `position`; true when it ended at an end tag that is not
    // its own (relaxed mode). `depth` is the element's nesting level (the document is 0). When
    // the text runs out in incremental mode, throws XML2IncrementEnd with `text` cut to the unread
    // tail.
    bool parseElementContent(XML2Element& element, int depth);
    static std::string trimRight(std::string_view s);

    std::string text;
    std::size_t position = 0;  // 0-based index of the next character to read
    bool syntaxRelaxed = false;
    bool incremental = false;

private:
    // How the read of an element's content ended. The reader passes "the text ran out" up as a
    // value rather than as XML2IncrementEnd, so a piece costs no unwinding through open elements.
    enum class Ending { OwnEndTag, ForeignEndTag, TextRanOut, NotYet };
    Ending readContent(XML2Element& element, int depth);
    Ending readMarkup(XML2Element& element, int depth);
    Ending readTag(XML2Element& element, int depth);
    Ending textRanOut();
    [[noreturn]] void fail(const std::string& problem, std::size_t at) const;
};

}  // namespace zenora::xml
