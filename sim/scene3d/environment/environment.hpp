#pragma once

// The 3D world around the spacecraft: its assembly from the data folder (sun and lights,
// Earth, landing scenery, recovery forces, dye marker, the spacecraft's parts, the Earth path
// indicator, pad, launch area, smoke and splash, clouds of the mission's weather, explosion,
// camera offsets), the start-point set-up of a new mission, and the links that let the
// per-step update, the timeline and the loop reach it.

namespace zno3DGlobals {

// The Earth at the preference's detail level in the three outside views, and its cloud shell
// when the global cloud cover is on; nothing when it is already there.
void loadPlanet();
void loadPlanetClouds();
// Another Earth detail: the Earth (and its cloud shell, when there is one) loaded again with the
// textures of globals::videoCardResolution, in place of the old ones in the three outside
// views, placed and shown as they were; the views redraw.
void reloadEarth();

// Assembles every world object and appends it to the views that show it. The views must have
// been emptied by init3d. The spacecraft's part table is built here unless it already has
// been since init3d. Returns false when the spacecraft did not load (the caller shows
// kSpacecraftFailedMessage); the rest is built in either case.
bool load3dEnvironment();

// A new mission's world: the assembly, then the start attitude and the scenery of the start
// point, the descent clouds hidden and the sky coloured. Returns what load3dEnvironment did.
bool init3dEnvironment();

// Installs the environment's routines into the per-step update's hooks, the trajectory's and
// the timeline's links (recovery, launch smoke) and the loop's sky link. Once at start-up.
void installEnvironmentLinks();

}  // namespace zno3DGlobals
