#pragma once

// The typed readers every section of the saved mission and profile files goes through, and
// the one table of what each attribute may hold. A value is taken only when it is one the
// program itself can have written there: a whole number in the 32-bit range for an integer,
// a finite number for a double, "true" or "false" (any letter case) for a boolean, and, where
// the table has a row for the attribute, a number inside the row's limits or one of its
// words. Anything else throws BadValueException naming the element, the attribute and the
// value, so that the loader refuses the file before the mission runs on it.
//
// A new attribute needs a row only when its values are narrower than its kind: the kind's own
// checks apply to every attribute without one.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/failures.hpp"
#include "xml/element.hpp"

namespace missionSaveMethods {

// A value in a mission file that the program cannot have written. what() is the sentence the
// loader shows: what is wrong, the attribute with its value as the file gives it (characters
// outside printable ASCII shown as \xNN) and its element.
class BadValueException : public zenora::Failure {
public:
    explicit BadValueException(const std::string& what) : zenora::Failure(zenora::FailureKind::Other, what) {}
};

// One row of the table: the attribute (letter case ignored) in an element of that name, or in
// any element when `element` is empty; the lowest and highest number, or the words a text may
// be (letter case ignored).
struct ValueRule {
    std::string_view element;
    std::string_view attribute;
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    std::vector<std::string_view> words = {};
};

// The table, for reading and for tests that check every row against the program's own saves.
const std::vector<ValueRule>& valueRules();
// The row for an attribute of an element (a row naming the element before one for any
// element); null when the attribute has none.
const ValueRule* valueRuleFor(std::string_view element, std::string_view attribute);

// The attribute's value from `element`, checked. A missing attribute throws
// zenora::NilObjectException naming it; a value that fails the checks, BadValueException.
std::int32_t readInteger(const zenora::xml::XML2Element& element, std::string_view attribute);
double readDouble(const zenora::xml::XML2Element& element, std::string_view attribute);
bool readBoolean(const zenora::xml::XML2Element& element, std::string_view attribute);
std::string readText(const zenora::xml::XML2Element& element, std::string_view attribute);

}  // namespace missionSaveMethods
