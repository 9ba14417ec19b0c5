/*
 * Builds sprites in two forms and samples colours from their textures. A sprite made with a
 * texture has its rect checked against the texture's size at construction; a late-bound one starts
 * with only an atlas tag and a sprite name, given directly or read from JSON. Sample dereferences
 * the texture without a test, so it may be called only when one is set.
 */
#include "platform/engine/assets/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    if (!texture_) throw std::invalid_argument("Sprite: no texture");
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height) && std::isfinite(pivot.x) && std::isfinite(pivot.y);
    // The rect may touch the texture's edge: in a texture 64 wide, x 32 with width 32 passes,
    // while x 33 with width 32 is refused. The pivot only has to be finite, so it may lie outside
    // the rect.
    if (!finite || !(rect.width > 0) || !(rect.height > 0) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture_->width()) ||
        rect.y + rect.height > static_cast<float>(texture_->height()))
        throw std::invalid_argument("Sprite '" + GetName() + "': rect (" + std::to_string(rect.x) + ", " +
                                    std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                                    std::to_string(rect.height) + ") is not inside its texture of " +
                                    std::to_string(texture_->width()) + "x" + std::to_string(texture_->height()));
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("Sprite '" + GetName() + "': pixelsPerUnit must be above 0");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    // Read before the texture is moved away below. A null texture gets an empty name here and is
    // then refused by the constructor.
    std::string name = texture ? texture->GetName() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

Sprite::Sprite(LateBoundTag, std::string atlasTag, std::string spriteName)
    : Asset(std::move(spriteName)), rect_{}, pivot_{0.5f, 0.5f}, pixelsPerUnit_(100.0f) {
    // Both checks run before the tag is moved into its member, because the second message still
    // quotes it.
    if (atlasTag.empty()) throw std::invalid_argument("late-bound sprite '" + GetName() + "': no atlas tag");
    if (GetName().empty()) throw std::invalid_argument("late-bound sprite of atlas '" + atlasTag + "': no sprite name");
    atlasTag_ = std::move(atlasTag);
}

std::shared_ptr<Sprite> Sprite::LateBound(std::string atlasTag, std::string spriteName) {
    return std::shared_ptr<Sprite>(new Sprite(LateBoundTag{}, std::move(atlasTag), std::move(spriteName)));
}

// Looks only for the key, so {"atlas": 5} counts as late-bound here and is then refused with a
// message by FromLateBoundJson.
bool Sprite::IsLateBoundJson(const nlohmann::ordered_json& value) {
    return value.is_object() && value.contains("atlas");
}

std::shared_ptr<Sprite> Sprite::FromLateBoundJson(const nlohmann::ordered_json& value) {
    const char* form = "a late-bound sprite is {\"atlas\": TAG, \"sprite\": NAME}";
    // Exactly two members, together with both keys being found below, rules out any extra key.
    if (!value.is_object() || value.size() != 2) throw std::invalid_argument(std::string(form) + ", got " + value.dump());
    auto text = [&](const char* key) {
        auto found = value.find(key);
        if (found == value.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
            throw std::invalid_argument(std::string(form) + " with non-empty texts, got " + value.dump());
        return found->get<std::string>();
    };
    return LateBound(text("atlas"), text("sprite"));
}

Color Sprite::Sample(Vector2 uv, Color tint) const {
    const Texture2D& texture = *texture_;
    // Samples stay between the rect's outer pixel centres, so filtering never pulls in the
    // neighbours of a sprite cut from an atlas.
    auto inside = [](float at, float start, float length) {
        // At a length below 1 the clamp's lower bound would exceed its upper one, which std::clamp
        // does not allow, so a narrow rect is read at its centre.
        if (length <= 1) return start + length * 0.5f;
        return std::clamp(at, start + 0.5f, start + length - 0.5f);
    };
    // With a rect at x 32 and width 16, uv.x 0 gives 32, clamped to 32.5, and uv.x 1 gives 48,
    // clamped to 47.5. A uv outside 0 to 1 therefore repeats the rect's edge pixels.
    const float x = inside(rect_.x + uv.x * rect_.width, rect_.x, rect_.width);
    const float y = inside(rect_.y + uv.y * rect_.height, rect_.y, rect_.height);
    const Color texel = texture.GetPixelBilinear(x / static_cast<float>(texture.width()),
                                                 y / static_cast<float>(texture.height()));
    return {tint.r * texel.r, tint.g * texel.g, tint.b * texel.b, tint.a * texel.a};
}

}  // namespace engine
