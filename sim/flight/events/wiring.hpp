#pragma once

// Connects the mission event timeline with the program around it. The application calls
// installLinks() once at start-up, after the 3D world exists (zno3DGlobals::init3d); it fills
// eventMethods::links from the subsystems of the program and installs the timeline's handlers
// into the trajectory's hooks.

namespace eventMethods {

void installLinks();

}  // namespace eventMethods
