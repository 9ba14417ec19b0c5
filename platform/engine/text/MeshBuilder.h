#pragma once
// A graphic's mesh while it is being built: vertices and the triangles over them. A quad adds
// four vertices and the triangles (0, 1, 2) and (2, 3, 0) over them; a triangle stream adds
// three vertices a triangle. The graphic keeps its mesh as quads: FillQuads gives back two
// triangles (a, b, c), (c, d, a) in a row as the quad (a, b, c, d), whether added as a quad or
// in a stream, and any other triangle as a quad whose last corner repeats its third.
#include <array>
#include <vector>

#include "platform/engine/render/Graphic.h"

namespace engine {

class MeshBuilder {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    // Indices into the vertices added so far; std::out_of_range for one past them.
    void AddTriangle(int a, int b, int c);
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Three vertices a triangle, in triangle order.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // Replaces `stream` with the triangles' vertices, three a triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // From and to the graphic's quads.
    void SetQuads(const std::vector<UIVertex>& quads);
    void FillQuads(std::vector<UIVertex>& quads) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
