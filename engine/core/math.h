/*
 * Small value types for the vector, colour, rotation and matrix arithmetic behind object
 * transforms and curves. The short operations are constexpr or inline here, while the longer
 * quaternion, matrix and angle-wrapping routines are only declared. Object stores its local
 * position, rotation and scale as Vec3, Quat and Vec3, and maps world points back to local space
 * through the affine inverse of its matrix. Everything is passed and returned by value or const
 * reference, so no state is shared between calls.
 */
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: a zero s gives infinities or NaN, so callers that normalise must
    // test the length first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison without tolerance; a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 cannot silently turn into a Vec3 with z = 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    // There is no range check: every index other than 0 and 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // Order matters, since swapping a and b flips the sign: (1,0,0) with (0,1,0) gives (0,0,1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// t is not clamped, so values outside 0..1 extrapolate: Lerp(2, 6, 1.5) is 8.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }

/// RGBA colour, components 0..1.
struct Color {
    // A default colour is opaque white, unlike a default Rgba8, which is transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// Unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat AxisAngle(Vec3 unitAxis, float degrees);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }

    /// Euler angles in degrees, each in [0, 360).
    Vec3 ToEuler() const;
    // Negating the vector part inverts only a unit quaternion; no division by the squared length
    // is done.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    // Compares components, so q and its negation differ although they describe the same rotation.
    bool operator==(const Quat&) const = default;
};

/// Column-major affine 4x4 matrix.
struct Mat4 {
    // Starts as identity; row r of column c is m[c * 4 + r].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Trs(Vec3 t, const Quat& r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    /// Inverse of an affine matrix; a singular matrix (zero scale) yields identity.
    Mat4 AffineInverse() const;
};

/// Wraps degrees to (-180, 180].
float WrapAngle180(float degrees);
/// Wraps degrees to [0, 360).
float WrapAngle360(float degrees);
/// The signed shortest turn from `from` to `to`, in (-180, 180].
inline float DeltaAngle(float from, float to) { return WrapAngle180(to - from); }

}  // namespace engine
