return { OnStart = function() log("next") end }
