#pragma once
// What a task's update answers. The values are fixed: scripts compare them as numbers.
#include <cstdint>

namespace engine {

enum class TaskStatus : std::int32_t { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

// Success and Failure end a task; every other status keeps it running for the next tick.
inline bool IsFinished(TaskStatus status) { return status == TaskStatus::Success || status == TaskStatus::Failure; }

}  // namespace engine
