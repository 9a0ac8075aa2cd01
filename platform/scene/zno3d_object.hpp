#pragma once

#include <memory>
#include <optional>

#include "platform/scene/scene.hpp"

// The 3D part class: a scene object that also knows where it sits on the spacecraft, whether
// it has been released, and how it drifts and tumbles afterwards.
class zno3dObject : public scene::Object {
public:
    double velX = 0.0;  // drift along the spacecraft's body axes at release, scene units/s
    double velY = 0.0;
    double velZ = 0.0;
    double pitchRate = 0.0;  // tumble about the part's own axes, rad/s
    double yawRate = 0.0;
    double rollRate = 0.0;
    bool jettisoned = false;
    double lifeTime = 0.0;  // seconds of drift left before the part is hidden
    // Attach point in the spacecraft's body frame; parts of the part table get their own.
    std::optional<scene::Vector3> offset;
    // The spacecraft's orientation at release.
    std::optional<scene::Quaternion> jettAngle;
    bool ignoreOrientation = false;

    // One simulation step of a released part, dt in seconds: while life remains it counts down,
    // drifts the offset, places the part by its release orientation and tumbles it; once spent
    // the next step hides the part (a step of no time hides nothing). A part without offset or
    // release angle throws NilObjectException.
    void update(double dt);
};
