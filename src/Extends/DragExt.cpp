#include "src/Extends/DragExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

DragExt* DragExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<DragExt>(object); }

void DragExt::OnBeginDrag(engine::PointerEventData& eventData) { Forwarder::Call(beginFunc, eventData); }
void DragExt::OnDrag(engine::PointerEventData& eventData) { Forwarder::Call(dragFunc, eventData); }
void DragExt::OnEndDrag(engine::PointerEventData& eventData) { Forwarder::Call(endFunc, eventData); }

std::string DragExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
