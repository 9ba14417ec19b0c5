#include "src/Extends/PointerExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

PointerExt* PointerExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<PointerExt>(object); }

void PointerExt::OnPointerEnter(engine::PointerEventData& eventData) { Forwarder::Call(enterFunc, eventData); }
void PointerExt::OnPointerExit(engine::PointerEventData& eventData) { Forwarder::Call(exitFunc, eventData); }
void PointerExt::OnPointerDown(engine::PointerEventData& eventData) { Forwarder::Call(downFunc, eventData); }
void PointerExt::OnPointerUp(engine::PointerEventData& eventData) { Forwarder::Call(upFunc, eventData); }
void PointerExt::OnPointerClick(engine::PointerEventData& eventData) { Forwarder::Call(clickFunc, eventData); }

std::string PointerExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
