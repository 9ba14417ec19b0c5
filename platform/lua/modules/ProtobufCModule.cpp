// "protobuf.c": the small set of entry points a Lua-side protobuf runtime builds on. Shares its core with
// "pb" but keeps types of its own.

#include "platform/lua/Integer.h"
#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/ProtoModuleState.h"

#include <google/protobuf/stubs/logging.h>

#include <climits>
#include <stdexcept>

namespace lua {

namespace pb = google::protobuf;

namespace {

using State = ProtoModuleState;


int Register(lua_State* L, State& state) {
  state.pool.Load(CheckText(L, 1));
  lua_pushboolean(L, 1);
  return 1;
}

// Bad data is an expected outcome here, so it answers false and a message instead of raising.
int Decode(lua_State* L, State& state) {
  const pb::Descriptor* type = state.pool.FindMessage(CheckText(L, 1));
  std::size_t length;
  const char* data = luaL_checklstring(L, 2, &length);
  if (type == nullptr) {
    lua_pushboolean(L, 0);
    lua_pushfstring(L, "unknown message type '%s'", lua_tostring(L, 1));
    return 2;
  }
  auto message = state.pool.NewMessage(type);
  const google::protobuf::LogSilencer quiet;  // bad data is reported here, not logged by libprotobuf
  if (length > INT_MAX || !message->ParsePartialFromArray(data, static_cast<int>(length))) {
    lua_pushboolean(L, 0);
    lua_pushfstring(L, "data is not a valid %s message", type->full_name().c_str());
    return 2;
  }
  ProtoCodec(L, state.options).Decode(*message);
  return 1;
}

int Type(lua_State* L, State& state) {
  const std::string_view name = CheckText(L, 1);
  if (const pb::Descriptor* message = state.pool.FindMessage(name)) {
    lua_pushstring(L, message->options().map_entry() ? "map" : "message");
  } else if (state.pool.FindEnum(name) != nullptr) {
    lua_pushstring(L, "enum");
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int EnumId(lua_State* L, State& state) {
  const pb::EnumDescriptor* type = state.pool.FindEnum(CheckText(L, 1));
  const pb::EnumValueDescriptor* value =
      type != nullptr ? type->FindValueByName(std::string(CheckText(L, 2))) : nullptr;
  if (value == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushnumber(L, value->number());
  }
  return 1;
}

int EnumName(lua_State* L, State& state) {
  const pb::EnumDescriptor* type = state.pool.FindEnum(CheckText(L, 1));
  const pb::EnumValueDescriptor* value =
      type != nullptr ? type->FindValueByNumber(lua::ToInt32(luaL_checknumber(L, 2))) : nullptr;
  if (value == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushstring(L, value->name().c_str());
  }
  return 1;
}

int Default(lua_State* L, State& state) {
  ProtoCodec(L, state.options).PushDefaults(state.pool.RequireMessage(CheckText(L, 1)));
  return 1;
}

int Clear(lua_State*, State& state) {
  state.pool.Clear();
  return 0;
}

const luaL_Reg functions[] = {
    {"register", State::Guarded<Register>},
    {"encode", State::Guarded<State::Encode>},
    {"decode", State::Guarded<Decode>},
    {"type", State::Guarded<Type>},
    {"enum_id", State::Guarded<EnumId>},
    {"enum_name", State::Guarded<EnumName>},
    {"default", State::Guarded<Default>},
    {"clear", State::Guarded<Clear>},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_protobuf_c(lua_State* L) { return ProtoModuleState::OpenModule(L, "protobuf.c", functions); }

}  // namespace lua
