// "pb.slice": a reader of raw wire data, value by value, with nested views into length-delimited parts.

#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/PbLua.h"

#include <cstring>
#include <new>

namespace lua {

namespace pbm {

namespace {

Slice& CheckSlice(lua_State* L, int index) {
  Slice* slice = TestSlice(L, index);
  if (slice == nullptr) luaL_typerror(L, index, sliceMeta);
  return *slice;
}

Slice& CheckNested(lua_State* L, int index) {
  Slice& slice = CheckSlice(L, index);
  if (slice.raw) luaL_error(L, "unsupport operation for raw mode slice");
  return slice;
}

int Collect(lua_State* L) {
  static_cast<Slice*>(lua_touserdata(L, 1))->~Slice();
  return 0;
}

int Length(lua_State* L) {
  const Slice& slice = CheckSlice(L, 1);
  lua_pushnumber(L, static_cast<lua_Number>(slice.Top().end - slice.Top().pos));
  lua_pushnumber(L, static_cast<lua_Number>(slice.Top().pos + 1));
  return 2;
}

int New(lua_State* L) {
  lua_settop(L, 3);
  NewSlice(L, nullptr, 0, 0);
  ResetSlice(L, 4, 1);
  return 1;
}

int Delete(lua_State* L) {
  CheckSlice(L, 1);
  lua_settop(L, 1);
  ResetSlice(L, 1, 2);
  return 0;
}

int Reset(lua_State* L) {
  CheckSlice(L, 1);
  ResetSlice(L, 1, 2);
  lua_settop(L, 1);
  return 1;
}

int Level(lua_State* L) {
  const Slice& slice = CheckNested(L, 1);
  if (lua_isnoneornil(L, 2)) {
    lua_pushnumber(L, static_cast<lua_Number>(slice.levels.size()));
    return 1;
  }
  const auto n = static_cast<std::size_t>(luaL_checknumber(L, 2));
  if (n < 1 || n > slice.levels.size()) return 0;
  const Slice::Level& level = slice.levels[n - 1];
  lua_pushnumber(L, static_cast<lua_Number>(level.pos + 1));
  lua_pushnumber(L, static_cast<lua_Number>(level.start + 1));
  lua_pushnumber(L, static_cast<lua_Number>(level.end));
  return 3;
}

int Enter(lua_State* L) {
  Slice& slice = CheckNested(L, 1);
  Slice::Level& top = slice.Top();
  Slice::Level inner{};
  if (lua_isnoneornil(L, 2) && lua_isnoneornil(L, 3)) {
    wire::Reader r(slice.data + top.pos, top.end - top.pos);
    std::uint64_t length = 0;
    if (!r.ReadVarint(length) || length > r.Left()) {
      return luaL_error(L, "bytes wireformat expected at offset %d", static_cast<int>(top.pos + 1));
    }
    const std::size_t start = top.pos + static_cast<std::size_t>(r.p - r.base);
    inner = Slice::Level{start, start, start + static_cast<std::size_t>(length)};
    top.pos = inner.end;
  } else {
    std::size_t begin, end;
    Range(L, 2, top.end - top.start, begin, end);
    inner = Slice::Level{top.start + begin, top.start + begin, top.start + end};
  }
  slice.levels.push_back(inner);
  lua_settop(L, 1);
  return 1;
}

int Leave(lua_State* L) {
  Slice& slice = CheckNested(L, 1);
  const lua_Number n = luaL_optnumber(L, 2, 1);
  const std::size_t depth = slice.levels.size();
  if (n > static_cast<lua_Number>(depth)) {
    return luaL_error(L, "level (%d) exceed max level %d", static_cast<int>(n), static_cast<int>(depth));
  }
  for (lua_Number i = 0; i < n && slice.levels.size() > 1; ++i) slice.levels.pop_back();
  lua_settop(L, 1);
  lua_pushnumber(L, static_cast<lua_Number>(slice.levels.size()));
  return 2;
}

// Reads the values `format` names from the slice's view, advancing it.
int Unpack(lua_State* L) {
  Slice temporary;
  Slice* slice = TestSlice(L, 1);
  if (slice == nullptr) {
    const std::string_view data = CheckData(L, 1);
    temporary.data = data.data();
    temporary.size = data.size();
    temporary.levels = {Slice::Level{0, 0, data.size()}};
    slice = &temporary;
  }
  std::size_t formatLength;
  const char* format = luaL_checklstring(L, 2, &formatLength);
  const int argc = lua_gettop(L);
  int arg = 3;
  const Int64Mode mode = PushState(L).options.int64;
  lua_pop(L, 1);
  Slice::Level& level = slice->Top();
  const auto* base = reinterpret_cast<const unsigned char*>(slice->data);
  wire::Reader r(base + level.pos, base + level.end, base);
  int results = 0;
  auto nextArg = [&]() {
    if (arg > argc) luaL_error(L, "format argument exceed");
    return luaL_checknumber(L, arg++);
  };
  for (std::size_t i = 0; i < formatLength; ++i) {
    luaL_checkstack(L, 2, "too many results");
    const char c = format[i];
    const std::size_t position = r.Position();
    if (c == '@') {
      lua_pushnumber(L, static_cast<lua_Number>(position));
      ++results;
      continue;
    }
    if (c == '*' || c == '+') {
      const lua_Number to = nextArg();
      const lua_Number start = static_cast<lua_Number>(level.start);
      const lua_Number end = static_cast<lua_Number>(level.end);
      lua_Number at = c == '+' ? static_cast<lua_Number>(r.p - base) + to : to < 0 ? end + to : start + to - 1;
      if (at < start) at = start;
      if (at > end) at = end;
      r.p = base + static_cast<std::size_t>(at);
      continue;
    }
    const int id = FormatTypeId(c);
    if (c != 'c' && (id == 0 || id == Group)) {
      return luaL_argerror(L, 2, lua_pushfstring(L, "invalid formater: '%c'", c));
    }
    if (r.AtEnd()) {
      lua_pushnil(L);
      ++results;
      break;
    }
    if (c == 'c') {
      const lua_Number count = nextArg();
      if (count < 0 || count > static_cast<lua_Number>(r.Left())) {
        return luaL_error(L, "invalid sub string at offset %d", static_cast<int>(position));
      }
      const auto n = static_cast<std::size_t>(count);
      lua_pushlstring(L, reinterpret_cast<const char*>(r.p), n);
      r.p += n;
      ++results;
      continue;
    }
    const int wireType = TypeIdWire(id);
    std::uint64_t bits = 0;
    if (wireType == wire::Bytes) {
      wire::Reader inner = r;
      if (!r.ReadBytes(inner)) return luaL_error(L, "invalid bytes value at offset %d", static_cast<int>(position));
      lua_pushlstring(L, reinterpret_cast<const char*>(inner.p), inner.Left());
      ++results;
      continue;
    }
    if (wireType == wire::Varint) {
      if (!r.ReadVarint(bits)) return luaL_error(L, "invalid varint value at offset %d", static_cast<int>(position));
    } else if (wireType == wire::Fixed32) {
      std::uint32_t word = 0;
      if (!r.ReadFixed32(word)) {
        return luaL_error(L, "invalid fixed32 value at offset %d", static_cast<int>(position));
      }
      bits = word;
    } else if (!r.ReadFixed64(bits)) {
      return luaL_error(L, "invalid fixed64 value at offset %d", static_cast<int>(position));
    }
    PushScalar(L, id, bits, mode);
    ++results;
  }
  level.pos = static_cast<std::size_t>(r.p - base);
  return results;
}

int ToHex(lua_State* L) { return PushHex(L, CheckSlice(L, 1).Remaining(), 2); }
int FromHex(lua_State* L) { return PushFromHex(L, CheckSlice(L, 1).Remaining(), 2); }
int Result(lua_State* L) { return PushResult(L, CheckSlice(L, 1).Remaining(), 2); }

const luaL_Reg functions[] = {
    {"new", New},     {"delete", Delete},   {"reset", Reset},   {"level", Level},
    {"enter", Enter}, {"leave", Leave},     {"unpack", Unpack}, {"tohex", ToHex},
    {"fromhex", FromHex}, {"result", Result}, {nullptr, nullptr},
};

}  // namespace

Slice& NewSlice(lua_State* L, const char* data, std::size_t size, int owner) {
  if (owner < 0) owner = lua_gettop(L) + owner + 1;
  auto* slice = new (lua_newuserdata(L, sizeof(Slice))) Slice();
  PushObjectMetatable(L, sliceMeta, Collect, Length, functions);
  lua_setmetatable(L, -2);
  lua_createtable(L, 1, 0);
  if (owner != 0) {
    lua_pushvalue(L, owner);
    lua_rawseti(L, -2, 1);
  }
  lua_setfenv(L, -2);
  slice->data = data;
  slice->size = size;
  slice->raw = owner == 0 && data != nullptr;
  slice->levels = {Slice::Level{0, 0, size}};
  return *slice;
}

void ResetSlice(lua_State* L, int sliceIndex, int dataIndex) {
  if (lua_gettop(L) < dataIndex + 2) lua_settop(L, dataIndex + 2);  // i and j, given or not
  auto* slice = static_cast<Slice*>(lua_touserdata(L, sliceIndex));
  lua_getfenv(L, sliceIndex);
  const int env = lua_gettop(L);
  std::string_view data;
  bool raw = false;
  if (lua_isnoneornil(L, dataIndex)) {
    lua_pushnil(L);
  } else if (lua_type(L, dataIndex) == LUA_TSTRING) {
    data = CheckData(L, dataIndex);
    lua_pushvalue(L, dataIndex);
  } else if (const BufferObject* buffer = TestBuffer(L, dataIndex)) {
    lua_pushlstring(L, buffer->bytes.Data(), buffer->bytes.Size());
    data = CheckData(L, -1);
  } else if (const Slice* other = TestSlice(L, dataIndex)) {
    data = other->Remaining();
    raw = other->raw;
    lua_getfenv(L, dataIndex);
    lua_rawgeti(L, -1, 1);
    lua_remove(L, -2);
  } else {
    CheckData(L, dataIndex);
  }
  lua_rawseti(L, env, 1);
  lua_settop(L, env - 1);
  slice->data = data.data();
  slice->size = data.size();
  slice->raw = raw;
  std::size_t begin = 0, end = data.size();
  if (!lua_isnoneornil(L, dataIndex)) Range(L, dataIndex + 1, data.size(), begin, end);
  slice->levels = {Slice::Level{begin, begin, end}};
}

}  // namespace pbm

int luaopen_pb_slice(lua_State* L) { return pbm::OpenModule(L, "pb.slice", pbm::functions, true); }

}  // namespace lua
