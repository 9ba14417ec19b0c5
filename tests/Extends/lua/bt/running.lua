return { OnUpdate = function() log("running") return TaskStatus.Running end }
