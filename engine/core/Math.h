/*
 * Small value types for positions, colours, rectangles and 4x4 transforms, passed and returned by
 * value. Default vectors are zero, the default colour is opaque white and the default matrix is
 * the identity, and Math.cpp relies on the last two for its fallback results. Equality compares
 * floats exactly, so values reached by different calculations may differ.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // z may be left out, which puts a 2D position in the plane z = 0.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Multiplies component by component, unlike operator*, which takes one factor for all three.
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    // t is not clamped: going from 2 to 4, t = 1.5 gives 5.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Replaces alpha rather than multiplying it, so the old alpha is lost.
    constexpr Color WithA(float alpha) const { return {r, g, b, alpha}; }
    // Blends all four channels separately, alpha included, and does not clamp t.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; anything else reads as opaque white.
    static Color FromHex(const char* hex);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so blending from it to White() passes through half-transparent grey.
    // White().WithA(0) keeps the colour white during a fade.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so two rectangles that touch both contain a point on the
    // shared edge. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A column-major 4x4 matrix: enough for the transform hierarchy.
struct Mat4 {
    // Element (row, column) is m[column * 4 + row]; the translation sits in m[12], m[13] and
    // m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

} // namespace eng
