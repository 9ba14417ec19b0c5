// "pb": message types from serialized FileDescriptorSets, messages as Lua tables.

#include "platform/lua/Integer.h"
#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/ProtoModuleState.h"

#include <google/protobuf/stubs/logging.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace lua {

namespace pb = google::protobuf;

namespace {

using State = ProtoModuleState;


const char* KindName(ProtoPool::Kind kind) {
  switch (kind) {
    case ProtoPool::Kind::Message:
      return "message";
    case ProtoPool::Kind::Enum:
      return "enum";
    case ProtoPool::Kind::Map:
      return "map";
  }
  return "message";
}

const char* Label(const pb::FieldDescriptor* field) {
  if (field->is_packed()) return "packed";
  if (field->is_repeated()) return "repeated";
  if (field->is_required()) return "required";
  return "optional";
}

// name, number, type, default, label, oneof: the values pb.field and pb.fields give for one field.
int PushFieldInfo(lua_State* L, const State& state, const pb::FieldDescriptor* field) {
  luaL_checkstack(L, 6, "too many results");
  lua_pushstring(L, field->name().c_str());
  lua_pushnumber(L, field->number());
  lua_pushstring(L, ProtoCodec::TypeName(field).c_str());
  if (field->has_default_value()) {
    ProtoCodec(L, state.options).PushDefault(field);
  } else {
    lua_pushnil(L);
  }
  lua_pushstring(L, Label(field));
  if (const pb::OneofDescriptor* oneof = field->real_containing_oneof()) {
    lua_pushstring(L, oneof->name().c_str());
  } else {
    lua_pushnil(L);
  }
  return 6;
}

// An iterator over the rows of the array at the top of the stack, each row a table of `width` values (some
// may be nil) that the iterator returns unpacked.
int NextRow(lua_State* L) {
  const int row = static_cast<int>(lua_tonumber(L, lua_upvalueindex(2))) + 1;
  lua_rawgeti(L, lua_upvalueindex(1), row);
  if (lua_isnil(L, -1)) return 0;
  lua_pushnumber(L, row);
  lua_replace(L, lua_upvalueindex(2));
  const int width = static_cast<int>(lua_tonumber(L, lua_upvalueindex(3)));
  luaL_checkstack(L, width, "too many results");
  const int rowIndex = lua_gettop(L);
  for (int i = 1; i <= width; ++i) lua_rawgeti(L, rowIndex, i);
  return width;
}

int PushRowIterator(lua_State* L, int width) {
  lua_pushnumber(L, 0);
  lua_pushnumber(L, width);
  lua_pushcclosure(L, NextRow, 3);
  return 1;
}

// Collects the values pushed since `base` into a row appended to the array at `rows`.
void AddRow(lua_State* L, int rows, int base) {
  const int width = lua_gettop(L) - base;
  lua_createtable(L, width, 0);
  lua_insert(L, base + 1);
  for (int i = width; i >= 1; --i) lua_rawseti(L, base + 1, i);
  lua_rawseti(L, rows, static_cast<int>(lua_objlen(L, rows)) + 1);
}

const pb::FieldDescriptor* FindField(lua_State* L, const pb::Descriptor* type, int index) {
  if (lua_type(L, index) == LUA_TNUMBER) return type->FindFieldByNumber(lua::ToInt32(lua_tonumber(L, index)));
  return type->FindFieldByName(std::string(CheckText(L, index)));
}

int Load(lua_State* L, State& state) {
  const std::string_view data = CheckText(L, 1);
  try {
    state.pool.Load(data);
  } catch (const std::runtime_error& error) {
    lua_pushboolean(L, 0);
    lua_pushstring(L, error.what());
    return 2;
  }
  lua_pushboolean(L, 1);
  return 1;
}

int Decode(lua_State* L, State& state) {
  const pb::Descriptor* type = state.pool.RequireMessage(CheckText(L, 1));
  std::size_t length = 0;
  const char* data = lua_isnoneornil(L, 2) ? "" : luaL_checklstring(L, 2, &length);
  auto message = state.pool.NewMessage(type);
  const google::protobuf::LogSilencer quiet;  // bad data is reported here, not logged by libprotobuf
  if (length > INT_MAX || !message->ParsePartialFromArray(data, static_cast<int>(length))) {
    throw std::runtime_error("data is not a valid " + type->full_name() + " message");
  }
  ProtoCodec(L, state.options).Decode(*message);
  return 1;
}

int Type(lua_State* L, State& state) {
  const std::string_view name = CheckText(L, 1);
  if (const pb::Descriptor* message = state.pool.FindMessage(name)) {
    lua_pushstring(L, ProtoPool::FullName(message->full_name()).c_str());
    lua_pushstring(L, message->name().c_str());
    lua_pushstring(L, message->options().map_entry() ? "map" : "message");
    return 3;
  }
  if (const pb::EnumDescriptor* enumType = state.pool.FindEnum(name)) {
    lua_pushstring(L, ProtoPool::FullName(enumType->full_name()).c_str());
    lua_pushstring(L, enumType->name().c_str());
    lua_pushstring(L, "enum");
    return 3;
  }
  lua_pushnil(L);
  return 1;
}

int Types(lua_State* L, State& state) {
  const std::vector<ProtoPool::TypeInfo> types = state.pool.Types();
  lua_createtable(L, static_cast<int>(types.size()), 0);
  const int rows = lua_gettop(L);
  for (const ProtoPool::TypeInfo& info : types) {
    lua_createtable(L, 3, 0);
    lua_pushstring(L, info.name.c_str());
    lua_rawseti(L, -2, 1);
    lua_pushstring(L, info.baseName.c_str());
    lua_rawseti(L, -2, 2);
    lua_pushstring(L, KindName(info.kind));
    lua_rawseti(L, -2, 3);
    lua_rawseti(L, rows, static_cast<int>(lua_objlen(L, rows)) + 1);
  }
  return PushRowIterator(L, 3);
}

int Field(lua_State* L, State& state) {
  const pb::Descriptor* type = state.pool.FindMessage(CheckText(L, 1));
  const pb::FieldDescriptor* field = type != nullptr ? FindField(L, type, 2) : nullptr;
  if (field == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  return PushFieldInfo(L, state, field);
}

int Fields(lua_State* L, State& state) {
  const pb::Descriptor* type = state.pool.RequireMessage(CheckText(L, 1));
  lua_createtable(L, type->field_count(), 0);
  const int rows = lua_gettop(L);
  for (int i = 0; i < type->field_count(); ++i) {
    const int base = lua_gettop(L);
    PushFieldInfo(L, state, type->field(i));
    AddRow(L, rows, base);
  }
  return PushRowIterator(L, 6);
}

int Enum(lua_State* L, State& state) {
  const pb::EnumDescriptor* type = state.pool.FindEnum(CheckText(L, 1));
  const pb::EnumValueDescriptor* value = nullptr;
  if (type != nullptr && lua_type(L, 2) == LUA_TNUMBER) {
    value = type->FindValueByNumber(lua::ToInt32(lua_tonumber(L, 2)));
    if (value != nullptr) {
      lua_pushstring(L, value->name().c_str());
      return 1;
    }
  } else if (type != nullptr) {
    value = type->FindValueByName(std::string(CheckText(L, 2)));
    if (value != nullptr) {
      lua_pushnumber(L, value->number());
      return 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int Defaults(lua_State* L, State& state) {
  ProtoCodec(L, state.options).PushDefaults(state.pool.RequireMessage(CheckText(L, 1)));
  return 1;
}

int Clear(lua_State* L, State& state) {
  if (lua_isnoneornil(L, 1)) {
    state.pool.Clear();
  } else {
    state.pool.Remove(CheckText(L, 1));
  }
  return 0;
}

int Option(lua_State* L, State& state) {
  const std::string_view name = CheckText(L, 1);
  ProtoCodec::Options& options = state.options;
  if (name == "enum_as_name") {
    options.enumAsName = true;
  } else if (name == "enum_as_value") {
    options.enumAsName = false;
  } else if (name == "int64_as_number") {
    options.int64AsString = false;
  } else if (name == "int64_as_string") {
    options.int64AsString = true;
  } else if (name == "no_default_values") {
    options.defaultValues = false;
  } else if (name == "use_default_values") {
    options.defaultValues = true;
  } else {
    throw std::runtime_error("unknown option '" + std::string(name) + "'");
  }
  return 0;
}

const luaL_Reg functions[] = {
    {"load", State::Guarded<Load>},
    {"encode", State::Guarded<State::Encode>},
    {"decode", State::Guarded<Decode>},
    {"type", State::Guarded<Type>},
    {"types", State::Guarded<Types>},
    {"field", State::Guarded<Field>},
    {"fields", State::Guarded<Fields>},
    {"enum", State::Guarded<Enum>},
    {"defaults", State::Guarded<Defaults>},
    {"clear", State::Guarded<Clear>},
    {"option", State::Guarded<Option>},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_pb(lua_State* L) { return ProtoModuleState::OpenModule(L, "pb", functions); }

}  // namespace lua
