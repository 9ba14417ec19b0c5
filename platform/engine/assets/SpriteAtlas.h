#pragma once
// A named set of sprites. Its tag is its name: the engine asks for late-bound atlases by tag.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
    static constexpr AssetType staticType = AssetType::SpriteAtlas;

    // Null sprites throw std::invalid_argument.
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);

    AssetType GetAssetType() const override { return staticType; }

    const std::string& tag() const { return GetName(); }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    // The first sprite of that exact name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    bool CanBindTo(const Sprite* sprite) const;

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
