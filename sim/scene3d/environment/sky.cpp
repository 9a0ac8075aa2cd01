/*
 * Sets the sun's brightness and derives the sky colour of the outside views from it and the
 * altitude. SetSunLevel ramps the first light of each view; CalculateSkyColor reads that light in
 * the capsule window and darkens a fixed base colour to match. Only the value changes, while hue
 * and saturation stay those of the base.
 */
#include "sim/scene3d/environment/sky.hpp"

#include <algorithm>

#include "platform/base/numbers.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace zno3DGlobals {

namespace {

constexpr ViewId kOutsideViews[] = {ViewId::capsuleWindow, ViewId::external, ViewId::periscope};

}  // namespace

void SetSunLevel(double dt, double level) {
    for (ViewId id : kOutsideViews) view(id).ambientLight = kAmbientLight;
    level = std::clamp(level, kNight, kFullSun);
    // The trace tells when the sun starts to set or rise, not every step of the ramp.
    static double lastLevel = -1;
    if (level != lastLevel) {
        lastLevel = level;
        if (DebugMethods::TraceWanted(0)) DebugMethods::AddTrace("SetSunLevel() toward " + zenora::formatDouble(level), 0);
    }
    for (ViewId id : kOutsideViews) {
        scene::View& v = view(id);
        if (v.lightCount() == 0) continue;
        double& b = v.light(0).brightness;
        // A dt of -1 or less means jump straight to the level; otherwise brightness ramps, and min
        // and max keep a step from passing the target.
        if (dt <= -1.0) {
            b = level;
        } else if (b < level) {
            b = std::min(level, b + kSunRampPerS * dt);
        } else if (b > level) {
            b = std::max(level, b - kSunRampPerS * dt);
        }
        b = std::clamp(b, kNight, kFullSun);
    }
}

// Runs from 1 at 25000 m to 0 at 34000 m in full sun, so 29500 m gives 0.5. It is not limited
// here: at 0 m it is about 3.78, so a sun at 30% still yields over 1, and above 34000 m it is
// negative.
double skyValue(double altitude, double sunBrightness) {
    return (1.0 - (altitude - 25000.0) / 9000.0) * (sunBrightness / kFullSun);
}

// Hue is a fraction of the colour circle: (0.2, 0.4, 0.8) gives saturation 0.75 and hue (4 -
// 0.333) / 6, about 0.611. Greys have no hue and get 0.
void hueSaturation(const scene::Color& c, double& hue, double& saturation) {
    const double maxC = std::max({c.r, c.g, c.b});
    const double minC = std::min({c.r, c.g, c.b});
    const double delta = maxC - minC;
    saturation = maxC > 0.0 ? delta / maxC : 0.0;
    if (delta <= 0.0) {
        hue = 0.0;
        return;
    }
    double h = 0.0;
    if (maxC == c.r) {
        h = (c.g - c.b) / delta;
    } else if (maxC == c.g) {
        h = 2.0 + (c.b - c.r) / delta;
    } else {
        h = 4.0 + (c.r - c.g) / delta;
    }
    h /= 6.0;
    // Red with more blue than green gives a negative hue, which is wrapped round into range.
    if (h < 0.0) h += 1.0;
    hue = h;
}

scene::Color hsvColor(double hue, double saturation, double value) {
    hue = std::clamp(hue, 0.0, 1.0);
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    // A hue of 1 is the same as 0; wrapping it keeps the sector within 0 to 5.
    const double h = (hue >= 1.0 ? 0.0 : hue) * 6.0;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

double sunBrightness() {
    const scene::View& window = view(ViewId::capsuleWindow);
    return window.lightCount() > 0 ? window.light(0).brightness : kNight;
}

void CalculateSkyColor(double altitude) {
    // The base colour is converted once, on the first call.
    static const auto base = [] {
        std::pair<double, double> hs;
        hueSaturation(kBaseSkyColor, hs.first, hs.second);
        return hs;
    }();
    const double v = std::min(1.0, skyValue(altitude, sunBrightness()));
    const scene::Color sky = hsvColor(base.first, base.second, v);
    view(ViewId::capsuleWindow).skyColor = sky;
    view(ViewId::external).skyColor = sky;
    // A value of 0 makes every channel 0, so the retracted periscope shows black.
    view(ViewId::periscope).skyColor = globals::periscopeRetracted ? hsvColor(base.first, base.second, 0.0) : sky;
}

}  // namespace zno3DGlobals
