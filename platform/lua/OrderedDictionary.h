#pragma once
// A dictionary from text keys (compared exactly) to values that gives its entries back in the
// order they were added. Setting a present key keeps its place; a key removed and added again
// goes last.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lua {

template <class V>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, V>;
    using mapped_type = V;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    const V* Find(std::string_view key) const {
        auto found = index_.find(std::string(key));
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(std::string_view key) {
        return const_cast<V*>(static_cast<const OrderedDictionary&>(*this).Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // False, changing nothing, when the key is present.
    bool Add(std::string key, V value) {
        if (Contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    void Set(std::string key, V value) {
        if (V* present = Find(key)) *present = std::move(value);
        else Add(std::move(key), std::move(value));
    }
    bool Remove(std::string_view key) {
        auto found = index_.find(std::string(key));
        if (found == index_.end()) return false;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [name, position] : index_) {
            if (position > at) --position;
        }
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace lua
