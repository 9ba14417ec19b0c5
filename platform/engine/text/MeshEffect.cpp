/*
 * Passes the graphic's quads through the effect's own builder, so that a subclass edits a
 * MeshBuilder and the outcome lands in the caller's vector.
 */
#include "platform/engine/text/MeshEffect.h"

#include "platform/engine/render/Graphic.h"

namespace engine {

void MeshEffect::ModifyMesh(std::vector<UIVertex>& quads) {
    builder_.SetQuads(quads);
    ModifyMesh(builder_);
    builder_.FillQuads(quads);
}

void MeshEffect::OnEnable() {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

void MeshEffect::OnDisable() {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

}  // namespace engine
