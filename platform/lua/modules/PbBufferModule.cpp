// "pb.buffer": a writer of raw wire data, value by value, with length prefixes filled in afterwards.

#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/PbLua.h"

#include <cstring>
#include <new>
#include <vector>

namespace lua {

namespace pbm {

namespace {

constexpr std::size_t maxNesting = 100;

BufferObject& CheckBuffer(lua_State* L, int index) {
  BufferObject* buffer = TestBuffer(L, index);
  if (buffer == nullptr) luaL_typerror(L, index, bufferMeta);
  return *buffer;
}

int Collect(lua_State* L) {
  static_cast<BufferObject*>(lua_touserdata(L, 1))->~BufferObject();
  return 0;
}

int Length(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(CheckBuffer(L, 1).bytes.Size()));
  return 1;
}

void Append(lua_State* L, wire::Buffer& out, int from) {
  for (int i = from; i <= lua_gettop(L); ++i) {
    const std::string_view data = CheckData(L, i);
    out.PutBytes(data.data(), data.size());
  }
}

int Delete(lua_State* L) {
  CheckBuffer(L, 1).bytes.Release();
  return 0;
}

int Reset(lua_State* L) {
  BufferObject& buffer = CheckBuffer(L, 1);
  // Arguments may be views of this very buffer, so they are gathered before it is cleared.
  wire::Buffer fresh;
  Append(L, fresh, 2);
  buffer.bytes.Clear();
  buffer.bytes.PutBytes(fresh.Data(), fresh.Size());
  lua_settop(L, 1);
  return 1;
}

const char* WireTypeName(char c, int id) {
  switch (c) {
    case 'v':
      return "varint";
    case 'd':
      return "32bit";
    case 'q':
      return "64bit";
    case 'c':
    case 's':
      return "bytes";
    default:
      return TypeIdName(id);
  }
}

std::uint64_t CheckInteger(lua_State* L, int arg, const char* typeName) {
  std::uint64_t value = 0;
  switch (ToInteger(L, arg, value)) {
    case IntegerParse::Ok:
      break;
    case IntegerParse::NotInteger:
      luaL_argerror(L, arg, lua_pushfstring(L, "number/'#number' expected for type '%s', got %s", typeName,
                                            luaL_typename(L, arg)));
      break;
    case IntegerParse::OutOfRange:
      luaL_argerror(L, arg, "number has no integer representation");
  }
  return value;
}

std::string_view CheckBytes(lua_State* L, int arg, const char* typeName) {
  std::string_view data;
  if (!ToData(L, arg, data)) {
    luaL_argerror(L, arg, lua_pushfstring(L, "string expected for type '%s', got %s", typeName, luaL_typename(L, arg)));
  }
  return data;
}

// Appends the values of `format` to `out`. The format is at `formatIndex`, the values follow it.
void PackFormat(lua_State* L, wire::Buffer& out, int formatIndex) {
  std::size_t length;
  const char* format = luaL_checklstring(L, formatIndex, &length);
  int arg = formatIndex + 1;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = format[i];
    if (c == '(') {
      if (open.size() >= maxNesting) luaL_error(L, "format level overflow");
      open.push_back(out.Size());
      continue;
    }
    if (c == ')') {
      if (open.empty()) luaL_error(L, "unexpected ')' in format");
      const std::size_t mark = open.back();
      open.pop_back();
      out.InsertVarint(mark, out.Size() - mark);
      continue;
    }
    if (c == '#') {
      const std::uint64_t at = CheckInteger(L, arg, "varint");
      if (at > out.Size()) luaL_argerror(L, arg, "offset out of buffer");
      ++arg;
      out.InsertVarint(static_cast<std::size_t>(at), out.Size() - at);
      continue;
    }
    const int id = c == 'c' ? Bytes : FormatTypeId(c);
    if (id == 0 || id == Group) luaL_argerror(L, formatIndex, lua_pushfstring(L, "invalid formater: '%c'", c));
    const char* typeName = WireTypeName(c, id);
    switch (id) {
      case String:
      case Bytes:
      case Message: {
        const std::string_view data = CheckBytes(L, arg, typeName);
        if (c == 'c') {
          out.PutBytes(data.data(), data.size());
        } else {
          out.PutLengthDelimited(data.data(), data.size());
        }
        break;
      }
      case Float:
      case Double: {
        if (lua_type(L, arg) != LUA_TNUMBER && !(lua_type(L, arg) == LUA_TSTRING && lua_isnumber(L, arg))) {
          luaL_argerror(L, arg, lua_pushfstring(L, "number expected for type '%s', got %s", typeName,
                                                luaL_typename(L, arg)));
        }
        const lua_Number d = lua_tonumber(L, arg);
        if (id == Float) {
          out.PutFixed32(wire::FloatBits(static_cast<float>(d)));
        } else {
          out.PutFixed64(wire::DoubleBits(d));
        }
        break;
      }
      case Bool:
        out.PutByte(lua_toboolean(L, arg) ? 1 : 0);
        break;
      default: {
        const std::uint64_t v = ToWidth(id, CheckInteger(L, arg, typeName));
        switch (id) {
          case SInt32:
            out.PutVarint(wire::ZigZag32(static_cast<std::int32_t>(v)));
            break;
          case SInt64:
            out.PutVarint(wire::ZigZag64(static_cast<std::int64_t>(v)));
            break;
          case Fixed32:
          case SFixed32:
            out.PutFixed32(static_cast<std::uint32_t>(v));
            break;
          case Fixed64:
          case SFixed64:
            out.PutFixed64(v);
            break;
          default:
            out.PutVarint(v);
        }
      }
    }
    ++arg;
  }
  if (!open.empty()) luaL_error(L, "unmatch '(' in format");
}

const luaL_Reg* Functions();

int New(lua_State* L) {
  auto* buffer = new (lua_newuserdata(L, sizeof(BufferObject))) BufferObject();
  const int self = lua_gettop(L);
  PushObjectMetatable(L, bufferMeta, Collect, Length, Functions());
  lua_setmetatable(L, self);
  for (int i = 1; i < self; ++i) {
    const std::string_view data = CheckData(L, i);
    buffer->bytes.PutBytes(data.data(), data.size());
  }
  return 1;
}

int Pack(lua_State* L) {
  if (BufferObject* buffer = TestBuffer(L, 1)) {
    PackFormat(L, buffer->bytes, 2);
    lua_settop(L, 1);
    return 1;
  }
  wire::Buffer out;
  PackFormat(L, out, 1);
  lua_pushlstring(L, out.Data(), out.Size());
  return 1;
}

int ToHex(lua_State* L) { return PushHex(L, CheckBuffer(L, 1).bytes.View(), 2); }
int FromHex(lua_State* L) { return PushFromHex(L, CheckBuffer(L, 1).bytes.View(), 2); }
int Result(lua_State* L) { return PushResult(L, CheckBuffer(L, 1).bytes.View(), 2); }

const luaL_Reg functions[] = {
    {"new", New},     {"delete", Delete},   {"reset", Reset},   {"pack", Pack},
    {"tohex", ToHex}, {"fromhex", FromHex}, {"result", Result}, {nullptr, nullptr},
};

const luaL_Reg* Functions() { return functions; }

}  // namespace

}  // namespace pbm

int luaopen_pb_buffer(lua_State* L) { return pbm::OpenModule(L, "pb.buffer", pbm::functions, true); }

}  // namespace lua
