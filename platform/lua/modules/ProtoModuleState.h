#pragma once

#include "platform/lua/modules/ProtoCodec.h"
#include "platform/lua/modules/ProtoPool.h"

#include <lua.hpp>

#include <exception>
#include <string_view>

namespace lua {

// A string argument, NULs included.
inline std::string_view CheckText(lua_State* L, int index) {
  std::size_t length;
  const char* text = luaL_checklstring(L, index, &length);
  return {text, length};
}

// What one opened protobuf module keeps per Lua state: its types and its decoding options. It lives in a
// userdata shared as upvalue by the module's functions and is destroyed when the state collects it.
class ProtoModuleState {
 public:
  using Function = int (*)(lua_State* L, ProtoModuleState& state);

  ProtoPool pool;
  ProtoCodec::Options options;

  // Builds the module table: every function becomes a closure over a new state and over its Lua-facing name
  // ("pb.encode"), which starts the messages of its errors. Stores the table in
  // package.loaded[moduleName] and leaves it on the stack.
  static int OpenModule(lua_State* L, const char* moduleName, const luaL_Reg* functions);

  // encode(type, table) -> bytes, the same in both modules.
  static int Encode(lua_State* L, ProtoModuleState& state);

  // Wraps a module function: finds the state and turns a C++ exception into a Lua error. The Lua error is
  // raised only after the exception has been destroyed.
  template <Function F>
  static int Guarded(lua_State* L) {
    {
      try {
        return F(L, Current(L));
      } catch (const std::exception& error) {
        PushError(L, error);
      }
    }
    return lua_error(L);
  }

 private:
  static ProtoModuleState& Current(lua_State* L);
  static void PushError(lua_State* L, const std::exception& error);
  static int Collect(lua_State* L);
};

}  // namespace lua
