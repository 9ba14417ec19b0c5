/*
 * Registers RectTransform and its axis enum with a Lua state. Layout properties bind straight to
 * the engine's accessors, while the corner and screen point methods are wrapped to suit Lua:
 * corners become lists, and the last argument of the point tests may be left out.
 */
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterRectTransform(State& state) {
    using engine::RectTransform;
    lua::Enum<RectTransform::Axis>(state, "RectTransform.Axis")
        .Value("Horizontal", RectTransform::Axis::Horizontal)
        .Value("Vertical", RectTransform::Axis::Vertical);
    // rect has no setter; scripts change the size through sizeDelta, the offsets or
    // SetSizeWithCurrentAnchors, which takes an Axis.
    lua::Class<RectTransform, engine::Component>(state, "RectTransform")
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::GetRect)
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
        .Method("GetWorldCorners",
                [](const RectTransform& r) {
                    // Kept in a local so that begin() and end() below belong to the same object;
                    // two separate calls could give iterators of two different results.
                    auto corners = r.GetWorldCorners();
                    // Copied into a vector, so the script gets a list of its own in the engine's
                    // corner order.
                    return std::vector<engine::Vector3>(corners.begin(), corners.end());
                })
        .Method("GetLocalCorners",
                [](const RectTransform& r) {
                    auto corners = r.GetLocalCorners();
                    return std::vector<engine::Vector3>(corners.begin(), corners.end());
                })
        .Method("ContainsScreenPoint", [](const RectTransform& r, engine::Vector2 point) {
            // The short form passes null as the last argument; the overload bound next lets the
            // script supply it.
            return r.ContainsScreenPoint(point, nullptr);
        })
        .Method("ContainsScreenPoint", &RectTransform::ContainsScreenPoint)
        .Method("ScreenPointToLocalPoint", [](const RectTransform& r, engine::Vector2 point) {
            // Same pairing as ContainsScreenPoint: a point alone means null for the last argument.
            return r.ScreenPointToLocalPoint(point, nullptr);
        })
        .Method("ScreenPointToLocalPoint", &RectTransform::ScreenPointToLocalPoint);
}

}  // namespace lua::bindings
