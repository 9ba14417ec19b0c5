/*
 * Keeps sprites in the order given and looks them up by linear search; the constructor refuses
 * null entries, which lets the name lookup dereference every entry unchecked.
 */
#include "platform/engine/assets/SpriteAtlas.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
    : Asset(std::move(name)), sprites_(std::move(sprites)) {
    for (const auto& sprite : sprites_)
        if (!sprite) throw std::invalid_argument("SpriteAtlas '" + GetName() + "': null sprite");
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_)
        if (sprite->GetName() == name) return sprite;
    return nullptr;
}

// Compares addresses, not names: another sprite of the same name gives false, as does null.
bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
    return sprite && std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& s) { return s.get() == sprite; });
}

}  // namespace engine
