#pragma once

// A bare Lua state with the standard libraries and the native modules preloaded, for the module tests.
// package.path and cpath are emptied so that nothing can come from the file system: every module found
// by require comes from the program itself.

#include "platform/lua/modules/NativeModules.h"

#include <gtest/gtest.h>

#include <string>

class ModuleLuaState {
 public:
  ModuleLuaState() : L(luaL_newstate()) {
    luaL_openlibs(L);
    lua::PreloadNativeModules(L);
    const std::string helpers = R"lua(
      package.path, package.cpath = "", ""
      PROTO_DIR = ...
      function hex(s)
        return (s:gsub(".", function(c) return string.format("%02x", c:byte()) end))
      end
      function unhex(h)
        return (h:gsub("%s", ""):gsub("..", function(x) return string.char(tonumber(x, 16)) end))
      end
      function readfile(name)
        local f = assert(io.open(PROTO_DIR .. "/" .. name, "rb"))
        local data = f:read("*a")
        f:close()
        return data
      end
      -- Deep comparison that names the first difference.
      function same(a, b, path)
        path = path or "value"
        if type(a) ~= "table" or type(b) ~= "table" then
          if a ~= b then error(path .. ": " .. tostring(a) .. " ~= " .. tostring(b), 2) end
          return
        end
        for k, v in pairs(a) do same(v, b[k], path .. "." .. tostring(k)) end
        for k, v in pairs(b) do
          if a[k] == nil then error(path .. "." .. tostring(k) .. ": missing on the left", 2) end
        end
      end
    )lua";
    if (luaL_loadbuffer(L, helpers.data(), helpers.size(), "=helpers") != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      return;
    }
#ifdef GAMEHOST_LUA_PROTO_DIR
    lua_pushstring(L, GAMEHOST_LUA_PROTO_DIR);
#else
    lua_pushnil(L);
#endif
    if (lua_pcall(L, 1, 0, 0) != 0) ADD_FAILURE() << lua_tostring(L, -1);
  }
  ~ModuleLuaState() { lua_close(L); }
  ModuleLuaState(const ModuleLuaState&) = delete;
  ModuleLuaState& operator=(const ModuleLuaState&) = delete;

  // Runs a chunk; "" when it succeeds, else the error message.
  std::string Run(const std::string& code) {
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
      std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)";
      lua_settop(L, 0);
      return message;
    }
    return "";
  }

  // Runs a chunk that returns one value and gives it through tostring, or "error: " and the message.
  std::string Eval(const std::string& code) {
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
      std::string message = std::string("error: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
      lua_settop(L, 0);
      return message;
    }
    lua_getglobal(L, "tostring");
    lua_insert(L, -2);
    lua_call(L, 1, 1);
    std::string result = lua_tostring(L, -1);
    lua_settop(L, 0);
    return result;
  }

  lua_State* const L;
};
