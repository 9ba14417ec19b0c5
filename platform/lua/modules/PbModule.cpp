// "pb": schemas from serialized descriptor sets, messages as Lua tables, in the shape scripts written for this
// module's callers expect (a descriptor compiler written in Lua calls pb.load and pb.encode).

#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/PbCodec.h"
#include "platform/lua/modules/PbLua.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace lua {

namespace pbm {

int StateFunction(lua_State* L);

// PushStateMetatable as a Lua function, for an opener that has no context upvalue of its own.
int StatePushMetatable(lua_State* L) {
  PushStateMetatable(L);
  return 1;
}

namespace {

// The state in use, pushed above the first `args` arguments (missing ones become nil), with its busy mark;
// every function of the module starts with one.
struct Op {
  explicit Op(lua_State* L, int args = 0) : state(Push(L, args)), index(lua_gettop(L)), busy(state) {}
  static State& Push(lua_State* L, int args) {
    if (lua_gettop(L) < args) lua_settop(L, args);
    return PushState(L);
  }
  State& state;
  int index;
  Busy busy;
};

Type* CheckType(lua_State* L, const State& state, int index) {
  const std::string_view name = CheckData(L, index);
  Type* type = state.Find(name);
  if (type == nullptr) {
    luaL_argerror(L, index, lua_pushfstring(L, "type '%s' does not exists", std::string(name).c_str()));
  }
  return type;
}

Type* CheckKnownType(lua_State* L, const State& state, int index) {
  Type* type = state.Find(CheckData(L, index));
  if (type == nullptr) luaL_argerror(L, index, "type not found");
  return type;
}

// A field by number (a Lua number) or by name (anything else).
Field* FieldArgument(lua_State* L, const Type& type, int index) {
  if (lua_type(L, index) == LUA_TNUMBER) return type.FindField(static_cast<std::int32_t>(lua_tonumber(L, index)));
  return type.FindField(CheckData(L, index));
}

// Default tables are built from the schema and the options; whatever changes them drops the cached ones,
// keeping those a script installed with pb.defaults(type, t).
void DropDefaults(lua_State* L, int stateIndex) {
  lua_getfenv(L, stateIndex);
  lua_rawgeti(L, -1, EnvDefaults);
  lua_newtable(L);
  lua_pushnil(L);
  while (lua_next(L, -3) != 0) {
    if (static_cast<const Type*>(lua_touserdata(L, -2))->userDefaults) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, -4);
    } else {
      lua_pop(L, 1);
    }
  }
  lua_rawseti(L, -3, EnvDefaults);
  lua_pop(L, 2);
}

void DropDefaults(lua_State* L, int stateIndex, Type* type) {
  if (type->userDefaults) return;
  lua_getfenv(L, stateIndex);
  lua_rawgeti(L, -1, EnvDefaults);
  lua_pushlightuserdata(L, type);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

// A buffer's bytes may move while Lua code runs (hooks can append to it), so they are decoded from a copy.
std::string_view StableData(lua_State* L, int index) {
  if (TestBuffer(L, index) != nullptr) {
    const std::string_view bytes = TestBuffer(L, index)->bytes.View();
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_replace(L, index);
  }
  return CheckData(L, index);
}

}  // namespace

int LoadBytes(lua_State* L, std::string_view data) {
  Op op(L);
  lua_getfenv(L, op.index);
  lua_rawgeti(L, -1, EnvNames);
  const LoadResult result = op.state.Load(L, lua_gettop(L), data);
  lua_pop(L, 2);
  DropDefaults(L, op.index);
  if (result.ok) SetGlobalState(L, op.index);
  lua_pushboolean(L, result.ok);
  lua_pushnumber(L, static_cast<lua_Number>(result.position));
  return 2;
}

int DecodeBytes(lua_State* L, int typeIndex, std::string_view data, int tableIndex) {
  Op op(L, tableIndex);
  Type* type = CheckType(L, op.state, typeIndex);
  int table = 0;
  if (!lua_isnoneornil(L, tableIndex)) {
    luaL_checktype(L, tableIndex, LUA_TTABLE);
    table = tableIndex;
  }
  Codec codec(L, op.state, op.index);
  wire::Reader r(data.data(), data.size());
  codec.Decode(type, r, table);
  return 1;
}

namespace {

int Load(lua_State* L) { return LoadBytes(L, StableData(L, 1)); }

int LoadFile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return PushFileError(L, path);
  return LoadBytes(L, bytes);
}

int Clear(lua_State* L) {
  Op op(L, 2);
  if (lua_isnoneornil(L, 1)) {
    op.state.Clear();
    ResetEnvironment(L, op.index);
    return 0;
  }
  Type* type = op.state.Find(CheckData(L, 1));
  if (type == nullptr) return 0;
  if (lua_isnoneornil(L, 2)) {
    op.state.Kill(type);
  } else {
    Field* field = FieldArgument(L, *type, 2);
    if (field == nullptr) return 0;
    op.state.Remove(field);
  }
  DropDefaults(L, op.index, type);
  return 0;
}

// Output of one encode: the state's scratch buffer unless another encode of the state is using it.
struct Output {
  explicit Output(State& state) : buffer(state.busy == 1 ? state.scratch : local) { buffer.Clear(); }
  wire::Buffer local;
  wire::Buffer& buffer;
};

int Encode(lua_State* L) {
  Op op(L, 3);
  Type* type = CheckType(L, op.state, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  Codec codec(L, op.state, op.index);
  if (BufferObject* target = TestBuffer(L, 3)) {
    codec.Encode(type, 2, target->bytes);
    lua_pushvalue(L, 3);
    return 1;
  }
  Output out(op.state);
  codec.Encode(type, 2, out.buffer);
  lua_pushlstring(L, out.buffer.Data(), out.buffer.Size());
  return 1;
}

int Decode(lua_State* L) {
  return DecodeBytes(L, 1, lua_isnoneornil(L, 2) ? std::string_view() : StableData(L, 2), 3);
}

int Pack(lua_State* L) {
  const int argc = lua_gettop(L);
  Op op(L);
  Type* type = CheckType(L, op.state, 1);
  BufferObject* target = TestBuffer(L, 2);
  const int first = target != nullptr ? 3 : 2;
  Codec codec(L, op.state, op.index);
  Output out(op.state);
  wire::Buffer& buffer = target != nullptr ? target->bytes : out.buffer;
  int arg = first;
  for (const Field* field : type->FieldsByNumber()) {
    if (arg > argc) break;
    if (!lua_isnil(L, arg)) {
      codec.SetErrorArgument(arg);
      codec.EncodeField(field, arg, buffer);
    }
    ++arg;
  }
  if (target != nullptr) {
    lua_pushvalue(L, 2);
  } else {
    lua_pushlstring(L, buffer.Data(), buffer.Size());
  }
  return 1;
}

int Unpack(lua_State* L) {
  const std::string_view data = StableData(L, 2);
  Op op(L, 2);
  Type* type = CheckType(L, op.state, 1);
  Codec codec(L, op.state, op.index);
  wire::Reader r(data.data(), data.size());
  codec.Decode(type, r, 0);
  const int table = lua_gettop(L);
  const std::vector<Field*> fields = type->FieldsByNumber();
  luaL_checkstack(L, static_cast<int>(fields.size()) + 4, "too many results to unpack");
  for (const Field* field : fields) {
    if (lua_istable(L, table)) {
      lua_rawgeti(L, codec.Names(), field->nameRef);
      lua_rawget(L, table);
      if (!lua_isnil(L, -1)) continue;
      lua_pop(L, 1);
    }
    if (!codec.PushAbsent(field)) lua_pushnil(L);
  }
  return static_cast<int>(fields.size());
}

int PushTypeInfo(lua_State* L, const Type& type) {
  lua_pushlstring(L, type.name.data(), type.name.size());
  lua_pushlstring(L, type.baseName.data(), type.baseName.size());
  lua_pushstring(L, type.Kind());
  return 3;
}

int NextType(lua_State* L) {
  Op op(L);
  const std::vector<Type*>& types = op.state.Types();
  auto next = static_cast<std::size_t>(lua_tonumber(L, lua_upvalueindex(2)));
  while (next < types.size() && types[next]->dead) ++next;
  if (next >= types.size()) return 0;
  lua_pushnumber(L, static_cast<lua_Number>(next + 1));
  lua_replace(L, lua_upvalueindex(2));
  return PushTypeInfo(L, *types[next]);
}

int Types(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushnumber(L, 0);
  lua_pushcclosure(L, NextType, 2);
  return 1;
}

int TypeInfo(lua_State* L) {
  Op op(L, 1);
  const Type* type = op.state.Find(CheckData(L, 1));
  return type != nullptr ? PushTypeInfo(L, *type) : 0;
}

int PushFieldInfo(lua_State* L, const Field& field) {
  lua_pushlstring(L, field.name.data(), field.name.size());
  lua_pushnumber(L, field.number);
  if (field.type != nullptr) {
    lua_pushlstring(L, field.type->name.data(), field.type->name.size());
  } else {
    const char* name = TypeIdName(field.typeId);
    lua_pushstring(L, name != nullptr ? name : "unknown");
  }
  if (field.hasDefault) {
    lua_pushlstring(L, field.defaultValue.data(), field.defaultValue.size());
  } else {
    lua_pushnil(L);
  }
  lua_pushstring(L, field.packed ? "packed" : field.repeated ? "repeated" : "optional");
  const Type* owner = field.owner;
  if (field.oneof < 0 || static_cast<std::size_t>(field.oneof) >= owner->oneofs.size()) return 5;
  const std::string& oneof = owner->oneofs[field.oneof].name;
  lua_pushlstring(L, oneof.data(), oneof.size());
  lua_pushnumber(L, field.oneof);
  return 7;
}

int NextField(lua_State* L) {
  Op op(L);
  const Type* type = op.state.Find(CheckData(L, lua_upvalueindex(2)));
  const auto next = static_cast<std::size_t>(lua_tonumber(L, lua_upvalueindex(3)));
  if (type == nullptr || next >= type->fields.size()) return 0;
  lua_pushnumber(L, static_cast<lua_Number>(next + 1));
  lua_replace(L, lua_upvalueindex(3));
  return PushFieldInfo(L, *type->fields[next]);
}

int Fields(lua_State* L) {
  CheckData(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_pushnumber(L, 0);
  lua_pushcclosure(L, NextField, 3);
  return 1;
}

int FieldInfo(lua_State* L) {
  Op op(L, 2);
  const Type* type = op.state.Find(CheckData(L, 1));
  if (type == nullptr) return 0;
  const Field* field = FieldArgument(L, *type, 2);
  return field != nullptr ? PushFieldInfo(L, *field) : 0;
}

int EnumInfo(lua_State* L) {
  Op op(L, 2);
  const Type* type = op.state.Find(CheckData(L, 1));
  if (type == nullptr) return 0;
  if (lua_type(L, 2) == LUA_TNUMBER) {
    const EnumValue* value = type->FindValue(static_cast<std::int32_t>(lua_tonumber(L, 2)));
    if (value == nullptr) return 0;
    lua_pushlstring(L, value->name.data(), value->name.size());
    return 1;
  }
  const EnumValue* value = type->FindValue(CheckData(L, 2));
  if (value == nullptr) return 0;
  PushInteger(L, static_cast<std::uint64_t>(static_cast<std::int64_t>(value->number)), false, op.state.options.int64);
  return 1;
}

int Defaults(lua_State* L) {
  const bool replace = lua_gettop(L) >= 2;
  const std::string_view name = CheckData(L, 1);
  Op op(L, 2);
  lua_getfenv(L, op.index);
  const int env = lua_gettop(L);
  if (name.size() >= 2 && name[0] == '*') {
    const char kind = name[1];
    const int slot = kind == 'a' || kind == 'A' ? EnvArrayMeta : kind == 'm' || kind == 'M' ? EnvMapMeta : 0;
    if (slot != 0) {
      lua_rawgeti(L, env, slot);
      if (replace) {
        if (lua_toboolean(L, 2)) {
          lua_pushvalue(L, 2);
        } else {
          lua_pushnil(L);
        }
        lua_rawseti(L, env, slot);
      }
      return 1;
    }
  }
  Type* type = CheckKnownType(L, op.state, 1);
  if (!replace) {
    Codec codec(L, op.state, op.index);
    codec.PushDefaults(type);
    return 1;
  }
  lua_rawgeti(L, env, EnvDefaults);
  lua_pushlightuserdata(L, type);
  lua_rawget(L, -2);
  lua_pushlightuserdata(L, type);
  lua_pushvalue(L, 2);
  lua_rawset(L, -4);
  type->userDefaults = !lua_isnil(L, 2);
  return 1;
}

int SetHook(lua_State* L, int slot) {
  const bool replace = lua_gettop(L) >= 2;
  Op op(L, 2);
  Type* type = CheckKnownType(L, op.state, 1);
  if (replace && !lua_isnil(L, 2) && !lua_isfunction(L, 2)) {
    luaL_argerror(L, 2, lua_pushfstring(L, "function expected, got %s", luaL_typename(L, 2)));
  }
  lua_getfenv(L, op.index);
  lua_rawgeti(L, -1, slot);
  lua_pushlightuserdata(L, type);
  lua_rawget(L, -2);
  if (replace) {
    lua_pushlightuserdata(L, type);
    lua_pushvalue(L, 2);
    lua_rawset(L, -4);
    (slot == EnvDecodeHooks ? type->hasDecodeHook : type->hasEncodeHook) = !lua_isnil(L, 2);
  }
  return 1;
}

int Hook(lua_State* L) { return SetHook(L, EnvDecodeHooks); }
int EncodeHook(lua_State* L) { return SetHook(L, EnvEncodeHooks); }

int Option(lua_State* L) {
  const std::string_view name = CheckData(L, 1);
  Op op(L, 1);
  Options& o = op.state.options;
  bool changesDefaults = false;
  if (name == "enum_as_name" || name == "enum_as_value") {
    o.enumAsName = name == "enum_as_name";
    changesDefaults = true;
  } else if (name == "int64_as_number") {
    o.int64 = Int64Mode::Number;
    changesDefaults = true;
  } else if (name == "int64_as_string") {
    o.int64 = Int64Mode::String;
    changesDefaults = true;
  } else if (name == "int64_as_hexstring") {
    o.int64 = Int64Mode::HexString;
    changesDefaults = true;
  } else if (name == "encode_order" || name == "no_encode_order") {
    o.encodeOrder = name == "encode_order";
  } else if (name == "encode_default_values" || name == "no_encode_default_values") {
    o.encodeDefaults = name == "encode_default_values";
  } else if (name == "auto_default_values") {
    o.defaults = DefaultsMode::Auto;
  } else if (name == "use_default_values") {
    o.defaults = DefaultsMode::Copy;
  } else if (name == "use_default_metatable") {
    o.defaults = DefaultsMode::Metatable;
  } else if (name == "no_default_values") {
    o.defaults = DefaultsMode::None;
  } else if (name == "decode_default_array" || name == "no_decode_default_array") {
    o.defaultArray = name == "decode_default_array";
  } else if (name == "decode_default_message" || name == "no_decode_default_message") {
    o.defaultMessage = name == "decode_default_message";
  } else if (name == "enable_hooks" || name == "disable_hooks") {
    o.decodeHooks = name == "enable_hooks";
  } else if (name == "enable_enchooks" || name == "disable_enchooks") {
    o.encodeHooks = name == "enable_enchooks";
  } else {
    luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", std::string(name).c_str()));
  }
  if (changesDefaults) DropDefaults(L, op.index);
  return 0;
}

int TypeFormat(lua_State* L) {
  const std::string_view text = CheckData(L, 1);
  if (text.size() == 1) {
    const char* at = std::strchr(typeChars + 1, text[0]);
    if (text[0] == '\0' || at == nullptr) {
      lua_pushliteral(L, "!");
      lua_pushnumber(L, -1);
      return 2;
    }
    const int id = static_cast<int>(at - typeChars);
    lua_pushstring(L, TypeIdName(id));
    lua_pushnumber(L, id);
    return 2;
  }
  {
    Op op(L);
    if (op.state.Find(text) != nullptr) {
      lua_pushliteral(L, "message");
      lua_pushnumber(L, wire::Bytes);
      return 2;
    }
  }
  for (int id = 1; id <= 18; ++id) {
    if (id == Message || text != TypeIdName(id)) continue;
    lua_pushlstring(L, typeChars + id, 1);
    lua_pushnumber(L, id == Group ? 6 : TypeIdWire(id));
    return 2;
  }
  static const struct {
    const char* name;
    const char* format;
    int wire;
  } wires[] = {{"varint", "v", 0}, {"64bit", "q", 1}, {"gstart", "!", 3}, {"gend", "!", 4}, {"32bit", "d", 5}};
  for (const auto& w : wires) {
    if (text != w.name) continue;
    lua_pushstring(L, w.format);
    lua_pushnumber(L, w.wire);
    return 2;
  }
  lua_pushliteral(L, "!");
  lua_pushnumber(L, 11);
  return 2;
}

int ToHex(lua_State* L) { return PushHex(L, CheckData(L, 1), 2); }
int FromHex(lua_State* L) { return PushFromHex(L, CheckData(L, 1), 2); }
int Result(lua_State* L) { return PushResult(L, CheckData(L, 1), 2); }

const luaL_Reg functions[] = {
    {"load", Load},         {"loadfile", LoadFile},       {"clear", Clear},     {"encode", Encode},
    {"decode", Decode},     {"pack", Pack},               {"unpack", Unpack},   {"types", Types},
    {"type", TypeInfo},     {"fields", Fields},           {"field", FieldInfo}, {"enum", EnumInfo},
    {"defaults", Defaults}, {"hook", Hook},               {"encode_hook", EncodeHook},
    {"option", Option},     {"state", StateFunction},     {"typefmt", TypeFormat},
    {"tohex", ToHex},       {"fromhex", FromHex},         {"result", Result},   {nullptr, nullptr},
};

}  // namespace

}  // namespace pbm

int luaopen_pb(lua_State* L) {
  // The submodules are separate modules, reachable by require wherever "pb" is.
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "preload");
    if (lua_istable(L, -1)) {
      const NativeModule submodules[] = {{"pb.slice", luaopen_pb_slice}, {"pb.buffer", luaopen_pb_buffer},
                                         {"pb.conv", luaopen_pb_conv},   {"pb.io", luaopen_pb_io},
                                         {"pb.unsafe", luaopen_pb_unsafe}};
      for (const NativeModule& module : submodules) {
        lua_getfield(L, -1, module.name);
        if (lua_isnil(L, -1)) {
          lua_pushcfunction(L, module.open);
          lua_setfield(L, -3, module.name);
        }
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  pbm::OpenModule(L, "pb", pbm::functions);
  // s:setdefault() is the very function pb.state is.
  lua_getfield(L, -1, "state");
  lua_getupvalue(L, -1, 1);
  lua_pushcclosure(L, pbm::StatePushMetatable, 1);
  lua_call(L, 0, 1);
  lua_insert(L, -2);
  lua_setfield(L, -2, "setdefault");
  lua_pop(L, 1);
  return 1;
}

}  // namespace lua
