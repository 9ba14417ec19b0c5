// "pb.conv" (integer and float reinterpretations), "pb.io" (whole files and standard streams) and "pb.unsafe"
// (the same operations on raw memory a script vouches for).

#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/PbLua.h"

#include <cerrno>
#include <cstdio>

namespace lua {

namespace pbm {

namespace {

// ---- pb.conv ----

std::uint64_t CheckInteger(lua_State* L, int index) {
  // luaL_argerror does not return, so the end of the function is reached only with a parsed value.
  std::uint64_t value = 0;
  switch (ToInteger(L, index, value)) {
    case IntegerParse::Ok:
      break;
    case IntegerParse::OutOfRange:
      luaL_argerror(L, index, "number has no integer representation");
      break;
    case IntegerParse::NotInteger:
      if (lua_type(L, index) == LUA_TSTRING) {
        luaL_argerror(L, index, lua_pushfstring(L, "integer format error: '%s'", lua_tostring(L, index)));
      }
      luaL_argerror(L, index, lua_pushfstring(L, "number/string expected, got %s", luaL_typename(L, index)));
  }
  return value;
}

// Numeric strings count as numbers here, so "1.5" gives 1.5 with its fraction kept, unlike in
// CheckInteger.
lua_Number CheckReal(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNUMBER || (lua_type(L, index) == LUA_TSTRING && lua_isnumber(L, index))) {
    return lua_tonumber(L, index);
  }
  CheckInteger(L, index);  // raises the error that fits the value
  return 0;
}

Int64Mode Mode(lua_State* L) {
  const Int64Mode mode = PushState(L).options.int64;
  // Removes what PushState left on the stack, so that callers find it as it was.
  lua_pop(L, 1);
  return mode;
}

// Keeps the low 32 bits and reads them as signed: 4294967295 gives -1. The cut is the same in both
// directions, which is why the table lists it for encoding and decoding.
int EncodeInt32(lua_State* L) {
  lua_pushnumber(L, static_cast<std::int32_t>(CheckInteger(L, 1)));
  return 1;
}
// The unsigned counterpart, also used both ways: -1 gives 4294967295.
int EncodeUInt32(lua_State* L) {
  lua_pushnumber(L, static_cast<std::uint32_t>(CheckInteger(L, 1)));
  return 1;
}
// Zigzag maps small magnitudes to small numbers: -1 gives 1, 1 gives 2, -2 gives 3.
int EncodeSInt32(lua_State* L) {
  lua_pushnumber(L, wire::ZigZag32(static_cast<std::int32_t>(CheckInteger(L, 1))));
  return 1;
}
int DecodeSInt32(lua_State* L) {
  lua_pushnumber(L, wire::UnZigZag32(static_cast<std::uint32_t>(CheckInteger(L, 1))));
  return 1;
}
int EncodeSInt64(lua_State* L) {
  const std::uint64_t v = CheckInteger(L, 1);
  // The zigzag result is an unsigned pattern and is pushed as such; DecodeSInt64 pushes a signed
  // value instead.
  PushInteger(L, wire::ZigZag64(static_cast<std::int64_t>(v)), true, Mode(L));
  return 1;
}
int DecodeSInt64(lua_State* L) {
  const std::uint64_t v = CheckInteger(L, 1);
  PushInteger(L, static_cast<std::uint64_t>(wire::UnZigZag64(v)), false, Mode(L));
  return 1;
}
int EncodeFloat(lua_State* L) {
  lua_pushnumber(L, wire::FloatBits(static_cast<float>(CheckReal(L, 1))));
  return 1;
}
int DecodeFloat(lua_State* L) {
  lua_pushnumber(L, wire::BitsFloat(static_cast<std::uint32_t>(CheckInteger(L, 1))));
  return 1;
}
int EncodeDouble(lua_State* L) {
  const lua_Number d = CheckReal(L, 1);
  // The pattern needs all 64 bits, which only the string modes carry in full; in Number mode it is
  // pushed as a double and may lose low bits.
  PushInteger(L, wire::DoubleBits(d), true, Mode(L));
  return 1;
}
int DecodeDouble(lua_State* L) {
  lua_pushnumber(L, wire::BitsDouble(CheckInteger(L, 1)));
  return 1;
}

const luaL_Reg convFunctions[] = {
    {"encode_int32", EncodeInt32},   {"decode_int32", EncodeInt32},   {"encode_uint32", EncodeUInt32},
    {"decode_uint32", EncodeUInt32}, {"encode_sint32", EncodeSInt32}, {"decode_sint32", DecodeSInt32},
    {"encode_sint64", EncodeSInt64}, {"decode_sint64", DecodeSInt64}, {"encode_float", EncodeFloat},
    {"decode_float", DecodeFloat},   {"encode_double", EncodeDouble}, {"decode_double", DecodeDouble},
    {nullptr, nullptr},
};

// ---- pb.io ----

int Read(lua_State* L) {
  // The path is optional: a missing or nil argument reaches ReadWholeFile as a null pointer, not
  // as an argument error.
  const char* path = luaL_optstring(L, 1, nullptr);
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return PushFileError(L, path);
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

// Writes the arguments from index `from` to the stack top. It stops at the first short write, and
// what was written before stays in the file.
bool WriteAll(lua_State* L, std::FILE* file, int from) {
  for (int i = from; i <= lua_gettop(L); ++i) {
    const std::string_view data = CheckData(L, i);
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) return false;
  }
  return true;
}

int Write(lua_State* L) {
  // Output is buffered, so some write errors show up only when it is flushed.
  if (!WriteAll(L, stdout, 1) || std::fflush(stdout) != 0) return PushFileError(L, "stdout");
  return 1;  // the last argument, which is on top
}

int Dump(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  // All data is checked before the file is opened: opening with "wb" empties an existing file, and
  // an argument error raised later would skip fclose.
  for (int i = 2; i <= lua_gettop(L); ++i) CheckData(L, i);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return PushFileError(L, path);
  const bool written = WriteAll(L, file, 2);
  // fclose may overwrite errno, so the cause of a failed write is saved first.
  const int error = errno;
  // fclose stands first in the condition so that it runs even after a failed write. Its own result
  // counts too, because it flushes the remaining buffer.
  if (std::fclose(file) != 0 || !written) {
    if (!written) errno = error;
    return PushFileError(L, path);
  }
  return 1;
}

const luaL_Reg ioFunctions[] = {{"read", Read}, {"write", Write}, {"dump", Dump}, {nullptr, nullptr}};

// ---- pb.unsafe ----

std::string_view CheckMemory(lua_State* L, int pointer, int length) {
  luaL_checktype(L, pointer, LUA_TLIGHTUSERDATA);
  const lua_Number size = luaL_checknumber(L, length);
  if (size < 0) luaL_argerror(L, length, "negative length");
  return {static_cast<const char*>(lua_touserdata(L, pointer)), static_cast<std::size_t>(size)};
}

int UnsafeLoad(lua_State* L) { return LoadBytes(L, CheckMemory(L, 1, 2)); }

// The pointer and length occupy slots 2 and 3, so index 4 is the first one behind them.
int UnsafeDecode(lua_State* L) { return DecodeBytes(L, 1, CheckMemory(L, 2, 3), 4); }

int UnsafeSlice(lua_State* L) {
  const std::string_view memory = CheckMemory(L, 1, 2);
  NewSlice(L, memory.data(), memory.size(), 0).raw = true;
  return 1;
}

// Returns the pointer and length pair that `load` and `slice` accept. A light userdata does not
// keep anything alive, so the script must hold on to the argument while it uses the pointer.
int ToUserdata(lua_State* L) {
  const std::string_view data = CheckData(L, 1);
  lua_pushlightuserdata(L, const_cast<char*>(data.data()));
  lua_pushnumber(L, static_cast<lua_Number>(data.size()));
  return 2;
}

int Use(lua_State* L) {
  static const char* const modes[] = {"local", "global", nullptr};
  // The argument is required, since no default is given; other words raise an argument error.
  // Index 1 is "global".
  CurrentContext(L).useGlobal = luaL_checkoption(L, 1, nullptr, modes) == 1;
  // The result tells whether slot 2 of this environment is filled, regardless of the mode chosen.
  // The lookup needs a first upvalue bound to the function.
  lua_getfenv(L, lua_upvalueindex(1));
  lua_rawgeti(L, -1, 2);
  lua_pushboolean(L, !lua_isnil(L, -1));
  return 1;
}

const luaL_Reg unsafeFunctions[] = {{"load", UnsafeLoad},   {"decode", UnsafeDecode},
                                    {"slice", UnsafeSlice}, {"touserdata", ToUserdata},
                                    {"use", Use},           {nullptr, nullptr}};

}  // namespace

}  // namespace pbm

int luaopen_pb_conv(lua_State* L) { return pbm::OpenModule(L, "pb.conv", pbm::convFunctions); }
int luaopen_pb_io(lua_State* L) { return pbm::OpenModule(L, "pb.io", pbm::ioFunctions); }
int luaopen_pb_unsafe(lua_State* L) { return pbm::OpenModule(L, "pb.unsafe", pbm::unsafeFunctions); }

}  // namespace lua
