/*
 * Holds a checked dependency graph of packs and answers which packs one needs, directly or in
 * total. The constructor resolves each dependency name through index_ and throws on a bad one, so
 * later code can use index_.at without a check. Closures and the cycle test are worked out on
 * first request and kept in mutable members, so const queries write shared state and concurrent
 * calls need a lock outside. Closure picks between merging finished closures and a full graph
 * walk. ToJson and FromJson convert the pack list, leaving consistency to the constructor.
 */
#include "platform/engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<Pack> packs)
    : Asset(std::string(assetName)), packs_(std::move(packs)) {
    index_.reserve(packs_.size());
    for (const Pack& pack : packs_) {
        if (pack.name.empty()) throw std::invalid_argument("AssetBundleManifest: a pack has an empty name");
        // The size is taken before the insert, so the first pack gets position 0 and the next 1.
        // The keys are views of the names inside packs_, so packs_ must not be resized or its
        // names changed once indexed.
        if (!index_.emplace(pack.name, index_.size()).second)
            throw std::invalid_argument("AssetBundleManifest: pack '" + pack.name + "' is listed twice");
    }
    // Repeats are found by marking each dependency's position with its pack's: every loaded
    // manifest is checked, and twice on the way in.
    std::vector<std::size_t> seenBy(packs_.size(), packs_.size());
    // seenBy starts at packs_.size(), which is no pack's position, so nothing counts as seen at
    // first. Only direct self-dependency is refused here; a cycle through other packs passes.
    for (std::size_t at = 0; at < packs_.size(); ++at) {
        const Pack& pack = packs_[at];
        for (const std::string& dependency : pack.dependencies) {
            if (dependency == pack.name)
                throw std::invalid_argument("AssetBundleManifest: pack '" + pack.name + "' depends on itself");
            auto found = index_.find(dependency);
            // exchange stores this pack's position and returns the earlier mark. With three packs,
            // if pack 2 is the first to name pack 0, it gets 3 back and leaves 2; naming it again
            // gets 2 back, which is the repeat.
            if (found != index_.end() && std::exchange(seenBy[found->second], at) == at)
                throw std::invalid_argument("AssetBundleManifest: pack '" + pack.name + "' names dependency '" +
                                            dependency + "' twice");
            if (found == index_.end())
                throw std::invalid_argument("AssetBundleManifest: dependency '" + dependency + "' of pack '" +
                                            pack.name + "' is not a listed pack");
        }
    }
}

const AssetBundleManifest::Pack* AssetBundleManifest::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &packs_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(packs_.size());
    for (const Pack& pack : packs_) names.push_back(pack.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view pack) const {
    // An unlisted pack and one without dependencies both give an empty list; IndexOf tells them
    // apart.
    const Pack* found = Find(pack);
    return found ? found->dependencies : std::vector<std::string>{};
}

std::size_t AssetBundleManifest::IndexOf(std::string_view pack) const {
    auto it = index_.find(pack);
    return it == index_.end() ? npos : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view pack) const {
    const auto* closure = GetAllDependencyIndexes(pack);
    std::vector<std::string> names;
    if (!closure) return names;
    names.reserve(closure->size());
    for (std::uint32_t at : *closure) names.push_back(packs_[at].name);
    return names;
}

const std::vector<std::uint32_t>* AssetBundleManifest::GetAllDependencyIndexes(std::string_view pack) const {
    const std::size_t at = IndexOf(pack);
    // The pointer stays good for the manifest's life: closures_ is sized once and each closure is
    // filled once.
    return at == npos ? nullptr : &Closure(at);
}

const std::vector<std::uint32_t>& AssetBundleManifest::Closure(std::size_t pack) const {
    // The three tables are sized together on first use. The starting mark is the largest 32-bit
    // value, which stands for no pack, so position 0 is not taken as already met.
    if (closures_.empty()) {
        closures_.resize(packs_.size());
        closureKnown_.assign(packs_.size(), 0);
        marks_.assign(packs_.size(), static_cast<std::uint32_t>(-1));
    }
    if (!closureKnown_[pack]) {
        // Without a cycle, the walk meets each direct dependency's closure in that closure's own
        // order, skipping what it met before, and then the dependency itself: so the closures of
        // the dependencies, merged in order without repeats, give the same list in far fewer
        // steps (a loader asks for every closure of a long chain, deepest first).
        bool merge = !HasCycle();
        // One unknown dependency closure is enough to fall back to the walk; nothing recurses to
        // fill it in. A pack without dependencies merges to an empty list.
        for (const std::string& name : packs_[pack].dependencies) merge = merge && closureKnown_[index_.at(name)];
        if (merge) {
            MergeClosures(pack);
        } else {
            WalkClosure(pack);
        }
        closureKnown_[pack] = 1;
    }
    return closures_[pack];
}

// Both fill closures_[root]; a pack is met when marks_ holds the root's position, unique to
// this closure since each is worked out once.
void AssetBundleManifest::MergeClosures(std::size_t root) const {
    const auto mark = static_cast<std::uint32_t>(root);
    std::vector<std::uint32_t> order;
    auto add = [&](std::uint32_t at) {
        if (marks_[at] == mark) return;
        marks_[at] = mark;
        order.push_back(at);
    };
    // If A needs B and C, and both need D, the closures of B and C are each [D]. Merging adds D,
    // then B, skips the second D and adds C, giving [D, B, C].
    for (const std::string& name : packs_[root].dependencies) {
        const std::size_t dependency = index_.at(name);
        for (std::uint32_t at : closures_[dependency]) add(at);
        // Added after its own closure, so a pack never comes before something it needs.
        add(static_cast<std::uint32_t>(dependency));
    }
    closures_[root] = std::move(order);
}

void AssetBundleManifest::WalkClosure(std::size_t root) const {
    const auto mark = static_cast<std::uint32_t>(root);
    std::vector<std::uint32_t> order;
    // Iterative post-order walk, so a long chain cannot exhaust the stack.
    marks_[root] = mark;
    // Each element is a pack's position and the index of its next dependency to look at.
    std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [current, next] = stack.back();
        const auto& dependencies = packs_[current].dependencies;
        if (next < dependencies.size()) {
            // next must advance before the push below: emplace_back may move the stack's storage,
            // after which current and next no longer refer to anything. The continue keeps them
            // from being used again in this round.
            const std::size_t dependency = index_.at(dependencies[next++]);
            // Marking on push rather than on pop keeps a pack from being stacked twice and ends
            // cycles. For A needing B and B needing A, the walk from A finds A already marked and
            // gives [B].
            if (marks_[dependency] != mark) {
                marks_[dependency] = mark;
                stack.emplace_back(dependency, 0);
            }
            continue;
        }
        // A pack is listed once its dependencies have been handled, which puts them first. The
        // root is left out of its own closure.
        if (current != root) order.push_back(static_cast<std::uint32_t>(current));
        stack.pop_back();
    }
    closures_[root] = std::move(order);
}

bool AssetBundleManifest::HasCycle() const {
    if (hasCycle_ >= 0) return hasCycle_ == 1;
    // Depth-first with colours, iteratively: 1 on the current path, 2 done.
    std::vector<std::uint8_t> colour(packs_.size(), 0);
    bool cycle = false;
    // Every pack is tried as a start, since one walk reaches only what its start needs.
    for (std::size_t start = 0; start < packs_.size() && !cycle; ++start) {
        if (colour[start]) continue;
        std::vector<std::pair<std::size_t, std::size_t>> stack{{start, 0}};
        colour[start] = 1;
        while (!stack.empty() && !cycle) {
            auto& [at, next] = stack.back();
            const Pack& pack = packs_[at];
            if (next == pack.dependencies.size()) {
                colour[at] = 2;
                stack.pop_back();
                continue;
            }
            // As in WalkClosure, next advances before the push that may invalidate it.
            const std::size_t dependency = index_.at(pack.dependencies[next++]);
            // Only a pack still on the path closes a cycle. When two packs share a dependency, the
            // second finds it at colour 2, which is no cycle.
            if (colour[dependency] == 1) cycle = true;
            if (colour[dependency] == 0) {
                colour[dependency] = 1;
                stack.emplace_back(dependency, 0);
            }
        }
    }
    hasCycle_ = cycle ? 1 : 0;
    return cycle;
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // An empty dependency list is still written, as an empty array.
    for (const Pack& pack : packs_) list.push_back({{"name", pack.name}, {"dependencies", pack.dependencies}});
    return nlohmann::ordered_json{{"packs", std::move(list)}}.dump();
}

std::vector<AssetBundleManifest::Pack> AssetBundleManifest::ParseJson(std::string_view text) {
    // With exceptions off, bad text comes back as a discarded value, which FromJson turns into its
    // own std::invalid_argument.
    return FromJson(nlohmann::ordered_json::parse(text, nullptr, false));
}

std::vector<AssetBundleManifest::Pack> AssetBundleManifest::FromJson(const nlohmann::ordered_json& root) {
    if (root.is_discarded()) throw std::invalid_argument("AssetBundleManifest: not valid JSON");
    // contains must come before the lookup: operator[] on a const object requires the key to
    // exist.
    if (!root.is_object() || !root.contains("packs") || !root["packs"].is_array())
        throw std::invalid_argument("AssetBundleManifest: expected an object with a \"packs\" array");
    std::vector<Pack> packs;
    for (const auto& entry : root["packs"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            throw std::invalid_argument("AssetBundleManifest: every pack needs a \"name\" string");
        Pack pack{entry["name"].get<std::string>(), {}};
        // A missing key means no dependencies, but a null or any other value that is not an array
        // is refused.
        if (entry.contains("dependencies")) {
            const auto& dependencies = entry["dependencies"];
            if (!dependencies.is_array())
                throw std::invalid_argument("AssetBundleManifest: \"dependencies\" of '" + pack.name +
                                            "' must be an array");
            for (const auto& dependency : dependencies) {
                if (!dependency.is_string())
                    throw std::invalid_argument("AssetBundleManifest: dependencies of '" + pack.name +
                                                "' must be strings");
                pack.dependencies.push_back(dependency.get<std::string>());
            }
        }
        // Only types are checked here; empty, repeated or unknown names pass until a manifest is
        // constructed from the list.
        packs.push_back(std::move(pack));
    }
    return packs;
}

}  // namespace engine
