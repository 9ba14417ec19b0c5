#pragma once
// An object tree to clone, kept as its scene-format JSON (one object node: name, active,
// components with their stored fields, children); the scene loader instantiates it.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"

namespace engine {

class Prefab : public Asset {
public:
    static constexpr AssetType staticType = AssetType::Prefab;

    // root must be a JSON object, else std::invalid_argument.
    Prefab(std::string name, nlohmann::ordered_json root);

    AssetType GetAssetType() const override { return staticType; }

    const nlohmann::ordered_json& json() const { return root_; }
    std::string text() const { return root_.dump(); }

private:
    nlohmann::ordered_json root_;
};

}  // namespace engine
