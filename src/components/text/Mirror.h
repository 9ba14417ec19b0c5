#pragma once
// Appends a reflection of the graphic's whole mesh below it: flipped about the mesh's lowest
// point, squashed by `scale`, moved down by `distance`, and faded by a vertical ramp worked out
// from the graphic's own colour (the vertices' colours never enter it). The lowest and highest
// points are found from the first vertex on. The ramp runs from `bottom`, the graphic's colour
// with every non-zero red, green and blue at 255 and alpha 0 (the bytes converted again as
// float channels), up to the graphic's colour at the mesh's top height mirrored; each channel is
// the truncated t × (top − bottom) + bottom. A mesh all at one height has no ramp: its
// reflection is clear black, (0, 0, 0, 0).
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/text/MeshEffect.h"

namespace components {

class Mirror : public engine::MeshEffect {
public:
    float distance = 0;
    float scale = 0.5f;

    using engine::MeshEffect::ModifyMesh;
    void ModifyMesh(engine::MeshBuilder& builder) override;

    // The reflection step itself, for a graphic of colour `graphicColor`: the builder then holds
    // its n stream vertices, then the n reflected ones, as a triangle stream.
    static void Reflect(engine::MeshBuilder& builder, engine::Color graphicColor, float distance, float scale);
};

}  // namespace components
