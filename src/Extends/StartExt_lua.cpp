/*
 * Exports StartExt to Lua with a static get-or-add function and three events. Each event has an
 * add and a remove handler that pass the script's function to the ListenerList of the same name.
 */
#include "platform/lua/Class.h"
#include "src/Extends/StartExt.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterStartExt(lua::State& state) {
    using Extends::StartExt;
    // Naming engine::Behaviour as the base gives scripts its members too, so that class has to be
    // exported before this one.
    lua::Class<StartExt, engine::Behaviour>(state, "Extends.StartExt")
        .Static("getStartExt", &StartExt::GetOrAdd)
        .Event("mStartListeners", [](StartExt& ext, lua::Function fn) { ext.mStartListeners.Add(std::move(fn)); },
               [](StartExt& ext, lua::Function fn) { ext.mStartListeners.Remove(std::move(fn)); })
        .Event("mOnEnableListeners", [](StartExt& ext, lua::Function fn) { ext.mOnEnableListeners.Add(std::move(fn)); },
               [](StartExt& ext, lua::Function fn) { ext.mOnEnableListeners.Remove(std::move(fn)); })
        .Event("mOnDisableListeners",
               [](StartExt& ext, lua::Function fn) { ext.mOnDisableListeners.Add(std::move(fn)); },
               [](StartExt& ext, lua::Function fn) { ext.mOnDisableListeners.Remove(std::move(fn)); });
}

}  // namespace bind
