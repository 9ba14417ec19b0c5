#include "platform/engine/mesh/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/assets/DataAssetRegistry.h"

namespace engine {

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const SubMesh& sub : subMeshes) count += sub.triangles.size() / 3;
    return count;
}

void Mesh::Validate() const {
    const std::size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) {
        throw std::invalid_argument("mesh '" + GetName() + "': " + std::to_string(normals.size()) + " normals for " +
                                    std::to_string(n) + " vertices");
    }
    if (!uv.empty() && uv.size() != n) {
        throw std::invalid_argument("mesh '" + GetName() + "': " + std::to_string(uv.size()) +
                                    " texture coordinates for " + std::to_string(n) + " vertices");
    }
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const std::vector<int>& triangles = subMeshes[s].triangles;
        if (triangles.size() % 3 != 0) {
            throw std::invalid_argument("mesh '" + GetName() + "': sub-mesh " + std::to_string(s) + " has " +
                                        std::to_string(triangles.size()) + " indices, not a multiple of 3");
        }
        for (int index : triangles) {
            if (index < 0 || static_cast<std::size_t>(index) >= n) {
                throw std::invalid_argument("mesh '" + GetName() + "': sub-mesh " + std::to_string(s) + " names vertex " +
                                            std::to_string(index) + " of " + std::to_string(n));
            }
        }
    }
}

void Mesh::Register() {
    StoredRecord<SubMesh>::Register("SubMesh").Field("triangles", &SubMesh::triangles);
    DataAssetRegistry::Register<Mesh>("Mesh")
        .Field("vertices", &Mesh::vertices)
        .Field("normals", &Mesh::normals)
        .Field("uv", &Mesh::uv)
        .Field("subMeshes", &Mesh::subMeshes);
}

}  // namespace engine
