#pragma once
// How a stored reference field finds its target. A scene or prefab names objects and components
// by ids of its own; the loader resolves those, while a clone maps originals to their copies.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Object.h"

namespace engine {

// Original object -> its copy, for everything a clone made.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object or component with that id, or null when none has it.
    virtual Object* Resolve(const nlohmann::ordered_json& id) const = 0;
    // The asset an asset reference names ({"asset": path} or {"pack": name, "asset": name}),
    // of the kind a field wants: an asset type name ("Texture2D"), "DataAsset", or empty for any.
    // std::invalid_argument when it names nothing; by default asset references are refused.
    virtual std::shared_ptr<Object> ResolveAsset(const nlohmann::ordered_json& reference, std::string_view kind) const;

    // Ids are integers or texts; 3 and "3" name the same thing.
    static std::string Key(const nlohmann::ordered_json& id);
    // A resolver that knows no ids, for fields set outside a scene.
    static const ReferenceResolver& None();
};

}  // namespace engine
