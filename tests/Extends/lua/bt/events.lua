-- Logs the events of the task's life.
return {
    OnAwake = function() log("awake") end,
    OnStart = function() log("start") end,
    OnUpdate = function() return TaskStatus.Running end,
    OnEnd = function() log("end") end,
    OnPause = function(_, paused) log("pause:" .. tostring(paused)) end,
    OnFixedUpdate = function() log("fixed") end,
    OnLateUpdate = function() log("late") end,
}
