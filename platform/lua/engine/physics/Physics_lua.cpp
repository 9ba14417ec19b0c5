/*
 * Offers ray and point queries to Lua as the Physics and Physics2D libraries. Both go through
 * Scene(), which looks up the current world's physics scene on each call, so queries follow a
 * change of world and no scene is stored.
 */
#include <limits>
#include <optional>

#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::PhysicsScene;

// Queries run on the world scripts see.
PhysicsScene& Scene() { return PhysicsScene::Of(engine::World::Current()); }
// Infinity stands for no distance limit; a script can pass math.huge for the same effect when it
// needs a layer mask as well.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
}  // namespace

void RegisterPhysics(State& state) {
    using engine::Ray;
    // Arguments are positional: Raycast(ray, 8) means a distance of 8, not mask 8.
    // IgnoreRaycastLayer is shifted because the engine constant is a layer index, and an index of
    // 3 would give mask 8.
    lua::Library(state, "Physics")
        .Constant("DefaultRaycastLayers", PhysicsScene::kDefaultRaycastLayers)
        .Constant("IgnoreRaycastLayer", 1 << PhysicsScene::kIgnoreRaycastLayer)
        .Constant("AllLayers", PhysicsScene::kAllLayers)
        .StaticProperty(
            "queriesHitTriggers", [] { return Scene().QueriesHitTriggers(); },
            [](bool on) { Scene().SetQueriesHitTriggers(on); })
        .Static("Raycast", [](Ray ray) { return Scene().Raycast(ray, kUnlimited, PhysicsScene::kDefaultRaycastLayers); })
        .Static("Raycast", [](Ray ray, float maxDistance) {
            return Scene().Raycast(ray, maxDistance, PhysicsScene::kDefaultRaycastLayers);
        })
        .Static("Raycast", [](Ray ray, float maxDistance, int layerMask) {
            return Scene().Raycast(ray, maxDistance, layerMask);
        });
    lua::Library(state, "Physics2D")
        .Static("OverlapPoint", [](engine::Vector2 point) { return Scene().OverlapPoint(point); })
        .Static("OverlapPoint",
                [](engine::Vector2 point, int layerMask) { return Scene().OverlapPoint(point, layerMask); });
}

}  // namespace lua::bindings
