#include "src/Extends/CameraLuaExtensions.h"

#include <limits>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/render/Camera.h"

namespace Extends {

using engine::Camera;
using engine::Vector3;

Vector3 CameraLuaExtensions::ScreenToViewportPointLua(const Camera& camera, float x, float y, float z) {
    return camera.ScreenToViewportPoint({x, y, z});
}
Vector3 CameraLuaExtensions::ScreenToWorldPointLua(const Camera& camera, float x, float y, float z) {
    return camera.ScreenToWorldPoint({x, y, z});
}
Vector3 CameraLuaExtensions::WorldToScreenPointLua(const Camera& camera, float x, float y, float z) {
    return camera.WorldToScreenPoint({x, y, z});
}
Vector3 CameraLuaExtensions::WorldToViewportPointLua(const Camera& camera, float x, float y, float z) {
    return camera.WorldToViewportPoint({x, y, z});
}
Vector3 CameraLuaExtensions::ViewportToScreenPointLua(const Camera& camera, float x, float y, float z) {
    return camera.ViewportToScreenPoint({x, y, z});
}
Vector3 CameraLuaExtensions::ViewportToWorldPointLua(const Camera& camera, float x, float y, float z) {
    return camera.ViewportToWorldPoint({x, y, z});
}
engine::Ray CameraLuaExtensions::ScreenPointToRayLua(const Camera& camera, float x, float y, float z) {
    return camera.ScreenPointToRay({x, y, z});
}
engine::Ray CameraLuaExtensions::ViewportPointToRayLua(const Camera& camera, float x, float y, float z) {
    return camera.ViewportPointToRay({x, y, z});
}

engine::SceneObject* CameraLuaExtensions::rayCast(const Camera& camera, Vector3 screenPoint) {
    return rayCast(camera, screenPoint, std::numeric_limits<float>::infinity());
}

engine::SceneObject* CameraLuaExtensions::rayCast(const Camera& camera, Vector3 screenPoint, float distance) {
    auto& scene = engine::PhysicsScene::Of(camera.GetWorld());
    const auto hit = scene.Raycast(camera.ScreenPointToRay(screenPoint), distance, engine::PhysicsScene::kDefaultRaycastLayers);
    return hit ? &hit->collider->GetSceneObject() : nullptr;
}

}  // namespace Extends
