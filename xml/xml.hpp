#pragma once

// The XML document toolkit: nodes, elements, documents, reading and writing.
//
// Reading a data file (names compared without regard to letter case, positions 1-based):
//
//   using namespace zenora::xml;
//   const auto document = XML2Container::fromFile(path);           // Latin-1 file -> UTF-8 tree
//   const auto root = document->requireElement("panelSet");       // NilObjectException if missing
//   for (std::int32_t i = 1; i <= root->elementCount("set"); ++i) {
//       const auto set = root->getElement("set", i);
//       const std::int32_t number = set->requireAttribute("setNum")->getData().integerValue();
//       if (const auto top = set->getAttribute("top")) { /* top->getData().doubleValue() */ }
//   }
//
// Writing one:
//
//   XML2Container document;
//   document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
//   document.addObject(std::make_shared<XML2Comment>("Zenora! AoV " + version + " Panel Set"));
//   auto root = std::make_shared<XML2Element>("panelSet");
//   auto set = std::make_shared<XML2Element>("set");
//   set->addObject(std::make_shared<XML2Attribute>("setNum", std::int32_t{0}));
//   root->addObject(set);
//   document.addObject(root);
//   document.saveToFile(path);  // formatting on, CR line breaks, tabs, Latin-1, atomic replace
//
// Failures: XML2ParsingException (a zenora::XmlSyntaxException) for text that does not read,
// zenora::FileException for a file that cannot be read or written.
#include "xml/container.hpp"
#include "xml/element.hpp"
#include "xml/exceptions.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"
#include "xml/variant.hpp"
