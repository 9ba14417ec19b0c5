#pragma once
// Interface rectangles placed in pixels: anchored, and pivoted, at the parent rectangle's
// lower-left corner, so the rectangle spans [x, x + width) x [y, y + height) of the parent's; on
// an overlay canvas that covers the screen, of the screen.
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/RectTransform.h"

namespace testsupport {

inline engine::RectTransform& PlaceInPixels(engine::SceneObject& object, engine::Rect pixels) {
    engine::RectTransform& rect = engine::RectTransform::GetOrAdd(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({pixels.width, pixels.height});
    rect.SetAnchoredPosition({pixels.x, pixels.y});
    return rect;
}

}  // namespace testsupport
