#pragma once
#include "platform/lua/detail/StateCore.h"

#include <memory>
#include <vector>

namespace lua::detail {

// One registry reference shared by every copy of a handle.
struct RefCore {
    RefCore(std::shared_ptr<StateCore> s, int r) : state(std::move(s)), ref(r) {}
    ~RefCore();
    RefCore(const RefCore&) = delete;
    RefCore& operator=(const RefCore&) = delete;

    std::shared_ptr<StateCore> state;
    int ref;
    bool released = false;
    std::vector<int> callTops;  // one entry per open begin-call, innermost last
};

}  // namespace lua::detail
