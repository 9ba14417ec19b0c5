#pragma once
// Plain value types shared by the engine and the binding layer. Layout is fixed
// (floats only) so the binding layer can read and write them without allocating.
// Operations are free functions so the structs stay aggregates.
namespace engine {

struct Vector2 {
    float x = 0, y = 0;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// --- Vector2 ---
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Magnitude(Vector2 v);
Vector2 Normalized(Vector2 v);
float Distance(Vector2 a, Vector2 b);
Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0,1]

// --- Vector3 ---
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float SqrMagnitude(Vector3 v) { return Dot(v, v); }
float Magnitude(Vector3 v);
// Unit vector, or zero for a vector too short to have a direction.
Vector3 Normalized(Vector3 v);
float Distance(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0,1]
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
// Unsigned angle in degrees.
float Angle(Vector3 from, Vector3 to);
// True when the two are within 1e-5 of each other (the usual tolerance for float drift).
bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f);

constexpr Vector3 kVector3Zero{0, 0, 0};
constexpr Vector3 kVector3One{1, 1, 1};
constexpr Vector3 kVector3Up{0, 1, 0};
constexpr Vector3 kVector3Right{1, 0, 0};
constexpr Vector3 kVector3Forward{0, 0, 1};

// --- Quaternion ---
// Rotations are composed as in a = b * c: c is applied first.
Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quaternion Normalized(Quaternion q);
Quaternion Inverse(Quaternion q);
// Degrees; applied z first, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
// Degrees, each in [0, 360).
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation whose forward (z) axis points along forward, with up as close to upwards as possible.
Quaternion LookRotation(Vector3 forward, Vector3 upwards = kVector3Up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0,1]
// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
// Same rotation (q and -q included) within the tolerance in degrees.
bool SameRotation(Quaternion a, Quaternion b, float degrees = 1e-2f);

// --- scalars ---
float Clamp01(float v);
float LerpScalar(float a, float b, float t);  // t clamped to [0,1]
// Angle in degrees folded into [0, 360).
float Repeat360(float degrees);

// --- Color ---
Color Lerp(Color a, Color b, float t);  // t clamped to [0,1]
constexpr bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// --- Rect ---
constexpr bool Contains(Rect r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// --- Bounds ---
constexpr bool Contains(Bounds b, Vector3 p) {
    return p.x >= b.center.x - b.extents.x && p.x <= b.center.x + b.extents.x &&
           p.y >= b.center.y - b.extents.y && p.y <= b.center.y + b.extents.y &&
           p.z >= b.center.z - b.extents.z && p.z <= b.center.z + b.extents.z;
}

// --- Ray ---
inline Vector3 GetPoint(const Ray& ray, float distance) { return ray.origin + Normalized(ray.direction) * distance; }

}  // namespace engine
