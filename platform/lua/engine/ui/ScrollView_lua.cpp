#include "platform/engine/render/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterScrollView(State& state) {
    using engine::ScrollView;
    lua::Class<ScrollView, engine::Behaviour>(state, "ScrollView")
        .Variable("content", &ScrollView::content)
        .Variable("viewport", &ScrollView::viewport)
        .Variable("horizontal", &ScrollView::horizontal)
        .Variable("vertical", &ScrollView::vertical)
        .Variable("scrollSensitivity", &ScrollView::scrollSensitivity)
        .Property("normalizedPosition", &ScrollView::GetNormalizedPosition, &ScrollView::SetNormalizedPosition)
        .Property("isDragging", &ScrollView::IsDragging)
        .Method("MoveContent", &ScrollView::MoveContent);
}

}  // namespace lua::bindings
