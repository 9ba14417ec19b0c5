#pragma once
// Base of the components that edit the mesh of the graphic on their object after the graphic
// built it. The graphic calls ModifyMesh at every rebuild, active or not; an effect checks
// IsActive itself. Enabling or disabling an effect marks the graphic's vertices changed.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/render/MeshModifier.h"
#include "platform/engine/text/MeshBuilder.h"

namespace engine {

class Graphic;

class MeshEffect : public Behaviour, public MeshModifier {
public:
    // Enabled and on an object active in the hierarchy.
    bool IsActive() const { return IsActiveAndEnabled(); }
    // The graphic on the same object, or null.
    Graphic* graphic() const { return GetComponent<Graphic>(); }

    virtual void ModifyMesh(MeshBuilder& builder) = 0;
    void ModifyMesh(std::vector<UIVertex>& quads) final;

    void OnEnable() override;
    void OnDisable() override;

private:
    MeshBuilder builder_;
};

}  // namespace engine
