#include "platform/engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneFixture.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/EventSystem.h"

namespace {

// A scene's button whose click list hides the door, with a listener added at run time after it.
class ButtonScene : public enginetest::SceneFixture {
protected:
    ButtonScene() {
        engine::Screen::SetResolution(400, 300);
        engine::EngineComponents::Register();
        engine::InstallEventSystem(world);
        WriteScene("Menu", R"({"objects": [
            {"name": "Door", "id": "door"},
            {"name": "ui", "components": [{"type": "Canvas"}], "children": [
                {"name": "Open", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                         "sizeDelta": [100, 50]}},
                    {"type": "Image"},
                    {"type": "Button", "fields": {"onClick": [{"target": "door", "method": "SetActive", "argument": false}]}}
                ]}
            ]}
        ]})");
        scenes.LoadScene("Menu");
        button = world.Find("ui/Open")->GetComponent<engine::Button>();
        button->onClick->AddListener([this] { calls.push_back(world.Find("Door") ? "door open" : "door shut"); });
    }
    ~ButtonScene() override { engine::Screen::Reset(); }

    void Tap(engine::Vector2 at) {
        engine::PointerScript script;
        const std::int64_t next = world.GetClock().frameCount() + 1;
        script.Press(next, at);
        script.Release(next + 1);
        engine::EventSystem::Of(world).Play(script);
        world.Step(0.1f);
        world.Step(0.1f);
    }

    engine::Button* button;
    std::vector<std::string> calls;
};

TEST_F(ButtonScene, ClickRunsTheScenesCallsThenTheListeners) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick->GetPersistentEventCount(), 1u);
    Tap({150, 20});  // beside it
    EXPECT_TRUE(calls.empty());
    Tap({50, 20});
    EXPECT_EQ(calls, std::vector<std::string>{"door shut"});
}

TEST_F(ButtonScene, NotInteractableOrDisabledIgnoresClicks) {
    button->interactable = false;
    Tap({50, 20});
    button->interactable = true;
    button->SetEnabled(false);
    Tap({50, 20});
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(world.Find("Door"), nullptr);
}

TEST_F(ButtonScene, FailingCallIsReportedAndRunsAgainNextClick) {
    button->onClick->RemoveAllListeners();
    button->onClick->AddListener([this] {
        calls.push_back("boom");
        throw std::runtime_error("no handle");
    });
    Tap({50, 20});
    Tap({50, 20});
    EXPECT_EQ(calls, (std::vector<std::string>{"boom", "boom"}));
    const auto errors = console.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Button.OnPointerClick on 'Open'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no handle"), std::string::npos) << errors[0];
}

}  // namespace
