#pragma once

#include <array>

namespace scene {

// A point or direction in scene units. A new vector is (0, 0, 0).
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vector3&) const = default;

    double dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 cross(const Vector3& o) const;
    double length() const;
    // Makes the vector one unit long; the zero vector stays zero.
    void normalize();
    Vector3 normalized() const;
    Vector3 plus(const Vector3& o) const { return *this + o; }
};

// An orientation. A new quaternion is no rotation (W 1). Rotations are right-handed: a turn
// by a positive angle about +Y takes +Z toward +X.
struct Quaternion {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    bool operator==(const Quaternion&) const = default;

    static Quaternion aboutAxis(const Vector3& axis, double radians);
    // Replaces the quaternion with the turn about the axis (normalised here) by `radians`.
    void setRotateAboutAxis(double axisX, double axisY, double axisZ, double radians);
    // The rotation this one followed by `b`, where `b` acts about the axes as turned by this one
    // (the attitude increments of a body about its own axes): the Hamilton product this * b.
    Quaternion times(const Quaternion& b) const;
    // this := this.times(b)
    void multiplyBy(const Quaternion& b) { *this = times(b); }
    // Turns a vector given in the rotated (body) frame into the frame outside it.
    Vector3 transform(const Vector3& v) const;
    Quaternion conjugate() const { return {w, -x, -y, -z}; }
    double norm() const;
    Quaternion normalized() const;
    // The rotation as a unit one where its length strays from 1 by more than steps' rounding
    // brings (a file may give a longer one); otherwise this very rotation, bit for bit, so a
    // turn of nothing leaves a saved rotation exactly as it was read.
    Quaternion keptUnit() const;
};

// Column-major 4x4 matrix, as OpenGL takes it: element (row r, column c) is m[c * 4 + r].
struct Matrix4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(const Vector3& t);
    static Matrix4 rotation(const Quaternion& q);
    static Matrix4 scaling(const Vector3& s);
    // Position, then orientation, then scale: what an element's own transform is.
    static Matrix4 compose(const Vector3& position, const Quaternion& orientation, const Vector3& scale);

    double at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    double& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const;
    // Inverse of a rigid transform with uniform or axis scale (no shear).
    Matrix4 inverseAffine() const;
    // The largest stretch of the turning part (its longest column): no length grows by more.
    double largestScale() const;
};

// A ball: what a shape's extent is tested by.
struct Sphere {
    Vector3 centre;
    double radius = 0.0;
};

// What a flat view can show, in the eye's frame with +Z ahead: the slopes of its four sides
// (across and up per unit ahead, the left and bottom ones negative for a centred view) and the
// near and far planes' distances ahead.
struct ViewVolume {
    double left = -1.0, right = 1.0, bottom = -1.0, top = 1.0;
    double hither = 1.0, yon = 10000.0;
};

// False when the ball (centre in the eye's frame, +Z ahead) lies wholly beyond one of the
// volume's six planes, so that nothing of it can show.
bool mayShow(const ViewVolume& volume, const Vector3& centre, double radius);

}  // namespace scene
