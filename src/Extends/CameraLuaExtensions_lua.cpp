#include "platform/engine/render/Camera.h"
#include "platform/lua/Class.h"
#include "src/Extends/CameraLuaExtensions.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterCameraLuaExtensions(lua::State& state) {
    using engine::Camera;
    using engine::SceneObject;
    using engine::Vector3;
    using Extends::CameraLuaExtensions;
    lua::Class<Camera>(state)
        .Method("ScreenToViewportPointLua", &CameraLuaExtensions::ScreenToViewportPointLua)
        .Method("ScreenToWorldPointLua", &CameraLuaExtensions::ScreenToWorldPointLua)
        .Method("WorldToScreenPointLua", &CameraLuaExtensions::WorldToScreenPointLua)
        .Method("WorldToViewportPointLua", &CameraLuaExtensions::WorldToViewportPointLua)
        .Method("ViewportToScreenPointLua", &CameraLuaExtensions::ViewportToScreenPointLua)
        .Method("ViewportToWorldPointLua", &CameraLuaExtensions::ViewportToWorldPointLua)
        .Method("ScreenPointToRayLua", &CameraLuaExtensions::ScreenPointToRayLua)
        .Method("ViewportPointToRayLua", &CameraLuaExtensions::ViewportPointToRayLua)
        // Two forms, by count: any other count or type is the invalid-arguments error of rayCast.
        .Method("rayCast", lua::Select<SceneObject*(const Camera&, Vector3)>(&CameraLuaExtensions::rayCast))
        .Method("rayCast", lua::Select<SceneObject*(const Camera&, Vector3, float)>(&CameraLuaExtensions::rayCast));
}

}  // namespace bind
