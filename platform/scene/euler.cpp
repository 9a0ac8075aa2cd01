/*
 * Turns three degree angles into a quaternion by half-angle products, and reads them back from
 * rotation-matrix terms of the quaternion. Both readers share one pole test, so firstEulerAngle
 * agrees with what quat2Euler stores. Nothing here divides by the quaternion's length, so the
 * reading back expects a unit one.
 */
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

namespace {

// The near-singular form: the second angle at +-90 degrees.
bool singular(double s) { return std::fabs(s) > 0.999999; }
// The result is minus the sine of the second angle: +90 degrees gives -1, which is why quat2Euler
// negates it.
double sineOfSecond(const scene::Quaternion& q) { return 2.0 * (q.x * q.z - q.w * q.y); }
double nonSingularFirst(const scene::Quaternion& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    return std::atan2(2.0 * (y * z + w * x), w * w - x * x - y * y + z * z) * kRadiansToDegrees;
}

}  // namespace

double firstEulerAngle(const scene::Quaternion& q) { return singular(sineOfSecond(q)) ? 0.0 : nonSingularFirst(q); }

void quat2Euler(const scene::Quaternion& q, double& first, double& second, double& third) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double s = sineOfSecond(q);
    if (singular(s)) {
        // The second angle at +-90 degrees: the first and third turn about the same line.
        first = 0.0;
        // Dividing by the magnitude keeps only the sign, so an angle within about 0.08 degrees of
        // the pole snaps to +-90.
        second = (-1.570796325 * s) / std::fabs(s) * kRadiansToDegrees;
        // With the first angle fixed at 0, this one carries the whole turn: third - first at +90
        // degrees, third + first at -90.
        third = std::atan2(-2.0 * (x * y - w * z), -s * 2.0 * (x * z + w * y)) * kRadiansToDegrees;
        return;
    }
    first = nonSingularFirst(q);
    // The branch above has taken magnitudes over 0.999999, so asin stays in its range even if
    // rounding carries s past 1.
    second = std::asin(-s) * kRadiansToDegrees;
    third = std::atan2(2.0 * (x * y + w * z), w * w + x * x - y * y - z * z) * kRadiansToDegrees;
}

}  // namespace zno3DGlobals
