#pragma once

// The native Lua modules linked into the program, and how a state gets them.
//
// Openers follow the usual lua_CFunction contract: they push the module table and return 1. The host may call
// them directly on a state (the order and names are its business) or let `require` find them through
// package.preload after PreloadNativeModules.

#include <lua.hpp>

#include <cstddef>
#include <span>
#include <string_view>

// Entry points of the C modules that come as static archives. luaopen_bit is LuaJIT's own (lualib.h).
extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_lpeg(lua_State* L);
}

namespace lua {

// Our own modules. Each stores its table in package.loaded under its module name, so a later `require`
// returns the table a direct open made instead of building a second one; "struct" also sets the global
// `struct`, as scripts written for it expect.
int luaopen_struct(lua_State* L);      // "struct"
int luaopen_pb(lua_State* L);          // "pb"; also puts its submodules below into package.preload
int luaopen_pb_slice(lua_State* L);    // "pb.slice"
int luaopen_pb_buffer(lua_State* L);   // "pb.buffer"
int luaopen_pb_conv(lua_State* L);     // "pb.conv"
int luaopen_pb_io(lua_State* L);       // "pb.io"
int luaopen_pb_unsafe(lua_State* L);   // "pb.unsafe"
int luaopen_protobuf_c(lua_State* L);  // "protobuf.c"; also the field `c` of the global table `protobuf`

struct NativeModule {
  const char* name;  // module name as given to require
  lua_CFunction open;
};

// "cjson", "cjson.safe", "socket.core", "mime.core", "lpeg", "struct", "pb", "pb.slice", "pb.buffer", "pb.conv",
// "pb.io", "pb.unsafe", "protobuf.c".
std::span<const NativeModule> NativeModules();

// A Lua source file of a linked library, compiled into the program so that a built binary needs no Lua
// directory: LuaSocket's "socket", "mime", "ltn12", "socket.*" and LPeg's "re".
struct EmbeddedScript {
  const char* name;       // module name, e.g. "socket.http"
  const char* chunkName;  // "@socket/http.lua", shown in error messages
  const unsigned char* data;
  std::size_t size;
};

std::span<const EmbeddedScript> EmbeddedScripts();

// nullptr when no embedded script has that module name.
const EmbeddedScript* FindEmbeddedScript(std::string_view name);

// A package.preload loader for any embedded script: require passes the module name as the first argument,
// which selects the script. Runs the chunk with the name as its argument and returns the chunk's result.
int OpenEmbeddedScript(lua_State* L);

// Puts every native module and every embedded script into package.preload. Existing entries are replaced.
// Throws std::logic_error when the package library is not open.
void PreloadNativeModules(lua_State* L);

}  // namespace lua
