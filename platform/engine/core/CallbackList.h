#pragma once
// Callbacks by id: Add gives the id to Remove with. Invoke calls them in the order added over a
// snapshot, so a callback may add or remove callbacks, which counts from the next call on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void(Args...)>;

    Id Add(Callback callback) {
        const Id id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the first callback that `matches`; true when there was one.
    template <class Pred>
    bool RemoveFirst(Pred&& matches) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!matches(it->call)) continue;
            entries_.erase(it);
            return true;
        }
        return false;
    }
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) entry.call(args...);
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Id id;
        Callback call;
    };

    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
