/*
 * Provides angle wrapping, quaternion rotations and 4x4 affine transforms. Quaternion and matrix
 * products both apply the right-hand operand first. Matrices are stored by column, with the
 * translation in elements 12 to 14, and Trs builds them from the axes that Quat::Rotate produces.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

// The result lies in (-180, 180]: 270 becomes -90, and -180 becomes 180.
float WrapAngle180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

float WrapAngle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// The axis must have unit length, or the result is not a unit quaternion.
Quat Quat::AxisAngle(Vec3 axis, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * conjugate(q) for a unit quaternion, using two cross products in place of two full
// quaternion products.
Vec3 Quat::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Vec3 Quat::ToEuler() const {
    // Inverse of qy * qx * qz; the matrix element m21 = -sin(pitch).
    const float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, the y and z turns share one axis and cannot be told apart, so
    // the whole turn goes to y and z becomes 0.
    if (std::abs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    auto clean = [](float a) {
        a = WrapAngle360(a);
        // Snap float noise so that 90 reads back as 90, not 89.99999.
        const float r = std::round(a);
        if (std::abs(a - r) < 1e-3f) a = r;
        // Snapping can reach 360 again: 359.9996 rounds to 360 and is returned as 0.
        return a >= 360.0f ? a - 360.0f : a;
    };
    return {clean(ex), clean(ey), clean(ez)};
}

// The columns are the rotated axes times their scale, so a point is scaled, then rotated, then
// moved.
Mat4 Mat4::Trs(Vec3 t, const Quat& r, Vec3 s) {
    const Vec3 cx = r.Rotate({1, 0, 0}) * s.x;
    const Vec3 cy = r.Rotate({0, 1, 0}) * s.y;
    const Vec3 cz = r.Rotate({0, 0, 1}) * s.z;
    Mat4 out;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Element (row, column) sits at column * 4 + row.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

// Ignores the bottom row and does not divide by w, so it suits affine matrices only.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::AffineInverse() const {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A matrix that flattens space, such as one with a zero scale, has no inverse; a default Mat4
    // is returned instead.
    if (std::abs(det) < 1e-12f) return Mat4{};
    const float inv = 1.0f / det;
    Mat4 r;
    r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
    r.m[3] = r.m[7] = r.m[11] = 0;
    const Vec3 t{m[12], m[13], m[14]};
    // The inverse must undo the move after unscaling it: scale 2 with translation 4 inverts to
    // scale 0.5 with translation -2.
    const Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x, r.m[13] = -it.y, r.m[14] = -it.z, r.m[15] = 1;
    return r;
}

}  // namespace engine
