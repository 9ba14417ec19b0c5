/*
 * Stores a group's sorting layer by id and finds the group that a renderer belongs to.
 */
#include "platform/engine/SortingGroup.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SortingLayer.h"

namespace engine {

void SortingGroup::SetSortingLayerID(int id) {
    // An unknown id falls back to the default layer, so an invalid one is never stored here.
    sortingLayerId_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefaultId;
}
std::string SortingGroup::GetSortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
void SortingGroup::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

SortingGroup* SortingGroup::Of(const Renderer& renderer) {
    // Starts at the renderer's own object and climbs to the root, so the nearest active group
    // wins; disabled ones are passed over.
    for (const Transform* at = &renderer.GetTransform(); at; at = at->GetParent()) {
        for (SortingGroup* group : at->GetSceneObject().GetComponents<SortingGroup>()) {
            if (group->IsActiveAndEnabled()) return group;
        }
    }
    return nullptr;
}

}  // namespace engine
