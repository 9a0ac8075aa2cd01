#include "console/ui/instrument_factory.hpp"
#include "console/ui/radio_page_controls.hpp"

namespace console {

// One line per family of page items.
void registerConsoleItems(InstrumentFactory& factory) {
    registerPageInstruments(factory);
    registerRadioPageItems(factory);
}

}  // namespace console
