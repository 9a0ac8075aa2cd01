#pragma once

// The Earth path indicator: a small globe in the clock panel's 3D view with a fixed boresight
// in front of it, turned so that the point under the boresight follows the capsule's ground
// track, corrected by the offsets of the panel's knobs (epiX, epiY, epiZ, degrees).

#include "platform/scene/math.hpp"

namespace zno3DGlobals {

// Builds the globe ("epi.3DMF"), the boresight ("epiBoresight.png" with its mask
// "epiBoresightMask.png") and the view's camera in the Earth path indicator view. A missing
// globe model shows "Could not open file: epi.3DMF, could not be found. Please re-install
// Zenora!" and asks the program to quit.
void initEPIIndicator();

// The globe's orientation for the orbital angle (degrees), the mission second and the knob
// offsets: about Z by epiZ - 62.5, then Y by epiY, then X by -(track angle).
scene::Quaternion epiOrientation(double currOrbitalAngle, int currTime, double epiX, double epiY, double epiZ);

// Turns the globe for the present orbital angle, mission second and offsets; nothing without
// a globe. Called every simulation sub-step while the globe is shown, and by the panel's
// knobs after they change an offset.
void updateEPIIndicator();

}  // namespace zno3DGlobals
