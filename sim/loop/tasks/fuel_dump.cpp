#include "sim/loop/tasks/fuel_dump.hpp"

#include "platform/base/text.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"

void fuelDumpUpdateClass::update(double dtS) {
    if (manDumpDone && autoDumpDone) {
        setFinished();
        return;
    }
    if (globals::autoFuelQuan > 0) {
        // The last step may leave a little below 0; the tank is marked done on the next one.
        globals::autoFuelQuan -= 0.144 * dtS;
        globals::fuelQuanCheck();
    } else {
        autoDumpDone = true;
    }
    if (globals::manFuelQuan > 0) {
        globals::manFuelQuan -= 0.105 * dtS;
    } else {
        manDumpDone = true;
    }
}
