-- Succeeds on its first update.
return {
    OnStart = function() log("start") end,
    OnUpdate = function() return TaskStatus.Success end,
    OnEnd = function() log("end") end,
    OnReset = function() log("reset") end,
    OnBehaviorComplete = function() log("complete") end,
    OnBehaviorRestart = function() log("restart") end,
}
