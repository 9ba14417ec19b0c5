// The text element on a canvas: its mesh from the layout, pixel snapping, the dirty-vertices
// callbacks, rebuilds when its font's texture is rebuilt, and mesh effects after the build.
#include "platform/engine/text/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/UIFixture.h"
#include "platform/engine/text/MeshEffect.h"
#include "platform/engine/text/TextFontRegistry.h"

namespace {

using engine::Text;

// Moves every vertex 1000 units right while active.
class Shift : public engine::MeshEffect {
public:
    // Reads the mesh as a flat list of triangle corners, moves them and puts them back. Clear has
    // to come before the add, or the unshifted geometry would stay beside the moved copy.
    void ModifyMesh(engine::MeshBuilder& builder) override {
        if (!IsActive()) return;
        std::vector<engine::UIVertex> stream;
        builder.GetUIVertexStream(stream);
        for (auto& v : stream) v.position.x += 1000;
        builder.Clear();
        builder.AddUIVertexTriangleStream(stream);
    }
};

class TextElement : public enginetest::UIFixture {
protected:
    // The text gets a 100 by 100 rect, which is why its left edge lies at x = -50 in the tests
    // below.
    TextElement() {
        canvas = AddCanvas("ui");
        text = world.CreateObject("label", &canvas->GetTransform())->AddComponent<Text>();
        text->GetRectTransform().SetSizeDelta({100, 100});
        text->SetFont(font);
        text->SetFontSize(30);
    }
    void Frame() { world.Step(kFrame); }

    // The test shares ownership of the font, so it outlives the SetFont(nullptr) in one of the
    // tests. The canvas and text pointers below do not own what they point to.
    std::shared_ptr<engine::Font> font = std::make_shared<engine::Font>("fixed", 30);
    engine::Canvas* canvas;
    Text* text;
};

TEST_F(TextElement, MeshIsTheLayoutScaledAndSnappedWithoutTheTrailingQuad) {
    canvas->SetScaleFactor(2);
    text->GetRectTransform().SetAnchoredPosition({0.25f, 0.4f});
    text->SetText("ab");
    Frame();
    const auto& layout = text->cachedTextGenerator().verts();
    const auto& mesh = text->GetMesh();
    // Four vertices a quad: "ab" lays out as three quads, the last one trailing, and only the
    // first two reach the mesh.
    ASSERT_EQ(layout.size(), 12u);
    ASSERT_EQ(mesh.size(), 8u);
    // The upper-left reference (-50, 50) lies at screen (0.5, 150.8), snapped to (1, 151): in
    // local units that is a move of (0.25, 0.1).
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        // The layout is in pixels, so it is divided by the scale factor of 2. The snap is divided
        // likewise: (1 - 0.5) / 2 = 0.25 across and (151 - 150.8) / 2 = 0.1 up.
        EXPECT_NEAR(mesh[i].position.x, layout[i].position.x / 2 + 0.25f, 1e-4) << i;
        EXPECT_NEAR(mesh[i].position.y, layout[i].position.y / 2 + 0.1f, 1e-4) << i;
    }
    EXPECT_EQ(mesh[0].position.x, mesh[3].position.x) << "upper-left, upper-right, lower-right, lower-left";
    EXPECT_GT(mesh[0].position.y, mesh[3].position.y);
}

TEST_F(TextElement, WithoutAFontTheMeshStays) {
    text->SetText("ab");
    Frame();
    // Takes a copy, so the comparison still holds the old vertices if the element's mesh changes.
    const auto before = text->GetMesh();
    ASSERT_EQ(before.size(), 8u);
    text->SetFont(nullptr);
    text->SetText("abc");
    Frame();
    EXPECT_EQ(text->GetMesh().size(), before.size());
    // Vertex 4 is the first corner of the second quad; its place shows that the old "ab" mesh was
    // kept.
    EXPECT_EQ(text->GetMesh()[4].position.x, before[4].position.x);
}

TEST_F(TextElement, DirtyCallbacksRunAtEachMarkUntilUnregistered) {
    int calls = 0;
    const auto id = text->RegisterDirtyVerticesCallback([&] { ++calls; });
    text->SetText("a");
    text->SetText("a");
    EXPECT_EQ(calls, 1) << "the same text changes nothing";
    text->SetColor(enginetest::kRed);
    EXPECT_EQ(calls, 2);
    text->UnregisterDirtyVerticesCallback(id);
    // This text does differ from "a", so the count stays at 2 only because the callback is gone.
    text->SetText("b");
    EXPECT_EQ(calls, 2);
}

TEST_F(TextElement, FontTextureRebuildsReachTheFontsTextsByName) {
    const auto rebuild = engine::TextFontRegistry::FindNonPublicStatic("RebuildForFont");
    ASSERT_TRUE(rebuild);
    EXPECT_EQ(rebuild->description, "void RebuildForFont(Font)");
    // The lookup by name offers only some functions; a name it does not offer gives an empty
    // result instead of an error.
    EXPECT_FALSE(engine::TextFontRegistry::FindNonPublicStatic("TrackText"));
    EXPECT_EQ(engine::TextFontRegistry::TextsOf(font.get()), (std::vector<Text*>{text}));

    text->SetText("a");
    Frame();
    const int built = text->GetRebuildCount();
    rebuild->invoke(font.get());
    // The notification is followed by a frame before counting, as the mesh is rebuilt during Step.
    Frame();
    EXPECT_EQ(text->GetRebuildCount(), built + 1);
    text->SetDisableFontTextureRebuiltCallback(true);
    rebuild->invoke(font.get());
    Frame();
    EXPECT_EQ(text->GetRebuildCount(), built + 1) << "a text that ignores the notification";
    text->SetEnabled(false);
    // A disabled text leaves its font's list, so later rebuilds of the texture no longer reach it.
    EXPECT_TRUE(engine::TextFontRegistry::TextsOf(font.get()).empty());
}

TEST_F(TextElement, MeshEffectsEditTheBuiltMesh) {
    text->SetText("a");
    auto* shift = text->GetSceneObject().AddComponent<Shift>();
    Frame();
    ASSERT_EQ(text->GetMesh().size(), 4u);
    // The left edge at -50 plus the effect's 1000 gives 950.
    EXPECT_EQ(text->GetMesh()[0].position.x, 950);
    shift->SetEnabled(false);
    Frame();
    EXPECT_EQ(text->GetMesh()[0].position.x, -50) << "disabling the effect rebuilt the mesh without it";
}

}  // namespace
