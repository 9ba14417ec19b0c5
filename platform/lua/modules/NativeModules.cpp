#include "platform/lua/modules/NativeModules.h"

#include <stdexcept>

namespace lua {

namespace {

const NativeModule modules[] = {
    {"cjson", luaopen_cjson},
    {"cjson.safe", luaopen_cjson_safe},
    {"socket.core", luaopen_socket_core},
    {"mime.core", luaopen_mime_core},
    {"lpeg", luaopen_lpeg},
    {"struct", luaopen_struct},
    {"pb", luaopen_pb},
    {"pb.slice", luaopen_pb_slice},
    {"pb.buffer", luaopen_pb_buffer},
    {"pb.conv", luaopen_pb_conv},
    {"pb.io", luaopen_pb_io},
    {"pb.unsafe", luaopen_pb_unsafe},
    {"protobuf.c", luaopen_protobuf_c},
};

}  // namespace

std::span<const NativeModule> NativeModules() { return modules; }

const EmbeddedScript* FindEmbeddedScript(std::string_view name) {
  for (const EmbeddedScript& script : EmbeddedScripts()) {
    if (name == script.name) return &script;
  }
  return nullptr;
}

int OpenEmbeddedScript(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const EmbeddedScript* script = FindEmbeddedScript(name);
  if (script == nullptr) return luaL_error(L, "no embedded Lua module '%s'", name);
  if (luaL_loadbuffer(L, reinterpret_cast<const char*>(script->data), script->size, script->chunkName) != 0) {
    return lua_error(L);
  }
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

void PreloadNativeModules(lua_State* L) {
  lua_getglobal(L, "package");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    throw std::logic_error("the package library must be open before native modules are preloaded");
  }
  lua_getfield(L, -1, "preload");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "preload");
  }
  for (const NativeModule& module : NativeModules()) {
    lua_pushcfunction(L, module.open);
    lua_setfield(L, -2, module.name);
  }
  for (const EmbeddedScript& script : EmbeddedScripts()) {
    lua_pushcfunction(L, OpenEmbeddedScript);
    lua_setfield(L, -2, script.name);
  }
  lua_pop(L, 2);
}

}  // namespace lua
