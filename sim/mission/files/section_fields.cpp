/*
 * Converts between tables of attribute and property rows and the XML elements of a mission file.
 * Each row's target is a pointer to live program state held in a variant; visiting it picks the
 * conversion by the pointer's type, in both directions. Reading assigns as it goes, so an
 * exception part way leaves the earlier rows changed.
 */
#include "sim/mission/files/section_fields.hpp"

#include <string>

#include "platform/base/failures.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "xml/nodes.hpp"

namespace missionSaveMethods {

using zenora::xml::XML2Attribute;
using zenora::xml::XML2Element;
using zenora::xml::Variant;

namespace {

// Both overloads match a WordProperty pointer; the second is the more specialised and wins, so a
// state word is written as its text.
template <class Value>
Variant valueOf(const Value* target) {
    return Variant(*target);
}
template <class Word>
Variant valueOf(const globals::WordProperty<Word>* target) {
    return Variant(target->text());
}

}  // namespace

void addFields(XML2Element& element, std::span<const SectionField> fields) {
    for (const SectionField& field : fields) {
        const Variant value = std::visit([](auto* target) { return valueOf(target); }, field.target);
        element.addObject(std::make_shared<XML2Attribute>(field.attribute, value));
    }
}

std::shared_ptr<XML2Element> writeSection(std::string_view element, std::span<const SectionField> fields) {
    auto section = std::make_shared<XML2Element>(element);
    addFields(*section, fields);
    return section;
}

std::shared_ptr<XML2Element> writeSection(const SectionTable& table) { return writeSection(table.element, table.fields); }

// The reference points into the caller's element, which must outlive its use.
const XML2Element& requireSection(const XML2Element* element, std::string_view name) {
    if (element == nullptr) throw zenora::NilObjectException("missing section \"" + std::string(name) + "\"");
    return *element;
}

namespace {

// Each property from its attribute through the checked reader of its type.
struct Assign {
    const XML2Element& section;
    std::string_view attribute;
    void operator()(std::string* target) const { *target = readText(section, attribute); }
    void operator()(std::int32_t* target) const { *target = readInteger(section, attribute); }
    void operator()(double* target) const { *target = readDouble(section, attribute); }
    void operator()(bool* target) const { *target = readBoolean(section, attribute); }
    template <class Word>
    void operator()(globals::WordProperty<Word>* target) const {
        const std::string text = readText(section, attribute);
        // setNamed refuses a text outside the word's set, and the refusal becomes an exception
        // that quotes the attribute and its text.
        if (!target->setNamed(text)) {
            throw BadValueException("Not a word of its set: " + std::string(attribute) + "=\"" + text + "\"");
        }
    }
};

}  // namespace

void readSection(const XML2Element* element, std::string_view sectionName, std::span<const SectionField> fields) {
    const XML2Element& section = requireSection(element, sectionName);
    for (const SectionField& field : fields) {
        const bool present = section.getAttribute(field.attribute) != nullptr;
        // The target keeps whatever it held, which may come from an earlier mission. Loaders that
        // need a fixed default set it before the call, as loadElectrical does with
        // bloodPressureLoadCounted.
        if (!present && field.optional) continue;
        if (!present) {
            throw zenora::NilObjectException("section \"" + std::string(sectionName) + "\" has no attribute \"" +
                                             std::string(field.attribute) + "\"");
        }
        // Assign has one overload for each pointer type of FieldTarget, so a new type there needs
        // one here too.
        std::visit(Assign{section, field.attribute}, field.target);
    }
}

void readSection(const XML2Element* element, const SectionTable& table) {
    readSection(element, table.element, table.fields);
}

}  // namespace missionSaveMethods
