/*
 * Checks when a World runs component hooks, from adding a component to the end of its world. The
 * ordering cases share one parameterised test: a case receives a fresh World, a Log and an expect
 * callback, changes objects or advances frames with World::Step, and calls expect to compare the
 * log with the hooks due since the previous checkpoint. The later tests cover references after
 * destruction, exceptions thrown from hooks, and the order of phases within a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HookRecorder.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"

using engine::Ref;
using engine::SceneObject;
using engine::World;
using enginetest::HookRecorder;
using enginetest::Log;

namespace {

constexpr float kFrame = 0.016f;

// The enabled flag is set before attaching because AddComponent can run Awake and OnEnable at
// once; with false, only Awake is logged. Ownership moves to the object, so the returned pointer
// is good only while the component exists. The cast is valid because the component passed in was
// created here as a HookRecorder.
HookRecorder* AddRecorder(SceneObject* object, Log& log, const std::string& label, bool enabled = true) {
    auto recorder = std::make_unique<HookRecorder>(log, label);
    recorder->SetEnabled(enabled);
    return static_cast<HookRecorder*>(object->AddComponent(std::move(recorder)));
}

// Each case acts on a fresh world and names, per checkpoint, the hooks run since the last one.
struct LifecycleCase {
    const char* name;
    std::function<void(World&, Log&, std::function<void(Log)>)> run;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RunsHooksInOrder) {
    Log log;  // before the world: its shutdown still logs
    World world;
    int checkpoint = 0;
    // Captures by reference, so the copies handed to a case still clear this log and advance this
    // counter. Clearing after the comparison is what limits the next checkpoint to new entries.
    auto expect = [&](Log expected) {
        EXPECT_EQ(log, expected) << "at checkpoint " << checkpoint;
        log.clear();
        ++checkpoint;
    };
    GetParam().run(world, log, expect);
}

const LifecycleCase kLifecycleCases[] = {
    {"AddOnActiveObject",
     [](World& world, Log& log, auto expect) {
         // Awake and OnEnable run inside the add call. Start waits for the next frame, where it
         // comes before the first Update, and the second frame shows that it runs once.
         AddRecorder(world.CreateObject("a"), log, "a");
         expect({"a:Awake", "a:OnEnable"});
         world.Step(kFrame);
         expect({"a:Start", "a:Update", "a:LateUpdate"});
         world.Step(kFrame);
         expect({"a:Update", "a:LateUpdate"});
     }},
    {"AddOnInactiveObjectWaitsForActivation",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         // Inactivity holds back even Awake, and passing frames change nothing. The missed hooks
         // run inside the later SetActive call, while Start again waits for a frame.
         object->SetActive(false);
         AddRecorder(object, log, "a");
         expect({});
         world.Step(kFrame);
         expect({});
         object->SetActive(true);
         expect({"a:Awake", "a:OnEnable"});
         world.Step(kFrame);
         expect({"a:Start", "a:Update", "a:LateUpdate"});
     }},
    {"DisabledBehaviourAwakesButWaitsToStart",
     [](World& world, Log& log, auto expect) {
         // Awake depends on the object being active, not on the component being enabled. Disabling
         // therefore holds back only OnEnable, Start and the frame hooks.
         HookRecorder* recorder = AddRecorder(world.CreateObject("a"), log, "a", false);
         expect({"a:Awake"});
         world.Step(kFrame);
         expect({});
         recorder->SetEnabled(true);
         expect({"a:OnEnable"});
         world.Step(kFrame);
         expect({"a:Start", "a:Update", "a:LateUpdate"});
     }},
    {"DeactivateAndReactivate",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         AddRecorder(object, log, "a");
         world.Step(kFrame);
         // Awake and Start are done by now, so the checkpoints below show that reactivation
         // repeats only OnEnable.
         log.clear();
         object->SetActive(false);
         expect({"a:OnDisable"});
         world.Step(kFrame);
         expect({});
         object->SetActive(true);
         expect({"a:OnEnable"});
         world.Step(kFrame);
         expect({"a:Update", "a:LateUpdate"});
     }},
    {"ChildDeactivatedByParent",
     [](World& world, Log& log, auto expect) {
         SceneObject* parent = world.CreateObject("p");
         SceneObject* child = world.CreateObject("c", &parent->GetTransform());
         AddRecorder(parent, log, "p");
         AddRecorder(child, log, "c");
         world.Step(kFrame);
         log.clear();
         // The change travels down the tree, parent first. The child's own flag stays true; only
         // its state in the hierarchy turns false.
         parent->SetActive(false);
         expect({"p:OnDisable", "c:OnDisable"});
         EXPECT_TRUE(child->IsActiveSelf());
         EXPECT_FALSE(child->IsActiveInHierarchy());
         world.Step(kFrame);
         expect({});
         // A child needs both its own flag and an active parent. With its own flag off, waking the
         // parent reaches the parent alone, and the child follows only when its flag is set again.
         child->SetActive(false);
         parent->SetActive(true);
         expect({"p:OnEnable"});
         child->SetActive(true);
         expect({"c:OnEnable"});
     }},
    {"MovingOutOfAndBackUnderInactiveParent",
     [](World& world, Log& log, auto expect) {
         SceneObject* parent = world.CreateObject("p");
         parent->SetActive(false);
         SceneObject* child = world.CreateObject("c", &parent->GetTransform());
         AddRecorder(child, log, "c");
         expect({});
         // Changing the parent changes the active state just as SetActive does. Out from under the
         // inactive parent the child becomes active for the first time, so Awake runs inside
         // SetParent; moving back disables it before any frame has started it.
         child->GetTransform().SetParent(nullptr, false);
         expect({"c:Awake", "c:OnEnable"});
         child->GetTransform().SetParent(&parent->GetTransform(), false);
         expect({"c:OnDisable"});
         world.Step(kFrame);
         expect({});
     }},
    {"DestroyImmediateRunsDisableThenDestroy",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         AddRecorder(object, log, "a");
         world.Step(kFrame);
         log.clear();
         // Both hooks run inside this call, without waiting for a frame.
         world.DestroyImmediate(object);
         expect({"a:OnDisable", "a:OnDestroy"});
         world.Step(kFrame);
         expect({});
     }},
    {"ParentDestroyDisablesTreeFirst",
     [](World& world, Log& log, auto expect) {
         SceneObject* parent = world.CreateObject("p");
         SceneObject* child = world.CreateObject("c", &parent->GetTransform());
         AddRecorder(parent, log, "p");
         AddRecorder(child, log, "c");
         log.clear();
         // The tree is handled in two passes: parent and child are both disabled before either
         // gets OnDestroy. Start is absent because no frame has run.
         world.DestroyImmediate(parent);
         expect({"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"});
     }},
    {"DestroyInsideUpdateIsDeferredToEndOfFrame",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         HookRecorder* recorder = AddRecorder(object, log, "a");
         // The object asks for its own destruction in the middle of a frame. It still gets its
         // LateUpdate, and its last two hooks come after b's LateUpdate, so the frame finishes
         // with the same set of objects it began with.
         recorder->onUpdate = [](HookRecorder& self) { engine::Destroy(&self.GetSceneObject()); };
         AddRecorder(world.CreateObject("b"), log, "b");
         log.clear();
         world.Step(kFrame);
         expect({"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable",
                 "a:OnDestroy"});
         world.Step(kFrame);
         expect({"b:Update", "b:LateUpdate"});
     }},
    {"DelayedDestroyWaitsForGameTime",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         AddRecorder(object, log, "a");
         world.Step(0.02f);
         log.clear();
         // The delay counts from now. Steps of 0.02 bring the elapsed time to 0.02, 0.04 and 0.06,
         // so the third is the first to pass 0.05, and that frame still runs in full before the
         // object goes.
         world.Destroy(object, 0.05f);
         world.Step(0.02f);
         world.Step(0.02f);
         expect({"a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"});
         world.Step(0.02f);
         expect({"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"});
     }},
    {"NeverActiveObjectIsDestroyedWithoutHooks",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         object->SetActive(false);
         AddRecorder(object, log, "a");
         // Awake never ran, so there is nothing to undo: OnDisable and OnDestroy are left out as
         // well.
         world.DestroyImmediate(object);
         expect({});
     }},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         HookRecorder* recorder = AddRecorder(object, log, "a");
         world.Step(kFrame);
         log.clear();
         recorder->onUpdate = [&log](HookRecorder& self) {
             self.onUpdate = nullptr;
             AddRecorder(&self.GetSceneObject(), log, "b");
         };
         world.Step(kFrame);
         // The new component wakes inside a's Update but gets no Start, Update or LateUpdate in
         // this frame. In the next one its Start comes before a's Update, because starting
         // precedes the updates of the whole world.
         expect({"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"});
         world.Step(kFrame);
         expect({"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"});
     }},
    {"DisabledDuringUpdateMissesItsOwnUpdate",
     [](World& world, Log& log, auto expect) {
         HookRecorder* first = AddRecorder(world.CreateObject("a"), log, "a");
         HookRecorder* second = AddRecorder(world.CreateObject("b"), log, "b");
         world.Step(kFrame);
         log.clear();
         // The order of updates matters here: a was added first, so it disables b before b's turn.
         // OnDisable runs at once, and b loses both Update and LateUpdate of the same frame.
         first->onUpdate = [second](HookRecorder&) { second->SetEnabled(false); };
         world.Step(kFrame);
         expect({"a:Update", "b:OnDisable", "a:LateUpdate"});
     }},
    {"RemoveComponent",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         HookRecorder* recorder = AddRecorder(object, log, "a");
         log.clear();
         // Takes effect immediately, unlike engine::Destroy on a component, which waits for the
         // end of the frame.
         object->RemoveComponent(*recorder);
         expect({"a:OnDisable", "a:OnDestroy"});
         EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
         world.Step(kFrame);
         expect({});
     }},
    {"DestroyingComponentLeavesObject",
     [](World& world, Log& log, auto expect) {
         SceneObject* object = world.CreateObject("a");
         HookRecorder* first = AddRecorder(object, log, "a");
         AddRecorder(object, log, "b");
         log.clear();
         // Both recorders sit on the same object. The destroyed one still lives through a full
         // frame, including its first Start, and the object goes on with the other.
         engine::Destroy(first);
         expect({});
         world.Step(kFrame);
         expect({"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable",
                 "a:OnDestroy"});
         world.Step(kFrame);
         expect({"b:Update", "b:LateUpdate"});
     }},
    {"AppEventsReachEveryActiveObject",
     [](World& world, Log& log, auto expect) {
         AddRecorder(world.CreateObject("a"), log, "a");
         AddRecorder(world.CreateObject("b"), log, "b", false);
         SceneObject* inactive = world.CreateObject("c");
         AddRecorder(inactive, log, "c");
         // Separates the two kinds of off: b is disabled on an active object and still receives
         // application events, while c sits on an inactive object and receives none. One event
         // reaches both receivers before the next is sent.
         inactive->SetActive(false);
         log.clear();
         world.SendApplicationPause(true);
         world.SendApplicationFocus(false);
         world.SendApplicationQuit();
         expect({"a:Pause(true)", "b:Pause(true)", "a:Focus(false)", "b:Focus(false)", "a:Quit", "b:Quit"});
     }},
    {"WorldShutdownDestroysEverything",
     [](World& world, Log& log, auto expect) {
         {
             // The inner scope ends the world while its object is alive, so its destructor has to
             // run the closing hooks.
             World inner;
             AddRecorder(inner.CreateObject("a"), log, "a");
             log.clear();
         }
         expect({"a:OnDisable", "a:OnDestroy"});
         // Makes the outer world current again after the second one has come and gone.
         world.MakeCurrent();
     }},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Destroy, RefsReadAbsentForObjectChildrenAndComponents) {
    Log log;  // before the world: its shutdown still logs
    World world;
    SceneObject* parent = world.CreateObject("p");
    SceneObject* child = world.CreateObject("c", &parent->GetTransform());
    Ref<SceneObject> parentRef = parent, childRef = child;
    Ref<HookRecorder> recorderRef = AddRecorder(child, log, "c");
    Ref<engine::Transform> transformRef = &child->GetTransform();
    // Only the parent is named, yet the references to the child, its recorder and its transform
    // must also expire, since the whole tree goes with it.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && recorderRef) << "a deferred destroy waits for the end of the frame";
    world.Step(kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.GetRootObjects().empty());
}

TEST(Destroy, TransformCannotBeDestroyedAlone) {
    World world;
    SceneObject* object = world.CreateObject("a");
    // An object cannot exist without its transform, so both ways of removing a component refuse it
    // with an exception at the call.
    EXPECT_THROW(engine::Destroy(&object->GetTransform()), std::invalid_argument);
    EXPECT_THROW(object->RemoveComponent(object->GetTransform()), std::invalid_argument);
}

TEST(Destroy, ObjectsNotKeptGoAndKeptOnesStay) {
    World world;
    SceneObject* kept = world.CreateObject("kept");
    SceneObject* keptChild = world.CreateObject("child", &kept->GetTransform());
    SceneObject* other = world.CreateObject("other");
    Ref<SceneObject> otherRef = other;
    world.DontDestroyOnLoad(*keptChild);  // marks its root
    EXPECT_TRUE(kept->IsKeptAcrossLoads());
    // The mark on the root covers the tree beneath it, so the child survives with its parent. It
    // is not a root itself, which is why one root is expected below.
    world.DestroyObjectsNotKept();
    EXPECT_FALSE(otherRef);
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(world.GetRootObjects().size(), 1u);
    EXPECT_EQ(world.GetRootObjects()[0], kept);
    EXPECT_EQ(kept->GetTransform().GetChildCount(), 1u);
}

TEST(Destroy, HookCannotAddToOrMoveIntoObjectBeingDestroyed) {
    engine::ConsoleRecorder console;
    Log log;
    World world;
    SceneObject* doomed = world.CreateObject("doomed");
    SceneObject* outsider = world.CreateObject("outsider");
    HookRecorder* recorder = AddRecorder(doomed, log, "d");
    // OnDisable runs when destruction has already begun, so adding a component there must be
    // refused. The refusal arrives as an error in the console and does not escape from
    // DestroyImmediate.
    recorder->onDisable = [&log](HookRecorder& self) {
        AddRecorder(&self.GetSceneObject(), log, "late");
    };
    world.DestroyImmediate(doomed);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "being destroyed"));
    EXPECT_THROW(outsider->GetTransform().SetParent(&doomed->GetTransform()), std::logic_error);
}

// Throws from the one hook named in failIn. Update counts its call before it may throw, so failing
// calls are counted too.
class Thrower : public engine::Behaviour {
public:
    const char* failIn = "";
    int updates = 0;
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override {
        ++updates;
        Fail("Update");
    }

private:
    void Fail(const std::string& hook) {
        // Compares the text, not the pointers, because one side is a std::string.
        if (hook == failIn) throw std::runtime_error("boom in " + hook);
    }
};

TEST(HookExceptions, AreReportedWithNamesAndTheFrameGoesOn) {
    engine::ConsoleRecorder console;
    Log log;
    World world;
    SceneObject* bad = world.CreateObject("Bad");
    auto thrower = std::make_unique<Thrower>();
    thrower->failIn = "Update";
    Thrower* raw = static_cast<Thrower*>(bad->AddComponent(std::move(thrower)));
    // The failing object was created first, so its exception comes ahead of the recorder's turn.
    // The recorder's complete log proves that the rest of the frame was not cut short.
    AddRecorder(world.CreateObject("good"), log, "g");
    log.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(raw->updates, 2) << "a failing Update runs again next frame";
    EXPECT_EQ(log, (Log{"g:Start", "g:Update", "g:LateUpdate", "g:Update", "g:LateUpdate"}));
    auto errors = console.Texts(engine::LogLevel::Error);
    // Two frames give two reports, one for each failing Update. The count is asserted before the
    // first entry is read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Exception in Thrower.Update on 'Bad': boom in Update");
}

TEST(HookExceptions, FailingAwakeOrStartDoesNotStopTheComponent) {
    engine::ConsoleRecorder console;
    World world;
    for (const char* hook : {"Awake", "Start"}) {
        auto thrower = std::make_unique<Thrower>();
        thrower->failIn = hook;
        // A failed Awake or Start still counts as done: the component gets its Update in the very
        // next frame, so one step gives one update. The world keeps the thrower from the first
        // pass, but raw points to the new one.
        Thrower* raw = static_cast<Thrower*>(world.CreateObject(hook)->AddComponent(std::move(thrower)));
        world.Step(kFrame);
        EXPECT_EQ(raw->updates, 1) << hook;
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, std::string("Thrower.") + hook)) << hook;
    }
}

TEST(HookExceptions, FrameHookFailureIsReportedAndOthersRun) {
    engine::ConsoleRecorder console;
    World world;
    int ran = 0;
    // Registered before the working hook in the same phase, so ran reaches 1 only if the exception
    // does not end the phase.
    world.AddPhaseHook(engine::FramePhase::Physics, "broken", [] { throw std::runtime_error("no physics"); });
    world.AddPhaseHook(engine::FramePhase::Physics, "fine", [&] { ++ran; });
    world.Step(kFrame);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Exception in frame hook 'broken': no physics"));
}

TEST(FrameOrder, PhaseHooksAndComponentHooksRunInFrameOrder) {
    Log log;  // before the world: its shutdown still logs
    World world;
    // With a fixed step of 0.01, a frame of 0.02 holds two fixed steps. FixedUpdate and the
    // FixedStep hook therefore alternate twice, after Start and before the single Physics phase.
    world.GetClock().SetFixedDeltaTime(0.01f);
    HookRecorder* recorder = AddRecorder(world.CreateObject("a"), log, "a");
    recorder->logFixedUpdate = true;
    using engine::FramePhase;
    for (auto [phase, name] : {std::pair{FramePhase::BeginFrame, "BeginFrame"}, {FramePhase::FixedStep, "FixedStep"},
                               {FramePhase::Physics, "Physics"}, {FramePhase::Pointer, "Pointer"},
                               {FramePhase::Render, "Render"}, {FramePhase::EndFrame, "EndFrame"}}) {
        // The hook runs after the loop has moved on, so it keeps its own copy of the name.
        world.AddPhaseHook(phase, name, [&log, name = std::string(name)] { log.push_back(name); });
    }
    log.clear();
    world.Step(0.02f);
    EXPECT_EQ(log, (Log{"BeginFrame", "a:Start", "a:FixedUpdate", "FixedStep", "a:FixedUpdate", "FixedStep",
                        "Physics", "Pointer", "a:Update", "a:LateUpdate", "Render", "EndFrame"}));
}

TEST(FrameOrder, RemovedPhaseHookStopsRunning) {
    World world;
    int calls = 0;
    World::HookId id = 0;
    // The hook needs its own id, which exists only once AddPhaseHook has returned. Capturing the
    // variable by reference lets it read the id later, when the first frame runs, and remove
    // itself from within its own call.
    id = world.AddPhaseHook(engine::FramePhase::BeginFrame, "once", [&] {
        ++calls;
        world.RemovePhaseHook(id);
    });
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(FrameOrder, StepInsideAFrameIsRefused) {
    engine::ConsoleRecorder console;
    World world;
    // The nested call happens while the outer frame is in its Render phase. The error goes to the
    // console, the outer frame completes, and the stepping flag is clear afterwards.
    world.AddPhaseHook(engine::FramePhase::Render, "nested", [&] { world.Step(kFrame); });
    world.Step(kFrame);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "inside a frame"));
    EXPECT_FALSE(world.IsStepping());
}

}  // namespace
