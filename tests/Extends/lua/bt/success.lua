return { OnUpdate = function() log("success") return TaskStatus.Success end }
