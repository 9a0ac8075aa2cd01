#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xml/variant.hpp"

namespace zenora::xml {

// Every node of a document: elements, the document itself and the six leaf kinds below.
// A node does not know the element that holds it; elements share ownership of their nodes
// (std::shared_ptr), and the same node may stand in several elements.
class XML2Object {
public:
    virtual ~XML2Object() = default;
    // The node as XML text (program text; see XML2Container::saveToFile for the file bytes).
    virtual std::string getXML2String() const = 0;
    virtual std::string getName() const = 0;
    virtual Variant getData() const = 0;
    virtual void setData(const Variant& value) = 0;
    virtual void setName(std::string_view name) = 0;
};

// An attribute of an element. The value is kept as the text given: escaping happens once on
// the way out and decoding once on the way in, so any text round-trips unchanged.
class XML2Attribute : public XML2Object {
public:
    XML2Attribute(std::string_view name, const Variant& value);
    // An attribute as read from a file: `rawValue` is the text between the quotes, decoded once.
    static std::shared_ptr<XML2Attribute> fromXML2Text(std::string_view name, std::string_view rawValue);

    // name="value": spaces removed from the name; in the value "&", "<", ">" as entities and
    // "'", double quote, "^" and carriage return as references; when the value holds a character
    // above 127, every character outside 32..126 as a reference.
    std::string getXML2String() const override;
    std::string getName() const override { return name; }
    void setName(std::string_view newName) override { name = newName; }
    void setData(const Variant& value) override { data = value.stringValue(); }
    Variant getData() const override { return Variant(data); }
    const std::string& getValue() const { return data; }

protected:
    std::string name;
    std::string data;
};

// A run of text between markup.
class XML2TextSection : public XML2Object {
public:
    explicit XML2TextSection(std::string_view text);
    // A text run as read from a file: decoded once, each CR LF and each lone CR read as a line feed.
    static std::shared_ptr<XML2TextSection> fromXML2Text(std::string_view raw);

    // The text escaped like an attribute value, with "'" as "&apos;", double quote as "&quot;"
    // and each line feed as the toolkit's line break.
    std::string getXML2String() const override;
    std::string getName() const override { return "Text"; }
    void setName(std::string_view) override {}
    void setData(const Variant& value) override { data = value.stringValue(); }
    Variant getData() const override { return Variant(data); }
    const std::string& getText() const { return data; }
    // True when the text holds nothing but spaces, tabs and line breaks (or nothing at all).
    bool isWhiteSpace() const noexcept;

protected:
    std::string data;
};

// A CDATA section; its text is written without escaping, with each "]]>" kept as "]]&gt;".
class XML2CDataSection : public XML2Object {
public:
    explicit XML2CDataSection(std::string_view text);
    std::string getXML2String() const override { return "<![CDATA[" + data + "]]>"; }
    std::string getName() const override { return "CDATA"; }
    void setName(std::string_view) override {}
    void setData(const Variant& value) override;
    Variant getData() const override;

protected:
    std::string data;
};

// A comment; "--" and a trailing "-" cannot stand in it and are removed for good.
class XML2Comment : public XML2Object {
public:
    explicit XML2Comment(std::string_view text);
    std::string getXML2String() const override { return "<!--" + comment + "-->"; }
    std::string getName() const override { return "Comment"; }
    void setName(std::string_view) override {}
    void setData(const Variant& value) override;
    Variant getData() const override { return Variant(comment); }

protected:
    std::string comment;
};

// A processing instruction: target and data in one text (`xml version="1.0" standalone="yes"`).
// A "?>" after the target is kept as "?&gt;".
class XML2PInstruction : public XML2Object {
public:
    explicit XML2PInstruction(std::string_view text);
    std::string getXML2String() const override { return "<?" + data + "?>"; }
    std::string getName() const override { return "Processing Instruction"; }
    void setName(std::string_view) override {}
    void setData(const Variant& value) override;
    Variant getData() const override;

protected:
    std::string data;
};

// A markup declaration such as a document type: "<!" + TYPE + " " + data + ">".
class XML2Declaration : public XML2Object {
public:
    // Splits the text between "<!" and ">" at its first white space into type and data.
    explicit XML2Declaration(std::string_view text);
    XML2Declaration(std::string_view type, std::string_view data);
    std::string getXML2String() const override;
    std::string getName() const override { return type; }
    void setName(std::string_view newType) override { type = newType; }
    void setData(const Variant& value) override { data = value.stringValue(); }
    Variant getData() const override { return Variant(data); }

protected:
    std::string type;
    std::string data;
};

}  // namespace zenora::xml
