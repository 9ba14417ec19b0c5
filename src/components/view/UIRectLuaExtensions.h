#pragma once
// Script members of interface rectangles (RectTransform) that read or write one number of a
// two-number property, so scripts need not build vectors, and the rectangle on the device screen.
#include "platform/engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace components {

class UIRectLuaExtensions {
public:
    static float getSizeDeltaX(engine::RectTransform& rect);
    static float getSizeDeltaY(engine::RectTransform& rect);
    static void setSizeDelta(engine::RectTransform& rect, float x, float y);
    static float getPivotX(engine::RectTransform& rect);
    static float getPivotY(engine::RectTransform& rect);
    static void setPivot(engine::RectTransform& rect, float x, float y);
    static float getAnchoredPositionX(engine::RectTransform& rect);
    static float getAnchoredPositionY(engine::RectTransform& rect);
    static void setAnchoredPosition(engine::RectTransform& rect, float x, float y);

    // The rectangle in the web view's native screen pixels, from the top-left corner of the
    // screen: (x, y) is its top-left corner. (0, 0, 0, 0) without a canvas above it. A canvas that
    // renders through a camera has its corners projected by that camera; without one (or for an
    // overlay canvas) the world corners count as engine screen pixels.
    static engine::Rect getScreenRect(engine::RectTransform& rect);

private:
    UIRectLuaExtensions() = delete;
};

}  // namespace components
