#pragma once
// A font by name and size. No glyphs are rasterised; text layout works from the size.
#include <string>

#include "platform/engine/assets/Asset.h"

namespace engine {

class Font : public Asset {
public:
    static constexpr AssetType staticType = AssetType::Font;

    // fontSize below 1 throws std::invalid_argument.
    Font(std::string name, int fontSize);

    AssetType GetAssetType() const override { return staticType; }

    int fontSize() const { return fontSize_; }

private:
    int fontSize_;
};

}  // namespace engine
