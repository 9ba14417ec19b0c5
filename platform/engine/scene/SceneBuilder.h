#pragma once
// Builds objects from their JSON description (docs/scene-format.md): a whole scene, or one
// object tree (a prefab). Building is staged: every object is made inactive first and every
// field is set, so a bad node fails the whole build with nothing left behind and no hook run;
// Activate then wakes the batch as one change, so each Awake already sees all of it. Once a
// staging has set every field, each component it built gets OnValidate, before any Awake.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetTable.h"
#include "platform/engine/core/ReferenceResolver.h"
#include "platform/engine/core/World.h"

namespace engine {

class SceneBuilder {
public:
    // `origin` names the source in every error ("/games/demo/scenes/Main.json"). Asset
    // references in fields resolve through `assets`; without a table they are refused.
    SceneBuilder(World& world, std::string origin, AssetTable* assets = nullptr);
    ~SceneBuilder();  // discards what was staged and never activated
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // std::runtime_error "<origin>: not valid JSON: ..." for text that does not parse.
    static nlohmann::ordered_json Parse(std::string_view text, std::string_view origin);

    // Stages every object of a scene document ({"objects": [...]}) at the root.
    void StageScene(const nlohmann::ordered_json& document);
    // Stages one object tree as the last child of parent (or at the root); returns its root.
    SceneObject& StageTree(const nlohmann::ordered_json& node, Transform* parent = nullptr);
    // Errors are std::runtime_error "<origin>: object '<path>': ..."; the failed call leaves no
    // object behind (earlier successful stagings stay staged).

    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Gives every staged root the active flag of its node, all in one change, and hands the
    // roots over (the builder forgets them).
    std::vector<SceneObject*> Activate();
    // Destroys what is staged; no hook runs, since nothing staged was ever awake.
    void Discard();

private:
    struct PendingFields {
        Component* component;
        const nlohmann::ordered_json* fields;
        std::string where;
    };
    class IdTable : public ReferenceResolver {
    public:
        explicit IdTable(AssetTable* assets) : assets_(assets) {}
        Object* Resolve(const nlohmann::ordered_json& id) const override;
        std::shared_ptr<Object> ResolveAsset(const nlohmann::ordered_json& reference, std::string_view kind) const override;
        void Add(const nlohmann::ordered_json& id, Object& object, const std::string& where);
        void Clear() { ids_.clear(); }

    private:
        std::unordered_map<std::string, Object*> ids_;
        AssetTable* assets_;
    };

    SceneObject& BuildObject(const nlohmann::ordered_json& node, Transform* parent, const std::string& parentPath,
                             std::size_t index, std::vector<PendingFields>& pending);
    void BuildComponent(SceneObject& object, const nlohmann::ordered_json& node, const std::string& where,
                        std::vector<PendingFields>& pending);
    // Builds nodes, then sets their fields; on failure destroys what this call built.
    void StageNodes(const std::vector<const nlohmann::ordered_json*>& nodes, Transform* parent);
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const;

    World& world_;
    std::string origin_;
    std::vector<SceneObject*> roots_;
    std::vector<bool> rootActive_;
    IdTable ids_;
    std::vector<Ref<Component>> built_;  // by the staging under way, for OnValidate once every field is set
};

}  // namespace engine
