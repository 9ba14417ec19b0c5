-- Never entered in the tests: whatever it logs is a fault.
return {
    OnStart = function() log("idle:start") end,
    OnFixedUpdate = function() log("idle:fixed") end,
    OnLateUpdate = function() log("idle:late") end,
}
