// A text as a scene stores it: its font by asset reference and its settings by name.
#include <gtest/gtest.h>

#include "engine/scene/SceneFixture.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/text/TextComponents.h"

namespace {

// Loads a text component from a scene file and reads its settings back. The constructor registers
// the text components and points the application at the fixture's folder, so that the font and
// scene written by the test can be found by LoadScene. The application settings are shared by the
// whole process, so the destructor resets them, and it does so before the base class and its
// folder are destroyed.
class TextScene : public enginetest::SceneFixture {
protected:
    TextScene() {
        engine::RegisterTextComponents();
        engine::Application::Settings settings;
        settings.dataPath = folder.str();
        engine::Application::Configure(settings);
    }
    ~TextScene() override { engine::Application::Reset(); }
};

TEST_F(TextScene, TheFontComesByReferenceAndTheSettingsByName) {
    folder.Write("Resources/fonts/fixed.json", R"({"fontSize": 30, "advance": 0.25})");
    // The font path leaves out the Resources folder, and the enumerations are stored as numbers:
    // alignment 4 reads back as MiddleCenter.
    WriteScene("Main", R"({"objects": [{"name": "Label", "components": [{"type": "Text", "fields": {
        "font": {"asset": "fonts/fixed.json"}, "text": "ab", "fontSize": 40, "alignment": 4,
        "supportRichText": false, "lineSpacing": 1.5, "horizontalOverflow": 1, "verticalOverflow": 1}}]}]})");
    scenes.LoadScene("Main");
    auto* text = world.Find("Label")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->font(), nullptr);
    EXPECT_EQ(text->font()->GetAdvance(U'a', 40), 10);
    EXPECT_EQ(text->text(), "ab");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->supportRichText());
    EXPECT_EQ(text->lineSpacing(), 1.5f);
    EXPECT_EQ(text->horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow(), engine::VerticalWrapMode::Overflow);
    // Two characters of 0.25 * 40 = 10 each; the font's own size of 30 would give 15.
    EXPECT_EQ(text->preferredWidth(), 20);
}

}  // namespace
