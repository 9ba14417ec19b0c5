#pragma once
// A component that edits the mesh of the graphic on its object after the graphic built it
// (Graphic::Rebuild). The text room's mesh effects are the ones the engine has.
#include <vector>

namespace engine {

struct UIVertex;

class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    // The mesh in quads of four vertices.
    virtual void ModifyMesh(std::vector<UIVertex>& quads) = 0;
};

}  // namespace engine
