-- Counts how often its top level runs; every update remembers the task it was given.
loads = (loads or 0) + 1
local M = {}
function M.OnUpdate(task)
    seen[#seen + 1] = task
    return TaskStatus.Running
end
return M
