// Plain value types (vectors, colours, affine transforms) and the interpolation helpers
// that game code uses for fades and slides; all single precision.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// The default is opaque white, the neutral factor of operator*: tinting with an untouched Colour
// changes nothing.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Colour&) const = default;
    constexpr Colour operator*(const Colour& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }
};

// NaN fails both comparisons and comes back as NaN, so callers must keep it out.
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
// Expects lo <= hi; with the bounds swapped the result is one of them, never v.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Linear interpolation with the factor clamped to 0..1; exactly b once the factor reaches 1.
inline float Lerp(float a, float b, float t) {
    // a + (b - a) can round to a neighbour of b, so the end value is returned as it is and a
    // finished fade compares equal to its target.
    if (t >= 1.f) return b;
    // Lerp(2, 6, 0.25) gives 2 + 4 * 0.25 = 3; a negative t is clamped and gives a.
    return a + (b - a) * Clamp01(t);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    if (t >= 1.f) return b;
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    if (t >= 1.f) return b;
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Colour Lerp(Colour a, Colour b, float t) {
    if (t >= 1.f) return b;
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Where v lies between a and b, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero below.
    if (a == b) return 0.f;
    // The ends may run downwards: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6.
    return Clamp01((v - a) / (b - a));
}
// Steps current toward target by at most maxDelta, never overshooting.
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.Length();
    // The last step lands exactly on the target. The test for zero length matters when maxDelta is
    // negative: the first test then fails, and the division below would be by zero.
    if (len <= maxDelta || len == 0.f) return target;
    // From (0, 0) to (3, 4) the length is 5; a maxDelta of 2 scales the difference by 0.4 and
    // gives (1.2, 1.6).
    return current + d * (maxDelta / len);
}
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    if (len <= maxDelta || len == 0.f) return target;
    return current + d * (maxDelta / len);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Within one step the target itself is returned, so the value cannot swing back and forth
    // around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The right-hand transform is applied first: (A * B).Apply(p) equals A.Apply(B.Apply(p)).
    // Translate({10, 0}) * Scale(2, 2) takes (1, 1) to (12, 2), while the swapped product takes it
    // to (22, 2).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    Affine Inverse() const {
        float det = Determinant();
        // A transform that flattens the plane has no inverse; the all-zero result sends every
        // point to (0, 0). Only an exact zero is caught, so a tiny determinant still yields huge
        // factors.
        if (det == 0.f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one taken through the inverted 2x2 part and negated. For
        // scale (2, 4) with translation (6, 8) it is (-3, -2), which brings (6, 8) back to the
        // origin.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Turns +x toward +y: 90 degrees takes (1, 0) to (0, 1). That is counter-clockwise where y
    // points up and clockwise where it points down.
    static Affine Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};
