#include "src/components/view/ViewTargets.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/VirtualCamera.h"

namespace components {

namespace {
template <class T>
T* Present(const engine::Component& on) {
    T* found = on.GetComponent<T>();
    return found && !found->IsDestroyed() ? found : nullptr;
}
}  // namespace

ViewTargets FindViewTargets(const engine::Component& on) {
    return {Present<engine::VirtualCamera>(on), Present<engine::Camera>(on)};
}

}  // namespace components
