/*
 * Registers the camera, its clear flags and the render texture with a Lua state. Scripts can
 * create render textures, assign one to a camera's targetTexture or make one active, and then call
 * Render. Cameras get no constructor here; scripts reach them through main, allCameras or other
 * objects that refer to them. Points and rays are converted by the engine's own methods, bound
 * without any wrapping.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterCamera(State& state) {
    using engine::Camera;
    using engine::CameraClearFlags;
    lua::Enum<CameraClearFlags>(state, "CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
    // Both constructors return a shared_ptr, so ownership of a new texture is shared from the
    // start. The two-argument form leaves depth to the C++ default. Size and depth have no
    // setters, so a script that needs another size creates another texture. active belongs to the
    // class, not to one texture.
    lua::Class<engine::RenderTexture, engine::Object>(state, "RenderTexture")
        .Constructor([](int width, int height) { return std::make_shared<engine::RenderTexture>(width, height); })
        .Constructor([](int width, int height, int depth) {
            return std::make_shared<engine::RenderTexture>(width, height, depth);
        })
        .Property("width", &engine::RenderTexture::width)
        .Property("height", &engine::RenderTexture::height)
        .Property("depth", &engine::RenderTexture::depth)
        .StaticProperty("active", &engine::RenderTexture::GetActive, &engine::RenderTexture::SetActive);
    // main, allCameras and allCamerasCount are static, read on the class and without setters.
    // aspect can be assigned, and ResetAspect is the call for giving up an assigned value. rect is
    // writable while pixelRect, pixelWidth and pixelHeight are read-only, so a script changes the
    // viewport through rect. Camera's depth is a separate setting from the render texture's depth,
    // despite the shared name.
    lua::Class<Camera, engine::Behaviour>(state, "Camera")
        .StaticProperty("main", &Camera::main)
        .StaticProperty("allCameras", &Camera::allCameras)
        .StaticProperty("allCamerasCount", &Camera::allCamerasCount)
        .Property("clearFlags", &Camera::GetClearFlags, &Camera::SetClearFlags)
        .Property("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor)
        .Property("orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::GetNearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::GetFarClipPlane, &Camera::SetFarClipPlane)
        .Property("aspect", &Camera::GetAspect, &Camera::SetAspect)
        .Method("ResetAspect", &Camera::ResetAspect)
        .Property("depth", &Camera::GetDepth, &Camera::SetDepth)
        .Property("rect", &Camera::GetRect, &Camera::SetRect)
        .Property("pixelRect", &Camera::GetPixelRect)
        .Property("pixelWidth", &Camera::GetPixelWidth)
        .Property("pixelHeight", &Camera::GetPixelHeight)
        .Property("cullingMask", &Camera::GetCullingMask, &Camera::SetCullingMask)
        .Property("targetTexture", &Camera::GetTargetTexture, &Camera::SetTargetTexture)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("Render", &Camera::Render);
}

}  // namespace lua::bindings
