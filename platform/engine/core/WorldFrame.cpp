/*
 * Drives one frame of a world from Step, which calls phase hooks, starts, per-behaviour passes,
 * delayed calls and routines in a fixed order. Calls made on the way may add or remove behaviours,
 * hooks and delayed calls, so loops take their count first, index afresh, and see a removal as an
 * emptied entry. Emptied hooks and behaviour slots stay in place until Compact closes the gaps
 * near the end of the frame; delayed calls are cleared at the end of their own run. The
 * application events at the bottom are sent on request and are not part of Step.
 */
#include "platform/engine/core/World.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/engine/core/FailureReport.h"

namespace engine {

// --- frame ---

void World::Step(float realSeconds) {
    // Thrown before the guard below exists, so a nested call leaves the outer frame's flag as it
    // was.
    if (stepping_) throw std::logic_error("World::Step was called from inside a frame");
    // Advanced before the flag is set: an exception here would otherwise leave stepping_ true with
    // no guard to reset it.
    clock_.Advance(realSeconds);
    stepping_ = true;
    // Its destructor also runs when an exception leaves the frame. Without it stepping_ would stay
    // true and every later Step would throw, and a fixed step cut short would stay open on the
    // clock.
    struct EndOfStep {
        World& world;
        ~EndOfStep() {
            world.clock_.EndFixedStep();
            world.stepping_ = false;
        }
    } endOfStep{*this};

    RunHooks(FramePhase::BeginFrame);
    // Start also before the fixed steps, so no component gets FixedUpdate before its Start.
    RunStarts();
    // Runs as often as the clock asks, which may be not at all in a frame.
    while (clock_.BeginFixedStep()) {
        ForEachRunning(kFixedUpdateList, [](Behaviour& b, const Behaviour::DirectFrameCall& direct) {
            b.CallHook("FixedUpdate", [&] { direct.call ? direct.call(b, direct.data) : b.FixedUpdate(); });
        });
        RunHooks(FramePhase::FixedStep);
        clock_.EndFixedStep();
    }
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Pointer);
    // Picks up behaviours queued by the fixed steps, physics or pointer handlers, so they get
    // Start before this frame's Update. One queued during Update waits for the next frame.
    RunStarts();
    ForEachRunning(kUpdateList, [](Behaviour& b, const Behaviour::DirectFrameCall& direct) {
        b.CallHook("Update", [&] { direct.call ? direct.call(b, direct.data) : b.Update(); });
    });
    RunHooks(FramePhase::Update);
    RunDelayedCalls();
    routines_.RunNextFramePhase();
    ForEachRunning(kLateUpdateList, [](Behaviour& b, const Behaviour::DirectFrameCall& direct) {
        b.CallHook("LateUpdate", [&] { direct.call ? direct.call(b, direct.data) : b.LateUpdate(); });
    });
    RunHooks(FramePhase::Render);
    routines_.RunEndOfFramePhase();
    RunDeferredDestroys();
    RunHooks(FramePhase::EndFrame);
    Compact();
    // Emptied last, so what was destroyed during the frame keeps its memory through the passes and
    // hooks above.
    deadComponents_.clear();
    deadObjects_.clear();
}

namespace {

// How many entries ahead a pass prefetches. With 20 entries, calls 0 to 11 ask for entries 8 to
// 19; a list of 8 or fewer asks for nothing.
constexpr std::size_t kFetchAhead = 8;

// The lines from `from` on that a frame hook reads: for a virtual one, a small script component's
// table of virtual functions and its fields (a function handle, say); for a direct one, what its
// data points at.
template <std::uintptr_t kBytes>
void PrefetchLines(const void* from) {
    constexpr std::uintptr_t kLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(from);
    // Starts at the line holding the first byte, so an unaligned range may need one line more: 160
    // bytes from address 100 touch the lines at 64, 128, 192 and 256, while from address 0 three
    // are enough.
    for (std::uintptr_t at = first & ~(kLine - 1); at < first + kBytes; at += kLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(at));
    }
}
constexpr std::uintptr_t kBehaviourBytes = 160, kDirectDataBytes = 16;

}  // namespace

// Chooses the loop once per pass: when every entry of the list has been probed, the version
// without the probing code runs.
template <class F>
void World::ForEachRunning(FrameHookList list, F&& call) {
    inFramePass_ = true;
    // Ends the pass on an exception too, so inFramePass_ cannot stay set.
    struct PassEnd {
        World& world;
        ~PassEnd() { world.EndFramePass(); }
    } passEnd{*this};
    if (unprobedUsers_[list] > 0)
        RunUsers<true>(list, call);
    else
        RunUsers<false>(list, call);
}

template <bool probe, class F>
void World::RunUsers(FrameHookList list, F& call) {
    // Behaviours added meanwhile are not started yet, so the count taken here is enough. The list
    // and the slots may grow during a call: both are indexed afresh each time.
    std::vector<HookUser>& users = hookUsers_[list];
    const std::size_t count = users.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Past the caches, a pass waits mostly on behaviours scattered in memory; asking for
        // them some calls ahead hides that wait. An idle or destroyed one costs a wasted fetch
        // (its memory stays until the frame ends).
        if (i + kFetchAhead < count) {
            const HookUser& ahead = users[i + kFetchAhead];
            if (ahead.direct.call)
                PrefetchLines<kDirectDataBytes>(static_cast<const char*>(ahead.direct.data) + 16);
            else if (ahead.at != kNoUser)
                PrefetchLines<kBehaviourBytes>(behaviours_[ahead.at].behaviour);
        }
        // A copy, because the call below may grow the list and move its entries.
        const HookUser user = users[i];
        if (user.at == kNoUser || !behaviours_[user.at].running) continue;
        Behaviour& behaviour = *behaviours_[user.at].behaviour;
        call(behaviour, user.direct);
        if constexpr (probe) {
            // Its class decides whether the hook is the base's, so the first call tells for good.
            BehaviourSlot& slot = behaviours_[user.at];
            const std::uint8_t baseHook = kListHooks[list];
            // Already probed, or the behaviour was destroyed by its own call and the slot no
            // longer names it; Compact recounts the unprobed entries in that case.
            if ((slot.probedHooks & baseHook) || slot.behaviour != &behaviour) continue;
            slot.probedHooks |= baseHook;
            --unprobedUsers_[list];
            if (behaviour.baseFrameHooks_ & baseHook) {
                // Only marked here, since erasing would shift the entries still to be visited.
                // Compact erases it.
                users[i].at = kNoUser;
                hookUsersDropped_ = true;
            }
        }
    }
}

// Puts off work until the running pass is over, when EndFramePass runs each entry once, in the
// order added.
void World::AtFramePassEnd(std::function<void()> end) {
    if (!inFramePass_) throw std::logic_error("AtFramePassEnd outside a frame pass");
    framePassEnds_.push_back(std::move(end));
}

void World::EndFramePass() {
    // Cleared before the ends run, so an end that calls AtFramePassEnd gets the logic_error, which
    // is logged below.
    inFramePass_ = false;
    auto ends = std::move(framePassEnds_);
    framePassEnds_.clear();
    for (auto& end : ends) {
        try {
            end();
        } catch (const std::exception& error) {
            LogFailure("the end of a frame pass", error);
        }
    }
}

void World::RunStarts() {
    // The queue is taken whole: a behaviour queued by some Start waits for the next RunStarts.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Behaviour* behaviour = ref.Get();
        // Skipped entries are not queued again here. The started_ test also makes a duplicate
        // entry harmless.
        if (!behaviour || behaviour->started_ || !behaviour->enableSent_) continue;
        // Set before UpdateRunning, so that it sees the new state, and before Start itself, so
        // that nothing can start the behaviour twice.
        behaviour->started_ = true;
        UpdateRunning(*behaviour);
        behaviour->CallHook("Start", [&] { behaviour->Start(); });
    }
}

void World::RunHooks(FramePhase phase) {
    // A hook added during this phase lies past the count and first runs the next time the phase
    // comes. One removed by an earlier hook is empty by its turn and is skipped.
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].hook) continue;
        // A copy: the hook may add or remove hooks, moving the list.
        auto hook = hooks_[i].hook;
        try {
            hook();
        } catch (const std::exception& error) {
            LogFailure("frame hook '" + hooks_[i].label + "'", error);
        } catch (...) {
            LogFailure("frame hook '" + hooks_[i].label + "'", "unknown exception");
        }
    }
}

World::HookId World::AddPhaseHook(FramePhase phase, std::string label, std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("frame hook '" + label + "' is empty");
    const HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(label), std::move(hook)});
    return id;
}

// Empties the hook but keeps its entry, so indices stay valid for a RunHooks in progress. An
// unknown id changes nothing.
void World::RemovePhaseHook(HookId id) {
    for (auto& hook : hooks_) {
        if (hook.id == id) hook.hook = nullptr;
    }
}

void World::Compact() {
    if (destroyedBehaviours_ > 0) {
        // Where each kept behaviour moves, so the hook lists can follow.
        std::vector<std::uint32_t> moved(behaviours_.size(), kNoUser);
        // Slides kept slots down in order. With slots A, destroyed, C, moved becomes 0, kNoUser,
        // 1: C gets slot 1, a hook entry at 2 now says 1, and an entry at 1 becomes kNoUser. As
        // kept never passes i, no unread slot is overwritten.
        std::uint32_t kept = 0;
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            const BehaviourSlot slot = behaviours_[i];
            if (!slot.behaviour) continue;
            slot.behaviour->slot_ = kept;
            moved[i] = kept;
            behaviours_[kept++] = slot;
        }
        behaviours_.resize(kept);
        destroyedBehaviours_ = 0;
        for (auto& users : hookUsers_) {
            for (HookUser& user : users) {
                if (user.at != kNoUser) user.at = moved[user.at];
            }
        }
        hookUsersDropped_ = true;
    }
    if (hookUsersDropped_) {
        // Must come before the recount, which uses user.at as an index and cannot take kNoUser.
        for (auto& users : hookUsers_) std::erase_if(users, [](const HookUser& user) { return user.at == kNoUser; });
        hookUsersDropped_ = false;
        // Places of behaviours destroyed before their first call went with them.
        for (std::size_t list = 0; list < hookUsers_.size(); ++list) {
            unprobedUsers_[list] = static_cast<std::size_t>(
                std::count_if(hookUsers_[list].begin(), hookUsers_[list].end(), [&](const HookUser& user) {
                    return !(behaviours_[user.at].probedHooks & kListHooks[list]);
                }));
        }
    }
    std::erase_if(hooks_, [](const PhaseHook& hook) { return !hook.hook; });
}

// --- application events ---

void World::ForEachAwakeActiveBehaviour(const char* hook, const std::function<void(Behaviour&)>& call) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].behaviour;
        if (!behaviour || !behaviour->awake_ || behaviour->beingDestroyed_) continue;
        if (!behaviour->sceneObject_->activeInHierarchy_) continue;
        behaviour->CallHook(hook, [&] { call(*behaviour); });
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachAwakeActiveBehaviour("OnApplicationPause", [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachAwakeActiveBehaviour("OnApplicationFocus", [&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationQuit() {
    ForEachAwakeActiveBehaviour("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

// --- delayed calls ---

Behaviour::InvokeId World::AddDelayedCall(Behaviour& owner, std::function<void()> call, float delay, float repeat) {
    if (!call) throw std::invalid_argument("Invoke needs something to call");
    if (owner.IsDestroyed() || owner.beingDestroyed_) {
        throw std::logic_error("cannot Invoke on " + std::string(owner.TypeName()) + ": it is destroyed");
    }
    const Behaviour::InvokeId id = nextInvokeId_++;
    // The due time is absolute on the world's clock. A repeat of 0 or less makes the call run
    // once.
    delayedCalls_.push_back(
        {id, Ref<Behaviour>(&owner), clock_.time() + ClampedDelay(delay), repeat, std::move(call)});
    return id;
}

// Empties the call instead of erasing the entry, because it may be called from inside
// RunDelayedCalls, which is walking the list by index.
void World::CancelDelayedCall(Behaviour::InvokeId id) {
    for (auto& entry : delayedCalls_) {
        if (entry.id == id) entry.call = nullptr;
    }
}

void World::CancelDelayedCalls(const Behaviour& owner) {
    for (auto& entry : delayedCalls_) {
        if (entry.owner.Get() == &owner) entry.call = nullptr;
    }
}

bool World::HasDelayedCalls(const Behaviour& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& entry) { return entry.call && entry.owner.Get() == &owner; });
}

void World::RunDelayedCalls() {
    const double now = clock_.time();
    // Calls added by a call lie past this count and wait for the next frame, even with no delay.
    const std::size_t count = delayedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& entry = delayedCalls_[i];
        if (!entry.call) continue;
        Behaviour* owner = entry.owner.Get();
        if (!owner) {
            entry.call = nullptr;
            continue;
        }
        if (entry.due > now + kDueSlack) continue;
        // Settle the entry before calling: the call may cancel it or add others (moving the list).
        std::function<void()> call;
        if (entry.repeat > 0) {
            call = entry.call;
            // Counted from the old due time, not from now, so late frames do not shift the rhythm.
            // At most one call is made per frame: due at 1.0 and repeating every 0.5, at time 2.2
            // it runs once and becomes due at 1.5, then catches up in the following frames.
            entry.due += entry.repeat;
        } else {
            call = std::move(entry.call);
            entry.call = nullptr;
        }
        owner->CallHook("Invoke", call);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& entry) { return !entry.call; });
}

}  // namespace engine
