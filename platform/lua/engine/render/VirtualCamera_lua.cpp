#include "platform/engine/render/VirtualCamera.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterVirtualCamera(State& state) {
    using engine::LensSettings;
    using engine::VirtualCamera;
    // A copy, as the lens is a value: scripts change one read from `lens` and set it back.
    lua::Class<LensSettings>(state, "LensSettings")
        .Constructor<>()
        .Variable("fieldOfView", &LensSettings::fieldOfView)
        .Variable("orthographicSize", &LensSettings::orthographicSize)
        .Variable("nearClipPlane", &LensSettings::nearClipPlane)
        .Variable("farClipPlane", &LensSettings::farClipPlane)
        .Property("aspect", &LensSettings::aspect);
    lua::Class<VirtualCamera, engine::Behaviour>(state, "VirtualCamera")
        .Property("priority", &VirtualCamera::GetPriority, &VirtualCamera::SetPriority)
        .Property("lens", &VirtualCamera::GetLens, &VirtualCamera::SetLens);
    lua::Class<engine::CameraRigDriver, engine::Behaviour>(state, "CameraRigDriver");
}

}  // namespace lua::bindings
