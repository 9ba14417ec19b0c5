/*
 * Builds an asset object from its kind, name and JSON description, fetching the textures, sprites
 * and font bytes it refers to through the caller's lookups. Optional keys get defaults, but
 * required ones are read without a check, so the JSON must already have the right shape.
 */
#include "platform/engine/assets/AssetDescription.h"

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/SpriteAtlas.h"
#include "platform/engine/assets/Texture2D.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
// Reads whole numbers as well as fractions, so 100 and 100.0 give the same float.
float Number(const Json& value) { return static_cast<float>(value.get<double>()); }
}  // namespace

std::shared_ptr<Asset> BuildDescribedAsset(AssetType type, const std::string& name, const Json& json,
                                           const AssetLookups& lookups) {
    switch (type) {
        case AssetType::Sprite: {
            // This has to come first: a late-bound description, as AddLateBoundSprite writes it,
            // has neither the texture nor the rect read below. The name argument is not used for
            // it.
            if (Sprite::IsLateBoundJson(json)) return Sprite::FromLateBoundJson(json);
            auto texture = lookups.texture(json["texture"].get<std::string>());
            const auto& r = json["rect"];
            Vector2 pivot{0.5f, 0.5f};
            if (json.contains("pivot")) pivot = {Number(json["pivot"][0]), Number(json["pivot"][1])};
            const float pixelsPerUnit = json.contains("pixelsPerUnit") ? Number(json["pixelsPerUnit"]) : 100.0f;
            return std::make_shared<Sprite>(name, std::move(texture), Rect{Number(r[0]), Number(r[1]), Number(r[2]), Number(r[3])},
                                            pivot, pixelsPerUnit);
        }
        case AssetType::SpriteAtlas: {
            std::vector<std::shared_ptr<Sprite>> sprites;
            // Sprites keep the order of the description.
            for (const auto& sprite : json["sprites"]) sprites.push_back(lookups.sprite(sprite.get<std::string>()));
            return std::make_shared<SpriteAtlas>(name, std::move(sprites));
        }
        case AssetType::Material: {
            auto material = std::make_shared<Material>(name, json.value("shader", std::string("Default")));
            // Alpha is optional: [1, 0, 0] becomes the colour 1, 0, 0, 1.
            if (json.contains("colors"))
                for (const auto& [property, c] : json["colors"].items())
                    material->SetColor(property, Color{Number(c[0]), Number(c[1]), Number(c[2]), c.size() > 3 ? Number(c[3]) : 1.0f});
            if (json.contains("floats"))
                for (const auto& [property, value] : json["floats"].items()) material->SetFloat(property, Number(value));
            if (json.contains("textures"))
                for (const auto& [property, texture] : json["textures"].items())
                    material->SetTexture(property, lookups.texture(texture.get<std::string>()));
            return material;
        }
        case AssetType::Font: {
            const int size = json["fontSize"].get<int>();
            // A font file takes precedence: advance, lineHeight and ascent are not read when
            // "file" is present.
            if (json.contains("file")) return Font::FromFontFile(name, size, lookups.bytes(json["file"].get<std::string>()));
            FontMetrics metrics;
            // Pairs each key with the field it fills; a key that is absent leaves the value
            // FontMetrics starts with.
            for (auto [key, field] : {std::pair{"advance", &metrics.advance}, std::pair{"lineHeight", &metrics.lineHeight},
                                      std::pair{"ascent", &metrics.ascent}})
                if (json.contains(key)) *field = Number(json[key]);
            return std::make_shared<Font>(name, size, metrics);
        }
        case AssetType::Prefab:
            return std::make_shared<Prefab>(name, json);
        default:
            // Kinds without a case above give null, so a caller has to build those another way.
            return nullptr;
    }
}

}  // namespace engine
