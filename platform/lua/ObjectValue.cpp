/*
 * Converts between Lua stack slots and ObjectValue in both directions. Plain values are copied,
 * boxed objects keep their identity, and anything else becomes a Value handle on the Lua value.
 */
#include "platform/lua/ObjectValue.h"

#include "platform/lua/Error.h"
#include "platform/engine/core/TypeName.h"

namespace lua::detail {

ObjectValue GetObjectValue(lua_State* L, int idx) {
    // Switching on the actual type avoids Lua's coercions: the string "12" stays a string rather
    // than becoming 12.
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return ObjectValue(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER: return ObjectValue(static_cast<double>(lua_tonumber(L, idx)));
        case LUA_TSTRING: return ObjectValue(Traits<std::string>::Get(L, idx));
        default: break;
    }
    if (Box* box = ToBox(L, idx)) {
        if (box->kind == BoxKind::Engine) return ObjectValue(engine::Ref<engine::Object>(box->Object()));
        ListShared(L, idx, box);
        // Carries the owner along with the pointer, so the object outlives its box for as long as
        // the dictionary entry holds it.
        return ObjectValue(ObjectValue::Shared{box->owner, box->ptr, box->identity, box->cls->type});
    }
    return ObjectValue(Value::FromStack(L, idx));
}

void PushObjectValue(lua_State* L, const ObjectValue& value) {
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<V, ObjectValue::Shared>) {
                ClassInfo* cls = FindClass(L, *v.type);
                // A type known to native code may have no class in this state; the throw comes
                // before anything is pushed.
                if (!cls) throw Error(engine::DemangledTypeName(*v.type) + " is not exported to Lua");
                PushShared(L, v.owner, v.ptr, v.identity, cls);
            } else if constexpr (std::is_same_v<V, Value>) {
                v.PushTo(L);
            } else {
                lua::Push(L, v);
            }
        },
        value.variant());
}

}  // namespace lua::detail
