// The mirror effect on a mesh builder and on an image: reflected heights, the colour ramp worked
// out from the graphic's colour, and the untouched cases.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/text/MeshBuilder.h"
#include "src/components/text/Mirror.h"
#include "tests/support/TestHost.h"

namespace engine {
// Has to stand in Color32's own namespace, where GoogleTest finds it by argument-dependent lookup.
// The unary plus turns the 8-bit channels into ints, which print as numbers and not as characters.
inline void PrintTo(Color32 c, std::ostream* out) { *out << +c.r << "," << +c.g << "," << +c.b << "," << +c.a; }
}  // namespace engine

namespace {

using components::Mirror;
using engine::Color32;
using engine::UIVertex;

// Gives every attribute a value that can be recognised after the reflection. The uv0 divisors map
// the 10 by 100 quad to the range 0 to 1.
UIVertex Vertex(float x, float y) {
    UIVertex v;
    v.position = {x, y, 3};
    v.color = {10, 20, 30, 40};  // must not reach the reflection
    v.uv0 = {x / 10, y / 100};
    v.normal = {0, 1, 0};
    v.tangent = {0, 0, 1, 1};
    return v;
}

// An Image with a Mirror; the rows feed the effect a builder of their own.
class MirrorEffect : public testing::Test {
protected:
    MirrorEffect() {
        engine::EngineComponents::Register();
        engine::SceneObject* object = host.World().CreateObject("mirrored");
        image = object->AddComponent<engine::Image>();
        mirror = object->AddComponent<Mirror>();
    }

    testsupport::TestHost host;
    engine::Image* image;
    Mirror* mirror;
};

TEST_F(MirrorEffect, ReflectsBelowWithARampFromTheGraphicsColour) {
    enum class Mesh { Tall, Flat, Empty };
    struct Reflected {
        float y;
        Color32 color;
    };
    // A reflected height is bottom - distance - (y - bottom) * scale: with a gap of 10 and scale
    // 0.5, the top at 100 goes to 0 - 10 - 50 = -60. Alpha falls with the scale, 255 at the near
    // edge and 127 at the far edge for 0.5, or 0 for 1. In the coloured row red moves half of the
    // way from 200 to 255, and 227.5 is cut to 227.
    const struct {
        const char* name;
        Mesh mesh;
        engine::Color color;
        float distance;
        float scale;
        bool active;
        std::size_t count;
        // The names refer to the source vertex: `low` is the near edge of the reflection and so
        // its higher side.
        Reflected low, high;  // of the vertices at the mesh's lowest and highest height
    } cases[] = {
        {"half height", Mesh::Tall, {1, 1, 1, 1}, 0, 0.5f, true, 12, {0, {255, 255, 255, 255}}, {-50, {255, 255, 255, 127}}},
        {"full height", Mesh::Tall, {1, 1, 1, 1}, 0, 1, true, 12, {0, {255, 255, 255, 255}}, {-100, {255, 255, 255, 0}}},
        {"a gap", Mesh::Tall, {1, 1, 1, 1}, 10, 0.5f, true, 12, {-10, {255, 255, 255, 255}}, {-60, {255, 255, 255, 127}}},
        {"a coloured graphic", Mesh::Tall, {200 / 255.0f, 100 / 255.0f, 0, 1}, 0, 0.5f, true, 12,
         {0, {200, 100, 0, 255}}, {-50, {227, 177, 0, 127}}},
        {"a flat mesh", Mesh::Flat, {1, 1, 1, 1}, 5, 0.5f, true, 12, {35, {0, 0, 0, 0}}, {35, {0, 0, 0, 0}}},
        {"an inactive effect", Mesh::Tall, {1, 1, 1, 1}, 0, 0.5f, false, 6, {}, {}},
        {"an empty mesh", Mesh::Empty, {1, 1, 1, 1}, 0, 0.5f, true, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetColor(c.color);
        mirror->distance = c.distance;
        mirror->scale = c.scale;
        mirror->SetEnabled(c.active);
        engine::MeshBuilder builder;
        const float top = c.mesh == Mesh::Flat ? 40 : 100;
        const float bottom = c.mesh == Mesh::Flat ? 40 : 0;
        if (c.mesh != Mesh::Empty)
            builder.AddUIVertexQuad({Vertex(0, bottom), Vertex(0, top), Vertex(10, top), Vertex(10, bottom)});
        std::vector<UIVertex> before;
        // The stream lists the corners of triangles, so the quad's four vertices come out as six
        // entries, and a reflected mesh has twelve.
        builder.GetUIVertexStream(before);

        mirror->ModifyMesh(builder);

        std::vector<UIVertex> after;
        builder.GetUIVertexStream(after);
        ASSERT_EQ(after.size(), c.count);
        // After reflecting, the builder holds one vertex for each stream entry, 12 in all. The
        // untouched rows skip this check, as their quad still has its four shared vertices.
        if (after.size() > before.size()) EXPECT_EQ(builder.currentVertCount(), static_cast<int>(c.count));
        for (std::size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(after[k].position, before[k].position);
            EXPECT_EQ(after[k].color, before[k].color);
        }
        // Nothing was added for the inactive effect and the empty mesh, so there is no reflection
        // to compare and their `low` and `high` stay unused.
        if (after.size() == before.size()) continue;
        const std::size_t n = before.size();
        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            const UIVertex& source = before[k];
            // The originals come first and the reflections follow in the same order, so entry k is
            // reflected in entry n + k.
            const UIVertex& reflected = after[n + k];
            // In the flat mesh bottom and top are both 40, so height cannot tell the edges apart;
            // all its vertices use `high`, which equals `low` in that row.
            const Reflected& expected = source.position.y == bottom && c.mesh != Mesh::Flat ? c.low : c.high;
            EXPECT_FLOAT_EQ(reflected.position.y, expected.y);
            EXPECT_EQ(reflected.color, expected.color);
            EXPECT_EQ(reflected.position.x, source.position.x);
            EXPECT_EQ(reflected.position.z, source.position.z);
            EXPECT_EQ(reflected.uv0, source.uv0);
            EXPECT_EQ(reflected.normal, source.normal);
            EXPECT_EQ(reflected.tangent.w, source.tangent.w);
        }
    }
}

TEST_F(MirrorEffect, AnImageShowsItsReflection) {
    engine::RenderSystem::Install(host.World());
    auto* canvas = host.World().CreateObject("ui")->AddComponent<engine::Canvas>();
    engine::SceneObject* object = host.World().CreateObject("picture", &canvas->GetTransform());
    auto* picture = object->AddComponent<engine::Image>();
    picture->GetRectTransform().SetSizeDelta({100, 100});
    // Keeps the effect's default settings; the heights below work out as no gap and a scale of
    // 0.5.
    object->AddComponent<Mirror>();
    host.Step();

    // The rectangle spans -50..50; its reflection runs down from -50 to -100, fading to half.
    const std::vector<UIVertex>& mesh = picture->GetMesh();
    // Four corners for the image and four for its reflection, where the stream in the test above
    // has six entries for each quad. Corner k + 4 reflects corner k: the top corner at 50 goes to
    // -50 - 100 * 0.5 = -100. The ASSERT also keeps the loop within the two arrays of eight.
    ASSERT_EQ(mesh.size(), 8u);
    const float heights[] = {-50, 50, 50, -50, -50, -100, -100, -50};
    const std::uint8_t alphas[] = {255, 255, 255, 255, 255, 127, 127, 255};
    for (std::size_t k = 0; k < mesh.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(mesh[k].position.y, heights[k]);
        EXPECT_EQ(mesh[k].color.a, alphas[k]);
    }
}

}  // namespace
