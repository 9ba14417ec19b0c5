/*
 * Registers Canvas and its render modes with a Lua state. Scripts choose the mode, the sorting,
 * the camera and the scale through properties that call the engine's accessors.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterCanvas(State& state) {
    using engine::Canvas;
    using engine::RenderMode;
    lua::Enum<RenderMode>(state, "RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
    // The sortingLayerName setter is a lambda that fixes the argument as a string and drops any
    // result of the engine call. The layer can be set by ID or by name. isRootCanvas and
    // rootCanvas have no setter, so scripts cannot change the root through them.
    lua::Class<Canvas, engine::Behaviour>(state, "Canvas")
        .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
        .Property("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder)
        .Property("sortingLayerID", &Canvas::GetSortingLayerID, &Canvas::SetSortingLayerID)
        .Property("sortingLayerName", &Canvas::GetSortingLayerName,
                  [](Canvas& c, const std::string& name) { c.SetSortingLayerName(name); })
        .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
        .Property("isRootCanvas", &Canvas::IsRootCanvas)
        .Property("rootCanvas", [](Canvas& c) { return c.GetRootCanvas(); });
}

}  // namespace lua::bindings
