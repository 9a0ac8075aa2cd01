#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/nodes.hpp"

namespace zenora::xml {

// An element: a name, attributes in the order they were added and child nodes in document
// order. Every position is 1-based; position 0 of getContent / getAttribute gives null.
// Names are compared without regard to ASCII letter case. Lookups that find nothing return
// null; the require... forms throw zenora::NilObjectException instead, for loaders that treat
// a missing element or attribute as a failure. A position out of range throws
// zenora::OutOfBoundsException.
class XML2Element : public XML2Object {
public:
    // An element from a start-tag text: trimmed; the text up to the first white space is the
    // name and the rest is read as attributes (name="value" or name='value'; in relaxed mode
    // also unquoted). Program code passes just the name. Throws XML2ParsingException for
    // malformed attributes, and outside relaxed mode for a raw "<" inside a quoted value.
    explicit XML2Element(std::string_view tagText, bool relaxed = false, bool complete = true);

    // The element as formatted XML text at level 0 (see getXML2String(level)).
    std::string getXML2String() const override;
    // The element's text with its children one line break and `level` tabs in when formatting is on.
    virtual std::string getXML2String(std::int32_t level) const;

    ~XML2Element() override;
    // A copy holds the same nodes and remembers no lookup of its own yet.
    XML2Element(const XML2Element& other);
    XML2Element& operator=(const XML2Element& other);
    XML2Element(XML2Element&&) noexcept;
    XML2Element& operator=(XML2Element&&) noexcept;

    std::string getName() const override { return name; }
    // Renames the element; the lookups of any element that has it among its children count it
    // by its new name from now on.
    void setName(std::string_view newName) override;
    // An element has no data of its own; its text lives in its text children.
    Variant getData() const override { return Variant(); }
    void setData(const Variant&) override {}

    // An XML2Attribute goes to the attributes, any other node to the children. Throws
    // NilObjectException for a null node.
    void addObject(std::shared_ptr<XML2Object> node);
    // The same, inserted at position i (1 to count + 1) of its list.
    void insertObject(std::shared_ptr<XML2Object> node, std::int32_t i);
    void removeContent(std::int32_t i);
    void removeAttribute(std::int32_t i);
    // Removes the first attribute of that name; nothing when none matches.
    void removeAttribute(std::string_view attributeName);
    // Replaces the value of the first attribute of that name, keeping its place, or appends a new one.
    void setAttribute(std::string_view attributeName, const Variant& value);

    std::int32_t contentCount() const noexcept { return static_cast<std::int32_t>(content.size()); }
    std::int32_t attributeCount() const noexcept { return static_cast<std::int32_t>(att.size()); }
    std::int32_t elementCount() const noexcept;
    std::int32_t elementCount(std::string_view elementName) const noexcept;

    std::shared_ptr<XML2Object> getContent(std::int32_t i) const;
    std::shared_ptr<XML2Attribute> getAttribute(std::int32_t i) const;
    std::shared_ptr<XML2Attribute> getAttribute(std::string_view attributeName) const noexcept;

    // The i-th element child. This form and getElement(name, n) remember where the previous
    // lookup stopped: asking for the next one (i + 1, or n + 1 of the same name) goes on from
    // there, so a loader that walks a list of any length with k = 1, 2, 3, ... looks at each
    // child once.
    std::shared_ptr<XML2Element> getElement(std::int32_t i) const noexcept;
    std::shared_ptr<XML2Element> getElement(std::string_view elementName) const noexcept;
    // The n-th element child of that name.
    std::shared_ptr<XML2Element> getElement(std::string_view elementName, std::int32_t n) const noexcept;
    // The n-th element child of that name that has the attribute, whatever its value.
    std::shared_ptr<XML2Element> getElement(std::string_view elementName, std::int32_t n,
                                            std::string_view attributeName) const noexcept;
    // The n-th element child of that name whose attribute has the value (letter case ignored).
    std::shared_ptr<XML2Element> getElement(std::string_view elementName, std::int32_t n,
                                            std::string_view attributeName,
                                            std::string_view value) const noexcept;
    // The first element child of that name and its position among all children (written to
    // `index` only when found).
    std::shared_ptr<XML2Element> getElementAndIndex(std::string_view elementName, std::int32_t& index) const noexcept;
    // Steps separated by ".": "name", "name(n)", "name(n,attribute)", "name(n,attribute,value)";
    // "\." "\(" "\)" "\\" stand for the character itself. Null when any step finds nothing.
    std::shared_ptr<XML2Element> getDeepElement(std::string_view path) const;
    std::shared_ptr<XML2TextSection> getTextSection() const noexcept;
    std::shared_ptr<XML2TextSection> getTextSection(std::int32_t i) const noexcept;

    // Checked forms: as getElement / getAttribute, but a missing node throws NilObjectException
    // naming what was looked for.
    std::shared_ptr<XML2Element> requireElement(std::string_view elementName, std::int32_t n = 1) const;
    std::shared_ptr<XML2Attribute> requireAttribute(std::string_view attributeName) const;

    // True once the element's whole content is known (program-built elements at once; parsed
    // elements when their content has been read).
    bool isComplete() const noexcept { return complete; }
    void setComplete() noexcept { complete = true; }

    // Children looked at by the element lookups of every element since the program started:
    // the measure of a lookup's work that tests read (the count is per thread).
    static std::uint64_t childrenVisited() noexcept;

protected:
    XML2Element();

    // Line break and `level` tabs when formatting is on; nothing otherwise.
    static std::string getLineBreakAndIndent(std::int32_t level);
    // Appends the element's text at `level` to `out` (the document appends nothing).
    virtual void appendXML2String(std::string& out, std::int32_t level) const;

    std::vector<std::shared_ptr<XML2Object>> content;
    std::vector<std::shared_ptr<XML2Attribute>> att;
    std::string name;
    bool complete = false;

private:
    // Where the last lookups stopped (see getElement), made on the first lookup by position:
    // most elements are never looked into that way and carry only the pointer.
    struct Lookups;
    mutable std::unique_ptr<Lookups> lookups;

    friend class XML2Container;
};

}  // namespace zenora::xml
