/*
 * Holds the shared parts of resolving references: ids turned into text keys, asset references
 * refused by throwing, and one resolver that finds nothing.
 */
#include "platform/engine/core/ReferenceResolver.h"

#include <stdexcept>

namespace engine {

std::string ReferenceResolver::Key(const nlohmann::ordered_json& id) {
    if (id.is_string()) return id.get<std::string>();
    // Gives 3 the key "3", the same as the text. A value of 3.0 is a float to the library, so it
    // falls through to the throw.
    if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
    throw std::invalid_argument("an id must be an integer or a text, not " + id.dump());
}

std::shared_ptr<Object> ReferenceResolver::ResolveAsset(const nlohmann::ordered_json& reference,
                                                        std::string_view) const {
    throw std::invalid_argument("asset reference " + reference.dump() +
                                " cannot be resolved here: only scene and prefab loads resolve assets");
}

const ReferenceResolver& ReferenceResolver::None() {
    struct NoIds final : ReferenceResolver {
        Object* Resolve(const nlohmann::ordered_json&) const override { return nullptr; }
    };
    static const NoIds none;
    return none;
}

}  // namespace engine
