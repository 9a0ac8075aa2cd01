#pragma once

// Smooth turn of the 3D presentation into the local vertical: the spacecraft model and the
// cameras of the capsule-window and periscope views, each from its orientation at the start to
// a fixed target, by spherical interpolation advanced a fixed fraction per sub-step. The
// attitude angles and rates are not touched.

namespace attitudeMethods {

// Starts an alignment to the standard targets when localVerticalEvent is "off" (any case);
// callers set it to "off" first. increment is the fraction added per step (0.05 at the
// parachutes and touchdown, 0.005 at the end of re-entry). Reaches the three orientations
// through the links in attitude_state.hpp. Catches what fails inside it.
void localVerticalInit(double increment);
// The same, with the spacecraft target turned first by angleRad about the X axis.
void localVerticalInit(double angleRad, double increment);

// One step of a running alignment ("start"): sets the three orientations to the interpolation
// at the position reached, then advances it; once the position is above 1, "done". Called by
// attitudeDynamicsUpdate. Catches what fails inside it.
void localVerticalUpdate();

}  // namespace attitudeMethods
