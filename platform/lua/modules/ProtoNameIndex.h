#pragma once

// Lookup of fields by name for the "pb" and "protobuf.c" modules: open addressing over the names' hashes,
// the hot path of encoding a Lua table, where every key is looked up.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lua::proto {

// A map by name that can be searched with a string_view.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// Indexes objects of type T by their `name` member. The objects are owned elsewhere and must outlive it.
template <class T>
class NameIndex {
 public:
  T* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t h = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.hash == 0) return nullptr;
      if (slot.hash == h && slot.item->name == name) return slot.item;
    }
  }

  // Keeps an existing entry of the same name.
  void Insert(T* item) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t h = Hash(item->name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    for (; slots_[i].hash != 0; i = (i + 1) & mask) {
      if (slots_[i].hash == h && slots_[i].item->name == item->name) return;
    }
    slots_[i] = Slot{h, item};
    ++count_;
  }

  void Clear() {
    slots_.clear();
    count_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    T* item = nullptr;
  };

  // Field names are short: the length and the first and last eight bytes tell them apart well enough.
  static std::uint64_t Hash(std::string_view name) {
    const std::size_t n = name.size();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
      std::memcpy(&head, name.data(), 8);
      std::memcpy(&tail, name.data() + n - 8, 8);
    } else {
      for (std::size_t i = 0; i < n; ++i) head = (head << 8) | static_cast<unsigned char>(name[i]);
    }
    std::uint64_t h = (head ^ (n * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 29) ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return (h ^ (h >> 32)) | 1;  // 0 marks an empty slot
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.hash == 0) continue;
      std::size_t i = slot.hash & mask;
      while (slots_[i].hash != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace lua::proto
