#pragma once

// The XML document toolkit: nodes, elements, documents, reading and writing.
#include "xml/container.hpp"
#include "xml/element.hpp"
#include "xml/exceptions.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"
#include "xml/variant.hpp"
