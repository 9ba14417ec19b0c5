#pragma once
// The userdata behind every exported C++ object in Lua.
#include "platform/engine/core/Object.h"

#include <lua.hpp>

#include <cstdint>
#include <memory>

namespace lua::detail {

struct ClassInfo;

inline constexpr std::uint64_t kBoxMagic = 0x31617568786f6267ULL;

enum class BoxKind : std::uint8_t {
    Engine,  // an engine object, reached through its liveness block; may be destroyed
    Shared,  // any other C++ object, kept alive by owner
};

struct Box {
    std::uint64_t magic = kBoxMagic;
    ClassInfo* cls = nullptr;        // the class the userdata was made for
    void* ptr = nullptr;             // Shared: the object as a cls pointer
    const void* identity = nullptr;  // equal for two boxes of one object
    BoxKind kind = BoxKind::Shared;
    // Shared: whether the weak table of boxes by object holds it. A copy that Lua alone owns is
    // found only once C++ takes an owner of it (ListShared).
    bool listed = true;
    std::shared_ptr<engine::detail::Liveness> liveness;
    std::shared_ptr<void> owner;  // Shared always; Engine when Lua made the object

    engine::Object* Object() const { return liveness ? liveness->object : nullptr; }
    bool IsDead() const { return kind == BoxKind::Engine && Object() == nullptr; }
};

// The box at idx, or null when the value is anything else (including foreign userdata).
inline Box* ToBox(lua_State* L, int idx) {
    void* p = lua_touserdata(L, idx);
    if (!p || lua_objlen(L, idx) < sizeof(Box)) return nullptr;
    Box* box = static_cast<Box*>(p);
    return box->magic == kBoxMagic ? box : nullptr;
}

}  // namespace lua::detail
