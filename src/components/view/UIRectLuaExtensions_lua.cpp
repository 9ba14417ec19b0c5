#include "platform/engine/render/RectTransform.h"
#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/view/UIRectLuaExtensions.h"

namespace bind {

void RegisterUIRectLuaExtensions(lua::State& state) {
    using components::UIRectLuaExtensions;
    lua::Class<engine::RectTransform>(state)
        .Method("getSizeDeltaX", &UIRectLuaExtensions::getSizeDeltaX)
        .Method("getSizeDeltaY", &UIRectLuaExtensions::getSizeDeltaY)
        .Method("setSizeDelta", &UIRectLuaExtensions::setSizeDelta)
        .Method("getPivotX", &UIRectLuaExtensions::getPivotX)
        .Method("getPivotY", &UIRectLuaExtensions::getPivotY)
        .Method("setPivot", &UIRectLuaExtensions::setPivot)
        .Method("getAnchoredPositionX", &UIRectLuaExtensions::getAnchoredPositionX)
        .Method("getAnchoredPositionY", &UIRectLuaExtensions::getAnchoredPositionY)
        .Method("setAnchoredPosition", &UIRectLuaExtensions::setAnchoredPosition)
        .Method("getScreenRect", &UIRectLuaExtensions::getScreenRect);
}

}  // namespace bind
