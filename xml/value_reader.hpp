#pragma once

// Reading a user's settings file (the preferences of either program) value by value, so that
// one bad value costs only itself. A value that is missing, does not read as its kind or lies
// outside what it may hold leaves its target as it was (at start-up, the default), is noted by
// its element, attribute and value, and the reading goes on with the next value. The notes
// read like the saved mission's refusals: `Outside 0 to 255: sndVol="1000" in <soundPreferences>`.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "xml/element.hpp"

namespace zenora::xml {

class ValueReader {
public:
    using ElementPtr = std::shared_ptr<XML2Element>;

    // The first child element `name` of `parent`; null, noted as missing, when there is none.
    // A null parent (noted already) gives null and no further note.
    ElementPtr section(const XML2Element* parent, std::string_view name);

    // Each reads the attribute of `element` into `target` and says whether it did. A null
    // element (a section noted missing) reads nothing and notes nothing.
    bool text(const XML2Element* element, std::string_view attribute, std::string& target);
    // One of `words`, letter case as listed.
    bool word(const XML2Element* element, std::string_view attribute, std::span<const std::string_view> words,
              std::string& target);
    // "true" or "false" in any letter case.
    bool boolean(const XML2Element* element, std::string_view attribute, bool& target);
    // A whole number from `lowest` to `highest`.
    bool integer(const XML2Element* element, std::string_view attribute, std::int32_t& target,
                 std::int32_t lowest = std::numeric_limits<std::int32_t>::min(),
                 std::int32_t highest = std::numeric_limits<std::int32_t>::max());
    // A finite number from `lowest` to `highest`.
    bool real(const XML2Element* element, std::string_view attribute, double& target,
              double lowest = -std::numeric_limits<double>::max(), double highest = std::numeric_limits<double>::max());

    // A problem of the file's shape the caller found (a table too long), as a sentence without
    // its full stop.
    void note(std::string problem);

    // What was wrong, one sentence each (without a full stop), in file order.
    const std::vector<std::string>& problems() const noexcept { return problems_; }
    bool sound() const noexcept { return problems_.empty(); }
    // True while no value has been read into its target.
    bool noneRead() const noexcept { return read_ == 0; }

private:
    // The attribute's text, or null (noted) when the element lacks it.
    const std::string* valueText(const XML2Element& element, std::string_view attribute);
    void refuse(std::string_view problem, const XML2Element& element, std::string_view attribute,
                std::string_view value);

    std::vector<std::string> problems_;
    std::size_t read_ = 0;
};

// What a message about a file read with a ValueReader says became of its values.
inline constexpr std::string_view kBadValuesConsequence =
    "Each value named takes its default value; the file's other values are kept.";

// The failure of a file read with a ValueReader: what() holds each problem as a sentence on a
// line of its own, for the message that tells the file.
// `noneRead`: the file gave no value at all (an empty file, another document).
class BadValuesException : public std::runtime_error {
public:
    explicit BadValuesException(const std::vector<std::string>& problems, bool noneRead = false);
    bool noneRead() const noexcept { return noneRead_; }

private:
    bool noneRead_ = false;
};

// The first line of the message about a settings file read with a ValueReader that did not read
// whole, and what became of its values: `syntaxFirst` and `defaultsInstead` for a file that is
// not well-formed; "No value in the file <file> can be read." and `defaultsInstead` for one that
// gave none (BadValuesException::noneRead); otherwise "Some values in the file <file> cannot be
// read." and kBadValuesConsequence, over the lines that name them.
struct BadValuesHead {
    std::string first;
    std::string consequence;
};
BadValuesHead badValuesHead(std::exception_ptr failure, const std::filesystem::path& file, std::string syntaxFirst,
                            std::string_view defaultsInstead);

}  // namespace zenora::xml
