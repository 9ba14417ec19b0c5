#pragma once
// A mesh: vertices with normals and texture coordinates, and triangles in sub-meshes (one per
// material of the renderer that draws it). A data asset, so scenes and packs carry meshes as
// JSON ("Mesh": vertices, normals, uv, subMeshes) without a binary form of their own.
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/StoredRecord.h"

namespace engine {

struct SubMesh {
    std::vector<int> triangles;  // three vertex indices each
};
template <>
inline constexpr bool kStoredRecord<SubMesh> = true;

class Mesh : public DataAsset {
public:
    Mesh() : DataAsset("Mesh") {}

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty, or one per vertex
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<SubMesh> subMeshes;

    // Around the vertices; empty (zero extents at the origin) without any.
    Bounds GetBounds() const;
    std::size_t TriangleCount() const;
    // std::invalid_argument when an index is out of range, a sub-mesh's index count is not a
    // multiple of 3, or the normal or uv count is neither 0 nor the vertex count.
    void Validate() const;

    static void Register();
};

}  // namespace engine
