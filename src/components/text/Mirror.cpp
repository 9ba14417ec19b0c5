/*
 * Rebuilds a mesh as its original triangles followed by a flipped, faded copy. ModifyMesh checks
 * that the effect applies and supplies the graphic's colour; Reflect measures the mesh, appends
 * the reflected vertices to the stream and refills the builder; Blend computes one colour byte.
 */
#include "src/components/text/Mirror.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/assets/Color32.h"
#include "platform/engine/render/Graphic.h"

namespace components {

namespace {

// With t from 0 to 1 the result stays between bottom and top; t 0.5, top 255 and bottom 0 give
// 127.5, cut to 127.
std::uint8_t Blend(float t, std::uint8_t top, std::uint8_t bottom) {
    const int difference = static_cast<int>(top) - static_cast<int>(bottom);
    return static_cast<std::uint8_t>(static_cast<int>(t * static_cast<float>(difference) + static_cast<float>(bottom)));
}

}  // namespace

void Mirror::ModifyMesh(engine::MeshBuilder& builder) {
    if (!IsActive() || builder.currentVertCount() == 0) return;
    const engine::Graphic* target = graphic();
    if (!target) return;
    Reflect(builder, target->GetColor(), distance, scale);
}

void Mirror::Reflect(engine::MeshBuilder& builder, engine::Color graphicColor, float distance, float scale) {
    if (builder.currentVertCount() == 0) return;
    std::vector<engine::UIVertex> stream;
    builder.GetUIVertexStream(stream);
    const std::size_t n = stream.size();
    if (n == 0) return;

    float minY = stream[0].position.y;
    float maxY = minY;
    for (std::size_t k = 1; k < n; ++k) {
        const float y = stream[k].position.y;
        if (y < minY) minY = y;
        else if (y > maxY) maxY = y;
    }
    const engine::Color32 top = engine::Color32::FromColor(graphicColor);
    const engine::Color32 bottom = engine::Color32::FromColor(
        {static_cast<float>(top.r), static_cast<float>(top.g), static_cast<float>(top.b), 0});
    const float height = maxY - minY;
    // The height the topmost point would reach at scale 1, where the ramp is 0. With minY 0, maxY
    // 10, distance 2 and scale 0.5, base is -12; the top vertex lands at -7 and gets t 0.5, the
    // lowest lands at -2 and gets t 1.
    const float base = 2 * minY - maxY - distance;

    stream.reserve(2 * n);
    // The bound is the original count, so the vertices appended here are not reflected again.
    for (std::size_t k = 0; k < n; ++k) {
        engine::UIVertex v = stream[k];
        v.position.y = minY + (minY - v.position.y) * scale - distance;
        // A flat mesh leaves the ramp undefined (0 ÷ 0): its reflection is clear black.
        const float t = height == 0 ? NAN : std::clamp((v.position.y - base) / height, 0.0f, 1.0f);
        // Converting NaN to an integer is undefined in C++, so it must not reach Blend.
        if (std::isnan(t)) {
            v.color = {0, 0, 0, 0};
        } else {
            v.color = {Blend(t, top.r, bottom.r), Blend(t, top.g, bottom.g), Blend(t, top.b, bottom.b),
                       Blend(t, top.a, bottom.a)};
        }
        stream.push_back(v);
    }
    builder.Clear();
    builder.AddUIVertexTriangleStream(stream);
}

}  // namespace components
