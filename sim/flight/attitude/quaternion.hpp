#pragma once

namespace attitudeMethods {

// A unit quaternion for the orientations that the local-vertical alignment captures and
// interpolates (the spacecraft model's and the two view cameras'). Only the three operations
// the alignment needs: rotation about an axis, product, spherical linear interpolation.
struct Quaternion {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    bool operator==(const Quaternion&) const = default;

    // The rotation by angleRad radians about the axis (ax, ay, az); the axis is normalised
    // here. A zero axis gives the identity.
    static Quaternion rotation(double angleRad, double ax, double ay, double az);
};

// Hamilton product a x b: the rotation b followed by a.
Quaternion product(const Quaternion& a, const Quaternion& b);

// Spherical linear interpolation from a (t = 0) to b (t = 1) along the shorter arc.
Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);

}  // namespace attitudeMethods
