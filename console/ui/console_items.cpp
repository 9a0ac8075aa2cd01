#include "console/ui/instrument_factory.hpp"

namespace console {

// One line per family of page items.
void registerConsoleItems(InstrumentFactory& factory) {
    registerPageInstruments(factory);
}

}  // namespace console
