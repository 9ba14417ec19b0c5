#pragma once
// A transform's world values as a physics scene last took them, so it can tell with one compare
// whether a script or a parent has moved, turned or scaled it since.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Transform.h"

namespace engine {

struct TransformWatch {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    std::uint64_t takenAt = 0;  // Transform::Clock() when taken

    static TransformWatch Of(const Transform& watched) {
        TransformWatch watch;
        watch.transform = &watched;
        return watch;
    }

    void Take() {
        takenAt = Transform::Clock();
        position = transform->GetPosition();
        rotation = transform->GetRotation();
        scale = transform->GetLossyScale();
    }
    // Whether the values now differ from those taken, into `now` when they do. A transform that
    // nothing changed since is not read; one set to the values it had counts as unmoved from then.
    bool Moved(TransformWatch& now) {
        if (!transform->ChangedSince(takenAt)) return false;
        now.transform = transform;
        now.Take();
        if (now.position == position && now.rotation == rotation && now.scale == scale) {
            takenAt = now.takenAt;
            return false;
        }
        return true;
    }
};

// Runs `sync` over every watch; the transforms lie wherever their objects were made, so the
// stamp of each (all that an unmoved one is asked) is asked of memory some watches ahead, and
// the reads overlap instead of waiting one by one.
template <class Watch, class Sync>
void SweepWatches(std::vector<Watch>& watches, Sync&& sync) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < watches.size(); ++i) {
        if (i + kAhead < watches.size()) __builtin_prefetch(watches[i + kAhead].seen.transform->StampAddress());
        sync(watches[i]);
    }
}

// A physics scene's entries by collider, each with its transform's watch kept side by side with
// those of all others (so a step sweeps them in one pass); adding and erasing keep the two in
// step. Entry has a `watch` member: its place among the watches.
template <class Key, class Entry>
class WatchedEntries {
public:
    struct Watch {
        TransformWatch seen;
        Entry* entry;
    };

    // A fresh entry for the key, watching its transform; null when the key has one already.
    Entry* Add(const Key& key) {
        auto [at, fresh] = entries_.try_emplace(&key);
        if (!fresh) return nullptr;
        at->second = std::make_unique<Entry>();
        Entry& entry = *at->second;
        entry.watch = watches_.size();
        watches_.push_back({TransformWatch::Of(key.GetTransform()), &entry});
        return &entry;
    }
    Entry* Find(const Key* key) const {
        auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : found->second.get();
    }
    bool Contains(const Key* key) const { return entries_.count(key) > 0; }
    void Erase(const Key* key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) return;
        const std::size_t at = found->second->watch;
        watches_[at] = watches_.back();
        watches_[at].entry->watch = at;
        watches_.pop_back();
        entries_.erase(found);
    }

    std::vector<Watch>& Watches() { return watches_; }
    const std::vector<Watch>& Watches() const { return watches_; }
    Watch& WatchOf(const Entry& entry) { return watches_[entry.watch]; }

private:
    std::unordered_map<const Key*, std::unique_ptr<Entry>> entries_;
    std::vector<Watch> watches_;  // one for each entry, in no order
};

}  // namespace engine
