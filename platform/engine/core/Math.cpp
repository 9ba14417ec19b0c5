#include "platform/engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;

// Rotation matrix whose columns are the given axes, as a quaternion.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalized(q);
}

// Any unit vector at right angles to v (v must be a unit vector).
Vector3 Orthogonal(Vector3 v) {
    const Vector3 other = std::fabs(v.x) < 0.9f ? kVector3Right : kVector3Up;
    return Normalized(Cross(v, other));
}
}  // namespace

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float LerpScalar(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    if (r >= 360.0f) r = 0;
    return r;
}

float Magnitude(Vector2 v) { return std::sqrt(Dot(v, v)); }
Vector2 Normalized(Vector2 v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector2{};
}
float Distance(Vector2 a, Vector2 b) { return Magnitude(a - b); }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }

float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }
Vector3 Normalized(Vector3 v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3{};
}
float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    if (distance <= maxDistanceDelta || distance < kEpsilon) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0;
    return std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

bool Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

Quaternion Normalized(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < kEpsilon) return {};
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < kEpsilon) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kVector3Up) * AngleAxis(x, kVector3Right) * AngleAxis(z, kVector3Forward);
}
Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(Quaternion q) {
    q = Normalized(q);
    // Read back from the rotation matrix of y * x * z.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        x = std::asin(sinX);
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = Normalized(axis);
    if (SqrMagnitude(n) == 0) return {};
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0) return {};
    Vector3 right = Cross(upwards, f);
    if (SqrMagnitude(right) < 1e-12f) return FromToRotation(kVector3Forward, f);
    right = Normalized(right);
    return FromAxes(right, Cross(f, right), f);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    if (SqrMagnitude(a) == 0 || SqrMagnitude(b) == 0) return {};
    const float d = Dot(a, b);
    if (d >= 1.0f - kEpsilon) return {};
    if (d <= -1.0f + kEpsilon) return AngleAxis(180.0f, Orthogonal(a));
    const Vector3 axis = Cross(a, b);
    return Normalized(Quaternion{axis.x, axis.y, axis.z, 1.0f + d});
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation keeps small angles precise, where acos of a dot product near 1 does not.
    const Quaternion r = Inverse(Normalized(a)) * Normalized(b);
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * kRad2Deg;
}

bool SameRotation(Quaternion a, Quaternion b, float degrees) { return Angle(a, b) <= degrees; }

Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
