/*
 * Reads XML text into a tree of nodes and writes the tree back as text. Reading whole text, a file
 * or pieces runs through readContent, which hands markup to readMarkup, which passes tags on to
 * readTag, which calls readContent again for the child. They share `text` and `position` and
 * report how they stopped as an Ending. In a whole read, running out of text ends the open
 * elements; in pieces it leaves them open and keeps the unread tail in `text` for the next call.
 */
#include "xml/container.hpp"

#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "xml/toolkit_globals.hpp"

namespace zenora::xml {

namespace globals = XML2ToolkitGlobals;

namespace {

constexpr auto npos = std::string_view::npos;

bool startsWithIgnoreCase(std::string_view text, std::size_t at, std::string_view prefix) {
    // The size test comes first so that the subtraction cannot wrap and substr cannot throw. A "<"
    // at the very end gives `at` equal to the size and simply does not match.
    return at <= text.size() && text.size() - at >= prefix.size() &&
           equalsIgnoreCase(text.substr(at, prefix.size()), prefix);
}

// First occurrence of `needle` (which starts with "<") at or after `from`, letter case ignored.
std::size_t findIgnoreCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Jumps from one "<" to the next by exact search and ignores letter case only in the
    // comparison there. The needle must not be empty, since its first character is read.
    for (std::size_t at = text.find(needle.front(), from); at != npos; at = text.find(needle.front(), at + 1)) {
        if (startsWithIgnoreCase(text, at, needle)) return at;
    }
    return npos;
}

// The two notices the user sees before the caller reports the failure in its own words.
void tellUserAboutParsingFailure(bool incrementalRead) {
    platform::DialogService* dialogs = platform::installedServices().dialogs;
    if (dialogs == nullptr) return;
    if (incrementalRead) {
        dialogs->showMessage(platform::MessageKind::Caution, "An error occurred while parsing the XML2 file.", "");
        dialogs->showMessage(platform::MessageKind::Caution,
                             "If the program crashes after this, it doesn't handle this exception. "
                             "Please report to the author.",
                             "");
    } else {
        dialogs->showMessage(platform::MessageKind::Caution, "An error occurred while parsing the XML2/HTML file.",
                             "");
        dialogs->showMessage(platform::MessageKind::Caution,
                             "If the program crashes after this, it doesn't handle the exception raised. "
                             "Please report to the author.",
                             "");
    }
}

std::string trim(std::string_view s) {
    while (!s.empty() && globals::isWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && globals::isWhiteSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Relaxed mode: an element that ended at an end tag not its own hands its content to its parent.
void moveContentUp(std::vector<std::shared_ptr<XML2Object>>& parentContent,
                   std::vector<std::shared_ptr<XML2Object>>& childContent) {
    // The nodes go behind what the parent already holds, so the child must be added first:
    // "<b><i>x</b>" leaves in b an empty i followed by x. The child keeps its attributes.
    for (auto& node : childContent) parentContent.push_back(std::move(node));
    childContent.clear();
}

}  // namespace

XML2Container::XML2Container(std::string_view source, bool relaxed, ParsingNotice notice) {
    incremental = false;
    text = source;
    position = 0;
    syntaxRelaxed = relaxed;
    try {
        // True comes back only in relaxed mode, when an end tag that no open element owns has
        // climbed up to the document. Strict reading has already failed in readTag by then.
        if (parseElementContent(*this, 0)) fail("the end tag matches no open element", position);
        setComplete();
    } catch (const XML2ParsingException&) {
        if (notice == ParsingNotice::byToolkit) tellUserAboutParsingFailure(false);
        throw;
    }
}

std::shared_ptr<XML2Container> XML2Container::fromFile(const std::filesystem::path& file, ParsingNotice notice) {
    const std::string text = globals::latin1ToUtf8(readWholeFile(file));
    const std::string fileName = asciiLower(file.filename().string());
    const auto endsWith = [&](std::string_view suffix) {
        // The name was lowered above, so "PAGE.HTML" counts as ".html". The size test keeps the
        // start position from wrapping for a name shorter than the suffix.
        return fileName.size() >= suffix.size() && fileName.compare(fileName.size() - suffix.size(), npos, suffix) == 0;
    };
    return std::make_shared<XML2Container>(text, endsWith(".htm") || endsWith(".html"), notice);
}

void XML2Container::saveToFile(const std::filesystem::path& file) const {
    // The switch is global and stays on after the call, so later getXML2String calls are formatted
    // too.
    globals::useXML2Formatting = true;
    writeFileAtomic(file, globals::utf8ToLatin1(getXML2String()));
}

std::string XML2Container::getXML2String() const {
    std::string out;
    const bool formatting = globals::useXML2Formatting;
    const std::string lineBreak = getLineBreakAndIndent(0);
    for (const auto& child : content) {
        if (const auto* element = dynamic_cast<const XML2Element*>(child.get())) {
            // Level 1 is the indentation of the root's children; the root's own tags stand at the
            // margin.
            element->appendXML2String(out, 1);
            out += lineBreak;
        } else if (const auto* textSection = dynamic_cast<const XML2TextSection*>(child.get())) {
            if (formatting && textSection->isWhiteSpace()) continue;
            out += textSection->getXML2String();
        } else {
            out += child->getXML2String();
            out += lineBreak;
        }
    }
    return out;
}

std::string XML2Container::getXML2String(std::int32_t) const { return {}; }

// XML2Element writes its child elements through this method, not through getXML2String, so both
// are overridden to keep a nested document silent.
void XML2Container::appendXML2String(std::string&, std::int32_t) const {}

std::string XML2Container::trimRight(std::string_view s) {
    while (!s.empty() && globals::isWhiteSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

XML2Container::Ending XML2Container::textRanOut() {
    if (position > 0) {
        // `position` stands either on the "<" of unfinished markup or at the end of the text, so
        // the tail kept is that markup's beginning or nothing.
        text.erase(0, position);
        position = 0;
    }
    return Ending::TextRanOut;
}

void XML2Container::fail(const std::string& problem, std::size_t at) const {
    std::size_t line = 1;
    const std::size_t end = std::min(at, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    // The problem may quote the text: a binary file's bytes are shown escaped.
    throw XML2ParsingException("XML parsing error at line " + std::to_string(line) + ", position " +
                               std::to_string(at + 1) + ": " + globals::printableExcerpt(problem));
}

bool XML2Container::parseElementContent(XML2Element& element, int depth) {
    const Ending ending = readContent(element, depth);
    if (ending == Ending::TextRanOut) throw XML2IncrementEnd();
    return ending == Ending::ForeignEndTag;
}

XML2Container::Ending XML2Container::readContent(XML2Element& element, int depth) {
    if (incremental && !element.content.empty()) {
        // Resume inside the element that the previous piece left open, down to the innermost.
        auto open = std::dynamic_pointer_cast<XML2Element>(element.content.back());
        // An open child is the last node, because readTag adds it before reading its content and
        // nothing is added behind it until it is complete.
        if (open && !open->isComplete()) {
            const Ending ending = readContent(*open, depth + 1);
            if (ending == Ending::TextRanOut) return ending;
            open->setComplete();
            // `position` still stands on the foreign end tag, so the loop below reads that tag
            // again, this time for `element`.
            if (ending == Ending::ForeignEndTag) moveContentUp(element.content, open->content);
        }
    }
    while (position < text.size()) {
        if (text[position] == '<') {
            const Ending ending = readMarkup(element, depth);
            if (ending != Ending::NotYet) return ending;
        } else {
            const std::size_t next = text.find('<', position + 1);
            const std::size_t end = next == npos ? text.size() : next;
            element.addObject(XML2TextSection::fromXML2Text(std::string_view(text).substr(position, end - position)));
            position = end;
        }
    }
    // The text has run out. Read whole, the element ends with it; read in pieces, it stays open
    // until its end tag arrives.
    if (incremental) return textRanOut();
    // With the text emptied, the loop of each parent also finds nothing more to read and ends the
    // same way. This is how relaxed reading closes elements that have no end tag.
    text.clear();
    position = 0;
    return Ending::OwnEndTag;
}

XML2Container::Ending XML2Container::readMarkup(XML2Element& element, int depth) {
    const std::string_view all = text;
    const std::size_t open = position;
    const std::size_t after = open + 1;
    std::string_view opener;
    std::string_view closer;
    // The longer openers must be tested before the plain "!", which would match them as well.
    if (startsWithIgnoreCase(all, after, "![CDATA[")) {
        opener = "![CDATA[", closer = "]]>";
    } else if (startsWithIgnoreCase(all, after, "!--")) {
        opener = "!--", closer = "-->";
    } else if (startsWithIgnoreCase(all, after, "?")) {
        opener = "?", closer = "?>";
    } else if (startsWithIgnoreCase(all, after, "!")) {
        opener = "!", closer = ">";
    } else {
        return readTag(element, depth);
    }
    const std::size_t body = after + opener.size();
    std::size_t close = npos;
    if (closer == ">") {
        // A ">" inside brackets (an internal subset) does not end the declaration.
        long brackets = 0;
        // In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the first ">" is passed over at bracket count 1,
        // and the last one, at count 0, ends the declaration.
        for (std::size_t i = body; i < all.size() && close == npos; ++i) {
            if (all[i] == '[') ++brackets;
            else if (all[i] == ']') --brackets;
            else if (all[i] == '>' && brackets == 0) close = i;
        }
    } else {
        // The search starts behind the opener, so "<!-->" is not closed by its own dashes.
        close = all.find(closer, body);
    }
    if (close == npos) {
        // `position` has not moved from the "<", so the next piece reads this markup again from
        // its beginning.
        if (incremental) return textRanOut();
        fail(opener == "![CDATA[" ? "a CDATA section is not closed"
             : opener == "!--"    ? "a comment is not closed"
             : opener == "?"      ? "a processing instruction is not closed"
                                  : "a declaration is not closed",
             open);
    }
    const std::string_view inner = all.substr(body, close - body);
    if (opener == "![CDATA[") element.addObject(std::make_shared<XML2CDataSection>(inner));
    else if (opener == "!--") element.addObject(std::make_shared<XML2Comment>(inner));
    else if (opener == "?") element.addObject(std::make_shared<XML2PInstruction>(inner));
    else element.addObject(std::make_shared<XML2Declaration>(inner));
    // For "<!--x-->" at index 0 the body starts at 4 and the closer at 5, so reading goes on at 8.
    position = close + closer.size();
    return Ending::NotYet;
}

XML2Container::Ending XML2Container::readTag(XML2Element& element, int depth) {
    const std::size_t open = position;
    const std::size_t close = text.find('>', open + 1);
    if (close == npos) {
        if (incremental) return textRanOut();
        fail("a tag is not closed", open);
    }
    std::string tag = text.substr(open + 1, close - open - 1);
    position = close + 1;

    if (!tag.empty() && tag.front() == '/') {
        const std::string endName = trimRight(std::string_view(tag).substr(1));
        // An end tag never closes the document itself, whose name is empty.
        if (&element != this && equalsIgnoreCase(endName, element.getName())) return Ending::OwnEndTag;
        if (syntaxRelaxed) {
            // Puts the end tag back, so that each level above compares it with its own name in
            // turn.
            position = open;
            return Ending::ForeignEndTag;
        }
        if (&element == this) fail("the end tag </" + endName + "> matches no open element", open);
        fail("the end tag </" + endName + "> does not match <" + element.getName() + ">", open);
    }

    // The limit also bounds the recursion of the read methods. It is tested before the tag's form
    // is known, so an empty element such as "<b/>" needs a free level too.
    if (depth + 1 > maxNestingDepth) {
        fail("elements are nested deeper than " + std::to_string(maxNestingDepth) + " levels", open);
    }
    const auto makeElement = [&](std::string_view tagText, bool complete) {
        try {
            return std::make_shared<XML2Element>(tagText, syntaxRelaxed, complete);
        } catch (const XML2ParsingException& e) {
            // The element's constructor knows only its tag; failing again here adds the line and
            // position.
            fail(e.what(), open);
        }
    };

    if (!tag.empty() && tag.back() == '/') {
        tag.pop_back();
        element.addObject(makeElement(tag, true));
        return Ending::NotYet;
    }

    auto child = makeElement(tag, false);
    // This reports a missing end tag at the opening tag instead of later on. Pieces are exempt
    // because the end tag may still arrive, relaxed text because it may lack one. Only the
    // presence of the end tag is tested; matching it to the right level is left to the reading of
    // the content.
    if (!incremental && !syntaxRelaxed) {
        // The end tag must come somewhere later: "</name>" for a tag without attributes, "</name"
        // for one with attributes (the probe stops at the first space only).
        std::string probe = trim(tag) + ">";
        probe = "</" + probe.substr(0, probe.find(' '));
        if (findIgnoreCase(text, probe, position) == npos) {
            // The tag as written: the bytes a binary file holds around a name are shown too.
            fail("the element <" + globals::printableExcerpt(tag, 80) + "> has no end tag", open);
        }
    }
    // Read in pieces, the open child stands last in its parent so that the next piece finds it.
    if (incremental) element.addObject(child);
    const Ending ending = readContent(*child, depth + 1);
    // The child is left incomplete, which is the mark by which readContent finds it when the next
    // piece comes.
    if (ending == Ending::TextRanOut) return ending;
    child->setComplete();
    if (!incremental) element.addObject(child);
    if (ending == Ending::ForeignEndTag) moveContentUp(element.content, child->content);
    return Ending::NotYet;
}

bool XML2Container::isConsistent() const noexcept {
    // Only the last node can be open, so the others need no look. An unread tail in `text` does
    // not count here.
    if (content.empty()) return true;
    const auto* last = dynamic_cast<const XML2Element*>(content.back().get());
    return last == nullptr || last->isComplete();
}

void XML2Container::parseIncrementally(std::string_view piece, bool relaxed) {
    if (isComplete()) return;
    if (!incremental) {
        incremental = true;
        syntaxRelaxed = relaxed;
    }
    // After "<a><b" the element a is open and "<b" is held back; the piece ">x</b></a>" makes the
    // text "<b>x</b></a>", which is read as the content of a.
    text += piece;
    position = 0;
    try {
        // Running out of text is the normal end of a piece: the unread tail waits for the next.
        if (readContent(*this, 0) == Ending::ForeignEndTag) fail("the end tag matches no open element", position);
    } catch (const XML2ParsingException&) {
        tellUserAboutParsingFailure(true);
        throw;
    }
}

}  // namespace zenora::xml
