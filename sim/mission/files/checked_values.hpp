#pragma once

// The typed readers every section of the saved mission and profile files goes through, and
// the one table of what each attribute may hold. Every attribute the program writes has a row:
// the limits the program holds a number within safely (any value a flight reaches lies inside
// them, so a save never refuses a flight the program flew), the words the program knows for a
// state word, true or false for a flag, or any text for a name the user or a data file gives.
// A value is
// taken only when it is one the program itself can have written there: a whole number in the
// 32-bit range for an integer, a finite number for a double, and what the attribute's row
// allows. Anything else throws BadValueException naming the element, the attribute and the
// value, so that the loader refuses the file before the mission runs on it; the writers check
// the document they made against the same rows before a byte of it is written.
//
// A new attribute needs a row here (a boolean of a section table has its row from the table's
// own type): the save refuses an attribute without one.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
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

// What a row allows: a number inside its limits, one of its words (letter case ignored),
// "true" or "false" (letter case ignored), any text, or the place of the flight's random
// generator as zenora::placeText writes it.
enum class RuleKind { number, words, flag, text, randomPlace };

// One row of the table: the attribute (letter case ignored) in an element of that name, or in
// any element when `element` is empty, and what it may hold.
struct ValueRule {
    std::string_view element;
    std::string_view attribute;
    RuleKind kind = RuleKind::number;
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    std::vector<std::string_view> words = {};
    // A number allowed besides the limits: an event mark's "not yet", below every second.
    std::optional<double> besides = std::nullopt;
};

// The table, for reading, writing and the tests that check every row against the program's
// own saves.
const std::vector<ValueRule>& valueRules();
// The row for an attribute of an element (a row naming the element before one for any
// element); null when the attribute has none.
const ValueRule* valueRuleFor(std::string_view element, std::string_view attribute);

// What is wrong with `text` as a value of `rule` ("Not a number", "Outside 0 to 12", ...);
// nullopt when the row allows it.
std::optional<std::string> ruleBroken(const ValueRule& rule, std::string_view text);

// Every attribute of `element` and of the elements inside it, each against its row: an
// attribute without a row, or a value its row does not allow, throws BadValueException naming
// it. The writers call it on the document they are about to write.
void checkWrittenValues(const zenora::xml::XML2Element& element);

// The attribute's value from `element`, checked. A missing attribute throws
// zenora::NilObjectException naming it; a value that fails the checks, BadValueException.
std::int32_t readInteger(const zenora::xml::XML2Element& element, std::string_view attribute);
double readDouble(const zenora::xml::XML2Element& element, std::string_view attribute);
bool readBoolean(const zenora::xml::XML2Element& element, std::string_view attribute);
std::string readText(const zenora::xml::XML2Element& element, std::string_view attribute);

}  // namespace missionSaveMethods
