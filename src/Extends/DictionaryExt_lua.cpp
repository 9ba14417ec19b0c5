#include <type_traits>

#include "platform/lua/Library.h"
#include "src/AppFramework/AppConst.h"
#include "src/Extends/DictionaryExt.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

namespace {

// Onto a dictionary class exported earlier; the error texts name the member on that class.
template <class Map>
void RegisterDictionaryMembers(lua::State& state) {
    using Ptr = std::shared_ptr<Map>;
    using Key = std::optional<std::string>;
    lua::Class<Map> cls(state);
    cls.Method("AddExt",
               [where = cls.LuaName() + ".AddExt"](const Ptr& map, const Key& key, typename Map::mapped_type value) {
                   Extends::DictionaryExt::AddExt(where, *map, key, std::move(value));
               })
        .Method("RemoveExt", [where = cls.LuaName() + ".RemoveExt"](const Ptr& map, const Key& key) {
            Extends::DictionaryExt::RemoveExt(where, *map, key);
        });
}

}  // namespace

void RegisterDictionaryExt(lua::State& state) {
    using Extends::DictionaryExt;
    static_assert(std::is_same_v<DictionaryExt::StringDictionary, AppFramework::AppConst::PathMap>,
                  "the string dictionary is the one scripts know as Dictionary_string_string");
    lua::Library(state, "DictionaryExt")
        .Static("CreateStringDictonary", &DictionaryExt::CreateStringDictonary)
        .Static("CreateObjectDictonary", &DictionaryExt::CreateObjectDictonary)
        .Static("CreateEngineObjectDictonary", &DictionaryExt::CreateEngineObjectDictonary);
    RegisterDictionaryMembers<DictionaryExt::StringDictionary>(state);
    RegisterDictionaryMembers<DictionaryExt::ObjectDictionary>(state);
    RegisterDictionaryMembers<DictionaryExt::EngineObjectDictionary>(state);
}

}  // namespace bind
