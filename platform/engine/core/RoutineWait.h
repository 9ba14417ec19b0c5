#pragma once
// What a routine can wait for. Inside an engine::Routine:
//   co_await WaitForNextFrame{};            resumes after the Update hooks of the next frame
//   co_await WaitForEndOfFrame{};           resumes after rendering of this frame
//   co_await WaitForSeconds{0.5f};          game time (scaled; stops while the time scale is 0)
//   co_await WaitForSecondsRealtime{0.5f};  real time
//   co_await WaitUntil{[&] { return ready; }};  polled once per frame; no wait if already true
//   co_await WaitWhile{[&] { return busy; }};
//   co_await operation;                     an AsyncOperation (reference or shared_ptr)
//   co_await OtherRoutine(args);            runs it nested, its errors rethrown here
//   co_await handle;                        a RoutineHandle from StartCoroutine, until it ends
// Timed, polled and handle waits resume in the routine phase of a later frame, never the same one.
// With GCC 12, make a condition that owns state (a lambda capturing a shared_ptr) a named
// variable and await that: a temporary of the co_await expression is destroyed twice.
#include <functional>

namespace engine {

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

}  // namespace engine
