#pragma once

// One mission-file section as a table: each row names an attribute and the property it
// carries. Writing makes an element with one attribute per row, in row order, each holding
// the property's value with the property's type; reading finds each attribute by name
// (letter case ignored, order in the file free), converts its text back to the property's
// type and assigns it at once, row by row.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/state/state_words.hpp"
#include "xml/element.hpp"

namespace missionSaveMethods {

// A state word is read through the word its text names: only the words of its set reach it.
using FieldTarget = std::variant<std::string*, std::int32_t*, double*, bool*, globals::WordProperty<globals::FlightPhase>*,
                                 globals::WordProperty<globals::AttitudeMode>*>;

struct SectionField {
    std::string_view attribute;
    FieldTarget target;
    // Read when the file has it; a file without it leaves the target as it was.
    bool optional = false;
};

// A section's name and rows.
struct SectionTable {
    std::string_view element;
    std::vector<SectionField> fields;
};

// A new element named `element` with one attribute per row, in row order.
std::shared_ptr<zenora::xml::XML2Element> writeSection(std::string_view element,
                                                      std::span<const SectionField> fields);
std::shared_ptr<zenora::xml::XML2Element> writeSection(const SectionTable& table);

// Appends one attribute per row to an element that already exists.
void addFields(zenora::xml::XML2Element& element, std::span<const SectionField> fields);

// Assigns every row from `element`'s attributes, each through the checked reader of its type
// (checked_values.hpp). A null element, or a missing attribute of a row that is not optional,
// throws zenora::NilObjectException naming the section and the attribute; a value the program
// cannot have written throws BadValueException. The rows before it have been assigned, the
// rest keep their values.
void readSection(const zenora::xml::XML2Element* element, std::string_view sectionName,
                 std::span<const SectionField> fields);
void readSection(const zenora::xml::XML2Element* element, const SectionTable& table);

// The element itself, or NilObjectException naming the section when there is none.
const zenora::xml::XML2Element& requireSection(const zenora::xml::XML2Element* element, std::string_view name);

}  // namespace missionSaveMethods
