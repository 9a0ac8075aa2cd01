/*
 * Provides the vector, quaternion and matrix arithmetic of the scene, plus a test of a ball
 * against a view volume. Quaternions hold orientations and are turned into matrices by
 * Matrix4::rotation; compose joins that with position and scale. Matrices multiply column vectors,
 * so the rightmost factor of a product acts first. Degenerate input mostly falls back to a neutral
 * value: a zero vector stays zero, while a zero quaternion or a singular matrix gives the
 * identity.
 */
#include "platform/scene/math.hpp"

#include <algorithm>
#include <cmath>

namespace scene {

Vector3 Vector3::cross(const Vector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

double Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector3::normalize() {
    const double len = length();
    if (len > 0.0) {
        x /= len;
        y /= len;
        z /= len;
    }
}

Vector3 Vector3::normalized() const {
    Vector3 v = *this;
    v.normalize();
    return v;
}

Quaternion Quaternion::aboutAxis(const Vector3& axis, double radians) {
    Quaternion q;
    q.setRotateAboutAxis(axis.x, axis.y, axis.z, radians);
    return q;
}

void Quaternion::setRotateAboutAxis(double axisX, double axisY, double axisZ, double radians) {
    Vector3 a{axisX, axisY, axisZ};
    a.normalize();
    // A quaternion holds the half angle: a quarter turn about Z gives w = z = 0.7071.
    const double s = std::sin(0.5 * radians);
    w = std::cos(0.5 * radians);
    x = a.x * s;
    y = a.y * s;
    z = a.z * s;
}

// The product is not commutative, so swapping the operands would apply the turn about the outer
// axes instead of the body's own.
Quaternion Quaternion::times(const Quaternion& b) const {
    return {w * b.w - x * b.x - y * b.y - z * b.z,
            w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w};
}

Vector3 Quaternion::transform(const Vector3& v) const {
    // q v q*, written out; exact for unit quaternions.
    const Vector3 u{x, y, z};
    // Two cross products replace the two quaternion products. A quarter turn about Z on (1, 0, 0)
    // gives t = (0, 1.414, 0), then (1, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    const Vector3 t = u.cross(v) * 2.0;
    return v + t * w + u.cross(t);
}

double Quaternion::norm() const { return std::sqrt(w * w + x * x + y * y + z * z); }

Quaternion Quaternion::normalized() const {
    const double n = norm();
    if (n <= 0.0) return {};
    return {w / n, x / n, y / n, z / n};
}

Quaternion Quaternion::keptUnit() const {
    // Unit turns multiplied together stray about 1e-16 a step: a flight of days stays far inside.
    constexpr double kStray = 1e-9;
    // The squared length is compared, which saves a root; a stray of 1e-9 in it is about 5e-10 in
    // the length.
    const double squared = w * w + x * x + y * y + z * z;
    return std::abs(squared - 1.0) > kStray ? normalized() : *this;
}

Matrix4 Matrix4::translation(const Vector3& t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::rotation(const Quaternion& q0) {
    // The terms below give a pure rotation only for a unit quaternion; a longer one would add
    // stretch or shear.
    const Quaternion q = q0.normalized();
    Matrix4 r;
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4 Matrix4::scaling(const Vector3& s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::compose(const Vector3& position, const Quaternion& orientation, const Vector3& scale) {
    // Read from the right: a point is scaled in its own axes, then turned, then moved. Another
    // order would scale or turn the position too.
    return translation(position) * rotation(orientation) * scaling(scale);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::transformPoint(const Vector3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the fourth column, so moving a frame does not change a direction. Scale still
// applies, and the result is not normalised.
Vector3 Matrix4::transformDirection(const Vector3& d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

double Matrix4::largestScale() const {
    double most = 0.0;
    for (int c = 0; c < 3; ++c) {
        // Each column is where a unit axis lands, so its length is the stretch along that axis.
        most = std::max(most, std::sqrt(at(0, c) * at(0, c) + at(1, c) * at(1, c) + at(2, c) * at(2, c)));
    }
    return most;
}

// The test errs towards showing: a ball near an edge of the volume can lie outside it and still
// pass, because no single plane has it wholly beyond.
bool mayShow(const ViewVolume& volume, const Vector3& centre, double radius) {
    if (centre.z + radius < volume.hither || centre.z - radius > volume.yon) return false;
    // A side through the eye with slope k: its outward distance from a point is
    // (across - k * ahead) / sqrt(1 + k^2) on the positive side, the opposite on the negative.
    const auto beyond = [&](double across, double k, double side) {
        // With slope 1, a ball at 5 across and 2 ahead is (5 - 2) / 1.414 = 2.12 outside the side,
        // so a radius of 2 is hidden and one of 3 may show.
        return side * (across - k * centre.z) / std::sqrt(1.0 + k * k) > radius;
    };
    return !beyond(centre.x, volume.right, 1.0) && !beyond(centre.x, volume.left, -1.0) &&
           !beyond(centre.y, volume.top, 1.0) && !beyond(centre.y, volume.bottom, -1.0);
}

Matrix4 Matrix4::inverseAffine() const {
    // General 3x3 inverse of the linear part, then the translation.
    const double a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const double d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const double g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4 r;
    // A flattened transform has no inverse; the caller gets the identity and no error. The
    // comparison is exact, so a tiny determinant is still inverted.
    if (det == 0.0) return r;
    const double k = 1.0 / det;
    r.at(0, 0) = (e * i - f * h) * k;
    r.at(0, 1) = (c * h - b * i) * k;
    r.at(0, 2) = (b * f - c * e) * k;
    r.at(1, 0) = (f * g - d * i) * k;
    r.at(1, 1) = (a * i - c * g) * k;
    r.at(1, 2) = (c * d - a * f) * k;
    r.at(2, 0) = (d * h - e * g) * k;
    r.at(2, 1) = (b * g - a * h) * k;
    r.at(2, 2) = (a * e - b * d) * k;
    const Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Undoing x' = A x + t gives x = A^-1 x' - A^-1 t. The nine linear terms of r must be filled
    // in first, because this call reads them.
    const Vector3 it = r.transformDirection(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace scene
