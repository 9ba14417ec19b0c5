/*
 * Collects bytes in one vector, appended piece by piece or assigned whole, and gives them out raw
 * or as a string copy without any decoding.
 */
#pragma once
// The body a web request received, kept in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DownloadHandler {
public:
    std::string text() const { return std::string(data_.begin(), data_.end()); }
    const std::vector<std::uint8_t>& data() const { return data_; }

    void Append(const char* bytes, std::size_t size) { data_.insert(data_.end(), bytes, bytes + size); }
    void Assign(std::vector<std::uint8_t> bytes) { data_ = std::move(bytes); }
    void Clear() {
        data_.clear();
        // clear() alone keeps the capacity, so a large body would go on holding its memory.
        data_.shrink_to_fit();
    }

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace engine
