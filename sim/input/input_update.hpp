#pragma once

namespace inputMethods {

// The joystick poll: once per firing of the loop timer, before the sub-steps, and only while
// globals::status is "on" or "fast" (the loop decides; this routine does not look). With
// inputMethods::device "HID" it has the service read the devices, sets the roll, pitch and yaw
// positions from their calibrated elements (reversed by globals::reverseRoll/Pitch/Yaw; not
// clamped), moves the axis window's markers when that window is visible, and issues at most one
// button command: abort, roger, zoom in, zoom out, view reset, then the hat's direction, in
// that order of priority. Buttons are level-triggered: a held button repeats every tick.
void inputUpdate();

}  // namespace inputMethods
