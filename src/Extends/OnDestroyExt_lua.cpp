#include "platform/lua/Class.h"
#include "src/Extends/OnDestroyExt.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterOnDestroyExt(lua::State& state) {
    using Extends::OnDestroyExt;
    lua::Class<OnDestroyExt, engine::Behaviour>(state, "Extends.OnDestroyExt")
        .Static("getOnDestroyExt", &OnDestroyExt::GetOrAdd)
        .Event("mOnDestroyListeners",
               [](OnDestroyExt& ext, lua::Function fn) { ext.mOnDestroyListeners.Add(std::move(fn)); },
               [](OnDestroyExt& ext, lua::Function fn) { ext.mOnDestroyListeners.Remove(std::move(fn)); });
}

}  // namespace bind
