/*
 * Checks coroutines run by a Behaviour: when they resume within a frame, what ends them, and where
 * their errors go. A test starts a routine on the fixture's Host, advances the world with Steps,
 * and compares the log lines, which carry the frame number of their writing. Routines run up to
 * their first real wait inside StartCoroutine and are resumed by World::Step afterwards. The
 * fixture also records console output, since an exception that leaves a routine is reported there
 * and does not reach the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/RoutineQueue.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::World;
using Log = std::vector<std::string>;

namespace {

// The number is read at the moment of the call: 0 before the first step, and n during step n and
// until the next one.
std::string At(const std::string& what) { return what + "@" + std::to_string(engine::Time::frameCount()); }

// Logs "U@n" and "L@n" for its Update and LateUpdate, so routine lines show their frame phase.
class Host : public engine::Behaviour {
public:
    explicit Host(Log& log) : log_(log) {}
    bool logFrames = true;
    std::function<void(Host&)> onUpdate;
    void Update() override {
        if (logFrames) log_.push_back(At("U"));
        // Runs after the U line, so entries from routines started here follow it.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (logFrames) log_.push_back(At("L"));
    }

private:
    Log& log_;
};

// Notes in the log when the routine frame holding it goes away.
struct FrameGuard {
    Log& log;
    // Runs both when the routine finishes and when its suspended frame is destroyed, so the entry
    // proves that locals are cleaned up in either case.
    ~FrameGuard() { log.push_back("frame gone"); }
};

// Lets a test choose the moment of completion.
class Operation : public engine::AsyncOperation {
public:
    void Finish() { Complete(); }
};

Routine NextFrameTwice(Log& log) {
    log.push_back(At("R0"));
    co_await engine::WaitForNextFrame{};
    log.push_back(At("R1"));
    co_await engine::WaitForNextFrame{};
    log.push_back(At("R2"));
}

Routine EndOfFrameTwice(Log& log) {
    log.push_back(At("R0"));
    co_await engine::WaitForEndOfFrame{};
    log.push_back(At("R1"));
    co_await engine::WaitForEndOfFrame{};
    log.push_back(At("R2"));
}

Routine ScaledSeconds(Log& log, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    log.push_back(At("scaled"));
}

Routine RealSeconds(Log& log, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    log.push_back(At("real"));
}

// Takes the flag by reference so that the condition sees later changes; a copy would keep the
// value from the start. The caller's variable must outlive the wait.
Routine Until(Log& log, const bool& flag) {
    co_await engine::WaitUntil{[&] { return flag; }};
    log.push_back(At("until"));
}

Routine While(Log& log, const bool& flag) {
    co_await engine::WaitWhile{[&] { return flag; }};
    log.push_back(At("while"));
}

Routine AwaitOperation(Log& log, Operation& operation) {
    co_await operation;
    log.push_back(At("operation"));
}

// Takes the pointer by value, so the routine's frame holds its own share of the operation while it
// waits. The reference version above leaves the lifetime to the caller.
Routine AwaitSharedOperation(Log& log, std::shared_ptr<Operation> operation) {
    co_await operation;
    log.push_back(At("shared operation"));
}

// Has no end of its own, so a "frame gone" entry can only mean that it was stopped from outside.
Routine Guarded(Log& log) {
    FrameGuard guard{log};
    for (;;) {
        co_await engine::WaitForNextFrame{};
        log.push_back(At("tick"));
    }
}

// With afterFrames 0 there is no wait, and the exception is thrown during the start call.
Routine Throws(Log& log, int afterFrames) {
    for (int i = 0; i < afterFrames; ++i) co_await engine::WaitForNextFrame{};
    log.push_back(At("throwing"));
    throw std::runtime_error("routine failed");
}

Routine Child(Log& log, int frames, bool fail) {
    log.push_back(At("child start"));
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    if (fail) throw std::runtime_error("child failed");
    log.push_back(At("child end"));
}

// An exception from the child is thrown again at the co_await, inside this try block. With catchIt
// false it leaves this routine too, and "parent end" is not logged.
Routine Parent(Log& log, int frames, bool fail, bool catchIt) {
    log.push_back(At("parent start"));
    try {
        co_await Child(log, frames, fail);
    } catch (const std::exception& error) {
        if (!catchIt) throw;
        log.push_back(At(std::string("caught ") + error.what()));
    }
    log.push_back(At("parent end"));
}

Routine AwaitHandle(Log& log, RoutineHandle other) {
    co_await other;
    log.push_back(At("other ended"));
}

// Stays parked until the queue wakes it, however many frames pass.
Routine Queued(Log& log, engine::RoutineQueue& queue, const char* name) {
    co_await queue;
    log.push_back(At(name));
}

// The order of the members matters: the world is destroyed first, and the routine frames it still
// holds may write to the log as they go. The log and the console must therefore be declared before
// it.
class Routines : public testing::Test {
protected:
    Log log;
    engine::ConsoleRecorder console;
    World world;
    SceneObject* object = world.CreateObject("holder");
    Host* host = object->AddComponent<Host>(log);

    // A quarter of a second is exact in binary, so four steps add up to exactly one second and the
    // timed tests can name the frame.
    void Steps(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
    // Empties the log in place, so the references held by the host and the routines stay valid.
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(Routines, FirstStepRunsInsideStart) {
    // Silences the U and L lines, leaving only what the routines write.
    host->logFrames = false;
    RoutineHandle handle = host->StartCoroutine(NextFrameTwice(log));
    // No step has run yet, so R0 with frame 0 must have been written by StartCoroutine itself.
    EXPECT_EQ(Take(), (Log{"R0@0"}));
    EXPECT_TRUE(handle.IsRunning());
    Steps(2);
    EXPECT_EQ(Take(), (Log{"R1@1", "R2@2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

struct PhaseCase {
    const char* name;
    std::function<Routine(Log&)> routine;
    Log expected;  // started from inside the Update of frame 1, then two more frames
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class RoutinePhases : public Routines, public testing::WithParamInterface<PhaseCase> {};

TEST_P(RoutinePhases, ResumeInTheirFramePhase) {
    host->onUpdate = [&](Host& self) {
        self.onUpdate = nullptr;
        self.StartCoroutine(GetParam().routine(log));
    };
    Steps(3);
    EXPECT_EQ(log, GetParam().expected);
}

// Started in the Update of frame 1, a next-frame wait resumes in frame 2 between Update and
// LateUpdate. An end-of-frame wait resumes after LateUpdate, and the first one still in frame 1.
// Zero seconds does not count as already over: it resumes in frame 2, at the same point as a
// next-frame wait.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutinePhases,
    testing::Values(PhaseCase{"NextFrame", NextFrameTwice, {"U@1", "R0@1", "L@1", "U@2", "R1@2", "L@2", "U@3", "R2@3", "L@3"}},
                    PhaseCase{"EndOfFrame", EndOfFrameTwice, {"U@1", "R0@1", "L@1", "R1@1", "U@2", "L@2", "R2@2", "U@3", "L@3"}},
                    PhaseCase{"ZeroSecondsStillWaitsAFrame", [](Log& l) { return ScaledSeconds(l, 0); },
                              {"U@1", "L@1", "U@2", "scaled@2", "L@2", "U@3", "L@3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Parked routines wait untouched until woken, then resume in turn where an end-of-frame wait
// would; a stopped one leaves the queue.
TEST_F(Routines, QueuedRoutinesWakeInTurnAtTheEndOfTheFrame) {
    engine::RoutineQueue queue;
    host->StartCoroutine(Queued(log, queue, "a"));
    host->StartCoroutine(Queued(log, queue, "b"));
    // Parks and is stopped at once, so c moves up to third and the wake calls below never reach
    // this routine.
    host->StopCoroutine(host->StartCoroutine(Queued(log, queue, "stopped")));
    host->StartCoroutine(Queued(log, queue, "c"));
    Steps(2);
    EXPECT_EQ(Take(), (Log{"U@1", "L@1", "U@2", "L@2"}));
    host->onUpdate = [&](Host& self) {
        self.onUpdate = nullptr;
        EXPECT_TRUE(queue.WakeOne());
    };
    // Started between frames, so R0 carries frame 2. In frame 3 the host wakes a during Update,
    // but a resumes only after LateUpdate, behind the end-of-frame wait that was already there.
    host->StartCoroutine(EndOfFrameTwice(log));
    Steps(1);
    EXPECT_EQ(Take(), (Log{"R0@2", "U@3", "L@3", "R1@3", "a@3"}));
    // Two wakes take b and c, and the third finds nobody and returns false. Waking does not run
    // them here: both resume at the end of frame 4, in the order they parked.
    EXPECT_TRUE(queue.WakeOne());
    EXPECT_TRUE(queue.WakeOne());
    EXPECT_FALSE(queue.WakeOne());
    Steps(1);
    EXPECT_EQ(Take(), (Log{"U@4", "L@4", "R2@4", "b@4", "c@4"}));
    EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

TEST_F(Routines, TimedWaitsCountTheirClocks) {
    host->logFrames = false;
    host->StartCoroutine(ScaledSeconds(log, 1.0f));
    host->StartCoroutine(RealSeconds(log, 1.0f));
    // Three steps make 0.75 seconds, short of the one second asked for. The fourth reaches it
    // exactly on both clocks.
    Steps(3);
    EXPECT_EQ(Take(), Log{});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"scaled@4", "real@4"}));
}

TEST_F(Routines, TimeScaleZeroHoldsScaledWaitsOnly) {
    host->logFrames = false;
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(ScaledSeconds(log, 0.5f));
    host->StartCoroutine(RealSeconds(log, 0.5f));
    // The real-time wait ends after two steps of 0.25, in frame 2. The scaled one gains nothing in
    // these ten frames and needs two more at normal scale, which makes frame 12.
    Steps(10);
    EXPECT_EQ(Take(), (Log{"real@2"}));
    engine::Time::SetTimeScale(1);
    Steps(2);
    EXPECT_EQ(Take(), (Log{"scaled@12"}));
}

TEST_F(Routines, ConditionsArePolledOncePerFrame) {
    host->logFrames = false;
    bool ready = false, busy = true;
    host->StartCoroutine(Until(log, ready));
    host->StartCoroutine(While(log, busy));
    Steps(2);
    EXPECT_EQ(Take(), Log{});
    // Update comes before the conditions are polled, so a flag set there ends the wait in the same
    // frame. The flag changed below, between two steps, is seen in the following one.
    host->onUpdate = [&](Host&) { ready = true; };
    Steps(1);
    EXPECT_EQ(Take(), (Log{"until@3"})) << "set in Update, seen in the same frame's routine phase";
    busy = false;
    Steps(1);
    EXPECT_EQ(Take(), (Log{"while@4"}));
    host->StartCoroutine(Until(log, ready));
    EXPECT_EQ(Take(), (Log{"until@4"})) << "a condition already met does not wait";
}

TEST_F(Routines, OperationsResumeTheFrameAfterCompletion) {
    host->logFrames = false;
    Operation operation;
    auto shared = std::make_shared<Operation>();
    host->StartCoroutine(AwaitOperation(log, operation));
    host->StartCoroutine(AwaitSharedOperation(log, shared));
    Steps(2);
    EXPECT_EQ(Take(), Log{});
    // Completes both in the first phase of frame 3, ahead of the point where routines resume, so
    // both continue in that same frame.
    world.AddPhaseHook(engine::FramePhase::BeginFrame, "finish", [&] {
        operation.Finish();
        shared->Finish();
    });
    Steps(1);
    EXPECT_EQ(Take(), (Log{"operation@3", "shared operation@3"}));
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
    // No step follows, so the entry must come from the start call.
    host->StartCoroutine(AwaitOperation(log, operation));
    EXPECT_EQ(Take(), (Log{"operation@3"})) << "a finished operation does not wait";
}

TEST_F(Routines, OperationRunsCompletionListenersOnce) {
    Operation operation;
    int calls = 0;
    // Adds 100 if the listener runs before the operation counts as done, which would spoil the
    // total.
    operation.OnCompleted([&](engine::AsyncOperation& op) { calls += op.isDone() ? 1 : 100; });
    operation.Finish();
    operation.Finish();
    // Too late for the completion itself, so it is called at once. The first listener adds 1 and
    // this one adds 1; the second Finish adds nothing, which leaves 2.
    operation.OnCompleted([&](engine::AsyncOperation&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(Routines, NestedRoutineRunsInlineAndParentGoesOnWhenItEnds) {
    host->logFrames = false;
    // The child starts within the parent's start call and waits two frames. The parent goes on in
    // frame 2, right when the child ends, with no extra frame between them.
    host->StartCoroutine(Parent(log, 2, false, false));
    EXPECT_EQ(Take(), (Log{"parent start@0", "child start@0"}));
    Steps(2);
    EXPECT_EQ(Take(), (Log{"child end@2", "parent end@2"}));
}

TEST_F(Routines, NestedRoutineErrorReachesParent) {
    host->logFrames = false;
    host->StartCoroutine(Parent(log, 1, true, true));
    Steps(1);
    EXPECT_EQ(Take(), (Log{"parent start@0", "child start@0", "caught child failed@1", "parent end@1"}));
    // An error the parent has caught is handled and must not be reported.
    EXPECT_TRUE(console.Texts(engine::LogLevel::Error).empty());

    // The child starts in frame 1 and fails in frame 2. Neither routine logs its end, and the
    // error passes through both but appears once.
    host->StartCoroutine(Parent(log, 1, true, false));
    Steps(2);
    EXPECT_EQ(Take(), (Log{"parent start@1", "child start@1"}));
    EXPECT_EQ(console.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Exception in routine of Host on 'holder': child failed"}))
        << "reported once, by the outermost routine";
}

TEST_F(Routines, AwaitingAHandleWaitsUntilThatRoutineEnds) {
    host->logFrames = false;
    RoutineHandle first = host->StartCoroutine(NextFrameTwice(log));
    host->StartCoroutine(AwaitHandle(log, first));
    // The waiting routine continues in frame 2, the frame in which the first one ends. By the
    // third step both are over, so the wait started below finds an ended routine.
    Steps(3);
    EXPECT_EQ(Take(), (Log{"R0@0", "R1@1", "R2@2", "other ended@2"}));
    host->StartCoroutine(AwaitHandle(log, first));
    EXPECT_EQ(Take(), (Log{"other ended@3"})) << "an ended routine does not wait";
}

// The stop action gets everything the cases use between them, and a case ignores what it does not
// need. keepsRunning selects which of the two outcomes the test expects.
struct StopCase {
    const char* name;
    std::function<void(World&, SceneObject*, Host*, RoutineHandle)> stop;
    bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStops : public Routines, public testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, StopForGoodOrGoOn) {
    host->logFrames = false;
    RoutineHandle handle = host->StartCoroutine(Guarded(log));
    Steps(1);
    EXPECT_EQ(Take(), (Log{"tick@1"}));
    // Acts between frames 1 and 2 while the routine is suspended. A survivor then ticks in frames
    // 2 and 3.
    GetParam().stop(world, object, host, handle);
    Steps(2);
    if (GetParam().keepsRunning) {
        EXPECT_EQ(Take(), (Log{"tick@2", "tick@3"}));
        EXPECT_TRUE(handle.IsRunning());
    } else {
        EXPECT_EQ(Take(), (Log{"frame gone"})) << "locals are destroyed at once, nothing runs later";
        // The handle can still be asked after its routine, and in some cases its host, has been
        // destroyed.
        EXPECT_FALSE(handle.IsRunning());
    }
}

// What counts is whether the object is active, by its own flag or through a parent. Disabling just
// the behaviour leaves its routines running, although its Update stops.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineStops,
    testing::Values(
        StopCase{"StopCoroutine", [](World&, SceneObject*, Host* h, RoutineHandle r) { h->StopCoroutine(r); }, false},
        StopCase{"StopAllCoroutines", [](World&, SceneObject*, Host* h, RoutineHandle) { h->StopAllCoroutines(); },
                 false},
        StopCase{"DestroyComponent", [](World& w, SceneObject*, Host* h, RoutineHandle) { w.DestroyImmediate(h); },
                 false},
        StopCase{"DestroyObject", [](World& w, SceneObject* o, Host*, RoutineHandle) { w.DestroyImmediate(o); }, false},
        StopCase{"DeactivateObject", [](World&, SceneObject* o, Host*, RoutineHandle) { o->SetActive(false); }, false},
        StopCase{"DeactivateParent",
                 [](World& w, SceneObject* o, Host*, RoutineHandle) {
                     SceneObject* parent = w.CreateObject("parent");
                     // Moved under a still active parent, so the move changes nothing and the
                     // deactivation below is what stops the routine.
                     o->GetTransform().SetParent(&parent->GetTransform());
                     parent->SetActive(false);
                 },
                 false},
        StopCase{"DisableBehaviourOnly", [](World&, SceneObject*, Host* h, RoutineHandle) { h->SetEnabled(false); },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, DeactivatedObjectCanStartAgainAfterReactivation) {
    host->logFrames = false;
    host->StartCoroutine(Guarded(log));
    object->SetActive(false);
    // Refused while the object is inactive. The body of this routine has not begun, so no guard
    // exists and the log gets no second "frame gone".
    EXPECT_THROW(host->StartCoroutine(Guarded(log)), std::logic_error);
    object->SetActive(true);
    host->StartCoroutine(NextFrameTwice(log));
    // The routine stopped by the deactivation does not come back: there is no tick in frame 1,
    // only the new routine's line.
    Steps(1);
    EXPECT_EQ(Take(), (Log{"frame gone", "R0@0", "R1@1"}));
}

Routine DestroysItsOwnObject(Log& log, World& world, SceneObject* object) {
    FrameGuard guard{log};
    co_await engine::WaitForNextFrame{};
    // Stops the routine that is running right now. Its frame cannot go while its code executes, so
    // the next line still runs, and the frame is destroyed at the wait that follows.
    world.DestroyImmediate(object);
    log.push_back(At("after destroy"));
    co_await engine::WaitForNextFrame{};
    log.push_back(At("never"));
}

TEST_F(Routines, RoutineDestroyingItsOwnerEndsAtItsNextWait) {
    host->logFrames = false;
    host->StartCoroutine(DestroysItsOwnObject(log, world, object));
    Steps(3);
    EXPECT_EQ(Take(), (Log{"after destroy@1", "frame gone"}));
}

TEST_F(Routines, EscapingExceptionIsReportedAndEndsOnlyThatRoutine) {
    host->logFrames = false;
    // Fails in frame 1 ahead of the second routine, which must still reach R1 in that frame and R2
    // in the next. The third fails during its start call, so there are two reports in all.
    RoutineHandle failing = host->StartCoroutine(Throws(log, 1));
    host->StartCoroutine(NextFrameTwice(log));
    host->StartCoroutine(Throws(log, 0));  // fails inside the start call, which does not throw
    Steps(2);
    EXPECT_EQ(Take(), (Log{"R0@0", "throwing@0", "throwing@1", "R1@1", "R2@2"}));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(console.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Exception in routine of Host on 'holder': routine failed",
                                        "Exception in routine of Host on 'holder': routine failed"}));
}

Routine UntilFailingCondition(Log& log, int& polls) {
    co_await engine::WaitUntil{[&] {
        // The first poll is the check at the await and returns false, so the routine really waits
        // before the failure comes from the frame's polling. The count also shows that polling
        // ends with the failure.
        if (++polls > 1) throw std::runtime_error("bad condition");
        return false;
    }};
    log.push_back("never");
}

TEST_F(Routines, FailingConditionIsReportedAndEndsTheRoutine) {
    host->logFrames = false;
    int polls = 0;
    host->StartCoroutine(UntilFailingCondition(log, polls));
    Steps(3);
    EXPECT_EQ(polls, 2) << "checked at the await, then once in frame 1, where it fails";
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Exception in routine of Host on 'holder': bad condition"));
}

TEST_F(Routines, InvokeRunsOnGameTime) {
    host->logFrames = false;
    host->Invoke([&] { log.push_back(At("once")); }, 0.5f);
    // First due at 0.25 and then every 0.5, so at 0.75 next. With steps of 0.25 that gives frames
    // 1 and 3, and the single call due at 0.5 falls in frame 2. The fourth step reaches 1.0, where
    // nothing is due.
    auto repeating = host->InvokeRepeating([&] { log.push_back(At("repeat")); }, 0.25f, 0.5f);
    auto cancelled = host->Invoke([&] { log.push_back("cancelled"); }, 0.25f);
    // Due in the same frame as the first repeat, so only the cancellation keeps it out of the log.
    host->CancelInvoke(cancelled);
    EXPECT_TRUE(host->IsInvoking());
    Steps(4);
    EXPECT_EQ(Take(), (Log{"repeat@1", "once@2", "repeat@3"}));
    engine::Time::SetTimeScale(0);
    // No game time passes, so the repeat due at 1.25 stays pending.
    Steps(4);
    EXPECT_EQ(Take(), Log{});
    engine::Time::SetTimeScale(1);
    host->CancelInvoke(repeating);
    // The single call has run and the repeating one is cancelled, so nothing is left.
    EXPECT_FALSE(host->IsInvoking());
    Steps(4);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(Routines, InvokeEndsWithItsBehaviourAndGoesOnWhileInactive) {
    host->logFrames = false;
    host->Invoke([&] { log.push_back(At("inactive but called")); }, 0.25f);
    // Ends routines but not pending calls, so this one still comes due in frame 1.
    object->SetActive(false);
    Steps(1);
    EXPECT_EQ(Take(), (Log{"inactive but called@1"}));
    host->Invoke([&] { log.push_back("never"); }, 0.25f);
    // Destroying the behaviour drops its pending call, so the two further steps stay silent.
    world.DestroyImmediate(object);
    Steps(2);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(Routines, FailingInvokeIsReported) {
    // A delay of zero is due by the next step. The exception is caught there and reported under
    // the component's type and the object's name.
    host->Invoke([] { throw std::runtime_error("late failure"); }, 0);
    Steps(1);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Exception in Host.Invoke on 'holder': late failure"));
}

}  // namespace
