/*
 * Finds the group a renderer sorts with by walking up its transform chain, and replaces an unknown
 * layer id with the default when it is set.
 */
#include "platform/engine/render/SortingGroup.h"

#include "platform/engine/render/Renderer.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/SortingLayer.h"

namespace engine {

void SortingGroup::SetSortingLayerID(int id) {
    sortingLayerId_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefaultId;
}
std::string SortingGroup::GetSortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
void SortingGroup::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

SortingGroup* SortingGroup::Of(const Renderer& renderer) {
    for (const Transform* at = &renderer.GetTransform(); at; at = at->GetParent()) {
        for (SortingGroup* group : at->GetSceneObject().GetComponents<SortingGroup>()) {
            // A disabled group does not end the search: another one on the same object, or one
            // further up, can still count.
            if (group->IsActiveAndEnabled()) return group;
        }
    }
    return nullptr;
}

}  // namespace engine
