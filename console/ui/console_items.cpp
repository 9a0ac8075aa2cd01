/*
 * Passes one factory through the registration of each family, which has to happen before the
 * console window builds its pages, since build asks this factory for widgets.
 */
#include "console/ui/instrument_factory.hpp"
#include "console/ui/plotter_widget.hpp"
#include "console/ui/retro_time_widgets.hpp"
#include "console/ui/scope_widgets.hpp"
#include "console/ui/radio_page_controls.hpp"

namespace console {

// One line per family of page items.
void registerConsoleItems(InstrumentFactory& factory) {
    registerPageInstruments(factory);
    registerPlotterItems(factory);
    registerScopeItems(factory);
    registerRetroTimeItems(factory);
    registerRadioPageItems(factory);
}

}  // namespace console
