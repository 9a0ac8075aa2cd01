#pragma once

// The sun light and the sky colour of the three outside views (capsule window, External View,
// periscope, always in that order). The Earth path indicator's view takes part in neither.

#include "platform/scene/scene.hpp"

namespace zno3DGlobals {

// Full sun and night: the only targets of the sun ramp, and its limits.
inline constexpr double kFullSun = 110.0;
inline constexpr double kNight = 0.0;
// Brightness units per simulated second of the ramp.
inline constexpr double kSunRampPerS = 10.0;
// Every outside view's ambient light.
inline constexpr int kAmbientLight = 30;

// The pale blue of the sky near the ground: RGB 167, 206, 239. Only its hue and saturation are
// used; the value comes from the altitude and the sun.
inline constexpr scene::Color kBaseSkyColor{167.0 / 255.0, 206.0 / 255.0, 239.0 / 255.0};

// Sets the ambient light of the three views to 30, then their sun lights (light 0): with dt of
// -1 or less at once to `level`; otherwise moves each one 10 * dt toward `level`, never past
// it and never outside 0..110. A view without a light is skipped.
void SetSunLevel(double dt, double level);

// The sky of the three views for an altitude in metres: the base colour's hue and saturation
// with value (1 - (altitude - 25000) / 9000) * (sun / 110), the sun read from the capsule
// window's light 0, limited to 0..1. The periscope's sky is black while it is retracted.
void CalculateSkyColor(double altitude);

// The HSV value of the sky for an altitude and a sun brightness, before it is limited.
double skyValue(double altitude, double sunBrightness);
// A colour from hue (0..1 of a turn), saturation and value, each limited to 0..1.
scene::Color hsvColor(double hue, double saturation, double value);
// Hue (0..1 of a turn) and saturation of a colour.
void hueSaturation(const scene::Color& color, double& hue, double& saturation);

// The sun brightness that the beacon and the sky read: light 0 of the capsule window view, or
// night when the view has no light.
double sunBrightness();

}  // namespace zno3DGlobals
