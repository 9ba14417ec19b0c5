return { OnUpdate = function() log("nil") return nil end }
