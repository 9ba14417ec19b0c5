/*
 * Registers SortingGroup with a Lua state, giving scripts its order and its layer.
 */
#include "platform/engine/render/SortingGroup.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterSortingGroup(State& state) {
    using engine::SortingGroup;
    // The layer can be set by ID or by name; the name setter is wrapped to take a string and
    // return nothing.
    lua::Class<SortingGroup, engine::Behaviour>(state, "SortingGroup")
        .Property("sortingOrder", &SortingGroup::GetSortingOrder, &SortingGroup::SetSortingOrder)
        .Property("sortingLayerID", &SortingGroup::GetSortingLayerID, &SortingGroup::SetSortingLayerID)
        .Property("sortingLayerName", &SortingGroup::GetSortingLayerName,
                  [](SortingGroup& g, const std::string& name) { g.SetSortingLayerName(name); });
}

}  // namespace lua::bindings
