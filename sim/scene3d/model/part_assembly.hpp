#pragma once

// The building of the spacecraft's part table: the vehicle object and fifty-three parts, each
// loaded from its model files with its frames, placed relative to the vehicle, given its
// visibility and drawing switches and appended to the views that show it.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/math.hpp"
#include "platform/scene/zno3d_object.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace zno3DGlobals {

// What the caller shows when the build fails; the mission then does not run or restore.
inline constexpr std::string_view kSpacecraftFailedMessage = "spacecraft failed to load";

// Slot 1 by mission mode: "Orbital" (any case) or anything else.
inline constexpr std::string_view kOrbitalCabinModel = "capsuleCabin.3dmf";
inline constexpr std::string_view kSubOrbitalCabinModel = "capsuleCabinFreedom7.3DMF";

// One slot of the table. `models` are frame 0, 1, ... in order (slot 1 lists the orbital
// cabin; the build picks the cabin by mode; slot 36 lists none).
struct PartRow {
    int slot = 0;
    std::vector<std::string_view> models;
    scene::Vector3 offset;            // metres, body frame; y toward the escape tower
    bool visible = true;              // left visible by the build
    std::vector<ViewId> views;        // appended in this order
    std::optional<bool> nullShader;   // set when given
    bool renderBackFaces = false;     // set true when true
    std::optional<double> scale;      // uniform scale when given
};

// The rows in the build's loading order: 1; 20..31; 41..46; 39, 2, 47, 19, 34, 35, 17, 18;
// 6, 7, 50, 53, 9, 52, 49, 8, 51, 48; 3, 4, 5, 33, 32, 37, 38; 10, 11, 12, 13, 14, 40; 36;
// 15, 16. The parts lie in each view's group in this order too.
const std::vector<PartRow>& partRows();

// Every model file name the table can ask for (both cabins included), each once.
std::vector<std::string_view> allPartModelNames();

// How the build reaches the model files. `load` returns a new part holding the model as its
// frame 0, or nullptr when the model is missing (the loader shows its own message). `addFrame`
// adds the model to the part as its next frame; a missing model leaves the part as it was.
struct PartLoader {
    std::function<std::shared_ptr<zno3dObject>(std::string_view name)> load;
    std::function<void(std::string_view name, zno3dObject& part)> addFrame;
};

// Builds the part table into the emptied table and view groups (init3d first). Reads
// globals::SimulatorMode for the cabin and, at the end, globals::simStartPoint for the
// start-point visibility. True when all fifty-three slots were filled; false at the first slot
// whose first model did not load: the slots before it keep their parts, it and every later
// slot stay empty and the start-point step is not made. The caller then shows
// kSpacecraftFailedMessage and refuses to run the mission (see partTableIncomplete).
bool init3DSpacecraft(const PartLoader& loader);

// The last step of the build: hides the vehicle that the mission does not fly and, at an
// "On Orbit" start, the parts already gone. Texts compared without regard to case.
void applyStartPointVisibility(std::string_view simStartPoint, std::string_view simulatorMode);

// True while some slot 1..53 is empty: the table is not fit for the per-step update.
bool partTableIncomplete();

}  // namespace zno3DGlobals
