#pragma once
// Cuts a mesh in two by a plane. Triangles are clipped against the plane, so convex and concave
// meshes both cut; each closed loop of the cut is filled by a fan of triangles (exact for convex
// cross-sections) in a sub-mesh of its own, textured from a region of the section material.
#include <memory>
#include <optional>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/mesh/Mesh.h"

namespace engine {

class SceneObject;

// A part of a texture in normalised coordinates (0..1, origin at the bottom left).
struct TextureRegion {
    float x = 0, y = 0, width = 1, height = 1;
};

// The two parts of a cut: the upper lies on the side the plane's normal points to. Each keeps the
// source's sub-meshes and adds the cross-section as its last one.
struct SlicedHull {
    std::shared_ptr<Mesh> upper;
    std::shared_ptr<Mesh> lower;
};

class MeshSlicer {
public:
    // The region of a pixel rectangle of the material's main texture; the whole texture when the
    // material or its main texture is missing (no texture: the section is drawn untextured).
    static TextureRegion RegionOf(const Material* material, Rect pixels);

    // The mesh (in its own space) cut by a plane given in that space; nullopt when the plane
    // misses it (no triangle has corners strictly on both sides). std::invalid_argument for a
    // malformed mesh.
    static std::optional<SlicedHull> Cut(const Mesh& mesh, Vector3 point, Vector3 normal, TextureRegion region);

    // The mesh held by the object (MeshHolder), cut by a plane in world space; nullopt when the
    // object holds no mesh or the plane misses it.
    static std::optional<SlicedHull> Slice(SceneObject& source, Vector3 worldPoint, Vector3 worldNormal,
                                           TextureRegion region);

    // A new object beside the source (same parent and local placement) showing the hull's upper
    // part: a MeshHolder and a MeshRenderer drawing with the source renderer's materials and then
    // the section material, for the cross-section.
    static SceneObject& CreateUpperHull(const SlicedHull& hull, SceneObject& source,
                                        std::shared_ptr<Material> sectionMaterial);
};

}  // namespace engine
