/*
 * Registers Graphic, the base that Image builds on, with its colour, raycast flag and dirty calls.
 */
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterGraphic(State& state) {
    using engine::Graphic;
    // GetRectTransform returns a reference, so its address is taken to give scripts the live
    // transform, not a copy. canvas is read-only.
    lua::Class<Graphic, engine::Behaviour>(state, "Graphic")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget)
        .Property("rectTransform", [](Graphic& g) { return &g.GetRectTransform(); })
        .Property("canvas", &Graphic::GetCanvas)
        .Method("SetAllDirty", &Graphic::SetAllDirty)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty);
}

}  // namespace lua::bindings
