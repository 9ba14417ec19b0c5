-- Logs the contacts it hears, by the other collider's object.
local function name(collider) return collider and collider.sceneObject.name or "nil" end
return {
    OnUpdate = function() return TaskStatus.Running end,
    OnCollisionEnter = function(_, collision) log("hit:" .. name(collision.collider)) end,
    OnTriggerEnter2D = function(_, other) log("trigger2D:" .. name(other)) end,
    OnControllerColliderHit = function(_, hit) log("controller:" .. name(hit.collider)) end,
}
