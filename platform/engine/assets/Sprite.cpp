#include "platform/engine/assets/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    if (!texture_) throw std::invalid_argument("Sprite: no texture");
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height) && std::isfinite(pivot.x) && std::isfinite(pivot.y);
    if (!finite || !(rect.width > 0) || !(rect.height > 0) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture_->width()) ||
        rect.y + rect.height > static_cast<float>(texture_->height()))
        throw std::invalid_argument("Sprite '" + GetName() + "': rect (" + std::to_string(rect.x) + ", " +
                                    std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                                    std::to_string(rect.height) + ") is not inside its texture of " +
                                    std::to_string(texture_->width()) + "x" + std::to_string(texture_->height()));
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("Sprite '" + GetName() + "': pixelsPerUnit must be above 0");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    std::string name = texture ? texture->GetName() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine
