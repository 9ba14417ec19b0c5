#pragma once
// Turns pointer input into handler calls (PointerHandlers.h), once per frame in the world's
// Pointer phase once installed; one per world (World::Extension). Input comes as pointer
// actions fed for exact frames (PointerScript); each action is one step of its pointer, and a
// pointer without an action this frame is tested again where it stands, so objects that move
// under it are entered and left.
//
// Who receives an event: from the object hit, up its parents, the nearest object with an active
// and enabled component implementing the event's handler; there every such component receives
// it, in component order. Enter, exit, up and click go to the named object itself.
//
// One step of a pointer:
//   1. The ray test at its position: the testers' hits, first hit wins (PointerRayTester).
//   2. Hover: when the object under it changes, exit goes to the objects it leaves (the old one
//      and its parents below the first parent both share), then enter to those it comes into,
//      each from the child up. A touch hovers only while down; its release leaves everything.
//   3. Press: the press target is the nearest down handler, else the nearest click handler; the
//      drag target is the nearest drag handler, fixed until the release. Down goes to the press
//      target.
//   4. Movement while down: once the pointer is the drag threshold (pixels, default 10) or more
//      from where it was pressed, begin drag goes to the drag target; then, and on every later
//      movement, drag. A drag that began ends the chance of a click.
//   5. Release: up to the press target; click to the press target when the nearest click
//      handler under the pointer is the press target and no drag began; end drag to the drag
//      target when a drag began.
//   6. Scroll (mouse only): to the nearest scroll handler.
// An exception from a handler is reported on the console (Component::CallHook) and the events
// go on; the handler stays, so the next event calls it again.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/input/PointerEventData.h"
#include "platform/engine/input/PointerRayTester.h"
#include "platform/engine/input/PointerScript.h"

namespace engine {

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;
    // Presses of one target closer than this (unscaled seconds) count up clickCount.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit EventSystem(World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Of(World& world) { return world.Extension<EventSystem>(); }
    // Runs Process in the Pointer phase of every frame of the world; once per world.
    static World::HookId Install(World& world);

    World& GetWorld() const { return world_; }

    float GetDragThreshold() const { return dragThreshold_; }
    // std::invalid_argument unless finite and 0 or more.
    void SetDragThreshold(float pixels);

    // A tester the event system owns, or one it only borrows (removed before it goes).
    void AddRayTester(std::unique_ptr<PointerRayTester> tester);
    void AddRayTester(PointerRayTester& tester);
    void RemoveRayTester(PointerRayTester& tester);
    // Every tester's hits, in the order they count.
    std::vector<PointerHit> RaycastAll(Vector2 screenPoint) const;

    // Queues input; checked against what is queued already (PointerScript::Add).
    void Feed(const PointerAction& action);
    void Play(const PointerScript& script);
    bool HasQueuedInput() const { return !queue_.Empty(); }

    // The record of a pointer that has had an action, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // The frame step, as the Pointer phase runs it.
    void Process();

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool live = false;  // hovers and is tested again each frame
        Ref<SceneObject> lastPress;  // the press target of the last release, for clickCount
        std::vector<Ref<SceneObject>> hovered;
    };
    struct Tester {
        PointerRayTester* tester;
        std::unique_ptr<PointerRayTester> owned;
    };

    void Step(Pointer& pointer, const PointerAction& action);
    void Retest(Pointer& pointer);
    void Hover(Pointer& pointer, SceneObject* over);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer);
    void Scroll(Pointer& pointer, Vector2 delta);
    void TestAt(Pointer& pointer, Vector2 position);
    void InsertTester(Tester tester);

    World& world_;
    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Tester> testers_;
    PointerScript queue_;
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
