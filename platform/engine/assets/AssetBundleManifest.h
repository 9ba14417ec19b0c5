#pragma once
// The list of every pack of a game and their dependencies, stored as the asset named
// "AssetBundleManifest" of the manifest pack. Pack names compare exactly (case-sensitive).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"

namespace engine {

class AssetBundleManifest : public Asset {
public:
    static constexpr AssetType staticType = AssetType::AssetBundleManifest;
    static constexpr std::string_view assetName = "AssetBundleManifest";

    struct Pack {
        std::string name;
        std::vector<std::string> dependencies;  // direct ones, in build order
    };

    // Throws std::invalid_argument for an empty or repeated pack name, a pack that depends
    // on itself or names a dependency twice, or a dependency that is not a listed pack.
    explicit AssetBundleManifest(std::vector<Pack> packs);

    AssetType GetAssetType() const override { return staticType; }

    // Every pack, in the manifest's order.
    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for a pack the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view pack) const;
    // The whole dependency closure without the pack itself, each pack once, every pack after
    // the packs it needs itself (loading in this order never meets a missing dependency).
    // Cycles are tolerated: each pack is visited once. Worked out once per pack and kept: the
    // pack loader asks for it at every level of every load.
    std::vector<std::string> GetAllDependencies(std::string_view pack) const;
    // The same list as positions in packs(); null for a pack the manifest does not list.
    const std::vector<std::uint32_t>* GetAllDependencyIndexes(std::string_view pack) const;
    // The position of a pack in packs(), or npos.
    std::size_t IndexOf(std::string_view pack) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    const std::vector<Pack>& packs() const { return packs_; }

    // Whether some pack needs itself through others. Without a cycle, every pack of a closure
    // comes after the whole closure of its own, so a walk of one closure meets everything the
    // closures inside it hold. Worked out once.
    bool HasCycle() const;

    // {"packs":[{"name":"ui.bytes","dependencies":["common.bytes"]}, ...]}
    std::string ToJson() const;
    // Throws std::invalid_argument with the reason for text that is not such a manifest.
    static std::vector<Pack> ParseJson(std::string_view text);
    // The same for text parsed already (without exceptions: a discarded value is not JSON).
    static std::vector<Pack> FromJson(const nlohmann::ordered_json& root);

private:
    const Pack* Find(std::string_view name) const;

    std::vector<Pack> packs_;
    std::unordered_map<std::string_view, std::size_t> index_;  // name -> position in packs_
    const std::vector<std::uint32_t>& Closure(std::size_t pack) const;
    void WalkClosure(std::size_t pack) const;
    void MergeClosures(std::size_t pack) const;

    // By position; a closure is worked out when first asked for.
    mutable std::vector<std::vector<std::uint32_t>> closures_;
    mutable std::vector<std::uint8_t> closureKnown_;
    mutable std::vector<std::uint32_t> marks_;  // per pack: the position of the closure that met it last

    mutable int hasCycle_ = -1;  // -1: not worked out yet
};

}  // namespace engine
