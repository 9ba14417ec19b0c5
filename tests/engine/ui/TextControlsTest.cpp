// Input fields, layout elements with the horizontal self-sizing step, the standard image control
// and the layer names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/LayerMask.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/DefaultControls.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"

namespace {

TEST(InputFieldEvents, EveryChangeReachesTheListenersWithTheNewText) {
    engine::World world;
    auto* field = world.CreateObject("input")->AddComponent<engine::InputField>();
    std::vector<std::string> heard;
    const auto id = field->AddValueChangedListener([&](const std::string& value) { heard.push_back(value); });
    field->SetText("ab");
    field->SetText("ab");
    EXPECT_EQ(heard, (std::vector<std::string>{"ab"})) << "the same text tells no one";

    // A listener that trims the text sets it from inside the call: the listeners hear it again.
    field->AddValueChangedListener([&](const std::string& value) {
        if (value.size() > 2) field->SetText(value.substr(0, 2));
    });
    field->SetText("xyz");
    EXPECT_EQ(field->text(), "xy");
    EXPECT_EQ(heard, (std::vector<std::string>{"ab", "xyz", "xy"}));
    field->RemoveValueChangedListener(id);
    field->SetText("q");
    EXPECT_EQ(heard.size(), 3u);
}

class SelfSizing : public testing::Test {
protected:
    SelfSizing() {
        object = world.CreateObject("label");
        text = object->AddComponent<engine::Text>();
        text->SetFont(std::make_shared<engine::Font>("fixed", 20));
        text->SetFontSize(20);
        element = object->AddComponent<engine::LayoutElement>();
        element->SetEnabled(false);
        fitter = object->AddComponent<engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    float Width() { return text->GetRectTransform().GetRect().width; }

    engine::World world;
    engine::SceneObject* object;
    engine::Text* text;
    engine::LayoutElement* element;
    engine::ContentSizeFitter* fitter;
};

TEST_F(SelfSizing, TheRectTakesThePreferredWidthAtOnce) {
    text->SetText("abcd");
    EXPECT_EQ(Width(), 40) << "four characters of 10";
    element->SetPreferredWidth(25);
    EXPECT_EQ(Width(), 40) << "a disabled layout element asks for nothing";
    element->SetEnabled(true);
    EXPECT_EQ(Width(), 25);
    element->SetPreferredWidth(-1);
    EXPECT_EQ(Width(), 40) << "a width below 0 leaves it to the text";
    element->SetEnabled(false);
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::Unconstrained);
    text->SetText("abcdefgh");
    EXPECT_EQ(Width(), 40);
}

TEST(StandardControls, AnImageIsARootObjectWithoutASprite) {
    engine::World world;
    engine::SceneObject* object = engine::DefaultControls::CreateImage(world, {});
    EXPECT_EQ(object->GetName(), "Image");
    EXPECT_EQ(object->GetTransform().GetParent(), nullptr);
    auto* image = object->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(image->GetRectTransform().GetSizeDelta(), (engine::Vector2{100, 100}));
}

TEST(LayerNames, TheBuiltInLayersHaveNames) {
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("ui"), -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(engine::LayerMask::LayerToName(3), "");
    EXPECT_EQ(engine::LayerMask::LayerToName(32), "");
}

}  // namespace
