// "protobuf.c": the C half of a Lua protobuf runtime. The Lua half (shipped by games) calls these functions
// with light userdata handles: environments, readers ("rmessage"), writers ("wmessage") and patterns.
//
// Handles given to Lua are checked against the live ones of this Lua state, so a stale or foreign handle is
// an error ("userdata 1 is nil") rather than a wild pointer.

#include "platform/lua/Integer.h"
#include "platform/lua/modules/NativeModules.h"
#include "platform/lua/modules/ProtobufCEnv.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace lua {

namespace protobuf_c {

namespace {

// Exposes protobuf objects to Lua as a flat set of C functions that share one World per Lua state
// through upvalue 1. PushHandle enters an object's address in the World and Check accepts an
// argument only while it is listed there, so code that deletes an object must also erase its
// handle. Readers and writers work field by field, patterns move several fields in one call, and
// Decode walks a message, passing submessages to a Lua function. Some failures leave text in the
// environment's lastError, which LastError returns and clears; others raise a Lua error.
enum class Kind { Env, Reader, Writer, Pattern };

// Every environment of one Lua state and the handles given out from them.
struct World {
  std::vector<std::unique_ptr<Env>> envs;
  // Maps an object's address to the kind it was handed out as. The kind matters as much as the
  // address: a live writer passed where a reader is expected is refused.
  std::unordered_map<const void*, Kind> handles;
  // The handle of each kind checked last: a runtime calls with the same environment and writer or reader
  // many times in a row.
  const void* last[4] = {nullptr, nullptr, nullptr, nullptr};

  // The cache is compared before the table is searched, so the caller must rule out null first: an
  // empty cache slot holds nullptr, and a null handle would match it and count as live. Check does
  // this.
  bool Live(const void* handle, Kind kind) {
    const void*& cached = last[static_cast<int>(kind)];
    if (handle == cached) return true;
    auto found = handles.find(handle);
    if (found == handles.end() || found->second != kind) return false;
    cached = handle;
    return true;
  }
  // The cache has to be cleared along with the table entry. Otherwise Live would still accept the
  // deleted address from the cache without looking in the table.
  void Erase(const void* handle) {
    handles.erase(handle);
    for (const void*& cached : last) {
      if (cached == handle) cached = nullptr;
    }
  }
  void Forget(const std::vector<const void*>& dead) {
    for (const void* handle : dead) Erase(handle);
  }
  // The order matters: Handles() reads the environment, so the handles are dropped while it still
  // exists. Removing its unique_ptr from envs then destroys it.
  void DeleteEnv(Env* env) {
    Forget(env->Handles());
    Erase(env);
    envs.erase(std::remove_if(envs.begin(), envs.end(), [&](const auto& e) { return e.get() == env; }), envs.end());
  }
};

struct WorldBox {
  // Shared with each GcBox, so the World stays valid until the last of these userdata is
  // finalized, whichever order the collector picks at state close.
  std::shared_ptr<World> world;
};

// The object `_gc` returns: collecting it deletes the environment with everything it owns.
struct GcBox {
  std::shared_ptr<World> world;
  // Not owned: the World's envs owns it. CollectGc looks the address up in the handles before
  // using it, since the environment may already have been deleted through another box.
  Env* env;
};

// Only the address of this variable is used, as a registry key that no other module can collide
// with; its value is not read.
const char worldKey = 0;
const char* const gcMeta = "protobuf.c gc";

// Works only in functions registered from the table below, since luaopen_protobuf_c gives those
// the world as upvalue 1. CollectGc and CollectWorld are pushed without upvalues and must reach
// the world through their userdata.
World& TheWorld(lua_State* L) { return *static_cast<WorldBox*>(lua_touserdata(L, lua_upvalueindex(1)))->world; }

// Anything but a light userdata is treated like a null handle and gives the same error. luaL_error
// does not return, so the cast is reached only for a listed address of the right kind. The cast is
// valid because PushHandle stored the address of exactly that type.
template <class T>
T* Check(lua_State* L, int index, Kind kind) {
  const void* handle = lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
  if (handle == nullptr || !TheWorld(L).Live(handle, kind)) luaL_error(L, "userdata %d is nil", index);
  return static_cast<T*>(const_cast<void*>(handle));
}

Env* CheckEnv(lua_State* L, int index) { return Check<Env>(L, index, Kind::Env); }
Reader* CheckReader(lua_State* L, int index) { return Check<Reader>(L, index, Kind::Reader); }
Writer* CheckWriter(lua_State* L, int index) { return Check<Writer>(L, index, Kind::Writer); }
Pattern* CheckPattern(lua_State* L, int index) { return Check<Pattern>(L, index, Kind::Pattern); }

// A null handle is pushed but not listed, so passing it back to another function fails in Check.
// Pushing the same object again, as ReaderMessage does for a submessage read twice, merely
// rewrites its entry.
void PushHandle(lua_State* L, const void* handle, Kind kind) {
  if (handle != nullptr) TheWorld(L).handles[handle] = kind;
  lua_pushlightuserdata(L, const_cast<void*>(handle));
}

// The view points into Lua's own string, so it holds only while that value stays on the stack. A
// number is accepted too, and is converted to a string in place in its stack slot.
std::string_view CheckText(lua_State* L, int index) {
  std::size_t length;
  const char* text = luaL_checklstring(L, index, &length);
  return {text, length};
}

// A string, or a light userdata followed by a length.
std::string_view CheckBytes(lua_State* L, int index) {
  // With a userdata the length is read from the next argument, so callers must leave index + 1
  // free for it. A negative or NaN length fails the comparison and becomes 0. A number is not
  // taken as a string here, unlike in CheckText.
  if (lua_type(L, index) == LUA_TSTRING) return CheckText(L, index);
  if (lua_type(L, index) != LUA_TLIGHTUSERDATA && lua_type(L, index) != LUA_TUSERDATA) {
    luaL_error(L, "Need a userdata");
  }
  const lua_Number length = luaL_checknumber(L, index + 1);
  return {static_cast<const char*>(lua_touserdata(L, index)), length > 0 ? static_cast<std::size_t>(length) : 0};
}

// Carries 64 bits exactly as eight bytes, lowest first, whatever the host's byte order. For
// example 258, which is 0x0102, becomes the bytes 2, 1 and six zeros. WriterInt64 and the pattern
// letter 'x' read the same layout.
void PushInt64String(lua_State* L, std::uint64_t bits) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
  lua_pushlstring(L, bytes, 8);
}

// Stores a number in the pointer bits, so this light userdata is a value and not a handle. The
// cast to 32 bits stops sign extension: -1 gives 0xffffffff even where pointers have 64 bits.
void PushUnsigned32(lua_State* L, std::uint64_t bits) {
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(bits))));
}

// ---- environments ----

int EnvNew(lua_State* L) {
  // The environment lives as long as the World unless the script also calls _gc on it; collecting
  // that object is what deletes it earlier.
  World& world = TheWorld(L);
  world.envs.push_back(std::make_unique<Env>());
  PushHandle(L, world.envs.back().get(), Kind::Env);
  return 1;
}

int EnvRegister(lua_State* L) {
  Env* env = CheckEnv(L, 1);
  if (!env->Register(CheckText(L, 2))) return luaL_error(L, "register fail");
  return 0;
}

// Without a third argument it answers whether the message type exists. With one it returns the
// field's code, or 0 for an unknown type or field, and adds the type name for enums and messages.
int EnvType(lua_State* L) {
  const Env* env = CheckEnv(L, 1);
  const Message* type = env->FindMessage(CheckText(L, 2));
  if (lua_isnoneornil(L, 3)) {
    lua_pushboolean(L, type != nullptr);
    return 1;
  }
  const Field* field = type != nullptr ? type->Find(CheckText(L, 3)) : nullptr;
  const int code = field != nullptr ? env->CodeOf(*field) : 0;
  lua_pushnumber(L, code);
  // The remainder strips the repeated part of the code, so single and repeated fields are treated
  // alike. The next line reads field, which is null when the code is 0, so neither CodeEnum nor
  // CodeMessage may ever be 0.
  if (code % CodeRepeated != CodeEnum && code % CodeRepeated != CodeMessage) return 1;
  lua_pushlstring(L, field->typeName.data(), field->typeName.size());
  return 2;
}

// An unknown enum or name returns no value at all, which Lua sees as nil; it neither raises an
// error nor sets lastError.
int EnvEnumId(lua_State* L) {
  const Enum* type = CheckEnv(L, 1)->FindEnum(CheckText(L, 2));
  if (type == nullptr) return 0;
  auto found = type->byName.find(CheckText(L, 3));
  if (found == type->byName.end()) return 0;
  lua_pushnumber(L, found->second);
  return 1;
}

// Reading clears the text, so each error is reported once and a second call returns an empty
// string until something fails again.
int LastError(lua_State* L) {
  Env* env = CheckEnv(L, 1);
  lua_pushlstring(L, env->lastError.data(), env->lastError.size());
  env->lastError.clear();
  return 1;
}

int CollectGc(lua_State* L) {
  auto* box = static_cast<GcBox*>(lua_touserdata(L, 1));
  // If the environment was already deleted through another box, its address is no longer listed
  // and nothing is done with it.
  if (box->world && box->world->handles.count(box->env) != 0) box->world->DeleteEnv(box->env);
  // Lua frees the block as raw memory, so the destructor has to run here to release the share in
  // the World.
  box->~GcBox();
  return 0;
}

int Gc(lua_State* L) {
  Env* env = CheckEnv(L, 1);
  // The box is constructed before the metatable is attached, so the finalizer cannot run on raw
  // memory if a later step raises an error.
  new (lua_newuserdata(L, sizeof(GcBox))) GcBox{static_cast<WorldBox*>(lua_touserdata(L, lua_upvalueindex(1)))->world, env};
  // True only on the first call in a state, when the metatable is new. The table is left on the
  // stack either way, ready for lua_setmetatable.
  if (luaL_newmetatable(L, gcMeta)) {
    lua_pushcfunction(L, CollectGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  return 1;
}

// The runtime hands patterns and readers to the gc object; they already die with their environment.
int AddPattern(lua_State* L) {
  luaL_checkudata(L, 1, gcMeta);
  CheckPattern(L, 2)->owned = true;
  return 0;
}

int AddReader(lua_State* L) {
  luaL_checkudata(L, 1, gcMeta);
  CheckReader(L, 2)->owned = true;
  return 0;
}

// ---- readers ----

int ReaderNew(lua_State* L) {
  // The data is either argument 3 as a string or arguments 3 and 4 as pointer and length. It is
  // checked before the type is tested, so bad data raises an error even for an unknown type, while
  // the unknown type itself just returns nothing and sets lastError.
  Env* env = CheckEnv(L, 1);
  const Message* type = env->FindMessage(CheckText(L, 2));
  const std::string_view data = CheckBytes(L, 3);
  if (type == nullptr) {
    env->lastError = "Proto not found";
    return 0;
  }
  Reader* reader = env->NewReader(type, data);
  if (reader == nullptr) return 0;
  PushHandle(L, reader, Kind::Reader);
  return 1;
}

int ReaderDelete(lua_State* L) {
  Reader* reader = CheckReader(L, 1);
  // DeleteReader fills this list with the handles that die in the call, which can be more than the
  // one passed in. All of them must be forgotten, or a handle to a freed reader would still pass
  // Check.
  std::vector<const void*> dead;
  reader->env->DeleteReader(reader, dead);
  TheWorld(L).Forget(dead);
  return 0;
}

// The field `key` of a reader and its element `index` (0-based), which may be absent.
struct Element {
  // Three states result: no field means the key is unknown, a field without a value means the
  // element is absent and its default applies, and both set means a stored element. value points
  // into the reader's own vector, so it is for use within the call only.
  const Field* field = nullptr;
  const Value* value = nullptr;
};

Element ElementOf(lua_State* L, const Reader* reader) {
  Element element;
  element.field = reader->type != nullptr ? reader->type->Find(CheckText(L, 2)) : nullptr;
  if (element.field == nullptr) return element;
  // The third argument may be left out, which selects element 0; single fields are read that way.
  // An index past the end leaves value null, so the getters return the field's default.
  const auto index = static_cast<std::size_t>(luaL_optnumber(L, 3, 0));
  const std::vector<Value>* values = reader->Of(element.field);
  if (values != nullptr && index < values->size()) element.value = &(*values)[index];
  return element;
}

// An unknown key reads as 0, not as an error. The stored bits are raw, so IntegerOf has to
// interpret them by the field's type.
std::int64_t IntegerAt(const Reader* reader, const Element& element) {
  if (element.field == nullptr) return 0;
  return element.value != nullptr ? IntegerOf(*element.field, element.value->bits)
                                  : reader->env->DefaultInteger(*element.field);
}

// Keeps the low 32 bits as a signed number: a stored 4294967295 reads as -1. ReaderInt52 gives the
// full value.
int ReaderInteger(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  lua_pushnumber(L, static_cast<std::int32_t>(IntegerAt(reader, ElementOf(L, reader))));
  return 1;
}

int ReaderInt32(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  PushUnsigned32(L, static_cast<std::uint64_t>(IntegerAt(reader, ElementOf(L, reader))));
  return 1;
}

// Returns the bits as a string because a Lua number, a double, cannot hold every integer beyond
// 2^53 exactly. ReaderInt52 and ReaderUInt52 return numbers and so round above that.
int ReaderInt64(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  PushInt64String(L, static_cast<std::uint64_t>(IntegerAt(reader, ElementOf(L, reader))));
  return 1;
}

int ReaderInt52(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  lua_pushnumber(L, static_cast<lua_Number>(IntegerAt(reader, ElementOf(L, reader))));
  return 1;
}

// The cast to unsigned changes how negative bit patterns read: stored bits of -1 come out as about
// 1.8e19 here and as -1 from ReaderInt52.
int ReaderUInt52(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(IntegerAt(reader, ElementOf(L, reader)))));
  return 1;
}

int ReaderReal(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  const Element element = ElementOf(L, reader);
  lua_Number value = 0;
  if (element.field != nullptr) {
    value = element.value != nullptr ? RealOf(*element.field, element.value->bits)
                                     : reader->env->DefaultReal(*element.field);
  }
  lua_pushnumber(L, value);
  return 1;
}

// The absent case comes first, so an enum field that is not set gives its default text and the
// enum branch can rely on a value being there. An unknown key, or an enum number without a name,
// gives an empty string.
int ReaderString(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  const Element element = ElementOf(L, reader);
  std::string_view text;
  if (element.field != nullptr && element.value == nullptr) {
    text = reader->env->DefaultString(*element.field);
  } else if (element.field != nullptr && reader->env->CodeOf(*element.field) % CodeRepeated == CodeEnum) {
    const Enum* type = reader->env->EnumOf(*element.field);
    const std::string* name = type != nullptr ? type->NameOf(static_cast<std::int32_t>(element.value->bits)) : nullptr;
    if (name != nullptr) text = *name;
  } else if (element.value != nullptr) {
    text = element.value->bytes;
  }
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// Returns a NULL light userdata on failure, not nil, and that counts as true in a Lua condition.
// An unset submessage is no failure: it yields the environment's default reader for its type, so
// reads can be chained through it.
int ReaderMessage(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  const Element element = ElementOf(L, reader);
  Env* env = reader->env;
  if (element.field == nullptr || env->CodeOf(*element.field) % CodeRepeated != CodeMessage) {
    env->lastError = "Invalid key for sub-message";
    lua_pushlightuserdata(L, nullptr);
    return 1;
  }
  if (element.value != nullptr && element.value->sub != nullptr) {
    PushHandle(L, element.value->sub, Kind::Reader);
    return 1;
  }
  const Message* type = env->MessageOf(*element.field);
  PushHandle(L, type != nullptr ? env->DefaultReader(type) : nullptr, Kind::Reader);
  return 1;
}

int ReaderSize(lua_State* L) {
  const Reader* reader = CheckReader(L, 1);
  const Field* field = reader->type != nullptr ? reader->type->Find(CheckText(L, 2)) : nullptr;
  const std::vector<Value>* values = field != nullptr ? reader->Of(field) : nullptr;
  lua_pushnumber(L, values != nullptr ? static_cast<lua_Number>(values->size()) : 0);
  return 1;
}

// ---- writers ----

int WriterNew(lua_State* L) {
  Env* env = CheckEnv(L, 1);
  const Message* type = env->FindMessage(CheckText(L, 2));
  // An unknown type gives a NULL light userdata and sets no error text; using that value as a
  // writer then fails in Check.
  PushHandle(L, type != nullptr ? env->NewWriter(type) : nullptr, Kind::Writer);
  return 1;
}

int WriterDelete(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  // As in ReaderDelete, each handle DeleteWriter reports as gone has to leave the World too.
  std::vector<const void*> dead;
  writer->env->DeleteWriter(writer, dead);
  TheWorld(L).Forget(dead);
  return 0;
}

// The field a writer call names; nullptr, with the environment's last error set, when there is none.
const Field* WriterField(lua_State* L, Writer* writer, const char* function) {
  const Field* field = writer->type->Find(CheckText(L, 2));
  if (field == nullptr) writer->env->lastError = std::string(function) + " query key error";
  return field;
}

// A value that does not fit the field's type is recorded in lastError rather than raised, so the
// script carries on and must ask for the error itself.
void Put(Writer* writer, bool written, const char* function) {
  if (!written) writer->env->lastError = std::string(function) + " type error";
}

int WriterInteger(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  // The value is checked before the key is looked up, so a value that is not a number raises a Lua
  // error even when the key is unknown.
  const lua_Number n = luaL_checknumber(L, 3);
  const Field* field = WriterField(L, writer, "wmessage_integer");
  if (field == nullptr) return 0;
  // Converts to 64 bits first and then keeps the low 32, so both spellings of a 32-bit pattern are
  // accepted: 4294967295 and -1 are each written as -1.
  const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(lua::ToInt64(n)));
  Put(writer, PutInteger(*writer, *field, value, true), "wmessage_integer");
  return 0;
}

int WriterReal(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  const lua_Number x = luaL_checknumber(L, 3);
  const Field* field = WriterField(L, writer, "wmessage_real");
  if (field != nullptr) Put(writer, PutReal(*writer, *field, x, true), "wmessage_real");
  return 0;
}

int WriterString(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  const std::string_view text = CheckText(L, 3);
  const Field* field = WriterField(L, writer, "wmessage_string");
  if (field == nullptr) return 0;
  Env* env = writer->env;
  if (env->CodeOf(*field) % CodeRepeated != CodeEnum) {
    Put(writer, PutBytes(*writer, *field, text, true), "wmessage_string");
    return 0;
  }
  const Enum* type = env->EnumOf(*field);
  // The default-constructed iterator is only a filler for a missing enum type. It must not be
  // compared with anything, which the null test at the start of the next condition ensures.
  const auto found = type != nullptr ? type->byName.find(text) : StringMap<std::int32_t>::const_iterator();
  if (type != nullptr && found != type->byName.end()) {
    PutInteger(*writer, *field, found->second, true);
    return 0;
  }
  // An unknown enum name in a packed repeated field is skipped with an error text, while in any
  // other enum field it raises a Lua error.
  if (field->packed && field->Repeated()) {
    env->lastError = "wmessage_string packed invalid enum";
    return 0;
  }
  return luaL_error(L, "Write string error : %s", lua_tostring(L, 3));
}

int WriterMessage(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  const Field* field = WriterField(L, writer, "wmessage_message");
  Env* env = writer->env;
  if (field == nullptr || env->CodeOf(*field) % CodeRepeated != CodeMessage || env->MessageOf(*field) == nullptr) {
    // For an unknown key WriterField has already set its own text, which must not be overwritten
    // here.
    if (field != nullptr) env->lastError = "wmessage_message type error";
    lua_pushlightuserdata(L, nullptr);
    return 1;
  }
  Writer* sub = env->NewSubWriter(writer, field);
  if (sub == nullptr) env->lastError = "wmessage_message nested too deep";
  PushHandle(L, sub, Kind::Writer);
  return 1;
}

int WriterInt32(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  if (lua_type(L, 3) != LUA_TLIGHTUSERDATA) return luaL_error(L, "Need a lightuserdata for int32");
  // Reverses PushUnsigned32: the number sits in the pointer bits and only the low 32 count.
  // IntegerOf then decides by the field's type how those bits read as an integer.
  const auto bits = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 3)));
  const Field* field = WriterField(L, writer, "wmessage_int32");
  if (field != nullptr) Put(writer, PutInteger(*writer, *field, IntegerOf(*field, bits), true), "wmessage_int32");
  return 0;
}

int WriterInt64(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  std::uint64_t bits = 0;
  if (lua_type(L, 3) == LUA_TSTRING) {
    const std::string_view bytes = CheckText(L, 3);
    if (bytes.size() != 8) return luaL_error(L, "Need an 8 length string for int64");
    // Runs from the last byte to the first because the string holds the lowest byte first: the
    // bytes 2, 1 and six zeros give 1 * 256 + 2 = 258.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  } else if (lua_type(L, 3) == LUA_TLIGHTUSERDATA) {
    bits = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 3));
  } else {
    return luaL_error(L, "Need an int64 type");
  }
  const Field* field = WriterField(L, writer, "wmessage_int64");
  if (field != nullptr) {
    Put(writer, PutInteger(*writer, *field, static_cast<std::int64_t>(bits), true), "wmessage_int64");
  }
  return 0;
}

int WriterInt52(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  const lua_Number x = luaL_checknumber(L, 3);
  const Field* field = WriterField(L, writer, "wmessage_int52");
  if (field != nullptr) Put(writer, PutInteger(*writer, *field, lua::ToInt64(x), true), "wmessage_int52");
  return 0;
}

int WriterUInt52(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  const lua_Number x = luaL_checknumber(L, 3);
  if (x < 0) {
    // lua_tostring changes a number into a string in place, so it is applied to a copy and
    // argument 3 stays as it was.
    lua_pushvalue(L, 3);
    return luaL_error(L, "negative number : %s passed to unsigned field", lua_tostring(L, -1));
  }
  const Field* field = WriterField(L, writer, "wmessage_uint52");
  if (field == nullptr) return 0;
  // Converting a double of 2^64 or more to a 64-bit integer is undefined in C++, so such values
  // saturate: 1e20 is written as the largest unsigned value.
  const auto bits = x >= 18446744073709551616.0 ? ~0ull : static_cast<std::uint64_t>(x);
  Put(writer, PutInteger(*writer, *field, static_cast<std::int64_t>(bits), true), "wmessage_uint52");
  return 0;
}

int WriterBuffer(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  // The pointer returned refers to the writer's own buffer. It goes stale when either buffer
  // function is next called on this writer, or when the writer is deleted. WriterBufferString
  // returns a copy that Lua owns instead.
  writer->result.Clear();
  writer->Build(writer->result);
  lua_pushlightuserdata(L, writer->result.Data());
  lua_pushnumber(L, static_cast<lua_Number>(writer->result.Size()));
  return 2;
}

int WriterBufferString(lua_State* L) {
  Writer* writer = CheckWriter(L, 1);
  writer->result.Clear();
  writer->Build(writer->result);
  lua_pushlstring(L, writer->result.Data(), writer->result.Size());
  return 1;
}

// ---- patterns ----

int CharSize(char c) {
  // Only lower-case letters have their own size; the upper-case array letters and unknown ones
  // count 64. With 64-bit pointers PatternSize gives 4 + 16 = 20 for "is" and 4 + 64 = 68 for
  // "iI".
  switch (c) {
    case 'b':
    case 'i':
    case 'p':
      return 4;
    case 'r':
    case 'x':
    case 'u':
    case 'd':
      return 8;
    case 's':
    case 'm':
      return static_cast<int>(sizeof(const char*) + sizeof(std::size_t));
    default:
      return 64;
  }
}

int PatternNew(lua_State* L) {
  Env* env = CheckEnv(L, 1);
  const std::string_view typeName = CheckText(L, 2);
  const std::string_view format = CheckText(L, 3);
  const Message* type = env->FindMessage(typeName);
  Pattern* pattern = type != nullptr ? env->NewPattern(type, format) : nullptr;
  if (pattern == nullptr) return luaL_error(L, "create patten %s (%s) failed", lua_tostring(L, 2), lua_tostring(L, 3));
  PushHandle(L, pattern, Kind::Pattern);
  return 1;
}

int PatternDelete(lua_State* L) {
  Pattern* pattern = CheckPattern(L, 1);
  Env* env = pattern->env;
  // The handle leaves the World before the pattern is freed, so the table does not list a dead
  // address.
  TheWorld(L).Erase(pattern);
  env->DeletePattern(pattern);
  return 0;
}

int PatternSize(lua_State* L) {
  int size = 0;
  for (const char c : CheckText(L, 1)) size += CharSize(c);
  lua_pushnumber(L, size);
  return 1;
}

// Message bytes for a pattern: an encoded string, or the {pointer, length} pair unpack gives.
std::string_view MessageBytes(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return CheckText(L, index);
  if (!lua_istable(L, index)) return {};
  // index must be absolute: the first push moves the top, and a relative index would name another
  // slot in the second read. The views returned stay usable after the pop because the bytes belong
  // to the caller, not to these slots.
  lua_rawgeti(L, index, 1);
  lua_rawgeti(L, index, 2);
  const void* data = lua_touserdata(L, -2);
  const lua_Number length = lua_tonumber(L, -1);
  lua_pop(L, 2);
  if (data == nullptr || length <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(length)};
}

// Lenient where the writer functions are strict: a nil or a wrong type reads as 0 or false for the
// number and boolean letters, and for 's' the field is skipped. index must be absolute because
// MessageBytes pushes values.
void PackValue(lua_State* L, Writer& writer, const Field& field, char c, int index) {
  switch (c) {
    case 'i':
      PutInteger(writer, field, static_cast<std::int32_t>(lua::ToInt64(lua_tonumber(L, index))), false);
      break;
    case 'b':
      PutInteger(writer, field, lua_toboolean(L, index) ? 1 : 0, false);
      break;
    case 'p':
      PutInteger(writer, field,
                 IntegerOf(field, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, index)))),
                 false);
      break;
    case 'r':
      PutReal(writer, field, lua_tonumber(L, index), false);
      break;
    case 'x': {
      std::uint64_t bits = 0;
      std::size_t length = 0;
      const char* bytes = lua_tolstring(L, index, &length);
      // Only a string of exactly eight bytes is decoded, lowest byte first. With any other length
      // the loop does not run, so bytes is not touched when the value was nil, and 0 is passed on.
      for (std::size_t i = length == 8 ? 8 : 0; i > 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i - 1]);
      PutInteger(writer, field, static_cast<std::int64_t>(bits), false);
      break;
    }
    case 'd':
      PutInteger(writer, field, lua::ToInt64(lua_tonumber(L, index)), false);
      break;
    case 'u': {
      const lua_Number x = lua_tonumber(L, index);
      // Negative numbers and NaN become 0, since converting them to unsigned would be undefined.
      // WriterUInt52 raises an error for negative numbers instead.
      PutInteger(writer, field, static_cast<std::int64_t>(x >= 0 ? static_cast<std::uint64_t>(x) : 0), false);
      break;
    }
    case 's':
      if (lua_isstring(L, index)) PutBytes(writer, field, CheckText(L, index), false);
      break;
    case 'm':
      // nil leaves the field out. Any other value that is neither a string nor a usable pair still
      // writes the tag with length 0, which is a present but empty submessage.
      if (!lua_isnil(L, index)) {
        const std::string_view bytes = MessageBytes(L, index);
        writer.plain.PutTag(static_cast<std::uint32_t>(field.number), wire::Bytes);
        writer.plain.PutLengthDelimited(bytes.data(), bytes.size());
      }
      break;
    default:
      break;
  }
}

int PatternPack(lua_State* L) {
  Pattern* pattern = CheckPattern(L, 1);
  const std::string_view format = CheckText(L, 2);
  // A temporary writer that is not given to Lua, so it needs no handle and ends with the call. Its
  // environment and type are filled in by hand, as no NewWriter call does it.
  Writer writer;
  writer.env = pattern->env;
  writer.type = pattern->type;
  // Format letters without a field, and fields without a letter, are ignored.
  const std::size_t count = std::min(format.size(), pattern->fields.size());
  // Fields are written in field-number order, whatever the order of the pattern.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  // Sorts positions instead of fields, because a position also locates the format letter and the
  // argument. For fields numbered 3, 1, 2 the order becomes 1, 2, 0, so arguments 5, 6 and 4 are
  // written in turn. The stable sort keeps a field listed twice in pattern order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pattern->fields[a]->number < pattern->fields[b]->number; });
  for (const std::size_t i : order) {
    // Values start at argument 4; the first two are the pattern and the format, and the third is
    // not read.
    const int index = static_cast<int>(i) + 4;
    const Field& field = *pattern->fields[i];
    const char c = format[i];
    // An upper-case letter means an array of the matching lower-case kind. The array ends at its
    // first nil, so elements after a hole are not written, and an argument that is not a table
    // skips the field.
    if (c >= 'A' && c <= 'Z') {
      if (!lua_istable(L, index)) continue;
      for (int n = 1;; ++n) {
        lua_rawgeti(L, index, n);
        if (lua_isnil(L, -1)) break;
        PackValue(L, writer, field, static_cast<char>(c - 'A' + 'a'), lua_gettop(L));
        lua_pop(L, 1);
      }
      // Removes the nil that ended the loop; the break skipped the pop inside it.
      lua_pop(L, 1);
    } else {
      PackValue(L, writer, field, c, index);
    }
  }
  wire::Buffer out;
  writer.Build(out);
  lua_pushlstring(L, out.Data(), out.Size());
  return 1;
}

// Pushes exactly one value whatever the letter, with nil for an unknown one. PatternUnpack depends
// on this both for its result count and for storing array elements. A null value stands for an
// absent field and gives its default.
void PushUnpacked(lua_State* L, const Reader& reader, const Field& field, char c, const Value* value, int anchor) {
  const Env& env = *reader.env;
  const std::int64_t integer = value != nullptr ? IntegerOf(field, value->bits) : env.DefaultInteger(field);
  switch (c) {
    case 'i':
      lua_pushnumber(L, static_cast<std::int32_t>(integer));
      break;
    case 'b':
      lua_pushboolean(L, integer != 0);
      break;
    case 'p':
      PushUnsigned32(L, static_cast<std::uint64_t>(integer));
      break;
    case 'r':
      lua_pushnumber(L, value != nullptr ? RealOf(field, value->bits) : env.DefaultReal(field));
      break;
    case 'x':
      PushInt64String(L, static_cast<std::uint64_t>(integer));
      break;
    case 'd':
      lua_pushnumber(L, static_cast<lua_Number>(integer));
      break;
    case 'u':
      lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(integer)));
      break;
    case 's': {
      const std::string_view text = value != nullptr ? value->bytes : env.DefaultString(field);
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case 'm':
      // The pointer is into the data unpack read, which the pair keeps alive as its third element.
      lua_createtable(L, 3, 0);
      lua_pushlightuserdata(L, value != nullptr ? const_cast<char*>(value->bytes.data()) : nullptr);
      lua_rawseti(L, -2, 1);
      lua_pushnumber(L, value != nullptr ? static_cast<lua_Number>(value->bytes.size()) : 0);
      lua_rawseti(L, -2, 2);
      // anchor is the stack index of the source string, or 0 when the data came as a raw pointer.
      // In that case nothing here holds the memory, and the caller must keep it alive as long as
      // the pair is in use.
      if (anchor != 0) {
        lua_pushvalue(L, anchor);
        lua_rawseti(L, -2, 3);
      }
      break;
    default:
      lua_pushnil(L);
  }
}

int PatternUnpack(lua_State* L) {
  Pattern* pattern = CheckPattern(L, 1);
  const std::string_view format = CheckText(L, 2);
  // The data is argument 4, with its length in argument 5 when it is a pointer; argument 3 is not
  // read. Data that cannot be read returns no values.
  const std::string_view data = CheckBytes(L, 4);
  Reader reader;
  if (!pattern->env->Read(reader, pattern->type, data)) return 0;
  const std::size_t count = std::min(format.size(), pattern->fields.size());
  // Each field leaves one result on the stack. The four spare slots cover what sits on top for a
  // moment, such as a message pair being filled inside an array.
  luaL_checkstack(L, static_cast<int>(count) + 4, "too many fields in the pattern");
  const int anchor = lua_type(L, 4) == LUA_TSTRING ? 4 : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Field& field = *pattern->fields[i];
    const char c = format[i];
    const std::vector<Value>* values = reader.Of(&field);
    if (c >= 'A' && c <= 'Z') {
      // An absent repeated field gives an empty table, not nil, so scripts can loop over it
      // without a test.
      lua_createtable(L, values != nullptr ? static_cast<int>(values->size()) : 0, 0);
      for (std::size_t n = 0; values != nullptr && n < values->size(); ++n) {
        PushUnpacked(L, reader, field, static_cast<char>(c - 'A' + 'a'), &(*values)[n], anchor);
        lua_rawseti(L, -2, static_cast<int>(n) + 1);
      }
    } else {
      // When a single field occurs more than once in the data, the last one wins, as protobuf
      // prescribes: values 5 and 7 give 7.
      PushUnpacked(L, reader, field, c, values != nullptr && !values->empty() ? &values->back() : nullptr, anchor);
    }
  }
  return static_cast<int>(count);
}

// ---- callback decoding ----

int Decode(lua_State* L) {
  // Arguments are the environment, a callback, the target table, the type name and the data.
  // Fields go into the table as they are met, so those stored before an error stay there when
  // false is returned.
  Env* env = CheckEnv(L, 1);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  luaL_checktype(L, 3, LUA_TTABLE);
  const Message* type = env->FindMessage(CheckText(L, 4));
  const std::string_view data = CheckBytes(L, 5);
  if (type == nullptr) {
    env->lastError = "Proto not found";
    lua_pushboolean(L, 0);
    return 1;
  }
  std::vector<const Field*> started;  // repeated fields that got their fresh array in this call
  wire::Reader r(data.data(), data.size());
  const WalkResult result = env->Walk(type, r, [&](const Field& field, const Value& value) {
    // Needed for each field because lua_call may run a callback that decodes a nested message, and
    // the C stack slots Lua guarantees are limited.
    luaL_checkstack(L, 8, "protobuf.c: Lua stack exhausted");
    lua_pushlstring(L, field.name.data(), field.name.size());
    const std::int64_t integer = IntegerOf(field, value.bits);
    switch (env->CodeOf(field) % CodeRepeated) {
      case CodeInt:
        lua_pushnumber(L, static_cast<std::int32_t>(integer));
        break;
      case CodeReal:
        lua_pushnumber(L, RealOf(field, value.bits));
        break;
      case CodeBool:
        lua_pushboolean(L, integer != 0);
        break;
      case CodeEnum: {
        const std::string* name = env->EnumOf(field)->NameOf(static_cast<std::int32_t>(value.bits));
        lua_pushlstring(L, name->data(), name->size());
        break;
      }
      case CodeMessage:
        // The callback gets the type name and the raw bytes, and its single result is stored as
        // the field's value. Turning the bytes into a table is left to the callback.
        lua_pushvalue(L, 2);
        lua_pushlstring(L, field.typeName.data(), field.typeName.size());
        lua_pushlstring(L, value.bytes.data(), value.bytes.size());
        lua_call(L, 2, 1);
        break;
      case CodeFixed64:
        PushInt64String(L, static_cast<std::uint64_t>(integer));
        break;
      case CodeFixed32:
        PushUnsigned32(L, value.bits);
        break;
      case CodeInt64:
        lua_pushnumber(L, static_cast<lua_Number>(integer));
        break;
      case CodeUInt:
        lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(integer)));
        break;
      default:
        lua_pushlstring(L, value.bytes.data(), value.bytes.size());
    }
    if (!field.Repeated()) {
      // Takes the key and the value off the stack. If a single field comes again, the later value
      // replaces the earlier one.
      lua_rawset(L, 3);
      return true;
    }
    // The first element of a repeated field replaces whatever the table held, and later ones
    // append. If the table came in with {1} and the message carries 2 and 3, the result is {2, 3}.
    const bool fresh = std::find(started.begin(), started.end(), &field) == started.end();
    if (!fresh) {
      lua_pushvalue(L, -2);
      lua_rawget(L, 3);
    }
    // The second test covers a callback that replaced or removed the array in the meantime; a new
    // one is then started. On leaving this block the stack holds key, value, array in either case.
    if (fresh || !lua_istable(L, -1)) {
      if (!fresh) lua_pop(L, 1);
      started.push_back(&field);
      lua_newtable(L);
      lua_pushvalue(L, -3);
      lua_pushvalue(L, -2);
      lua_rawset(L, 3);
    }
    // Swaps to key, array, value, so that lua_rawseti can take the value from the top and store it
    // one past the array's current length. The final pop drops the array and the key, leaving the
    // stack level for the next field.
    lua_insert(L, -2);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 2);
    return true;
  });
  // Each result other than Ok returns false, but only Malformed sets a text here.
  if (result == WalkResult::Malformed) env->lastError = "decode context error";
  lua_pushboolean(L, result == WalkResult::Ok);
  return 1;
}

// The names are the contract with the Lua half, so renaming one breaks scripts. "_env_new" is also
// what luaopen_protobuf_c looks for to tell whether the module is already open.
const luaL_Reg functions[] = {
    {"_env_new", EnvNew},
    {"_env_register", EnvRegister},
    {"_env_type", EnvType},
    {"_env_enum_id", EnvEnumId},
    {"_last_error", LastError},
    {"_gc", Gc},
    {"_add_pattern", AddPattern},
    {"_add_rmessage", AddReader},
    {"_rmessage_new", ReaderNew},
    {"_rmessage_delete", ReaderDelete},
    {"_rmessage_integer", ReaderInteger},
    {"_rmessage_int32", ReaderInt32},
    {"_rmessage_int64", ReaderInt64},
    {"_rmessage_int52", ReaderInt52},
    {"_rmessage_uint52", ReaderUInt52},
    {"_rmessage_real", ReaderReal},
    {"_rmessage_string", ReaderString},
    {"_rmessage_message", ReaderMessage},
    {"_rmessage_size", ReaderSize},
    {"_wmessage_new", WriterNew},
    {"_wmessage_delete", WriterDelete},
    {"_wmessage_integer", WriterInteger},
    {"_wmessage_real", WriterReal},
    {"_wmessage_string", WriterString},
    {"_wmessage_message", WriterMessage},
    {"_wmessage_int32", WriterInt32},
    {"_wmessage_int64", WriterInt64},
    {"_wmessage_int52", WriterInt52},
    {"_wmessage_uint52", WriterUInt52},
    {"_wmessage_buffer", WriterBuffer},
    {"_wmessage_buffer_string", WriterBufferString},
    {"_pattern_new", PatternNew},
    {"_pattern_delete", PatternDelete},
    {"_pattern_size", PatternSize},
    {"_pattern_pack", PatternPack},
    {"_pattern_unpack", PatternUnpack},
    {"_decode", Decode},
    {nullptr, nullptr},
};

// Drops only this box's share. If gc objects remain to be finalized, the World and its
// environments last until they are done.
int CollectWorld(lua_State* L) {
  static_cast<WorldBox*>(lua_touserdata(L, 1))->~WorldBox();
  return 0;
}

// The state's one world, made by the first opener.
void PushWorld(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&worldKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  // Both paths leave exactly one value on the stack, the world's userdata, which the caller passes
  // on as an upvalue. The registry entry keeps it from being collected before the state closes.
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  new (lua_newuserdata(L, sizeof(WorldBox))) WorldBox{std::make_shared<World>()};
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, CollectWorld);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, const_cast<char*>(&worldKey));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

}  // namespace protobuf_c

int luaopen_protobuf_c(lua_State* L) {
  // Registered the way 5.1 modules are: the table is package.loaded["protobuf.c"] and, through the global
  // table `protobuf` it creates, protobuf.c; the Lua half's `module "protobuf"` then shares that table.
  luaL_findtable(L, LUA_REGISTRYINDEX, "_LOADED", 1);
  lua_getfield(L, -1, "protobuf.c");
  if (lua_istable(L, -1)) {
    // A table alone does not prove the module was opened, as something else may have created it; a
    // C function under this name does. Opening twice then returns the same table and leaves its
    // functions alone.
    lua_getfield(L, -1, "_env_new");
    const bool opened = lua_iscfunction(L, -1);
    lua_pop(L, 1);
    if (opened) return 1;
  }
  lua_pop(L, 2);
  // Must come directly before luaL_openlib, which takes the one upvalue from the top of the stack
  // and gives it to each function it registers.
  protobuf_c::PushWorld(L);
  luaL_openlib(L, "protobuf.c", protobuf_c::functions, 1);
  return 1;
}

}  // namespace lua
