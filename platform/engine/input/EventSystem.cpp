/*
 * Process takes the actions due this frame and runs Step for each, then Retest for live pointers
 * that had none. Both go through TestAt, which refreshes the pointer's record, and then Hover;
 * Step goes on to Press, Drag, Release or Scroll, which rely on the hit found there. Handlers of
 * one pointer all receive the same record, so its fields are set before a call and cleared after
 * the last one that needs them. Targets are kept as Ref and read again after handlers have run,
 * since a handler may destroy them.
 */
#include "platform/engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/PointerHandlers.h"

namespace engine {

namespace {

// Whether a component may get events now. The first line must come first, since the scene object
// is asked only of an attached component. A Behaviour must also be enabled, while other components
// only need an active object.
bool Receives(const Component& component) {
    if (component.IsDestroyed() || component.IsBeingDestroyed() || !component.IsAttached()) return false;
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
    return component.GetSceneObject().IsActiveInHierarchy();
}

template <class H>
bool HasReceiver(const SceneObject& object) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (dynamic_cast<const H*>(&component) && Receives(component)) return true;
    }
    return false;
}

// The nearest object from `from` up its parents with a receiving H, or null.
template <class H>
SceneObject* FindReceiver(SceneObject* from) {
    // A null start gives null, so callers can pass the object of an empty hit.
    for (Transform* at = from ? &from->GetTransform() : nullptr; at; at = at->GetParent()) {
        if (HasReceiver<H>(at->GetSceneObject())) return &at->GetSceneObject();
    }
    return nullptr;
}

// Calls `call` on every receiving H of the object. The receivers are taken first: a handler may
// add, remove or disable components, or destroy the object.
template <class H, class Call>
void Deliver(SceneObject* object, const char* hook, Call call) {
    if (!object) return;
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (dynamic_cast<H*>(&component) && Receives(component)) receivers.emplace_back(&component);
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        // Checked again, as a handler called earlier in this loop may have destroyed, detached or
        // disabled this one.
        if (!component || !Receives(*component)) continue;
        component->CallHook(hook, [&] { call(*dynamic_cast<H*>(component)); });
    }
}

// Ids other than -2 and -3, touches included, count as the left button.
PointerEventData::InputButton ButtonOf(int pointerId) {
    if (pointerId == -2) return PointerEventData::InputButton::Right;
    if (pointerId == -3) return PointerEventData::InputButton::Middle;
    return PointerEventData::InputButton::Left;
}

// The chain from `object` up to the root, the object first.
std::vector<SceneObject*> ChainOf(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (Transform* at = object ? &object->GetTransform() : nullptr; at; at = at->GetParent()) {
        chain.push_back(&at->GetSceneObject());
    }
    return chain;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

// Each call adds another hook, so installing twice would run Process twice a frame. The hook holds
// the world by reference.
World::HookId EventSystem::Install(World& world) {
    return world.AddPhaseHook(FramePhase::Pointer, "pointer events", [&world] { Of(world).Process(); });
}

void EventSystem::SetDragThreshold(float pixels) {
    // The finite test also catches NaN, which would pass the comparison with 0.
    if (!std::isfinite(pixels) || pixels < 0) {
        throw std::invalid_argument("the drag threshold must be 0 or more pixels, got " + std::to_string(pixels));
    }
    dragThreshold_ = pixels;
}

// Keeps testers_ sorted by Order, on which TestAt relies when it takes the first hit. Equal orders
// stay in the order added: a new 10 among 0, 10, 20 goes just before the 20. Order is compared
// only here, so a later change of its value would not move the tester.
void EventSystem::InsertTester(Tester tester) {
    const int order = tester.tester->Order();
    auto at = std::find_if(testers_.begin(), testers_.end(),
                           [&](const Tester& other) { return other.tester->Order() > order; });
    testers_.insert(at, std::move(tester));
}

void EventSystem::AddRayTester(std::unique_ptr<PointerRayTester> tester) {
    if (!tester) throw std::invalid_argument("EventSystem::AddRayTester: no tester");
    PointerRayTester* raw = tester.get();
    InsertTester({raw, std::move(tester)});
}

void EventSystem::AddRayTester(PointerRayTester& tester) { InsertTester({&tester, nullptr}); }

// Also destroys the tester when the event system owns it, so the reference must not be used
// afterwards. One that was not added is ignored.
void EventSystem::RemoveRayTester(PointerRayTester& tester) {
    std::erase_if(testers_, [&](const Tester& entry) { return entry.tester == &tester; });
}

std::vector<PointerHit> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<PointerHit> hits;
    for (const Tester& entry : testers_) entry.tester->Raycast(screenPoint, hits);
    return hits;
}

void EventSystem::Feed(const PointerAction& action) { queue_.Add(action); }

void EventSystem::Play(const PointerScript& script) { queue_.Append(script); }

// Records are never erased and a map does not move its nodes, so the result stays valid as long as
// the event system, and its contents change with later steps.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second.data;
}

void EventSystem::Process() {
    std::set<int> stepped;
    // Several actions of one pointer in the same frame are separate steps, each with its own ray
    // test and delta.
    for (const PointerAction& action : queue_.TakeDue(world_.GetClock().frameCount())) {
        auto [entry, added] = pointers_.try_emplace(action.pointerId);
        if (added) {
            // A pointer's first action carries a position (PointerScript checks), so it starts still.
            entry->second.data.pointerId = action.pointerId;
            entry->second.data.button = ButtonOf(action.pointerId);
            entry->second.data.position = action.position.value_or(Vector2{});
        }
        Step(entry->second, action);
        stepped.insert(action.pointerId);
    }
    for (auto& [id, pointer] : pointers_) {
        // Pointers that had a step are left out: testing them again would reset the delta and
        // scrollDelta that the step left in the record.
        if (pointer.live && !stepped.count(id)) Retest(pointer);
    }
}

void EventSystem::TestAt(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    // Needs the old position, so it comes before the assignment: from (10, 5) to (14, 5) gives (4,
    // 0).
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = {};
    data.used = false;
    const std::vector<PointerHit> hits = RaycastAll(position);
    // With no hit, the record still gets the position but an empty object, which later lookups
    // treat as no target.
    data.currentHit = hits.empty() ? PointerHit{{}, position, 0} : hits.front();
}

void EventSystem::Step(Pointer& pointer, const PointerAction& action) {
    // Ids from 0 up are touches; negative ones are mouse buttons.
    const bool touch = action.pointerId >= 0;
    // A touch starts where it is pressed, so its first step has no movement.
    if (touch && !pointer.down && action.position) pointer.data.position = *action.position;
    TestAt(pointer, action.position.value_or(pointer.data.position));
    // A mouse pointer is retested every frame from its first action on, a touch only from press to
    // release.
    pointer.live = !touch || pointer.down || action.kind == PointerAction::Kind::Press;
    // Hover comes before the action, so an object gets its enter before its down.
    Hover(pointer, pointer.data.currentHit.object.Get());
    switch (action.kind) {
        case PointerAction::Kind::Press:
            if (!pointer.down) Press(pointer);
            break;
        case PointerAction::Kind::Move:
            if (pointer.down) Drag(pointer);
            break;
        case PointerAction::Kind::Release:
            if (!pointer.down) break;
            // The release may carry a new position. Dragging to it first can still cross the
            // threshold, which then rules out the click.
            Drag(pointer);
            Release(pointer);
            if (touch) {
                Hover(pointer, nullptr);
                pointer.live = false;
            }
            break;
        case PointerAction::Kind::Scroll:
            Scroll(pointer, action.scroll);
            break;
    }
}

// Moves nothing, so it leaves out Drag: a pointer held still sends no drag events, even when
// objects move beneath it.
void EventSystem::Retest(Pointer& pointer) {
    TestAt(pointer, pointer.data.position);
    Hover(pointer, pointer.data.currentHit.object.Get());
}

void EventSystem::Hover(Pointer& pointer, SceneObject* over) {
    PointerEventData& data = pointer.data;
    // Null when nothing was hovered or when the hovered object is gone. Its parents can then no
    // longer be found from it, which is why pointer.hovered keeps the whole entered chain.
    SceneObject* current = data.pointerEnter.Get();
    if (over && current == over) return;
    if (!over || !current) {
        // Leaving everything, or coming in from nowhere: every object hovered so far is left.
        auto hovered = std::move(pointer.hovered);
        pointer.hovered.clear();
        for (const Ref<SceneObject>& object : hovered) {
            Deliver<PointerExitHandler>(object.Get(), "OnPointerExit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(data); });
        }
        if (!over) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    const std::vector<SceneObject*> newChain = ChainOf(over);
    const std::vector<SceneObject*> oldChain = ChainOf(current);
    // The first object of the new chain that is also in the old one. Going from Root/Panel/A to
    // Root/Panel/B it is Panel: A gets exit, B gets enter, Panel and Root get nothing. Moving from
    // a child to its parent, only the child gets exit. It stays null when the chains share
    // nothing, and both loops then go up to the root.
    SceneObject* shared = nullptr;
    for (SceneObject* object : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), object) != oldChain.end()) {
            shared = object;
            break;
        }
    }
    for (SceneObject* object : oldChain) {
        if (object == shared) break;
        std::erase_if(pointer.hovered, [&](const Ref<SceneObject>& ref) { return ref.Get() == object; });
        Deliver<PointerExitHandler>(object, "OnPointerExit", [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two loops: exit handlers still read the old object here, enter handlers
    // the new one.
    data.pointerEnter = over;
    // Held as references: an enter handler may destroy what comes after it in the chain.
    std::vector<Ref<SceneObject>> entered(newChain.begin(), newChain.end());
    for (const Ref<SceneObject>& object : entered) {
        if (object.Get() == shared) break;
        // Recorded before the call and whether or not the object has an enter handler, so an exit
        // handler alone is also served later.
        pointer.hovered.push_back(object);
        Deliver<PointerEnterHandler>(object.Get(), "OnPointerEnter",
                                     [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    SceneObject* hit = data.currentHit.object.Get();
    SceneObject* target = FindReceiver<PointerDownHandler>(hit);
    if (!target) target = FindReceiver<PointerClickHandler>(hit);
    const double now = world_.GetClock().unscaledTime();
    // lastPress is set by Release and clickTime by the previous press. Presses of one target at
    // 1.0, 1.2 and 1.4 count 1, 2, 3; a next one at 1.8 starts again at 1. A press on no target
    // always counts 1.
    const bool again = target && pointer.lastPress.Get() == target && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pointerPress = target;
    data.pointerDrag = FindReceiver<DragHandler>(hit);
    pointer.down = true;
    // Sent last, so the handler sees the finished press state.
    Deliver<PointerDownHandler>(target, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    SceneObject* target = data.pointerDrag.Get();
    if (!target) return;
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // begins the drag, while (6, 7) gives 85 and waits. The distance is from the press
        // position, so slow small steps add up.
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold_ * dragThreshold_) return;
        data.dragging = true;
        // Stays false until the next press, so coming back to the press position does not bring
        // the click back.
        data.eligibleForClick = false;
        Deliver<BeginDragHandler>(target, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (data.delta.x == 0 && data.delta.y == 0) return;
    // Read again, since the begin handler may have destroyed the target.
    Deliver<DragHandler>(data.pointerDrag.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    SceneObject* target = data.pointerPress.Get();
    Deliver<PointerUpHandler>(target, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The up handler may have destroyed the target, in which case no click follows.
    target = data.pointerPress.Get();
    // If a child with only a down handler took the press and its parent handles clicks, the lookup
    // finds the parent, which is not the press target, so neither gets a click.
    if (target && data.eligibleForClick && FindReceiver<PointerClickHandler>(data.currentHit.object.Get()) == target) {
        Deliver<PointerClickHandler>(target, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Deliver<EndDragHandler>(data.pointerDrag.Get(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Saved before pointerPress is cleared, for the next press to compare with. The clearing waits
    // until here so that the up, click and end drag handlers can still read the press state.
    pointer.lastPress = data.pointerPress;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    pointer.down = false;
}

void EventSystem::Scroll(Pointer& pointer, Vector2 delta) {
    PointerEventData& data = pointer.data;
    // TestAt zeroed it earlier in this step, so it is set only now. It stays in the record until
    // the pointer's next test.
    data.scrollDelta = delta;
    SceneObject* target = FindReceiver<ScrollHandler>(data.currentHit.object.Get());
    Deliver<ScrollHandler>(target, "OnScroll", [&](ScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
