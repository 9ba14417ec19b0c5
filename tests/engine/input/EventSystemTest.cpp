// Who the event system picks for each event, and how testers, thresholds and handlers that change
// the scene under it behave. The order of the calls themselves is tested through Lua
// (tests/Extends/PointerForwarderTest.cpp).
#include "platform/engine/input/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIFixture.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/input/PointerHandlers.h"

namespace {

using engine::PointerEventData;
using enginetest::kRed;

// Points at the running fixture's list of calls. The handlers sit on components that the world
// creates, so they reach the list through this; it must be set whenever a handler may run.
std::vector<std::string>* journal = nullptr;

// Records every event it gets as "<object>.<event>"; `destroyOnDown` destroys its object then.
class Recorder : public engine::Behaviour,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::ScrollHandler {
public:
    bool destroyOnDown = false;

    void OnPointerDown(PointerEventData&) override {
        Note("down");
        // The note is written first and nothing follows the call, because this component goes away
        // with its object.
        if (destroyOnDown) GetWorld().DestroyImmediate(&GetSceneObject());
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& data) override { Note("click" + std::to_string(data.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    // The cast drops the fraction, so a delta of -3 is noted as "scroll-3" and not with decimals.
    void OnScroll(PointerEventData& data) override { Note("scroll" + std::to_string(static_cast<int>(data.scrollDelta.y))); }

private:
    void Note(const std::string& what) { journal->push_back(GetSceneObject().GetName() + "." + what); }
};

// Hits one object wherever the pointer is, ordered as asked.
class FixedTester : public engine::PointerRayTester {
public:
    FixedTester(engine::SceneObject& object, int order) : object_(&object), order_(order) {}
    int Order() const override { return order_; }
    void Raycast(engine::Vector2 point, std::vector<engine::PointerHit>& hits) override {
        // Reports the hit without looking at where the point is, so the order alone decides
        // whether this object wins.
        hits.push_back({object_, point, 0});
    }

private:
    engine::Ref<engine::SceneObject> object_;
    int order_;
};

class EventSystemTest : public enginetest::UIFixture {
protected:
    EventSystemTest() : events(&engine::EventSystem::Of(world)) {
        engine::InstallEventSystem(world);
        // The list is a member and so already exists when the constructor body runs.
        journal = &calls;
        canvas = AddCanvas("ui");
        button = AddGraphic("button", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    }
    // Cleared before the list is destroyed, so the global does not outlive what it points at.
    ~EventSystemTest() override { journal = nullptr; }

    // Hands the script over and steps the world. The frames must reach the script's last action,
    // so a Tap needs two.
    void Run(const engine::PointerScript& script, int frames) {
        events->Play(script);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // A press at `at` on the next frame and its release on the one after.
    engine::PointerScript Tap(engine::Vector2 at) const {
        engine::PointerScript script;
        // Script frames are the clock's own frame numbers, so a tap made later in a test must
        // start from the current count. Tests that write frames 1, 2 and 3 directly rely on a
        // fresh world.
        const std::int64_t next = world.GetClock().frameCount() + 1;
        script.Press(next, at);
        script.Release(next + 1);
        return script;
    }

    engine::EventSystem* events;
    std::vector<std::string> calls;
    engine::Canvas* canvas;
    engine::Graphic* button;
};

TEST_F(EventSystemTest, EveryEnabledHandlerOfTheNearestObjectReceives) {
    auto* parent = canvas->GetSceneObject().AddComponent<Recorder>();
    auto* off = button->GetSceneObject().AddComponent<Recorder>();
    off->SetEnabled(false);
    // The recorder on the button is disabled, so the press passes it by and goes up to the canvas
    // object.
    Run(Tap({10, 10}), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui.down", "ui.up", "ui.click1"}));

    calls.clear();
    off->SetEnabled(true);
    button->GetSceneObject().AddComponent<Recorder>();
    Run(Tap({10, 10}), 2);
    // Both recorders on the button get one event before either gets the next, and the canvas gets
    // none. The count is 1 although the taps follow closely, since the earlier one went to another
    // object.
    EXPECT_EQ(calls, (std::vector<std::string>{"button.down", "button.down", "button.up", "button.up",
                                               "button.click1", "button.click1"}));
    (void)parent;
}

TEST_F(EventSystemTest, TestersCountInTheirOrder) {
    button->GetSceneObject().AddComponent<Recorder>();
    engine::SceneObject& world3d = *world.CreateObject("world3d");
    world3d.AddComponent<Recorder>();
    // This order ranks after the graphics: at x = 10 the button wins, and at 150, past its width
    // of 100, the object behind it does.
    FixedTester behind(world3d, engine::PointerRayTester::kCollidersOrder);
    events->AddRayTester(behind);
    Run(Tap({10, 10}), 2);
    Run(Tap({150, 10}), 2);  // off the button
    EXPECT_EQ(calls, (std::vector<std::string>{"button.down", "button.up", "button.click1", "world3d.down",
                                               "world3d.up", "world3d.click1"}));
    // The tester was added by reference and lives on this stack frame, so it is taken out before
    // the test ends.
    events->RemoveRayTester(behind);

    calls.clear();
    world.Step(1.0f);  // so the next press counts as a first click
    // Here ownership passes to the event system. Order -1 comes before the graphics, so the object
    // now wins over the button at the same point.
    events->AddRayTester(std::make_unique<FixedTester>(world3d, -1));
    Run(Tap({10, 10}), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"world3d.down", "world3d.up", "world3d.click1"}));
}

TEST_F(EventSystemTest, PressesInQuickSuccessionCountUp) {
    button->GetSceneObject().AddComponent<Recorder>();
    Run(Tap({10, 10}), 2);
    Run(Tap({10, 10}), 2);  // 0.2 s after the first press
    // A second without a press breaks the series, so the third click counts as 1 again.
    world.Step(1.0f);
    Run(Tap({10, 10}), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"button.down", "button.up", "button.click1", "button.down",
                                               "button.up", "button.click2", "button.down", "button.up",
                                               "button.click1"}));
}

TEST_F(EventSystemTest, ThresholdIsASetting) {
    button->GetSceneObject().AddComponent<Recorder>();
    EXPECT_EQ(events->GetDragThreshold(), 10);
    EXPECT_THROW(events->SetDragThreshold(-1), std::invalid_argument);
    // With a threshold of 0 a move of one pixel, far below the default 10, starts a drag. The
    // release then ends the drag and no click follows.
    events->SetDragThreshold(0);
    engine::PointerScript script;
    script.Press(1, {10, 10});
    script.Move(2, {11, 10});
    script.Release(3);
    Run(script, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"button.down", "button.begin", "button.drag", "button.up",
                                               "button.end"}));
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectEndsItsEvents) {
    button->GetSceneObject().AddComponent<Recorder>()->destroyOnDown = true;
    engine::PointerScript script;
    script.Press(1, {10, 10});
    // A move of 50 pixels is well past the threshold, yet no drag begins because the pressed
    // object is gone.
    script.Move(2, {60, 10});
    script.Release(3);
    Run(script, 3);
    EXPECT_EQ(calls, std::vector<std::string>{"button.down"});
    // The pointer's own record remains after the release, but its reference to the destroyed
    // object reads as null.
    EXPECT_EQ(events->GetPointer(0)->pointerPress.Get(), nullptr);
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
    canvas->GetSceneObject().AddComponent<Recorder>();
    engine::PointerScript script;
    // Pointer -1 is the mouse, which needs a position before it can scroll. The button lies under
    // it but has no scroll handler, so the event goes up to the canvas object.
    script.Move(1, {10, 10}, -1);
    script.Scroll(2, {0, -3});
    Run(script, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"ui.scroll-3"});
}

// Objects that move under a pointer that stands still are entered and left.
class Hover : public engine::Behaviour, public engine::PointerEnterHandler, public engine::PointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { journal->push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { journal->push_back("exit"); }
};

TEST_F(EventSystemTest, StillPointerSeesWhatMovesUnderIt) {
    button->GetSceneObject().AddComponent<Hover>();
    engine::PointerScript script;
    // The mouse stops at x = 150, right of the button's 0 to 100. Shifted by 100, the button spans
    // 100 to 200 and is entered; moved back, it is left. Neither frame has a pointer action, so
    // what lies under the pointer must be looked up again without one.
    script.Move(1, {150, 10}, -1);
    Run(script, 1);
    button->GetRectTransform().SetAnchoredPosition({100, 0});
    Frame();
    button->GetRectTransform().SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
