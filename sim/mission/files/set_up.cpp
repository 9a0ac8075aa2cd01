/*
 * Keeps one XML copy of the mission's set-up and hands out its sections for profiles and saved
 * missions. keepSetUp fills it from the live properties and loadSetUp from an opened file; each
 * replaces it whole. Elements given to callers are built from fresh nodes, so changing them leaves
 * the kept copy alone.
 */
#include "sim/mission/files/set_up.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/text.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/files/section_fields.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "sim/state/globals.hpp"
#include "xml/nodes.hpp"

namespace missionSaveMethods {

using zenora::xml::XML2Attribute;
using zenora::xml::XML2Element;

namespace {

// What the set-up keeps: the profile's sections, of the failures only the flags.
std::vector<SectionTable> setUpTables() {
    SectionTable flags{"failures", {}};
    // The set form of the table has already dropped its "Happened" rows, so the bool rows left are
    // just the armed flags: ascsFailure stays, the integer ascsFailureTime does not.
    for (const SectionField& field : failuresTable(FailureSeconds::set).fields) {
        if (std::holds_alternative<bool*>(field.target)) flags.fields.push_back(field);
    }
    return {missionTable(), weatherTable(), spacecraftTable(), flags};
}

// The set-up kept at Run (or read with a saved mission); null before the first Run.
std::shared_ptr<XML2Element>& keptSetUp() {
    // Returned by reference, so that callers can replace the pointer itself.
    static std::shared_ptr<XML2Element> kept;
    return kept;
}

// A new element with the attributes of `element` (its own nodes, so that two documents never
// share one).
std::shared_ptr<XML2Element> copyOf(const XML2Element& element) {
    auto copy = std::make_shared<XML2Element>(element.getName());
    // Attributes and child elements count from 1, so the last index is the count itself.
    for (std::int32_t i = 1; i <= element.attributeCount(); ++i) {
        const auto attribute = element.getAttribute(i);
        copy->addObject(std::make_shared<XML2Attribute>(attribute->getName(), attribute->getValue()));
    }
    return copy;
}

std::shared_ptr<XML2Element> setUpNow() {
    auto setUp = std::make_shared<XML2Element>("setUp");
    for (const SectionTable& table : setUpTables()) setUp->addObject(writeSection(table));
    return setUp;
}

// The null test also lets setUpSection dereference the kept set-up once this is true.
bool underWay() { return keptSetUp() != nullptr && !zenora::equalsIgnoreCase(globals::status, "off"); }

}  // namespace

void keepSetUp() { keptSetUp() = setUpNow(); }

std::shared_ptr<XML2Element> setUpElement() {
    auto element = std::make_shared<XML2Element>("setUp");
    // With nothing kept, the current properties serve for this one element and are not stored.
    const std::shared_ptr<XML2Element> kept = keptSetUp() ? keptSetUp() : setUpNow();
    for (std::int32_t i = 1; i <= kept->elementCount(); ++i) element->addObject(copyOf(*kept->getElement(i)));
    return element;
}

void loadSetUp(const XML2Element* element) {
    if (element == nullptr) {
        keepSetUp();
        return;
    }
    // The sections below are copied without the typed readers, so their values are checked here.
    checkWrittenValues(*element);
    auto kept = std::make_shared<XML2Element>("setUp");
    for (const SectionTable& table : setUpTables()) {
        // Only duplicates are refused here; a count of 0 goes on to requireSection, which throws
        // for the missing section.
        if (const std::int32_t copies = element->elementCount(table.element); copies > 1) {
            throw BadValueException("The file holds " + std::to_string(copies) + " <" + std::string(table.element) +
                                    "> elements in <setUp>, where one belongs");
        }
        const XML2Element& section = requireSection(element->getElement(table.element).get(), table.element);
        kept->addObject(keptSetUpSection(section, table));
    }
    // Assigned last, so an exception above leaves the earlier set-up in place.
    keptSetUp() = kept;
}

std::shared_ptr<XML2Element> keptSetUpSection(const XML2Element& section, const SectionTable& table) {
    auto copy = std::make_shared<XML2Element>(std::string(table.element));
    for (const SectionField& field : table.fields) {
        if (const auto attribute = section.getAttribute(field.attribute)) {
            // The value goes into the copy only; the live property, which holds the flight's
            // value, is not touched.
            copy->addObject(std::make_shared<XML2Attribute>(field.attribute, attribute->getValue()));
        } else if (field.optional) {
            // Added after the file was written: the value the property keeps, as reading the
            // section leaves it.
            addFields(*copy, std::span<const SectionField>(&field, 1));
        } else {
            // Called for the exception it throws, as the attribute was just found missing.
            section.requireAttribute(field.attribute);
        }
    }
    return copy;
}

std::shared_ptr<XML2Element> setUpSection(std::string_view name) {
    if (name == "failures") {
        auto section = saveFailures(FailureSeconds::set);
        if (!underWay()) return section;
        // The flags as Run found them, the seconds as the set-up gives them.
        const std::shared_ptr<XML2Element> kept = keptSetUp()->getElement(name);
        for (std::int32_t i = 1; i <= kept->attributeCount(); ++i) {
            const auto flag = kept->getAttribute(i);
            // If a fuse cleared ascsFailure in flight, the live flag is false but the kept one is
            // true, so the section says true again, beside the set second already in
            // ascsFailureTime.
            section->setAttribute(flag->getName(), flag->getValue());
        }
        return section;
    }
    if (underWay()) return copyOf(*keptSetUp()->getElement(name));
    for (const SectionTable& table : setUpTables()) {
        if (table.element == name) return writeSection(table);
    }
    throw std::logic_error("no set-up section " + std::string(name));
}

}  // namespace missionSaveMethods
