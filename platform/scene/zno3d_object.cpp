#include "platform/scene/zno3d_object.hpp"

#include <cmath>

#include "platform/base/failures.hpp"

namespace {

// The share of a step by which a counted-down life may miss zero through rounding alone.
constexpr double kSpentWithinSteps = 1e-6;

}  // namespace

void zno3dObject::update(double dt) {
    if (!(lifeTime > 0.0)) {
        // A placement that takes no time ages nothing: a part whose life ran out in the step
        // just taken is shown until the next step hides it.
        if (dt > 0.0) visible = false;
        return;
    }
    if (!offset || !jettAngle) throw zenora::NilObjectException("The part has no offset or release angle");
    lifeTime -= dt;
    // Whole seconds counted down in steps that binary fractions do not hold exactly (50 ms,
    // 2 ms) leave a rest of some 1e-12 s either way: within rounding of zero the life is spent,
    // so it ends on the step that spends it, neither one step later nor a hair below zero.
    if (std::abs(lifeTime) <= dt * kSpentWithinSteps) lifeTime = 0.0;
    offset->x += velX * dt;
    offset->y += velY * dt;
    offset->z += velZ * dt;
    position = jettAngle->transform(*offset);
    // Each turn leaves a unit rotation, however the part's was given.
    pitch(pitchRate * dt);
    yaw(yawRate * dt);
    roll(rollRate * dt);
}
