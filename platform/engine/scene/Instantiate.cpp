/*
 * Stages a JSON tree inactive through SceneBuilder and then activates it, or passes a live object
 * to ObjectCloner.
 */
#include "platform/engine/scene/Instantiate.h"

#include "platform/engine/scene/SceneBuilder.h"
#include "platform/engine/scene/SceneManager.h"

namespace engine {

SceneObject* Instantiate(const nlohmann::ordered_json& tree, Transform* parent, std::string_view origin) {
    World& world = parent ? parent->GetWorld() : World::Current();
    SceneManager* manager = SceneManager::For(world);
    // A world without a scene manager is allowed: the builder then gets null for its assets.
    SceneBuilder builder(world, std::string(origin), manager ? &manager->Assets() : nullptr);
    SceneObject& root = builder.StageTree(tree, parent);
    // Renamed before Activate, so whatever runs on activation already finds the final name.
    root.SetName(root.GetName() + "(Clone)");
    builder.Activate();
    return &root;
}

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab.json(), parent, "prefab '" + prefab.GetName() + "'");
}

SceneObject* Instantiate(SceneObject& original, Transform* parent) {
    return ObjectCloner::Clone(original, parent).root;
}

}  // namespace engine
