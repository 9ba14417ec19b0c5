/*
 * Both mesh hooks empty the list they are given, so neither leaves a vertex behind.
 */
#include "src/components/view/NoDrawingRayCast.h"

namespace components {

void NoDrawingRayCast::OnPopulateMesh(std::vector<engine::UIVertex>& vertices) { vertices.clear(); }
void NoDrawingRayCast::OnFillVBO(std::vector<engine::UIVertex>& vbo) { vbo.clear(); }

}  // namespace components
