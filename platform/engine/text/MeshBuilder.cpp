/*
 * Holds vertices and a flat index list, three entries a triangle, and converts both to and from
 * streams and quads. AddTriangle is the only place that adds indices, and vertices are removed
 * only together with them, so a stored index always names an existing vertex. The reading methods
 * rely on this and do no range checks.
 */
#include "platform/engine/text/MeshBuilder.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Compares contents, not indices, because triangles from a stream share no vertices even where
// their corners coincide.
bool Same(const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv0 == b.uv0 && a.normal == b.normal &&
           a.tangent.x == b.tangent.x && a.tangent.y == b.tangent.y && a.tangent.z == b.tangent.z &&
           a.tangent.w == b.tangent.w;
}
}  // namespace

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    const int count = currentVertCount();
    for (int index : {a, b, c}) {
        if (index < 0 || index >= count)
            throw std::out_of_range("MeshBuilder: vertex " + std::to_string(index) + " of " + std::to_string(count));
    }
    // Runs after all three checks, so a throw leaves the index list unchanged.
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int first = currentVertCount();
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void MeshBuilder::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // One or two vertices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        const int first = currentVertCount();
        vertices_.insert(vertices_.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                         stream.begin() + static_cast<std::ptrdiff_t>(i + 3));
        AddTriangle(first, first + 1, first + 2);
    }
}

void MeshBuilder::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int index : indices_) stream.push_back(vertices_[static_cast<std::size_t>(index)]);
}

void MeshBuilder::SetQuads(const std::vector<UIVertex>& quads) {
    Clear();
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) AddUIVertexQuad({quads[q], quads[q + 1], quads[q + 2], quads[q + 3]});
}

void MeshBuilder::FillQuads(std::vector<UIVertex>& quads) const {
    quads.clear();
    auto vertex = [this](std::size_t i) { return vertices_[static_cast<std::size_t>(indices_[i])]; };
    for (std::size_t t = 0; t + 2 < indices_.size();) {
        // A quad's indices 0, 1, 2, 2, 3, 0 match at entries 3 and 2 and at 5 and 0, which leaves
        // entry 4 as the fourth corner. Corner order matters: the same two triangles listed from
        // other corners stay separate.
        const bool quad = t + 5 < indices_.size() && Same(vertex(t + 3), vertex(t + 2)) && Same(vertex(t + 5), vertex(t));
        quads.insert(quads.end(), {vertex(t), vertex(t + 1), vertex(t + 2), quad ? vertex(t + 4) : vertex(t + 2)});
        t += quad ? 6 : 3;
    }
}

}  // namespace engine
