/*
 * Builds, multiplies and interpolates the alignment's quaternions. Rotations come out at unit
 * length and a product of unit factors keeps it. slerp relies on this, since it takes the dot
 * product of its ends as a cosine.
 */
#include "sim/flight/attitude/quaternion.hpp"

#include <cmath>

namespace attitudeMethods {

Quaternion Quaternion::rotation(double angleRad, double ax, double ay, double az) {
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length == 0.0) return Quaternion{};
    // Dividing by length here normalises the axis: a half turn about (0, 2, 0) gives y = 2 * 1 / 2
    // = 1.
    const double s = std::sin(angleRad / 2.0) / length;
    return Quaternion{std::cos(angleRad / 2.0), ax * s, ay * s, az * s};
}

Quaternion product(const Quaternion& a, const Quaternion& b) {
    return Quaternion{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, double t) {
    Quaternion to = b;
    double cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (cosine < 0.0) {
        // q and -q are the same orientation; turn the short way round.
        to = Quaternion{-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Close to a cosine of 1 the sine nears 0 and the divisions would break down, so such ends
    // keep the linear weights. That also keeps a dot product rounded just above 1 away from acos.
    if (cosine < 0.9995) {
        const double angle = std::acos(cosine);
        const double sine = std::sin(angle);
        wa = std::sin((1.0 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    Quaternion q{wa * a.w + wb * to.w, wa * a.x + wb * to.x, wa * a.y + wb * to.y, wa * a.z + wb * to.z};
    // Nearly equal ends interpolate linearly; bring the result back to unit length.
    const double norm = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // A zero norm skips the division, and q is returned as it is.
    if (norm > 0.0) {
        q.w /= norm;
        q.x /= norm;
        q.y /= norm;
        q.z /= norm;
    }
    return q;
}

}  // namespace attitudeMethods
