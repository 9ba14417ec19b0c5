#pragma once
// Makes the renderers at and below its object sort as one unit, at the group's sorting layer
// and order; inside the group they sort by their own. The nearest enabled group above a
// renderer is the one that counts.
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.h"

namespace engine {

class Renderer;

class SortingGroup final : public Behaviour {
public:
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int GetSortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // The group a renderer sorts with, or null.
    static SortingGroup* Of(const Renderer& renderer);

private:
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
};

}  // namespace engine
