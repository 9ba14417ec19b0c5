#include "platform/engine/assets/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName) : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}

bool Material::HasProperty(std::string_view name) const {
    return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end() ||
           textures_.find(name) != textures_.end();
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::SetColor(std::string_view name, Color color) { colors_.insert_or_assign(std::string(name), color); }

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    textures_.insert_or_assign(std::string(name), std::move(texture));
}

}  // namespace engine
