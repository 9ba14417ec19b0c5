return { OnUpdate = function() log("text") return "done" end }
