/*
 * Builds an element from the text of its tag, keeps its child nodes and attributes in two ordered
 * lists, and writes, changes and searches them. Positions given by callers count from 1. Lookups
 * by number, or by name and number, remember where they ended in `lookups`, which even the const
 * getters update, so that a loop over the children does not start over each time. Whatever shifts
 * or replaces children must drop that memory, and setName marks it as outdated through a counter
 * shared by all elements.
 */
#include "xml/element.hpp"

#include <array>
#include <atomic>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "xml/exceptions.hpp"
#include "xml/toolkit_globals.hpp"

namespace zenora::xml {

namespace globals = XML2ToolkitGlobals;
using globals::isWhiteSpace;

namespace {

constexpr auto npos = std::string_view::npos;

// A start at or behind the end gives npos, which the tag parser relies on after the last
// attribute.
std::size_t findWhite(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (isWhiteSpace(s[i])) return i;
    }
    return npos;
}

std::size_t findNonWhite(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (!isWhiteSpace(s[i])) return i;
    }
    return npos;
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The tag and the problem quote the file: a binary file's bytes are shown escaped, a NUL byte
// among them included, which would otherwise end the exception's text there.
[[noreturn]] void badTag(std::string_view tag, const std::string& problem) {
    throw XML2ParsingException("XML tag <" + globals::printableExcerpt(tag, 80) + ">: " + globals::printableExcerpt(problem));
}

// Path characters protected by a backslash travel as codes 1 to 4 while the path is split.
std::string protectPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The codes let getDeepElement split at plain ".", "(" and ")" without looking for
        // backslashes. For "x\.y.z" only the second dot still separates, giving the steps "x.y"
        // and "z". A backslash before another character, or at the end of the path, stays as it
        // is.
        if (path[i] == '\\' && i + 1 < path.size()) {
            const char next = path[i + 1];
            const char code = next == '.' ? '\1' : next == '(' ? '\2' : next == ')' ? '\3' : next == '\\' ? '\4' : 0;
            if (code != 0) {
                out += code;
                ++i;
                continue;
            }
        }
        out += path[i];
    }
    return out;
}

// Each piece is turned back only after it has been cut out; done earlier, the restored characters
// would split the path again.
std::string unprotect(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\1') c = '.';
        else if (c == '\2') c = '(';
        else if (c == '\3') c = ')';
        else if (c == '\4') c = '\\';
    }
    return out;
}

}  // namespace

// Takes the text between "<" and ">" without the slash of an empty element. Up to the first white
// space it is the name; then each round of the loop reads one attribute. `v` is the start of the
// next attribute and `white` the white space behind the last one, both npos at the end. For b
// id="1" x="2" the name ends at 1, the first attribute starts at 2, its value is "1", and the next
// round starts at 9.
XML2Element::XML2Element(std::string_view tagText, bool relaxed, bool isComplete) {
    complete = isComplete;
    const std::string_view s = trim(tagText);
    std::size_t white = findWhite(s, 0);
    if (white == npos) {
        setName(s);
        return;
    }
    setName(s.substr(0, white));
    std::size_t v = findNonWhite(s, white);
    while (v != npos) {
        const std::size_t equals = s.find('=', v);
        if (equals == npos) badTag(s, "attribute " + std::string(s.substr(v, 40)) + " has no \"=\"");
        const std::string_view attributeName = s.substr(v, equals - v);
        // An "=" at the end of the tag has no character behind it; the NUL then takes the unquoted
        // branch, which is an error in strict mode and an empty value in relaxed mode.
        const char opener = equals + 1 < s.size() ? s[equals + 1] : '\0';
        std::string_view value;
        if (opener == '"' || opener == '\'') {
            // Only the quote that opened the value closes it, so a value in double quotes may hold
            // single ones and the other way round.
            const std::size_t close = s.find(opener, equals + 2);
            if (close == npos) {
                badTag(s, "the value of attribute " + std::string(attributeName) + " has no closing quote");
            }
            value = s.substr(equals + 2, close - equals - 2);
            // A "<" stands in a value only as "&lt;": a raw one is markup out of place.
            if (!relaxed && value.find('<') != npos) {
                badTag(s, "the value of attribute " + std::string(attributeName) + " holds a \"<\"");
            }
            white = findWhite(s, close + 1);
        } else {
            if (!relaxed) {
                badTag(s, "the value of attribute " + std::string(attributeName) + " does not begin with a quote");
            }
            white = findWhite(s, equals + 1);
            // The value runs to the next white space or to the end of the tag: in a=5 b=6 the "="
            // is at 1 and the white space at 3, which leaves the one character "5".
            value = s.substr(equals + 1, (white == npos ? s.size() : white) - equals - 1);
        }
        // Attributes are appended in the order of the tag. A name given twice is kept twice, and
        // lookups by name find the first.
        addObject(XML2Attribute::fromXML2Text(attributeName, value));
        v = white == npos ? npos : findNonWhite(s, white);
    }
}

std::string XML2Element::getLineBreakAndIndent(std::int32_t level) {
    if (!globals::useXML2Formatting) return {};
    std::string out = globals::xml2LineBreak();
    // A level of 0 or below gives the bare line break. appendXML2String uses this for the end tag
    // when it is called with level 0.
    for (std::int32_t i = 0; i < level; ++i) out += globals::xml2IndentationCharacter();
    return out;
}

std::string XML2Element::getXML2String() const { return getXML2String(0); }

std::string XML2Element::getXML2String(std::int32_t level) const {
    std::string out;
    appendXML2String(out, level);
    return out;
}

// `level` is the indentation of the children; the end tag stands one level further out, and the
// line break before the start tag is the caller's work. The whole tree is appended to the one
// string `out`, so no level builds a string of its own for its child elements.
void XML2Element::appendXML2String(std::string& out, std::int32_t level) const {
    out += '<';
    out += name;
    for (const auto& attribute : att) {
        out += ' ';
        out += attribute->getXML2String();
    }
    if (content.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    const bool formatting = globals::useXML2Formatting;
    bool lastWasText = false;
    bool wroteAny = false;
    for (const auto& child : content) {
        if (const auto* element = dynamic_cast<const XML2Element*>(child.get())) {
            out += getLineBreakAndIndent(level);
            element->appendXML2String(out, level + 1);
            lastWasText = false;
        } else if (const auto* text = dynamic_cast<const XML2TextSection*>(child.get())) {
            // Skipped white space leaves `lastWasText` as it was, so "<a><b/> </a>" still gets its
            // end tag on a new line when formatted.
            if (formatting && text->isWhiteSpace()) continue;
            out += text->getXML2String();
            lastWasText = true;
        } else {
            out += getLineBreakAndIndent(level);
            out += child->getXML2String();
            lastWasText = false;
        }
        wroteAny = true;
    }
    // Behind text the end tag follows directly, because a line break there would add characters to
    // the text. Behind other nodes it goes on its own line.
    if (!lastWasText || !wroteAny) out += getLineBreakAndIndent(level - 1);
    out += "</";
    out += name;
    out += '>';
}

void XML2Element::addObject(std::shared_ptr<XML2Object> node) {
    if (!node) throw NilObjectException("XML2Element.addObject: the node is nil");
    // The type of the node at run time decides the list, so a parser or caller can hand over
    // attributes and children alike. Appending moves no existing child, which is why `lookups` can
    // stay.
    if (auto attribute = std::dynamic_pointer_cast<XML2Attribute>(node)) {
        att.push_back(std::move(attribute));
    } else {
        content.push_back(std::move(node));
    }
}

namespace {

template <typename List>
void checkPosition(const List& list, std::int32_t i, std::size_t extra, const char* operation) {
    // The test for less than 1 comes first, so a negative number never reaches the unsigned cast.
    // `extra` is 1 for inserting, which may also go behind the last entry: with three entries, 1
    // to 4 are valid for inserting and 1 to 3 otherwise.
    if (i < 1 || static_cast<std::size_t>(i) > list.size() + extra) {
        throw OutOfBoundsException(std::string("XML2Element.") + operation + ": position " + std::to_string(i) +
                                   " is outside 1 to " + std::to_string(list.size() + extra));
    }
}

}  // namespace

void XML2Element::insertObject(std::shared_ptr<XML2Object> node, std::int32_t i) {
    if (!node) throw NilObjectException("XML2Element.insertObject: the node is nil");
    if (auto attribute = std::dynamic_pointer_cast<XML2Attribute>(node)) {
        checkPosition(att, i, 1, "insertObject");
        att.insert(att.begin() + (i - 1), std::move(attribute));
    } else {
        checkPosition(content, i, 1, "insertObject");
        // The children behind the insertion move up by one, so remembered positions and counts no
        // longer hold. A bad position has thrown before this and leaves everything unchanged.
        lookups.reset();
        content.insert(content.begin() + (i - 1), std::move(node));
    }
}

void XML2Element::removeContent(std::int32_t i) {
    checkPosition(content, i, 0, "removeContent");
    // The erased node may be freed and a later node may get its address at the same position, so
    // comparing pointers in resumeAt would not be enough without this reset.
    lookups.reset();
    content.erase(content.begin() + (i - 1));
}

void XML2Element::removeAttribute(std::int32_t i) {
    checkPosition(att, i, 0, "removeAttribute");
    // The cursors in `lookups` concern only `content`, so attributes can go without a reset.
    att.erase(att.begin() + (i - 1));
}

// Removes the first attribute of that name and leaves at once, since erasing makes the iterator
// invalid. A name that is not there changes nothing.
void XML2Element::removeAttribute(std::string_view attributeName) {
    for (auto it = att.begin(); it != att.end(); ++it) {
        if (equalsIgnoreCase((*it)->getName(), attributeName)) {
            att.erase(it);
            return;
        }
    }
}

void XML2Element::setAttribute(std::string_view attributeName, const Variant& value) {
    if (const auto attribute = getAttribute(attributeName)) {
        // An existing attribute keeps its place in the written order; a new one goes to the end.
        // Copies of an element share its attribute objects, so they show the new value too.
        attribute->setData(value);
    } else {
        addObject(std::make_shared<XML2Attribute>(attributeName, value));
    }
}

std::shared_ptr<XML2Object> XML2Element::getContent(std::int32_t i) const {
    // 0 gives null, while other positions outside the list throw. The getElement methods differ:
    // they give null for a number they cannot find.
    if (i == 0) return nullptr;
    checkPosition(content, i, 0, "getContent");
    return content[static_cast<std::size_t>(i - 1)];
}

std::shared_ptr<XML2Attribute> XML2Element::getAttribute(std::int32_t i) const {
    if (i == 0) return nullptr;
    checkPosition(att, i, 0, "getAttribute");
    return att[static_cast<std::size_t>(i - 1)];
}

std::shared_ptr<XML2Attribute> XML2Element::getAttribute(std::string_view attributeName) const noexcept {
    for (const auto& attribute : att) {
        if (equalsIgnoreCase(attribute->getName(), attributeName)) return attribute;
    }
    return nullptr;
}

// Counts direct children that are elements. Text, comments and the like take up positions in
// `content` but are not counted, so the result is a bound for getElement(i), not for
// getContent(i).
std::int32_t XML2Element::elementCount() const noexcept {
    std::int32_t count = 0;
    for (const auto& child : content) {
        if (dynamic_cast<const XML2Element*>(child.get()) != nullptr) ++count;
    }
    return count;
}

std::int32_t XML2Element::elementCount(std::string_view elementName) const noexcept {
    std::int32_t count = 0;
    for (const auto& child : content) {
        const auto* element = dynamic_cast<const XML2Element*>(child.get());
        if (element != nullptr && equalsIgnoreCase(element->name, elementName)) ++count;
    }
    return count;
}

namespace {

// Counts the children looked at by the two getElement methods that use cursors, separately for
// each thread. The difference between two readings of childrenVisited shows what the lookups in
// between cost.
thread_local std::uint64_t visitedChildren = 0;

// Bumped by every rename of an element anywhere: a remembered lookup made before it may count
// children by names they no longer have, so it is not gone on from. Renames are rare.
std::atomic<std::uint64_t> elementRenames{0};

}  // namespace

// Where a lookup of the n-th element child (of a name, or of any name when `named` is false)
// found it: its position in `content`, the node there, the name asked for, and the renames
// counted then. Checked against `content` and the renames before use; insertObject and
// removeContent forget it.
struct XML2Element::Lookups {
    struct Cursor {
        // Marks a slot in use. Without it the empty name of an unused slot would match a lookup of
        // the empty name.
        bool named = false;
        std::string name;
        std::int32_t n = 0;
        std::size_t index = 0;
        // Only compared with the pointers in `content`, never followed, so it need not keep the
        // node alive.
        const XML2Object* node = nullptr;
        std::uint64_t renames = 0;
    };
    // One cursor for each of a few names, so a loader that reads two or three lists of one
    // element side by side keeps going on too; the oldest gives way to a new name.
    static constexpr std::size_t namedCursorCount = 4;
    std::array<Cursor, namedCursorCount> byName{};
    // The slot that the next new name takes, going round 0 to 3. Using a slot again does not delay
    // its turn: a fifth name replaces the first.
    std::size_t nextNamed = 0;
    Cursor byIndex;

    // The position to start a lookup of the n-th match from in `content`, and the matches
    // before it.
    static std::pair<std::size_t, std::int32_t> resumeAt(const Cursor& cursor, std::int32_t n,
                                                         const std::vector<std::shared_ptr<XML2Object>>& content) {
        // The remembered match still stands where it was found, nothing has been renamed since,
        // and it is not past the one asked for: the count goes on from it (which finds it again
        // when n is the same).
        if (cursor.node != nullptr && cursor.n <= n && cursor.index < content.size() &&
            content[cursor.index].get() == cursor.node &&
            cursor.renames == elementRenames.load(std::memory_order_relaxed)) {
            // The count returned leaves out the remembered match, because the caller's loop looks
            // at it again. With the 3rd match at index 7, a lookup of the 4th starts at index 7
            // with count 2, counts 3 there and goes on. A loop over all matches so passes through
            // the children about once instead of starting over for each.
            return {cursor.index, cursor.n - 1};
        }
        // Asking for an earlier match than the remembered one also ends here, since the cursor
        // only leads forward.
        return {0, 0};
    }
    static void remember(Cursor& cursor, std::int32_t n, std::size_t index, const XML2Object* node) {
        cursor.n = n;
        cursor.index = index;
        cursor.node = node;
        cursor.renames = elementRenames.load(std::memory_order_relaxed);
    }
};

// These are defined here and not in the class because destroying `lookups` needs the complete type
// Lookups. A move takes the cursors along with the children they refer to.
XML2Element::XML2Element() = default;
XML2Element::~XML2Element() = default;
XML2Element::XML2Element(XML2Element&&) noexcept = default;
XML2Element& XML2Element::operator=(XML2Element&&) noexcept = default;

// The copy has its own lists but shares the child nodes and attributes with the original. It
// starts without cursors, which its first successful lookup creates.
XML2Element::XML2Element(const XML2Element& other)
    : XML2Object(other), content(other.content), att(other.att), name(other.name), complete(other.complete) {}

XML2Element& XML2Element::operator=(const XML2Element& other) {
    if (this != &other) {
        XML2Object::operator=(other);
        content = other.content;
        att = other.att;
        name = other.name;
        complete = other.complete;
        // The cursors were made for the children just replaced.
        lookups.reset();
    }
    return *this;
}

void XML2Element::setName(std::string_view newName) {
    name = newName;
    // An element does not know its parents, whose cursors count it by name, so the counter is
    // common to all elements. The constructor that reads a tag comes through here too, so parsing
    // also makes existing cursors start over.
    elementRenames.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t XML2Element::childrenVisited() noexcept { return visitedChildren; }

// Gives the i-th child that is an element, not the node at position i: with a comment, b, a text
// and c, number 2 is c. Beyond the last element the result is null and the cursor keeps its last
// match.
std::shared_ptr<XML2Element> XML2Element::getElement(std::int32_t i) const noexcept {
    if (i < 1) return nullptr;
    using Start = std::pair<std::size_t, std::int32_t>;
    auto [start, count] = lookups ? Lookups::resumeAt(lookups->byIndex, i, content) : Start{};
    for (std::size_t k = start; k < content.size(); ++k) {
        ++visitedChildren;
        if (dynamic_cast<const XML2Element*>(content[k].get()) != nullptr && ++count == i) {
            if (!lookups) lookups = std::make_unique<Lookups>();
            Lookups::remember(lookups->byIndex, i, k, content[k].get());
            // The static cast is enough, as the dynamic cast above has proved the type.
            return std::static_pointer_cast<XML2Element>(content[k]);
        }
    }
    return nullptr;
}

std::shared_ptr<XML2Element> XML2Element::getElement(std::string_view elementName) const noexcept {
    return getElement(elementName, 1);
}

std::shared_ptr<XML2Element> XML2Element::getElement(std::string_view elementName, std::int32_t n) const noexcept {
    if (n < 1) return nullptr;
    Lookups::Cursor* cursor = nullptr;
    if (lookups) {
        for (Lookups::Cursor& c : lookups->byName) {
            // At most one slot can match, because a new one is taken only when no slot has the
            // name. The comparison ignores letter case like the lookup itself, so "B" goes on from
            // the cursor of "b".
            if (c.named && equalsIgnoreCase(c.name, elementName)) cursor = &c;
        }
    }
    using Start = std::pair<std::size_t, std::int32_t>;
    auto [start, count] = cursor != nullptr ? Lookups::resumeAt(*cursor, n, content) : Start{};
    for (std::size_t k = start; k < content.size(); ++k) {
        ++visitedChildren;
        const auto* element = dynamic_cast<const XML2Element*>(content[k].get());
        if (element != nullptr && equalsIgnoreCase(element->name, elementName) && ++count == n) {
            if (cursor == nullptr) {
                if (!lookups) lookups = std::make_unique<Lookups>();
                // A slot is given out only once a match is found, so asking for names that are
                // missing does not push out useful cursors.
                cursor = &lookups->byName[lookups->nextNamed];
                lookups->nextNamed = (lookups->nextNamed + 1) % Lookups::namedCursorCount;
                cursor->named = true;
                cursor->name = elementName;
            }
            // Sets the cursor's remaining fields, so nothing of a slot's former name is left in
            // it.
            Lookups::remember(*cursor, n, k, content[k].get());
            return std::static_pointer_cast<XML2Element>(content[k]);
        }
    }
    return nullptr;
}

std::shared_ptr<XML2Element> XML2Element::getElement(std::string_view elementName, std::int32_t n,
                                                     std::string_view attributeName) const noexcept {
    if (n < 1) return nullptr;
    // Counts only elements that have the attribute, a different count from the one the cursors
    // hold, so each call starts at the first child. With b, b id="1" and b id="2", number 2 with
    // "id" is the third b.
    std::int32_t count = 0;
    for (const auto& child : content) {
        const auto* element = dynamic_cast<const XML2Element*>(child.get());
        if (element != nullptr && equalsIgnoreCase(element->name, elementName) &&
            element->getAttribute(attributeName) != nullptr && ++count == n) {
            return std::static_pointer_cast<XML2Element>(child);
        }
    }
    return nullptr;
}

std::shared_ptr<XML2Element> XML2Element::getElement(std::string_view elementName, std::int32_t n,
                                                     std::string_view attributeName,
                                                     std::string_view value) const noexcept {
    if (n < 1) return nullptr;
    std::int32_t count = 0;
    for (const auto& child : content) {
        const auto* element = dynamic_cast<const XML2Element*>(child.get());
        if (element == nullptr || !equalsIgnoreCase(element->name, elementName)) continue;
        const auto attribute = element->getAttribute(attributeName);
        // The value is compared without regard to letter case, like the names. The count rises
        // only when name, attribute and value all fit.
        if (attribute != nullptr && equalsIgnoreCase(attribute->getValue(), value) && ++count == n) {
            return std::static_pointer_cast<XML2Element>(child);
        }
    }
    return nullptr;
}

std::shared_ptr<XML2Element> XML2Element::getElementAndIndex(std::string_view elementName,
                                                             std::int32_t& index) const noexcept {
    for (std::size_t i = 0; i < content.size(); ++i) {
        const auto* element = dynamic_cast<const XML2Element*>(content[i].get());
        if (element != nullptr && equalsIgnoreCase(element->name, elementName)) {
            // The index counts all nodes from 1, as insertObject and removeContent expect: behind
            // one comment, the first element is at 2. When nothing is found, `index` keeps the
            // caller's value.
            index = static_cast<std::int32_t>(i + 1);
            return std::static_pointer_cast<XML2Element>(content[i]);
        }
    }
    return nullptr;
}

// Walks down one level for each step between dots. A step is a name, or a name with a number, an
// attribute and a value in brackets: "a.b(2,id).c" takes the first a, in it the second b that has
// an id, and in that the first c. A dot inside the brackets must be protected by a backslash, as
// in "b(1,v,1\.5)", because the path is split at dots first.
std::shared_ptr<XML2Element> XML2Element::getDeepElement(std::string_view path) const {
    const std::string protectedPath = protectPath(path);
    std::vector<std::string_view> steps;
    {
        // The steps are views into `protectedPath`, which must therefore stay unchanged until the
        // walk is over.
        const std::string_view whole = protectedPath;
        std::size_t start = 0;
        for (std::size_t dot = whole.find('.'); dot != npos; dot = whole.find('.', start)) {
            steps.push_back(whole.substr(start, dot - start));
            start = dot + 1;
        }
        // What follows the last dot is a step too, so a path without dots is one step and an empty
        // path is one empty name.
        steps.push_back(whole.substr(start));
    }
    const XML2Element* current = this;
    std::shared_ptr<XML2Element> found;
    for (const std::string_view step : steps) {
        const std::size_t open = step.find('(');
        if (open == npos) {
            found = current->getElement(unprotect(step));
        } else {
            const std::string elementName = unprotect(step.substr(0, open));
            const std::size_t close = step.find(')', open + 1);
            // Without a closing bracket the arguments run to the end of the step, so "b(2" is read
            // like "b(2)".
            const std::string_view arguments =
                step.substr(open + 1, (close == npos ? step.size() : close) - open - 1);
            std::vector<std::string> fields;
            if (!arguments.empty()) {
                std::size_t start = 0;
                for (std::size_t comma = arguments.find(','); comma != npos; comma = arguments.find(',', start)) {
                    fields.push_back(unprotect(trim(arguments.substr(start, comma - start))));
                    start = comma + 1;
                }
                fields.push_back(unprotect(trim(arguments.substr(start))));
            }
            // Empty brackets give no fields and mean the first element of the name; the 0 is not
            // used then. A number below 1 makes getElement return null, which ends the walk.
            const std::int32_t n = fields.empty() ? 0 : toInt32(leadingDouble(fields[0]));
            switch (fields.size()) {
                case 0: found = current->getElement(elementName); break;
                case 1: found = current->getElement(elementName, n); break;
                case 2: found = current->getElement(elementName, n, fields[1]); break;
                // Fields behind the third are ignored.
                default: found = current->getElement(elementName, n, fields[1], fields[2]); break;
            }
        }
        if (!found) return nullptr;
        // The plain pointer is enough, since `found` holds the element while the next step
        // searches it.
        current = found.get();
    }
    return found;
}

std::shared_ptr<XML2TextSection> XML2Element::getTextSection() const noexcept { return getTextSection(1); }

// Counts text sections among the direct children from 1, starting at the first child on each call,
// and gives null when there are fewer than `i`.
std::shared_ptr<XML2TextSection> XML2Element::getTextSection(std::int32_t i) const noexcept {
    if (i < 1) return nullptr;
    std::int32_t count = 0;
    for (const auto& child : content) {
        if (auto text = std::dynamic_pointer_cast<XML2TextSection>(child)) {
            if (++count == i) return text;
        }
    }
    return nullptr;
}

// For callers that cannot go on without the child: where getElement gives null, this throws with
// both names in the message. The number is mentioned only when it is not 1.
std::shared_ptr<XML2Element> XML2Element::requireElement(std::string_view elementName, std::int32_t n) const {
    auto element = getElement(elementName, n);
    if (!element) {
        throw NilObjectException("XML element <" + name + "> has no child element " + std::string(elementName) +
                                 (n == 1 ? std::string() : " number " + std::to_string(n)));
    }
    return element;
}

std::shared_ptr<XML2Attribute> XML2Element::requireAttribute(std::string_view attributeName) const {
    auto attribute = getAttribute(attributeName);
    if (!attribute) {
        throw NilObjectException("XML element <" + name + "> has no attribute " + std::string(attributeName));
    }
    return attribute;
}

}  // namespace zenora::xml
