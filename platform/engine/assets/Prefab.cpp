/*
 * Keeps a prefab's JSON tree after checking it is an object; errors use GetName() because the
 * parameter has been moved from.
 */
#include "platform/engine/assets/Prefab.h"

#include <stdexcept>

namespace engine {

Prefab::Prefab(std::string name, nlohmann::ordered_json root) : Asset(std::move(name)), root_(std::move(root)) {
    if (!root_.is_object()) throw std::invalid_argument("Prefab '" + GetName() + "': the object tree must be a JSON object");
}

}  // namespace engine
