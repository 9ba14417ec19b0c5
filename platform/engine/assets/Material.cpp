/*
 * Keeps a material's properties in separate maps per kind, all keyed by property name. Setters
 * insert or overwrite, and getters fall back to a default without adding an entry, so reading
 * never changes what HasProperty reports. Clone copies all the maps into a new material.
 */
#include "platform/engine/assets/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName) : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}

// One name may exist in several kinds at once. A texture offset or scale on its own does not count
// as a property.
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

// A null texture is stored like any other, so HasProperty then answers true while GetTexture still
// returns null.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    textures_.insert_or_assign(std::string(name), std::move(texture));
}

namespace {
// The map's transparent comparison lets a string_view be looked up without building a std::string.
Vector2 Lookup(const std::map<std::string, Vector2, std::less<>>& map, std::string_view name, Vector2 fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

Vector2 Material::GetTexOffset(std::string_view name) const { return Lookup(offsets_, name, {0, 0}); }
void Material::SetTexOffset(std::string_view name, Vector2 offset) { offsets_.insert_or_assign(std::string(name), offset); }
Vector2 Material::GetTexScale(std::string_view name) const { return Lookup(scales_, name, {1, 1}); }
void Material::SetTexScale(std::string_view name, Vector2 scale) { scales_.insert_or_assign(std::string(name), scale); }

// Textures are shared with the copy, not duplicated, while later property changes on either
// material leave the other alone. Cloning a clone adds the suffix again. A new property map has to
// be copied here too.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(GetName() + " (Instance)", shaderName_);
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->textures_ = textures_;
    copy->offsets_ = offsets_;
    copy->scales_ = scales_;
    return copy;
}

}  // namespace engine
