#pragma once

// Small helpers the environment's file readers share.

#include <memory>
#include <string>
#include <string_view>

#include "xml/xml.hpp"

namespace zno3DGlobals::detail {

// Parses the text strictly; a syntax error becomes a failure named after the file, told in the
// loader's one message, which names it (the toolkit shows no notice of its own).
std::shared_ptr<zenora::xml::XML2Container> parseNamed(std::string_view text, std::string_view fileName);

// A required attribute's value as a number, a truth value or text (NilObjectException when
// the attribute is missing).
double number(const zenora::xml::XML2Element& element, std::string_view name);
bool truth(const zenora::xml::XML2Element& element, std::string_view name);
std::string text(const zenora::xml::XML2Element& element, std::string_view name);

// The stop message with its lines joined by "\n".
void stopMessage(const std::string& text);

}  // namespace zno3DGlobals::detail
