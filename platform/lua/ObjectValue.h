#pragma once
// Any value the binding layer passes, as the object dictionary (Dictionary_string_object) holds
// it: nil, a boolean, a number (32- or 64-bit integers from native code, reals), a string, an
// engine object, a native object held by reference (a list, another dictionary, a record), or any
// other Lua value (a table, a function). Lua numbers arrive as reals; native code may add integers.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

#include "platform/engine/core/Object.h"
#include "platform/lua/OrderedDictionary.h"
#include "platform/lua/Stack.h"
#include "platform/lua/Value.h"

namespace lua {

class ObjectValue {
public:
    // A native object shared with whoever holds it.
    struct Shared {
        std::shared_ptr<void> owner;
        void* ptr = nullptr;               // as a pointer to *type
        const void* identity = nullptr;    // the same for every reference to one object
        const std::type_info* type = nullptr;
    };
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                                 engine::Ref<engine::Object>, Shared, Value>;

    ObjectValue() = default;
    ObjectValue(std::nullptr_t) {}
    ObjectValue(bool value) : value_(value) {}
    ObjectValue(std::int32_t value) : value_(value) {}
    ObjectValue(std::int64_t value) : value_(value) {}
    ObjectValue(double value) : value_(value) {}
    ObjectValue(std::string value) : value_(std::move(value)) {}
    ObjectValue(const char* value) : value_(std::string(value)) {}
    ObjectValue(engine::Ref<engine::Object> value) : value_(std::move(value)) {}
    ObjectValue(Shared value) : value_(std::move(value)) {}
    ObjectValue(Value value) : value_(std::move(value)) {}

    // A native object by reference; scripts see the same object.
    template <class T>
    static ObjectValue Of(std::shared_ptr<T> object) {
        if (!object) return {};
        Shared shared;
        shared.ptr = const_cast<std::remove_const_t<T>*>(object.get());
        if constexpr (std::is_polymorphic_v<T>) shared.identity = dynamic_cast<const void*>(object.get());
        else shared.identity = object.get();
        shared.type = &typeid(T);
        shared.owner = std::move(object);
        return ObjectValue(std::move(shared));
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Variant& variant() const { return value_; }

    // The native object when it was shared as exactly a T, else null.
    template <class T>
    std::shared_ptr<T> As() const {
        const auto* shared = std::get_if<Shared>(&value_);
        if (!shared || *shared->type != typeid(T)) return nullptr;
        return std::shared_ptr<T>(shared->owner, static_cast<T*>(shared->ptr));
    }

private:
    Variant value_;
};

// Dictionary_string_object.
using ObjectDictionary = OrderedDictionary<ObjectValue>;

namespace detail {
ObjectValue GetObjectValue(lua_State* L, int idx);
void PushObjectValue(lua_State* L, const ObjectValue& value);
}  // namespace detail

template <>
struct Traits<ObjectValue> {
    static constexpr const char* kLuaType = "any";
    static bool Is(lua_State*, int) { return true; }
    static ObjectValue Get(lua_State* L, int i) { return detail::GetObjectValue(L, i); }
    static void Push(lua_State* L, const ObjectValue& v) { detail::PushObjectValue(L, v); }
};

}  // namespace lua
