#pragma once
// Integer lists for scripts: an empty native list of 32-bit integers that a script fills and
// hands to native members taking one. Keeps no state.
#include <cstdint>
#include <memory>
#include <vector>

namespace components {

class ListExt {
public:
    // A new, empty list on every call.
    static std::shared_ptr<std::vector<std::int32_t>> CreateIntList();

private:
    ListExt() = delete;
};

}  // namespace components
