#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/failures.hpp"

namespace zenora::xml {

// The reader's failure: malformed markup, a mismatched end tag, a bad attribute, nesting deeper
// than XML2Container::maxNestingDepth. The message says what and where (a 1-based position).
class XML2ParsingException : public XmlSyntaxException {
public:
    explicit XML2ParsingException(const std::string& what) : XmlSyntaxException(what) {}
};

// Inside the incremental reader: the text so far ends before the item being read does.
// Never leaves XML2Container::parseIncrementally.
class XML2IncrementEnd : public std::runtime_error {
public:
    XML2IncrementEnd() : std::runtime_error("the XML text ends inside an item") {}
};

}  // namespace zenora::xml
