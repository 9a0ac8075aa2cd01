#include "platform/scene/zno3d_object.hpp"

#include "platform/base/failures.hpp"

void zno3dObject::update(double dt) {
    if (!(lifeTime > 0.0)) {
        visible = false;
        return;
    }
    if (!offset || !jettAngle) throw zenora::NilObjectException("The part has no offset or release angle");
    lifeTime -= dt;
    offset->x += velX * dt;
    offset->y += velY * dt;
    offset->z += velZ * dt;
    position = jettAngle->transform(*offset);
    pitch(pitchRate * dt);
    yaw(yawRate * dt);
    roll(rollRate * dt);
}
