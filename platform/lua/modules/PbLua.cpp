/*
 * Provides the Lua-side support the pb functions share: finding the current state, building
 * modules and metatables, and converting arguments and results. One Context userdata per Lua
 * instance sits in the registry, and its environment table holds the default state in slot 1 and
 * the global state in slot 2. OpenModule binds that Context as upvalue 1 of each module function,
 * and the state lookups read it from there, so they work only when called from such a closure.
 */
#include "platform/lua/modules/PbLua.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace lua::pbm {

int StateFunction(lua_State* L);  // pb.state, in PbModule.cpp

namespace {

// Only the address matters: it is a registry key that no other library can clash with.
const char contextKey = 0;

int CollectState(lua_State* L) {
  // Runs the destructor alone; the memory belongs to Lua, which frees it afterwards.
  static_cast<State*>(lua_touserdata(L, 1))->~State();
  return 0;
}

void PushContext(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&contextKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  // Created on first use and then found again through the registry, so all modules opened in one
  // Lua instance share the same states.
  new (lua_newuserdata(L, sizeof(Context))) Context();
  lua_createtable(L, 2, 0);
  lua_setfenv(L, -2);
  lua_pushlightuserdata(L, const_cast<char*>(&contextKey));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// Calling a module table calls its `new` (upvalue 1) with the remaining arguments.
int CallNew(lua_State* L) {
  lua_remove(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

void NewState(lua_State* L) {
  new (lua_newuserdata(L, sizeof(State))) State();
  // The metatable goes on before the environment is built, so an error while allocating those
  // tables still leaves __gc to destroy the State.
  PushStateMetatable(L);
  lua_setmetatable(L, -2);
  lua_createtable(L, EnvCount, 0);
  // The name array is made only here. ResetEnvironment leaves it alone, so references into it
  // survive a reset.
  lua_newtable(L);
  lua_rawseti(L, -2, EnvNames);
  lua_setfenv(L, -2);
  ResetEnvironment(L, lua_gettop(L));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares the metatable with the one registered under `meta`, which is what makes the casts of
// the userdata pointer valid. If that metatable was never registered the lookup gives nil and the
// answer is false.
bool IsUserdataOf(lua_State* L, int index, const char* meta) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
  lua_getfield(L, LUA_REGISTRYINDEX, meta);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

}  // namespace

void PushStateMetatable(lua_State* L) {
  // Builds the metatable once; on later calls luaL_newmetatable has already pushed the existing
  // one. The first call must come from a function holding the Context as upvalue 1, since
  // setdefault captures it below.
  if (!luaL_newmetatable(L, stateMeta)) return;
  lua_pushcfunction(L, CollectState);
  lua_setfield(L, -2, "__gc");
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushcclosure(L, StateFunction, 1);
  lua_setfield(L, -2, "setdefault");
}

// `table` must be an absolute index because values are pushed above it; `context` may also be an
// upvalue pseudo-index.
void SetClosures(lua_State* L, int table, int context, const luaL_Reg* functions) {
  for (const luaL_Reg* function = functions; function->name != nullptr; ++function) {
    lua_pushvalue(L, context);
    lua_pushcclosure(L, function->func, 1);
    lua_setfield(L, table, function->name);
  }
}

int OpenModule(lua_State* L, const char* name, const luaL_Reg* functions, bool callable) {
  PushContext(L);
  const int context = lua_gettop(L);
  lua_newtable(L);
  SetClosures(L, lua_gettop(L), context, functions);
  if (callable) {
    lua_createtable(L, 0, 1);
    // A callable module must list a function called `new`, because it is captured here and not
    // looked up again at call time.
    lua_getfield(L, -2, "new");
    lua_pushcclosure(L, CallNew, 1);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
  }
  // _LOADED is the table behind package.loaded, so a later require of the name returns this module
  // without searching for it.
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
  lua_remove(L, context);
  return 1;
}

Context& CurrentContext(lua_State* L) { return *static_cast<Context*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Leaves the state's userdata on the stack, which keeps it from being collected while the returned
// reference is in use. The global state wins when useGlobal is set and one exists; otherwise the
// default state is used, and created if there is none.
State& PushState(lua_State* L) {
  const Context& context = CurrentContext(L);
  lua_getfenv(L, lua_upvalueindex(1));
  if (context.useGlobal) {
    lua_rawgeti(L, -1, 2);
    if (!lua_isnil(L, -1)) {
      lua_remove(L, -2);
      return *static_cast<State*>(lua_touserdata(L, -1));
    }
    lua_pop(L, 1);
  }
  lua_rawgeti(L, -1, 1);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    NewState(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, 1);
  }
  lua_remove(L, -2);
  return *static_cast<State*>(lua_touserdata(L, -1));
}

void SetGlobalState(lua_State* L, int index) {
  // Copied before anything else is pushed, so a relative index still refers to the right value.
  lua_pushvalue(L, index);
  lua_getfenv(L, lua_upvalueindex(1));
  lua_insert(L, -2);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 1);
}

// Gives the state empty tables for defaults and hooks and clears the array and map metatables.
// Default tables cached earlier are thereby forgotten and get rebuilt on demand.
void ResetEnvironment(lua_State* L, int index) {
  lua_getfenv(L, index);
  for (int slot : {EnvDefaults, EnvDecodeHooks, EnvEncodeHooks}) {
    lua_newtable(L);
    lua_rawseti(L, -2, slot);
  }
  for (int slot : {EnvArrayMeta, EnvMapMeta}) {
    lua_pushnil(L);
    lua_rawseti(L, -2, slot);
  }
  lua_pop(L, 1);
}

int StateFunction(lua_State* L) {
  if (lua_gettop(L) == 0) {
    PushState(L);
    return 1;
  }
  const bool install = lua_isnil(L, 1) || IsUserdataOf(L, 1, stateMeta);
  if (!install) return luaL_argerror(L, 1, "pb.State expected");
  // Swaps the default state and returns the previous one, or nil if there was none. Installing nil
  // empties the slot, so the next PushState creates a fresh state.
  lua_getfenv(L, lua_upvalueindex(1));
  lua_rawgeti(L, -1, 1);
  lua_pushvalue(L, 1);
  lua_rawseti(L, -3, 1);
  return 1;
}

namespace {

int ObjectToString(lua_State* L) {
  lua_pushfstring(L, "%s: %p", lua_tostring(L, lua_upvalueindex(1)), lua_touserdata(L, 1));
  return 1;
}

}  // namespace

void PushObjectMetatable(lua_State* L, const char* name, lua_CFunction collect, lua_CFunction length,
                         const luaL_Reg* methods) {
  if (!luaL_newmetatable(L, name)) return;
  const int meta = lua_gettop(L);
  lua_pushcfunction(L, collect);
  lua_setfield(L, meta, "__gc");
  lua_pushcfunction(L, length);
  lua_setfield(L, meta, "__len");
  lua_pushstring(L, name);
  // Here upvalue 1 is the type name that ObjectToString prints, not the Context as in the method
  // closures.
  lua_pushcclosure(L, ObjectToString, 1);
  lua_setfield(L, meta, "__tostring");
  lua_newtable(L);
  SetClosures(L, lua_gettop(L), lua_upvalueindex(1), methods);
  lua_setfield(L, meta, "__index");
}

Slice* TestSlice(lua_State* L, int index) {
  return IsUserdataOf(L, index, sliceMeta) ? static_cast<Slice*>(lua_touserdata(L, index)) : nullptr;
}

BufferObject* TestBuffer(lua_State* L, int index) {
  return IsUserdataOf(L, index, bufferMeta) ? static_cast<BufferObject*>(lua_touserdata(L, index)) : nullptr;
}

// Yields a view without copying, so it is valid only while the value stays alive and its bytes
// unchanged. Numbers are refused rather than converted to strings.
bool ToData(lua_State* L, int index, std::string_view& data) {
  const int type = lua_type(L, index);
  if (type == LUA_TSTRING) {
    std::size_t length;
    const char* text = lua_tolstring(L, index, &length);
    data = std::string_view(text, length);
    return true;
  }
  if (type != LUA_TUSERDATA) return false;
  if (const BufferObject* buffer = TestBuffer(L, index)) {
    data = buffer->bytes.View();
    return true;
  }
  if (const Slice* slice = TestSlice(L, index)) {
    data = slice->Remaining();
    return true;
  }
  return false;
}

std::string_view CheckData(lua_State* L, int index) {
  std::string_view data;
  if (!ToData(L, index, data)) {
    luaL_argerror(L, index, lua_pushfstring(L, "string/buffer/slice expected, got %s", TypeNameOf(L, index)));
  }
  return data;
}

const char* TypeNameOf(lua_State* L, int index) { return luaL_typename(L, index); }

// Turns Lua's inclusive, 1-based i and j, found at iIndex and the slot after it, into a half-open
// range from 0. For size 10, -3 and -1 become 8 and 10 and then begin 7, end 10. Bounds outside
// the data are clamped, and a crossed pair gives an empty range.
void Range(lua_State* L, int iIndex, std::size_t size, std::size_t& begin, std::size_t& end) {
  const auto length = static_cast<lua_Number>(size);
  lua_Number i = luaL_optnumber(L, iIndex, 1);
  lua_Number j = luaL_optnumber(L, iIndex + 1, -1);
  if (i < 0) i = length + i + 1;
  if (j < 0) j = length + j + 1;
  if (i < 1) i = 1;
  if (j > length) j = length;
  if (i > j) {
    begin = end = 0;
    return;
  }
  begin = static_cast<std::size_t>(i) - 1;
  end = static_cast<std::size_t>(j);
}

int PushHex(lua_State* L, std::string_view data, int iIndex) {
  std::size_t begin, end;
  Range(L, iIndex, data.size(), begin, end);
  static const char digits[] = "0123456789ABCDEF";
  luaL_Buffer out;
  luaL_buffinit(L, &out);
  for (std::size_t i = begin; i < end; ++i) {
    if (i != begin) luaL_addchar(&out, ' ');
    const auto byte = static_cast<unsigned char>(data[i]);
    luaL_addchar(&out, digits[byte >> 4]);
    luaL_addchar(&out, digits[byte & 15]);
  }
  luaL_pushresult(&out);
  return 1;
}

int PushFromHex(lua_State* L, std::string_view data, int iIndex) {
  std::size_t begin, end;
  Range(L, iIndex, data.size(), begin, end);
  luaL_Buffer out;
  luaL_buffinit(L, &out);
  int high = -1;
  for (std::size_t i = begin; i < end; ++i) {
    const int digit = HexValue(data[i]);
    // Characters that are not hex digits are skipped even between the two halves of a byte, so
    // "1F-a 0 7" gives the bytes 1F and A0; the last digit has no partner and is dropped.
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      luaL_addchar(&out, static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  luaL_pushresult(&out);
  return 1;
}

int PushResult(lua_State* L, std::string_view data, int iIndex) {
  std::size_t begin, end;
  Range(L, iIndex, data.size(), begin, end);
  lua_pushlstring(L, data.data() + begin, end - begin);
  return 1;
}

// Appends to `out` without clearing it. A null path reads standard input, which is left open.
bool ReadWholeFile(const char* path, std::string& out) {
  std::FILE* file = path != nullptr ? std::fopen(path, "rb") : stdin;
  if (file == nullptr) return false;
  char chunk[8192];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  // fclose may change errno, so the read's error is saved across it for PushFileError to report.
  const int error = errno;
  if (path != nullptr) std::fclose(file);
  errno = error;
  return !failed;
}

int PushFileError(lua_State* L, const char* path) {
  // Taken first, since the Lua calls below may change errno. The results follow Lua's io
  // convention: nil, message, code.
  const int error = errno;
  lua_pushnil(L);
  lua_pushfstring(L, "%s: %s", path != nullptr ? path : "stdin", std::strerror(error));
  lua_pushinteger(L, error);
  return 3;
}

// The casts keep the low 32 bits, so an int32 of -1 sent as a ten-byte varint comes back as -1.
// Numbers of 32 bits fit a Lua number exactly; only the 64-bit types need `mode` to choose their
// form.
void PushScalar(lua_State* L, int typeId, std::uint64_t bits, Int64Mode mode) {
  switch (typeId) {
    case Int32:
    case SFixed32:
    case Enum:
      lua_pushnumber(L, static_cast<std::int32_t>(bits));
      break;
    case UInt32:
    case Fixed32:
      lua_pushnumber(L, static_cast<std::uint32_t>(bits));
      break;
    case SInt32:
      // ZigZag interleaves the signs, so raw 3 stands for -2 and raw 4 for 2.
      lua_pushnumber(L, wire::UnZigZag32(static_cast<std::uint32_t>(bits)));
      break;
    case Int64:
    case SFixed64:
      PushInteger(L, bits, false, mode);
      break;
    case UInt64:
    case Fixed64:
      PushInteger(L, bits, true, mode);
      break;
    case SInt64:
      PushInteger(L, static_cast<std::uint64_t>(wire::UnZigZag64(bits)), false, mode);
      break;
    case Bool:
      lua_pushboolean(L, bits != 0);
      break;
    case Float:
      lua_pushnumber(L, wire::BitsFloat(static_cast<std::uint32_t>(bits)));
      break;
    case Double:
      lua_pushnumber(L, wire::BitsDouble(bits));
      break;
    default:
      lua_pushnil(L);
  }
}

}  // namespace lua::pbm
