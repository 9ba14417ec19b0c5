#include "src/components/view/UIRectLuaExtensions.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/services/WebView.h"

namespace components {

float UIRectLuaExtensions::getSizeDeltaX(engine::RectTransform& rect) { return rect.GetSizeDelta().x; }
float UIRectLuaExtensions::getSizeDeltaY(engine::RectTransform& rect) { return rect.GetSizeDelta().y; }
void UIRectLuaExtensions::setSizeDelta(engine::RectTransform& rect, float x, float y) { rect.SetSizeDelta({x, y}); }
float UIRectLuaExtensions::getPivotX(engine::RectTransform& rect) { return rect.GetPivot().x; }
float UIRectLuaExtensions::getPivotY(engine::RectTransform& rect) { return rect.GetPivot().y; }
void UIRectLuaExtensions::setPivot(engine::RectTransform& rect, float x, float y) { rect.SetPivot({x, y}); }
float UIRectLuaExtensions::getAnchoredPositionX(engine::RectTransform& rect) { return rect.GetAnchoredPosition().x; }
float UIRectLuaExtensions::getAnchoredPositionY(engine::RectTransform& rect) { return rect.GetAnchoredPosition().y; }
void UIRectLuaExtensions::setAnchoredPosition(engine::RectTransform& rect, float x, float y) {
    rect.SetAnchoredPosition({x, y});
}

engine::Rect UIRectLuaExtensions::getScreenRect(engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    engine::Vector3 topLeft = corners[1];
    engine::Vector3 bottomRight = corners[3];
    engine::Canvas* canvas = engine::Canvas::Of(rect.GetTransform());
    if (!canvas) return {0, 0, 0, 0};
    if (canvas->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay) {
        if (const engine::Camera* camera = canvas->GetWorldCamera()) {
            topLeft = camera->WorldToScreenPoint(topLeft);
            bottomRight = camera->WorldToScreenPoint(bottomRight);
        }
    }
    const float engineHeight = static_cast<float>(engine::Screen::height());
    const float sx = static_cast<float>(services::WebView::NativeScreenWidth()) / static_cast<float>(engine::Screen::width());
    const float sy = static_cast<float>(services::WebView::NativeScreenHeight()) / engineHeight;
    return {topLeft.x * sx, (engineHeight - topLeft.y) * sy, (bottomRight.x - topLeft.x) * sx,
            (topLeft.y - bottomRight.y) * sy};
}

}  // namespace components
