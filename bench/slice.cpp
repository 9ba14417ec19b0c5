// Cost of a cut: slicing a mesh of 10,000 triangles by a plane through its middle, against a plain
// pass that only classifies each vertex against the plane (the least any cut must do).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Paired.h"
#include "platform/engine/mesh/MeshSlicer.h"

namespace {

using engine::Vector3;

// A sphere-like grid of 50 rings x 100 segments: 10,000 triangles, closed but for the poles.
std::shared_ptr<engine::Mesh> Grid() {
    auto grid = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *grid;
    const int rings = 50, segments = 100;
    // Runs one past the last band, so 50 bands get 51 rows of 100 vertices, 5,100 in all. The
    // first and last rows each collapse onto a pole, up to rounding, as sin(theta) is about 0
    // there.
    for (int r = 0; r <= rings; ++r) {
        const float theta = engine::kPi * static_cast<float>(r) / rings;
        for (int s = 0; s < segments; ++s) {
            const float phi = 2 * engine::kPi * static_cast<float>(s) / segments;
            const Vector3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh.vertices.push_back(p);
            // On a unit sphere centred at the origin the position is also the outward normal.
            mesh.normals.push_back(p);
            mesh.uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    mesh.subMeshes.resize(1);
    std::vector<int>& triangles = mesh.subMeshes[0].triangles;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the first without a duplicate column: r = 0, s
            // = 99 gives a = 99, b = 0, c = 199, d = 100.
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            // Both triangles cross the shared edge in opposite directions (c to b, then b to c),
            // which keeps the winding consistent.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    return grid;
}

void BM_SliceBesideClassifying(benchmark::State& state) {
    const std::shared_ptr<engine::Mesh> grid = Grid();
    const engine::Mesh& mesh = *grid;
    const Vector3 point{0, 0.1f, 0}, normal{0.2f, 1, 0.1f};
    // Sized before the loop so the baseline's time holds no allocation.
    std::vector<signed char> sides(mesh.vertices.size());
    bench::Pairs pairs;
    for (auto _ : state) {
        pairs.Run(
            [&] { benchmark::DoNotOptimize(engine::MeshSlicer::Cut(mesh, point, normal, {})); },
            [&] {
                const Vector3 n = engine::Normalized(normal);
                for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                    const float d = engine::Dot(mesh.vertices[i] - point, n);
                    // The sign of the distance without a branch: 0.3 gives 1 - 0 = 1, -0.3 gives 0
                    // - 1 = -1, and a vertex exactly on the plane gives 0.
                    sides[i] = static_cast<signed char>((d > 0) - (d < 0));
                }
                benchmark::DoNotOptimize(sides.data());
            });
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    bench::Report(state, pairs, "slice of 10k triangles vs classifying its vertices", bench::kNoGoal);
}
BENCHMARK(BM_SliceBesideClassifying)->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
