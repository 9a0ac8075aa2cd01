/*
 * Gathers the scene step's inputs from the flight, attitude, weather, explosion and panel modules
 * into one fresh structure, changing none of its own state between calls.
 */
#include "sim/loop/scene_step_input.hpp"

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/helpers/hosts.hpp"

zno3DGlobals::SceneStepInput sceneStepInput() {
    namespace tm = trajectoryMethods;
    zno3DGlobals::SceneStepInput in;
    in.vehicleXLoc = tm::vehicleXLoc;
    in.vehicleYLoc = tm::vehicleYLoc;
    in.vehicleZLoc = tm::vehicleZLoc;
    in.altitude = tm::altitude;
    in.trajectoryState = tm::trajectoryState;
    in.orbitalPitchRate = tm::orbitalPitchRate;
    zno3DGlobals::readAttitudeRates(in);
    weatherMethods::readWinds(in);
    // With no explosion task the field keeps its default; a task without a reason hands over an
    // empty text.
    if (const explosionUpdateClass* explosion = currentExplosion()) in.explosionReason = explosion->Reason;
    // Without panel windows both visibility flags keep the structure's defaults.
    if (const auto* panels = globals::helperHosts().panels) {
        in.capsuleWindowVisible = panels->isVisible(globals::PanelWindow::capsuleWindow);
        in.periscopeVisible = panels->isVisible(globals::PanelWindow::periscope);
    }
    return in;
}
