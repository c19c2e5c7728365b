#pragma once

#include <array>
#include <cmath>

// The small vector algebra of the scene graph: float vectors, unit quaternions (x, y, z, w; radians;
// Hamilton product, so a * b applies b first) and column-major 4x4 matrices acting on column vectors.
// The renderer uploads Mat4 as it stands, so the matrices here are exactly the ones it draws with.
namespace scene3d {

struct Vec2 {
    float x{0};
    float y{0};
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x{0};
    float y{0};
    float z{0};

    friend bool operator==(const Vec3&, const Vec3&) = default;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}
// A vector too short to have a direction comes back unchanged.
inline Vec3 normalize(Vec3 v) {
    const float l = length(v);
    return l > 1e-20f ? v / l : v;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

struct Vec4 {
    float x{0};
    float y{0};
    float z{0};
    float w{0};
    friend bool operator==(const Vec4&, const Vec4&) = default;
};

struct Quat {
    float x{0};
    float y{0};
    float z{0};
    float w{1};

    friend bool operator==(const Quat&, const Quat&) = default;

    static Quat identity() { return {}; }
    // The axis need not be unit length; a zero axis gives the identity.
    static Quat fromAxisAngle(Vec3 axis, float angle);
    // Euler angles (x pitch, y yaw, z roll), applied roll first, then yaw, then pitch: R = Rx * Ry * Rz.
    static Quat fromEulerAngles(Vec3 angles);
    // The shortest rotation that takes direction `from` to direction `to`.
    static Quat fromVectors(Vec3 from, Vec3 to);

    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 rotate(Vec3 v) const;
    Vec3 eulerAngles() const;
    // Axis (x, y, z) and angle (w).
    Vec4 axisAngle() const;
};

Quat operator*(Quat a, Quat b);
inline float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Spherical interpolation along the shorter arc: q and -q are the same rotation, so the sign of one end is
// flipped when that shortens the path.
Quat slerp(Quat a, Quat b, float t);

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    friend bool operator==(const Mat4&, const Mat4&) = default;

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    // A perspective projection onto clip space with depth -1..1 (OpenGL), field of view in degrees.
    static Mat4 perspective(float verticalFovDegrees, float aspect, float zNear, float zFar);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    Mat4 inverted() const;
    Mat4 transposed() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Vec4 transform(Vec4 v) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

} // namespace scene3d
