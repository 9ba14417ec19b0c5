#pragma once
// Members scripts call with method syntax on a camera: the camera's point conversions and rays
// with the point given as three numbers, returned exactly as the camera computes them, and a
// pick of the 3D collider under a screen point.
#include "platform/engine/core/Math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Extends {

class CameraLuaExtensions {
public:
    static engine::Vector3 ScreenToViewportPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Vector3 ScreenToWorldPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Vector3 WorldToScreenPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Vector3 WorldToViewportPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Vector3 ViewportToScreenPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Vector3 ViewportToWorldPointLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Ray ScreenPointToRayLua(const engine::Camera& camera, float x, float y, float z);
    static engine::Ray ViewportPointToRayLua(const engine::Camera& camera, float x, float y, float z);

    // The object of the nearest 3D collider on the camera's ray through the screen point, with
    // the physics scene's default layer mask and trigger setting; without a distance the ray has
    // no length limit. Null when nothing is hit.
    static engine::SceneObject* rayCast(const engine::Camera& camera, engine::Vector3 screenPoint);
    static engine::SceneObject* rayCast(const engine::Camera& camera, engine::Vector3 screenPoint, float distance);

private:
    CameraLuaExtensions() = delete;
};

}  // namespace Extends
