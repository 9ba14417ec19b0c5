/*
 * Opens a protobuf module as a Lua table of closures that share one ProtoModuleState held in a
 * userdata. A call reaches that state through its first upvalue and its error prefix through the
 * second, so Current and PushError work only inside closures made by OpenModule. Encode turns a
 * Lua table into a dynamic message and then into bytes.
 */
#include "platform/lua/modules/ProtoModuleState.h"

#include <new>
#include <stdexcept>
#include <string>

namespace lua {

namespace {

const char* const metatableName = "gamehost.ProtoModuleState";

}  // namespace

ProtoModuleState& ProtoModuleState::Current(lua_State* L) {
  return *static_cast<ProtoModuleState*>(lua_touserdata(L, lua_upvalueindex(1)));
}

void ProtoModuleState::PushError(lua_State* L, const std::exception& error) {
  lua_pushfstring(L, "%s: %s", lua_tostring(L, lua_upvalueindex(2)), error.what());
}

int ProtoModuleState::Collect(lua_State* L) {
  static_cast<ProtoModuleState*>(lua_touserdata(L, 1))->~ProtoModuleState();
  return 0;
}

int ProtoModuleState::OpenModule(lua_State* L, const char* moduleName, const luaL_Reg* functions) {
  lua_newtable(L);
  void* memory = lua_newuserdata(L, sizeof(ProtoModuleState));
  try {
    new (memory) ProtoModuleState();
  } catch (const std::exception& error) {
    lua_pushfstring(L, "cannot open %s: %s", moduleName, error.what());
    return lua_error(L);
  }
  // The metatable is created once per Lua state and reused by later modules. A false __metatable
  // field makes getmetatable return false, so scripts cannot reach __gc that way.
  if (luaL_newmetatable(L, metatableName)) {
    lua_pushcfunction(L, Collect);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
  }
  // Set only after the constructor succeeded, so the collector never runs the destructor on raw
  // memory.
  lua_setmetatable(L, -2);
  for (const luaL_Reg* function = functions; function->name != nullptr; ++function) {
    lua_pushvalue(L, -1);
    lua_pushfstring(L, "%s.%s", moduleName, function->name);
    lua_pushcclosure(L, function->func, 2);
    lua_setfield(L, -3, function->name);
  }
  lua_pop(L, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, moduleName);
  }
  lua_pop(L, 1);
  return 1;
}

int ProtoModuleState::Encode(lua_State* L, ProtoModuleState& state) {
  const google::protobuf::Descriptor* type = state.pool.RequireMessage(CheckText(L, 1));
  luaL_checktype(L, 2, LUA_TTABLE);
  auto message = state.pool.NewMessage(type);
  ProtoCodec(L, state.options).Encode(2, *message);
  std::string bytes;
  if (!message->SerializePartialToString(&bytes)) {
    throw std::runtime_error("cannot serialize a message of type " + type->full_name());
  }
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

}  // namespace lua
