#pragma once

#include "sim/scene3d/model/scene_update.hpp"

// What the 3D world's step reads, as the flight, the attitude, the weather, the explosion task
// and the panel windows stand now. The loop's step, the placing of every part at a mission's
// start or opening, and the External View benchmark all take it from here.
zno3DGlobals::SceneStepInput sceneStepInput();
