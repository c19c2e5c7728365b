/*
 * Builds and combines rotations as quaternions and turns them, along with translations, scales and
 * projections, into 4x4 matrices that move points and vectors. Each function computes a fresh
 * value from its arguments, so there is no shared state and no required call order. Rotations
 * usually start in fromAxisAngle, are chained with the quaternion product and become matrices
 * through Mat4::rotation, which eulerAngles also uses to read angles back. The rotating and
 * converting code mostly assumes unit quaternions without checking, and normalized() restores that
 * length.
 */
#include "platform/scene3d/Math.h"

#include <algorithm>

namespace scene3d {

Quat Quat::fromAxisAngle(Vec3 axis, float angle) {
    const float l = length(axis);
    if (l <= 0)
        return {};
    // Dividing by the length keeps the result a unit quaternion for any non-zero axis: axis (0, 0,
    // 2) with angle pi/2 gives (0, 0, 0.707, 0.707).
    const Vec3 a = axis / l;
    const float s = std::sin(angle / 2);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle / 2)};
}

Quat Quat::fromEulerAngles(Vec3 angles) {
    return fromAxisAngle({1, 0, 0}, angles.x) * fromAxisAngle({0, 1, 0}, angles.y) *
           fromAxisAngle({0, 0, 1}, angles.z);
}

// For unit u and v, the cross product has length sin(angle) and 1 + d is 1 + cos(angle), which is
// in the ratio of the half-angle sine and cosine, so normalizing gives the rotation without
// trigonometry. From +x to +y, (0, 0, 1, 1) becomes (0, 0, 0.707, 0.707), a quarter turn about z.
// A zero vector on either side gives the identity.
Quat Quat::fromVectors(Vec3 from, Vec3 to) {
    const Vec3 u = normalize(from);
    const Vec3 v = normalize(to);
    const float d = dot(u, v);
    // For opposite directions both the cross product and 1 + d vanish, leaving no axis to
    // normalize. Any axis perpendicular to u serves for the half turn; crossing with x fails when
    // u lies along x, so y is tried then.
    if (d < -0.999999f) {
        Vec3 axis = cross({1, 0, 0}, u);
        if (length(axis) < 1e-6f)
            axis = cross({0, 1, 0}, u);
        return fromAxisAngle(axis, static_cast<float>(M_PI));
    }
    const Vec3 c = cross(u, v);
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::normalized() const {
    const float l = std::sqrt(dot(*this, *this));
    return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

// Expanded form of q * v * conjugate(q), cheaper than two quaternion products. It holds only for a
// unit quaternion.
Vec3 Quat::rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = 2.0f * cross(u, v);
    return v + w * t + cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of R = Rx * Ry * Rz: R[0][2] = sin(yaw).
    const Mat4 r = Mat4::rotation(*this);
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    const float sy = std::clamp(r.at(0, 2), -1.0f, 1.0f);
    const float yaw = std::asin(sy);
    if (std::abs(sy) < 0.99999f)
        return {std::atan2(-r.at(1, 2), r.at(2, 2)), yaw, std::atan2(-r.at(0, 1), r.at(0, 0))};
    // With yaw near +-90 degrees, pitch and roll turn about the same axis and the entries used
    // above approach zero. Roll is fixed at 0 and pitch takes the combined turn: pitch 30, yaw 90,
    // roll 20 reads back as pitch 50, yaw 90, roll 0.
    return {std::atan2(r.at(2, 1), r.at(1, 1)), yaw, 0};
}

Vec4 Quat::axisAngle() const {
    const Quat q = normalized();
    const float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
    const float angle = 2 * std::acos(std::clamp(q.w, -1.0f, 1.0f));
    // Without a measurable turn the axis is undefined and the division below would blow up, so x
    // with angle 0 stands in.
    if (s < 1e-6f)
        return {1, 0, 0, 0};
    return {q.x / s, q.y / s, q.z / s, angle};
}

// The order of operands matters, and the result is not renormalized, so rounding error can build
// up over long chains of products.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat slerp(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal rotations, under about 1.8 degrees between the quaternions, would divide by a
    // sine close to zero. A normalized straight blend is indistinguishable there, and this branch
    // also keeps a d rounded above 1 away from acos.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Expects a unit quaternion; another length would distort the matrix. The last row and column keep
// their identity values.
Mat4 Mat4::rotation(Quat q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float zNear, float zFar) {
    // Multiplying by pi/360 halves the angle and converts it to radians in one step; 90 degrees
    // gives f = 1.
    const float f = 1.0f / std::tan(verticalFovDegrees * static_cast<float>(M_PI) / 360.0f);
    Mat4 r;
    // Clears the default identity, since the bottom-right entry must be 0 for w to become -z.
    r.m = {};
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Maps z = -zNear to depth -1 and z = -zFar to 1 after the divide by w. With 1 and 3 the
    // entries are -2 and -3: z = -3 gives 3 / 3 = 1.
    r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    // Negative because the view looks along -z, while depth grows away from the viewer.
    r.at(2, 2) = -2 / (zFar - zNear);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    }
    return r;
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.at(row, col) = at(col, row);
    return r;
}

Mat4 Mat4::inverted() const {
    // Cofactor expansion in double: world matrices of deep trees are inverted for every hit test.
    std::array<double, 16> a;
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    std::array<double, 16> inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing cofactors already computed.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as a scale with a zero component, yields the identity, which callers
    // cannot tell from a real inverse. The test is for exact zero only.
    if (det == 0)
        return r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Vec4 Mat4::transform(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 r = transform({p.x, p.y, p.z, 1});
    // Affine matrices leave w at 1 and skip the divide; a w of 0 returns the undivided
    // coordinates.
    return r.w != 0 && r.w != 1 ? Vec3{r.x / r.w, r.y / r.w, r.z / r.w} : Vec3{r.x, r.y, r.z};
}

Vec3 Mat4::transformVector(Vec3 v) const {
    // The zero w drops the translation; scaling still changes the vector's length.
    const Vec4 r = transform({v.x, v.y, v.z, 0});
    return {r.x, r.y, r.z};
}

} // namespace scene3d
