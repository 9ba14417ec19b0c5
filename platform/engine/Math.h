#pragma once
// Plain value types shared by the engine and the binding layer. Layout is fixed
// (floats only) so the binding layer can read and write them without allocating.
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

}  // namespace engine
