/*
 * Reads attributes into the caller's variables one at a time and gathers a note for each one that
 * is missing or turned down. The typed readers fetch the text through valueText, check it, and
 * only then assign the target and raise read_, so a refused value changes neither. A null element
 * makes them return at once, which keeps a missing section to one note instead of one for each of
 * its attributes. The gathered notes fit BadValuesException, whose type and noneRead flag
 * badValuesHead uses to choose the message.
 */
#include "xml/value_reader.hpp"

#include <cmath>
#include <utility>

#include "platform/base/numbers.hpp"
#include "platform/base/failures.hpp"
#include "xml/toolkit_globals.hpp"

namespace zenora::xml {

namespace {

// What a note quotes of a name or a value: enough to find it in the file.
constexpr std::size_t kQuoted = 40;

// Used for names and values that come from the file: a text of 41 characters shows its first 40
// and then "...". Attribute names come from the calling code and are quoted as they are.
std::string shownName(std::string_view text) { return XML2ToolkitGlobals::printableExcerpt(text, kQuoted); }

// The full stop is added here, which is why notes are stored without one: "A" and "B" give "A."
// and "B." on two lines, with no line break at the end.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n") + problem + ".";
    return text;
}

}  // namespace

ValueReader::ElementPtr ValueReader::section(const XML2Element* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    ElementPtr element = parent->getElement(name);
    if (!element) {
        note("The element " + std::string(name) +
             (parent->getName().empty() ? std::string(" is missing") : " is missing in <" + shownName(parent->getName()) + ">"));
    }
    return element;
}

// The result points into the attribute's own string, so it must be used before that attribute is
// changed or released. The readers use it at once and copy what they keep.
const std::string* ValueReader::valueText(const XML2Element& element, std::string_view attribute) {
    const auto found = element.getAttribute(attribute);
    if (!found) {
        note("The attribute " + std::string(attribute) + " is missing in <" + shownName(element.getName()) + ">");
        return nullptr;
    }
    return &found->getValue();
}

void ValueReader::refuse(std::string_view problem, const XML2Element& element, std::string_view attribute,
                         std::string_view value) {
    note(std::string(problem) + ": " + std::string(attribute) + "=\"" + shownName(value) + "\" in <" +
         shownName(element.getName()) + ">");
}

void ValueReader::note(std::string problem) { problems_.push_back(std::move(problem)); }

// Any text is accepted, so an attribute that is present but empty counts as a value read.
bool ValueReader::text(const XML2Element* element, std::string_view attribute, std::string& target) {
    if (element == nullptr) return false;
    const std::string* value = valueText(*element, attribute);
    if (value == nullptr) return false;
    target = *value;
    ++read_;
    return true;
}

bool ValueReader::word(const XML2Element* element, std::string_view attribute,
                       std::span<const std::string_view> words, std::string& target) {
    if (element == nullptr) return false;
    const std::string* value = valueText(*element, attribute);
    if (value == nullptr) return false;
    for (std::string_view w : words) {
        if (w == *value) {
            target = *value;
            ++read_;
            return true;
        }
    }
    std::string list;
    // An empty word is listed as a pair of quotes, as it would otherwise leave a gap between two
    // commas.
    for (std::string_view w : words) list += (list.empty() ? "" : ", ") + (w.empty() ? std::string("\"\"") : std::string(w));
    refuse("Not one of " + list, *element, attribute, *value);
    return false;
}

bool ValueReader::boolean(const XML2Element* element, std::string_view attribute, bool& target) {
    if (element == nullptr) return false;
    const std::string* value = valueText(*element, attribute);
    if (value == nullptr) return false;
    const auto read = parseBool(*value);
    if (!read) {
        refuse("Not true or false", *element, attribute, *value);
        return false;
    }
    target = *read;
    ++read_;
    return true;
}

bool ValueReader::integer(const XML2Element* element, std::string_view attribute, std::int32_t& target,
                          std::int32_t lowest, std::int32_t highest) {
    if (element == nullptr) return false;
    const std::string* value = valueText(*element, attribute);
    if (value == nullptr) return false;
    const auto read = parseInt(*value);
    // Checked on the value as parsed, before the cast below narrows it. 3000000000 is therefore
    // reported as no 32-bit integer, even where the caller's range is far smaller.
    if (!read || *read < std::numeric_limits<std::int32_t>::min() || *read > std::numeric_limits<std::int32_t>::max()) {
        refuse("Not a 32-bit integer", *element, attribute, *value);
        return false;
    }
    if (*read < lowest || *read > highest) {
        refuse("Outside " + formatInt(lowest) + " to " + formatInt(highest), *element, attribute, *value);
        return false;
    }
    target = static_cast<std::int32_t>(*read);
    ++read_;
    return true;
}

bool ValueReader::real(const XML2Element* element, std::string_view attribute, double& target, double lowest,
                       double highest) {
    if (element == nullptr) return false;
    const std::string* value = valueText(*element, attribute);
    if (value == nullptr) return false;
    const auto read = parseDouble(*value);
    if (!read) {
        refuse("Not a number", *element, attribute, *value);
        return false;
    }
    // Has to precede the range test: a NaN compares false with both limits and would pass it.
    if (!std::isfinite(*read)) {
        refuse("Not a finite number", *element, attribute, *value);
        return false;
    }
    if (*read < lowest || *read > highest) {
        refuse("Outside " + formatDouble(lowest) + " to " + formatDouble(highest), *element, attribute, *value);
        return false;
    }
    target = *read;
    ++read_;
    return true;
}

BadValuesException::BadValuesException(const std::vector<std::string>& problems, bool noneRead)
    : std::runtime_error(joined(problems)), noneRead_(noneRead) {}

BadValuesHead badValuesHead(std::exception_ptr failure, const std::filesystem::path& file, std::string syntaxFirst,
                            std::string_view defaultsInstead) {
    try {
        // Rethrowing lets the catch clauses sort the failure by its type. A null pointer throws
        // nothing and falls through to the general message at the end, as does a
        // BadValuesException from a file that gave at least one value.
        if (failure) std::rethrow_exception(failure);
    } catch (const XmlSyntaxException&) {
        return {std::move(syntaxFirst), std::string(defaultsInstead)};
    } catch (const BadValuesException& e) {
        if (e.noneRead()) return {"No value in the file " + file.string() + " can be read.", std::string(defaultsInstead)};
    } catch (...) {
    }
    return {"Some values in the file " + file.string() + " cannot be read.", std::string(kBadValuesConsequence)};
}

}  // namespace zenora::xml
