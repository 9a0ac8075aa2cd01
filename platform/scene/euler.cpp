#include "platform/scene/euler.hpp"

#include <cmath>

namespace zno3DGlobals {

scene::Quaternion euler2Quat(double first, double second, double third) {
    const double rx = first * kDegreesToRadians;
    const double ry = second * kDegreesToRadians;
    const double rz = third * kDegreesToRadians;
    const double cx = std::cos(0.5 * rx), cy = std::cos(0.5 * ry), cz = std::cos(0.5 * rz);
    const double sx = std::sin(0.5 * rx), sy = std::sin(0.5 * ry), sz = std::sin(0.5 * rz);
    const double e = cz * cy;
    const double f = sz * sy;
    const double g = cz * sy;
    const double h = sz * cy;
    scene::Quaternion q;
    q.w = e * cx + f * sx;
    q.x = e * sx - f * cx;
    q.y = g * cx + h * sx;
    q.z = h * cx - g * sx;
    return q;
}

void quat2Euler(const scene::Quaternion& q, double& first, double& second, double& third) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double s = 2.0 * (x * z - w * y);
    if (std::fabs(s) > 0.999999) {
        // The second angle at +-90 degrees: the first and third turn about the same line.
        first = 0.0;
        second = (-1.570796325 * s) / std::fabs(s) * kRadiansToDegrees;
        third = std::atan2(-2.0 * (x * y - w * z), -s * 2.0 * (x * z + w * y)) * kRadiansToDegrees;
        return;
    }
    first = std::atan2(2.0 * (y * z + w * x), w * w - x * x - y * y + z * z) * kRadiansToDegrees;
    second = std::asin(-s) * kRadiansToDegrees;
    third = std::atan2(2.0 * (x * y + w * z), w * w + x * x - y * y - z * z) * kRadiansToDegrees;
}

}  // namespace zno3DGlobals
