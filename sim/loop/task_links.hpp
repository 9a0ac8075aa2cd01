#pragma once

// What the timed tasks reach outside the loop and the shared state: the 3D spacecraft model
// and the views and the mission event handlers. The owners install
// these once at start-up (tests install fakes). A task that needs a link it does not find does
// that part of its work no further; the model links are all-or-nothing (partsLinked()).
// The panel windows are reached through the shared procedures' hosts (globals::helperHosts()),
// the mission end, the audio alarm and the radio through their modules directly.

#include <functional>
#include <string>
#include <string_view>

#include "sim/state/helpers/hosts.hpp"

namespace timedTasks {

// A part's attach point in the spacecraft's body frame, scene units.
struct PartOffset {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Links {
    // --- 3D spacecraft model: part slots 1..53 ---
    std::function<bool(int slot)> partVisible;
    std::function<void(int slot, bool visible)> setPartVisible;
    std::function<int(int slot)> partShape;
    std::function<void(int slot, int shape)> setPartShape;
    std::function<PartOffset(int slot)> partOffset;
    std::function<void(int slot, const PartOffset& offset)> setPartOffset;
    std::function<bool(int slot)> partJettisoned;
    // Releases the part: life in whole seconds, drift in scene units/s along the body axes,
    // tumble in rad/s (note the order pitch, roll, yaw). A released part is left alone.
    std::function<void(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                       double rollRate, double yawRate)>
        jettisonPart;
    // The fireball and the vehicle.
    std::function<double()> explosionScale;
    std::function<void(double scale)> setExplosionScale;
    std::function<void(bool visible)> setExplosionVisible;
    std::function<void(bool visible)> setSpacecraftVisible;

    // --- views ---
    // Brightness of the sunlight (light 0) of the capsule-window view: 0 or below at night.
    std::function<double()> sunBrightness;
    // The part's bounds lie in the capsule-window view's field of view.
    std::function<bool(int slot)> partInCapsuleView;
    std::function<void(bool visible)> setPeriscopeViewVisible;
    std::function<void()> redrawPeriscopeView;
    std::function<void(double altitudeM)> calculateSkyColor;

    // --- mission event handlers ---
    std::function<void()> drogueDeploy;
    std::function<void()> snorkelDeploy;
    std::function<void()> mainReefedDeploy;
    std::function<void()> periscopePosition;

};

inline Links links;

// The model links that the part animations need are all installed.
bool partsLinked();

// A stored light status of that panel changed: the panel window repaints its lights (when the
// panel windows exist).
void lightsChanged(globals::PanelWindow panel);
// The panel window is shown (false without panel windows).
bool panelVisible(globals::PanelWindow panel);

// Sound effects by name through the sound service, when one is installed; play and loop only
// while sound effects are on (globals::enableSndFx), stop always.
void playSound(std::string_view name);
void loopSound(std::string_view name);
void stopSound(std::string_view name);
bool soundPlaying(std::string_view name);

}  // namespace timedTasks
