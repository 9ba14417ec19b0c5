#include "platform/engine/mesh/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/mesh/MeshHolder.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Corners this close to the plane count as on it, so a cut through a vertex makes no sliver.
constexpr float kOnPlane = 1e-5f;
// Cut points this close are one point of a loop.
constexpr float kWeld = 1e-4f;

struct Corner {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    float distance = 0;
    int source = -1;  // the source vertex, or -1 for a point made on an edge
};

Corner Between(const Corner& a, const Corner& b) {
    const float t = a.distance / (a.distance - b.distance);
    return {a.position + (b.position - a.position) * t, Normalized(a.normal + (b.normal - a.normal) * t),
            a.uv + (b.uv - a.uv) * t, 0, -1};
}

// One output part: the source's sub-meshes, then the cross-section.
class Part {
public:
    Part(const Mesh& source, bool withNormals, bool withUv)
        : source_(source), withNormals_(withNormals), withUv_(withUv), mesh_(std::make_shared<Mesh>()),
          remap_(source.vertices.size(), -1) {
        mesh_->subMeshes.resize(source.subMeshes.size() + 1);
    }

    int Add(const Corner& corner) {
        if (corner.source >= 0 && remap_[corner.source] >= 0) return remap_[corner.source];
        const int index = static_cast<int>(mesh_->vertices.size());
        mesh_->vertices.push_back(corner.position);
        if (withNormals_) mesh_->normals.push_back(corner.normal);
        if (withUv_) mesh_->uv.push_back(corner.uv);
        if (corner.source >= 0) remap_[corner.source] = index;
        return index;
    }
    // A polygon of 3 or 4 corners in the source's winding, as a fan.
    void AddPolygon(std::size_t subMesh, const Corner* corners, std::size_t count) {
        std::vector<int>& triangles = mesh_->subMeshes[subMesh].triangles;
        const int first = Add(corners[0]);
        for (std::size_t i = 1; i + 1 < count; ++i) {
            const int b = Add(corners[i]);
            const int c = Add(corners[i + 1]);
            triangles.insert(triangles.end(), {first, b, c});
        }
    }
    std::size_t SectionIndex() const { return source_.subMeshes.size(); }
    std::shared_ptr<Mesh> Take() { return std::move(mesh_); }

private:
    const Mesh& source_;
    bool withNormals_;
    bool withUv_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<int> remap_;
};

using Segment = std::array<Vector3, 2>;
using WeldKey = std::array<long long, 3>;

WeldKey KeyOf(Vector3 p) {
    return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
}

// The cut segments chained into loops (a chain that does not close is kept open).
std::vector<std::vector<Vector3>> Loops(const std::vector<Segment>& segments) {
    std::multimap<WeldKey, std::size_t> ends;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ends.emplace(KeyOf(segments[i][0]), i);
        ends.emplace(KeyOf(segments[i][1]), i);
    }
    std::vector<bool> used(segments.size(), false);
    std::vector<std::vector<Vector3>> loops;
    for (std::size_t start = 0; start < segments.size(); ++start) {
        if (used[start]) continue;
        used[start] = true;
        std::vector<Vector3> loop{segments[start][0], segments[start][1]};
        const WeldKey first = KeyOf(loop.front());
        for (;;) {
            const WeldKey at = KeyOf(loop.back());
            if (at == first) {
                loop.pop_back();
                break;
            }
            auto [lo, hi] = ends.equal_range(at);
            auto next = std::find_if(lo, hi, [&](const auto& entry) { return !used[entry.second]; });
            if (next == hi) break;
            used[next->second] = true;
            const Segment& s = segments[next->second];
            loop.push_back(KeyOf(s[0]) == at ? s[1] : s[0]);
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// +1 when the source's front faces wind counter-clockwise around their normals, -1 when
// clockwise; counter-clockwise when the mesh has no normals to tell.
float Winding(const Mesh& mesh) {
    if (mesh.normals.empty()) return 1;
    double sum = 0;
    for (const SubMesh& sub : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < sub.triangles.size(); i += 3) {
            const int a = sub.triangles[i], b = sub.triangles[i + 1], c = sub.triangles[i + 2];
            const Vector3 face = Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            sum += Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]);
        }
    }
    return sum < 0 ? -1.0f : 1.0f;
}

// Fills every loop with a fan facing `facing`, texture coordinates spread over the region by the
// loops' extent in the plane.
void AddSection(Part& part, const std::vector<std::vector<Vector3>>& loops, Vector3 normal, Vector3 facing,
                float winding, TextureRegion region) {
    const Vector3 helper = std::abs(normal.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 u = Normalized(Cross(helper, normal));
    const Vector3 v = Cross(normal, u);
    float minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
    for (const auto& loop : loops) {
        for (Vector3 p : loop) {
            minU = std::min(minU, Dot(p, u)), maxU = std::max(maxU, Dot(p, u));
            minV = std::min(minV, Dot(p, v)), maxV = std::max(maxV, Dot(p, v));
        }
    }
    const float spanU = maxU > minU ? maxU - minU : 1, spanV = maxV > minV ? maxV - minV : 1;
    auto corner = [&](Vector3 p) {
        const Vector2 uv{region.x + region.width * (Dot(p, u) - minU) / spanU,
                         region.y + region.height * (Dot(p, v) - minV) / spanV};
        return Corner{p, facing, uv, 0, -1};
    };
    for (const auto& loop : loops) {
        for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
            Corner corners[3] = {corner(loop[0]), corner(loop[i]), corner(loop[i + 1])};
            const Vector3 face = Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
            if (Dot(face, facing) * winding < 0) std::swap(corners[1], corners[2]);
            part.AddPolygon(part.SectionIndex(), corners, 3);
        }
    }
}

}  // namespace

TextureRegion MeshSlicer::RegionOf(const Material* material, Rect pixels) {
    const std::shared_ptr<Texture2D> texture = material ? material->mainTexture() : nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

std::optional<SlicedHull> MeshSlicer::Cut(const Mesh& mesh, Vector3 point, Vector3 normal, TextureRegion region) {
    mesh.Validate();
    if (SqrMagnitude(normal) == 0) throw std::invalid_argument("a cutting plane needs a normal");
    normal = Normalized(normal);
    const bool withNormals = !mesh.normals.empty(), withUv = !mesh.uv.empty();
    auto cornerOf = [&](int index) {
        return Corner{mesh.vertices[index], withNormals ? mesh.normals[index] : Vector3{},
                      withUv ? mesh.uv[index] : Vector2{}, Dot(mesh.vertices[index] - point, normal), index};
    };
    Part upper(mesh, withNormals, withUv), lower(mesh, withNormals, withUv);
    std::vector<Segment> segments;
    bool crossed = false;
    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const std::vector<int>& triangles = mesh.subMeshes[s].triangles;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Corner c[3] = {cornerOf(triangles[i]), cornerOf(triangles[i + 1]), cornerOf(triangles[i + 2])};
            const bool anyAbove = std::any_of(c, c + 3, [](const Corner& k) { return k.distance > kOnPlane; });
            const bool anyBelow = std::any_of(c, c + 3, [](const Corner& k) { return k.distance < -kOnPlane; });
            if (!anyBelow) {
                upper.AddPolygon(s, c, 3);
                continue;
            }
            if (!anyAbove) {
                lower.AddPolygon(s, c, 3);
                continue;
            }
            crossed = true;
            Corner above[4], below[4], cut[2];
            std::size_t nAbove = 0, nBelow = 0, nCut = 0;
            for (int k = 0; k < 3; ++k) {
                const Corner& a = c[k];
                const Corner& b = c[(k + 1) % 3];
                const bool on = std::abs(a.distance) <= kOnPlane;
                if (a.distance >= -kOnPlane) above[nAbove++] = a;
                if (a.distance <= kOnPlane) below[nBelow++] = a;
                if (on && nCut < 2) cut[nCut++] = a;
                if ((a.distance > kOnPlane && b.distance < -kOnPlane) || (a.distance < -kOnPlane && b.distance > kOnPlane)) {
                    const Corner x = Between(a, b);
                    above[nAbove++] = x;
                    below[nBelow++] = x;
                    if (nCut < 2) cut[nCut++] = x;
                }
            }
            upper.AddPolygon(s, above, nAbove);
            lower.AddPolygon(s, below, nBelow);
            if (nCut == 2) segments.push_back({cut[0].position, cut[1].position});
        }
    }
    if (!crossed) return std::nullopt;
    const std::vector<std::vector<Vector3>> loops = Loops(segments);
    const float winding = Winding(mesh);
    AddSection(upper, loops, normal, -normal, winding, region);
    AddSection(lower, loops, normal, normal, winding, region);
    return SlicedHull{upper.Take(), lower.Take()};
}

std::optional<SlicedHull> MeshSlicer::Slice(SceneObject& source, Vector3 worldPoint, Vector3 worldNormal,
                                            TextureRegion region) {
    const MeshHolder* holder = source.GetComponent<MeshHolder>();
    if (!holder || !holder->GetMesh()) return std::nullopt;
    const Transform& transform = source.GetTransform();
    // The plane into the mesh's space through two directions in it, which stay in the plane under
    // any scale, where the normal would not.
    const Vector3 helper = std::abs(worldNormal.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 t1 = Cross(helper, worldNormal), t2 = Cross(worldNormal, t1);
    Vector3 normal = Cross(transform.InverseTransformVector(t1), transform.InverseTransformVector(t2));
    if (Dot(normal, transform.InverseTransformVector(worldNormal)) < 0) normal = -normal;
    return Cut(*holder->GetMesh(), transform.InverseTransformPoint(worldPoint), normal, region);
}

SceneObject& MeshSlicer::CreateUpperHull(const SlicedHull& hull, SceneObject& source,
                                         std::shared_ptr<Material> sectionMaterial) {
    Transform& from = source.GetTransform();
    SceneObject& piece = *source.GetWorld().CreateObject(source.GetName() + " (upper)", from.GetParent());
    piece.SetLayer(source.GetLayer());
    Transform& to = piece.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    auto* renderer = piece.AddComponent<MeshRenderer>();
    if (const auto* original = source.GetComponent<MeshRenderer>()) renderer->materials = original->materials;
    renderer->materials.push_back(std::move(sectionMaterial));
    piece.AddComponent<MeshHolder>()->SetMesh(hull.upper);
    return piece;
}

}  // namespace engine
