#pragma once
// An interface graphic that draws nothing: it leaves no vertices and never asks for its mesh or
// material to be rebuilt, so it only takes part in pointer ray tests over its rectangle. Its
// raycast-target flag decides whether it catches the rays and so blocks what lies behind it.
#include <vector>

#include "platform/engine/render/Graphic.h"

namespace components {

class NoDrawingRayCast : public engine::Graphic {
public:
    void SetAllDirty() override {}
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& vertices) override;
    void OnFillVBO(std::vector<engine::UIVertex>& vbo) override;
};

}  // namespace components
