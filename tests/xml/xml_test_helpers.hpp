#pragma once

#include <memory>
#include <string>

#include "xml/xml.hpp"

namespace xml_testing {

// A compact picture of a tree for table-driven checks:
//   element  name{attr=value,...}[children]   ("~" after the name when not complete)
//   text     'text' (line feed as \n, carriage return as \r, tab as \t)
//   others   CDATA(..)  C(..)  PI(..)  D(type|data)
std::string describe(const zenora::xml::XML2Object& node);
// The children of a document or element, separated by commas.
std::string describeContent(const zenora::xml::XML2Element& element);

// Keeps the process-wide formatting switch as a test found it.
class FormattingGuard {
public:
    explicit FormattingGuard(bool formatting) : saved_(zenora::xml::XML2ToolkitGlobals::useXML2Formatting) {
        zenora::xml::XML2ToolkitGlobals::useXML2Formatting = formatting;
    }
    ~FormattingGuard() { zenora::xml::XML2ToolkitGlobals::useXML2Formatting = saved_; }
    FormattingGuard(const FormattingGuard&) = delete;
    FormattingGuard& operator=(const FormattingGuard&) = delete;

private:
    bool saved_;
};

}  // namespace xml_testing
