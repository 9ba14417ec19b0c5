return { OnStart = function() log("started") end, OnUpdate = 5 }
