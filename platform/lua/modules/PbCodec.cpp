/*
 * Converts recursively between Lua tables and the protobuf wire format, with the state's Type and
 * Field records steering it. Encoding descends from Encode through EncodeBody, EncodeField and
 * EncodeValue, appending to one buffer; decoding descends from Decode through DecodeBody,
 * DecodeField and PushValue, and Finish then adds defaults for what the data lacked. Both
 * directions work on the Lua stack by absolute index, with the state's environment and name array
 * held in fixed slots from construction on. Hooks and default tables are found in that environment
 * by the Type's address.
 */
#include "platform/lua/modules/PbCodec.h"

#include "platform/lua/modules/PbLua.h"

#include <climits>
#include <cstdlib>

namespace lua::pbm {

namespace {

// Tables that contain themselves would otherwise recurse until the C stack runs out; data nested this deep
// is refused the same way, so whatever encodes also decodes.
constexpr int maxDepth = 100;

// Callers test depth >= maxDepth with the outermost message at depth 0, so depths 0 to 99 pass and
// the hundredth level of nesting below the top raises this.
[[noreturn]] void TooDeep(lua_State* L) {
  luaL_error(L, "messages nested more than %d deep", maxDepth);
  std::abort();  // not reached: luaL_error does not return
}

}  // namespace

// Which fields a message's data held, so that filling in defaults need not look the others up.
struct Codec::Seen {
  // One bit per field index: index 70 is bit 6 of word 1 (70 >> 6 = 1, 70 & 63 = 6). Indexes from
  // 256 on are never recorded and read as not seen, which stays correct because Finish looks in
  // the table itself before it fills anything.
  std::uint64_t bits[4] = {0, 0, 0, 0};
  void Mark(int index) {
    if (index < 256) bits[index >> 6] |= 1ull << (index & 63);
  }
  bool Has(std::size_t index) const { return index < 256 && (bits[index >> 6] >> (index & 63)) & 1; }
};

// Stack slots are kept as absolute indexes, so later pushes do not move them, but popping below
// names_ while the Codec is in use would break every name, hook and default lookup.
Codec::Codec(lua_State* L, State& state, int stateIndex) : L(L), state_(state), options_(state.options) {
  luaL_checkstack(L, 16, "pb: Lua stack exhausted");
  lua_getfenv(L, stateIndex);
  env_ = lua_gettop(L);
  lua_rawgeti(L, env_, EnvNames);
  names_ = lua_gettop(L);
}

// ---- encoding ----

void Codec::FieldError(const char* format, const Field* field, int value) {
  // The format takes exactly two strings, the field's name first and the Lua type name of the
  // offending value second.
  luaL_argerror(L, errorArg_, lua_pushfstring(L, format, field->name.c_str(), luaL_typename(L, value)));
  std::abort();  // not reached
}

// Leaves exactly one new value on the stack in every case and returns its index: the hook's
// result, or a copy of the original when there is no hook or it returned nil. Callers rely on that
// count to drop or replace one slot. `value` must be an absolute index, because the function is
// pushed before the value is copied.
int Codec::CallHook(int slot, Type* type, int value) {
  lua_rawgeti(L, env_, slot);
  lua_pushlightuserdata(L, type);
  lua_rawget(L, -2);
  lua_remove(L, -2);
  if (lua_isfunction(L, -1)) {
    lua_pushvalue(L, value);
    lua_call(L, 1, 1);
    if (!lua_isnil(L, -1)) return lua_gettop(L);
  }
  lua_pop(L, 1);
  lua_pushvalue(L, value);
  return lua_gettop(L);
}

void Codec::Encode(Type* type, int table, wire::Buffer& out) {
  const int top = lua_gettop(L);
  // The hook runs before the type check, so it may turn some other value into the table that gets
  // encoded. Nested messages get their hook in EncodeValue instead.
  if (options_.encodeHooks && type->hasEncodeHook) table = CallHook(EnvEncodeHooks, type, table);
  if (!lua_istable(L, table)) {
    luaL_argerror(L, errorArg_, lua_pushfstring(L, "table expected, got %s", luaL_typename(L, table)));
  }
  EncodeBody(type, table, out, 0);
  lua_settop(L, top);
}

// Two ways to walk the message: by the type's field list, which gives a fixed output order, or by
// the table's own keys, which follows lua_next and so has no defined order. Keys that name no
// field are ignored in both.
void Codec::EncodeBody(Type* type, int table, wire::Buffer& out, int depth) {
  if (depth >= maxDepth) TooDeep(L);
  // Reserved again at each level, since every nested message keeps its own slots on the stack
  // while its children are encoded.
  luaL_checkstack(L, 8, "pb: Lua stack exhausted");
  if (options_.encodeOrder) {
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
      const Field* field = type->fields[i].get();
      // When two fields share a name, only the one the name lookup returns is written; otherwise
      // the same table value would go out under two numbers.
      if (type->FindField(std::string_view(field->name)) != field) continue;
      lua_rawgeti(L, names_, field->nameRef);
      lua_rawget(L, table);
      if (!lua_isnil(L, -1)) EncodeField(field, lua_gettop(L), out, depth);
      lua_pop(L, 1);
    }
    return;
  }
  lua_pushnil(L);
  const int key = lua_gettop(L);
  while (lua_next(L, table) != 0) {
    // The type is tested first because lua_tolstring converts a number key in place, and lua_next
    // would then fail to find its position.
    if (lua_type(L, key) == LUA_TSTRING) {
      std::size_t length;
      const char* name = lua_tolstring(L, key, &length);
      if (const Field* field = type->FindField(std::string_view(name, length))) EncodeField(field, key + 1, out, depth);
    }
    // Drops the value and anything above it but keeps the key, which lua_next needs for the next
    // step.
    lua_settop(L, key);
  }
}

void Codec::EncodeField(const Field* field, int value, wire::Buffer& out, int depth) {
  const int id = field->typeId;
  // Fields with no wire type, and message fields whose type is absent or dead, are left out
  // silently. DecodeBody applies the same test and skips such fields.
  if (TypeIdWire(id) < 0) return;
  if ((id == Message || id == Group) && (field->type == nullptr || field->type->dead)) return;
  if (!field->repeated) {
    // A proto3 scalar equal to zero is the same as an absent one and is not written, unless
    // encodeDefaults asks for it. Members of a oneof are exempt: their presence on the wire is
    // what tells the reader which member is set.
    const bool suppressZero = field->owner->isProto3 && field->oneof < 0 && id != Message && id != Group &&
                              !options_.encodeDefaults;
    EncodeValue(field, value, out, depth, suppressZero, true);
    return;
  }
  if (!lua_istable(L, value)) FieldError("table expected at field '%s', got %s", field, value);
  if (field->IsMap()) {
    EncodeMap(field, value, out, depth);
    return;
  }
  if (!field->packed) {
    // Stops at the first nil, so a table with elements 1, 2 and 4 but no 3 yields two elements.
    // Each element carries its own tag, and zeros are kept because dropping one would shift those
    // after it.
    for (int i = 1;; ++i) {
      lua_rawgeti(L, value, i);
      if (lua_isnil(L, -1)) break;
      EncodeValue(field, lua_gettop(L), out, depth, false, true);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return;
  }
  // Packed elements share one tag and one length. Field 5 holding 1, 2 and 200 becomes 2A 04 01 02
  // C8 01: tag 5 * 8 + 2 = 42, a length of 4, then the three varints without tags. The size before
  // the tag is remembered so that an empty array can be undone.
  const std::size_t before = out.Size();
  out.PutTag(static_cast<std::uint32_t>(field->number), wire::Bytes);
  const std::size_t mark = out.BeginLength();
  int count = 0;
  for (;;) {
    lua_rawgeti(L, value, count + 1);
    if (lua_isnil(L, -1)) break;
    EncodeValue(field, lua_gettop(L), out, depth, false, false);
    lua_pop(L, 1);
    ++count;
  }
  lua_pop(L, 1);
  // The element count is known only after the loop, so an empty array takes its tag and length
  // back out. With encodeDefaults a proto3 field keeps them, as a run of length zero.
  if (count == 0 && !(field->owner->isProto3 && options_.encodeDefaults)) {
    out.Truncate(before);
    return;
  }
  out.EndLength(mark);
}

// Accepts a number, an enum name or a string holding a number. The name lookup comes first, and
// the numeric reading is tried only when no enum value has that name; the result is cut to 32
// bits.
std::int32_t Codec::ToEnum(const Field* field, int value) {
  const int type = lua_type(L, value);
  std::uint64_t bits = 0;
  if (type == LUA_TNUMBER) {
    if (ToInteger(L, value, bits) != IntegerParse::Ok) {
      luaL_argerror(L, errorArg_, "number has no integer representation");
    }
    return static_cast<std::int32_t>(bits);
  }
  if (type != LUA_TSTRING) FieldError("number/string expected at enum field '%s', got %s", field, value);
  std::size_t length;
  const char* text = lua_tolstring(L, value, &length);
  if (field->type != nullptr) {
    if (const EnumValue* known = field->type->FindValue(std::string_view(text, length))) return known->number;
  }
  if (ToInteger(L, value, bits) == IntegerParse::Ok) return static_cast<std::int32_t>(bits);
  luaL_argerror(L, errorArg_,
                lua_pushfstring(L, "can not encode unknown enum '%s' at field '%s'", text, field->name.c_str()));
  return 0;
}

// Writes one value. `suppressZero` omits a zero or empty scalar altogether; `withTag` is false
// only for packed elements, which are never messages or strings on the wire. The stack is left as
// it was found: a hook's result is popped at the end, which is why the cases leave by break rather
// than return.
void Codec::EncodeValue(const Field* field, int value, wire::Buffer& out, int depth, bool suppressZero,
                        bool withTag) {
  const int id = field->typeId;
  const auto number = static_cast<std::uint32_t>(field->number);
  const bool hooked = options_.encodeHooks && field->type != nullptr && field->type->hasEncodeHook;
  if (hooked) value = CallHook(EnvEncodeHooks, field->type, value);
  switch (id) {
    case Message:
    case Group: {
      if (!lua_istable(L, value)) FieldError("table expected at field '%s', got %s", field, value);
      if (id == Message) {
        out.PutTag(number, wire::Bytes);
        const std::size_t mark = out.BeginLength();
        EncodeBody(field->type, value, out, depth + 1);
        out.EndLength(mark);
      } else {
        // A group has no length; its end is marked by a second tag with the same number, which
        // DecodeBody looks for.
        out.PutTag(number, wire::GroupStart);
        EncodeBody(field->type, value, out, depth + 1);
        out.PutTag(number, wire::GroupEnd);
      }
      break;
    }
    case Enum: {
      const std::int32_t n = ToEnum(field, value);
      if (suppressZero && n == 0) break;
      if (withTag) out.PutTag(number, wire::Varint);
      // Widened with its sign, so a negative enum takes the full ten varint bytes: -1 is sent as
      // 64 set bits. The cast back to 32 bits in PushValue restores it.
      out.PutVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
      break;
    }
    case String:
    case Bytes: {
      std::string_view bytes;
      if (!ToData(L, value, bytes)) {
        FieldError("string expected for field '%s', got %s", field, value);
      }
      if (suppressZero && bytes.empty()) break;
      if (withTag) out.PutTag(number, wire::Bytes);
      out.PutLengthDelimited(bytes.data(), bytes.size());
      break;
    }
    case Float:
    case Double: {
      const int type = lua_type(L, value);
      // Strings are accepted when Lua can read them as numbers; this test must come before
      // lua_tonumber, which returns 0 for anything it cannot convert.
      if (type != LUA_TNUMBER && !(type == LUA_TSTRING && lua_isnumber(L, value))) {
        FieldError("number/'#number' expected for field '%s', got %s", field, value);
      }
      const lua_Number d = lua_tonumber(L, value);
      if (id == Float) {
        // Zero is judged by bit pattern after narrowing to float. Negative zero has its sign bit
        // set and is therefore written, while a double such as 1e-60 becomes 0 as a float and is
        // suppressed.
        const std::uint32_t bits = wire::FloatBits(static_cast<float>(d));
        if (suppressZero && bits == 0) break;
        if (withTag) out.PutTag(number, wire::Fixed32);
        out.PutFixed32(bits);
      } else {
        const std::uint64_t bits = wire::DoubleBits(d);
        if (suppressZero && bits == 0) break;
        if (withTag) out.PutTag(number, wire::Fixed64);
        out.PutFixed64(bits);
      }
      break;
    }
    case Bool: {
      // Follows Lua truthiness and so rejects nothing: nil and false give 0, everything else gives
      // 1, the number 0 included.
      const bool flag = lua_toboolean(L, value) != 0;
      if (suppressZero && !flag) break;
      if (withTag) out.PutTag(number, wire::Varint);
      out.PutByte(flag ? 1 : 0);
      break;
    }
    default: {
      std::uint64_t bits = 0;
      switch (ToInteger(L, value, bits)) {
        case IntegerParse::Ok:
          break;
        case IntegerParse::NotInteger:
          FieldError("number/'#number' expected for field '%s', got %s", field, value);
        case IntegerParse::OutOfRange:
          luaL_argerror(L, errorArg_, "number has no integer representation");
      }
      // Brought to the field's width before the zero test, so that the test judges the value that
      // will actually be written.
      bits = ToWidth(id, bits);
      if (suppressZero && bits == 0) break;
      switch (id) {
        case SInt32:
          if (withTag) out.PutTag(number, wire::Varint);
          out.PutVarint(wire::ZigZag32(static_cast<std::int32_t>(bits)));
          break;
        case SInt64:
          if (withTag) out.PutTag(number, wire::Varint);
          out.PutVarint(wire::ZigZag64(static_cast<std::int64_t>(bits)));
          break;
        case Fixed32:
        case SFixed32:
          if (withTag) out.PutTag(number, wire::Fixed32);
          out.PutFixed32(static_cast<std::uint32_t>(bits));
          break;
        case Fixed64:
        case SFixed64:
          if (withTag) out.PutTag(number, wire::Fixed64);
          out.PutFixed64(bits);
          break;
        default:
          if (withTag) out.PutTag(number, wire::Varint);
          out.PutVarint(bits);
      }
    }
  }
  if (hooked) lua_pop(L, 1);
}

// Writes each pair as a small message with the key as field 1 and the value as field 2. Zero keys
// and scalar values are omitted unless encodeDefaults is set, so an int32 pair of 0 and 0 becomes
// an entry of length 0; DecodeMapEntry puts the defaults back. Pairs come out in lua_next order,
// which is unspecified.
void Codec::EncodeMap(const Field* field, int table, wire::Buffer& out, int depth) {
  Type* entry = field->type;
  const Field* keyField = entry->FindField(1);
  const Field* valueField = entry->FindField(2);
  const bool keepZero = options_.encodeDefaults;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // A copy of the key: a conversion in place would derail lua_next.
    lua_pushvalue(L, -2);
    const int key = lua_gettop(L);
    out.PutTag(static_cast<std::uint32_t>(field->number), wire::Bytes);
    const std::size_t mark = out.BeginLength();
    // The entry counts as a nesting level of its own here and in DecodeMapEntry; the two must
    // agree or data could encode at a depth that decoding refuses.
    if (keyField != nullptr) EncodeValue(keyField, key, out, depth + 1, !keepZero, true);
    if (valueField != nullptr) {
      const int id = valueField->typeId;
      // Slot key - 1 holds the value, directly under the key's copy. A message value is written
      // even when empty.
      EncodeValue(valueField, key - 1, out, depth + 1, !keepZero && id != Message && id != Group, true);
    }
    out.EndLength(mark);
    // Removes the copy and the value, leaving the original key for lua_next.
    lua_pop(L, 2);
  }
}

// ---- decoding ----

void Codec::Mismatch(const Field* field, int wireType, std::size_t position) {
  const char* typeName = TypeIdName(field->typeId);
  luaL_error(L, "type mismatch for %s%sfield '%s' at offset %d, %s expected for type %s, got %s",
             field->packed ? "packed " : "", field->repeated ? "repeated " : "", field->name.c_str(),
             static_cast<int>(position), WireName(TypeIdWire(field->typeId)), typeName ? typeName : "?",
             WireName(wireType));
  std::abort();  // not reached
}

// Reads a length prefix, makes `inner` cover just those bytes and moves `r` past them at once.
// Inner keeps the same base pointer, so offsets in errors raised while reading it still count from
// the start of the whole input.
void Codec::ReadLength(wire::Reader& r, wire::Reader& inner) {
  const std::size_t position = r.Position();
  std::uint64_t length = 0;
  if (!r.ReadVarint(length)) luaL_error(L, "invalid varint value at offset %d", static_cast<int>(position));
  // Checked before the comparison with the bytes left, so that a length reaching the later int
  // casts always fits in an int.
  if (length > INT_MAX) {
    luaL_error(L, "invalid bytes length: %d (at offset %d)", static_cast<int>(length & INT_MAX),
               static_cast<int>(r.Position()));
  }
  if (length > r.Left()) {
    luaL_error(L, "unfinished bytes (len %d at offset %d)", static_cast<int>(length), static_cast<int>(r.Position()));
  }
  inner = wire::Reader(r.p, r.p + length, r.base);
  r.p += length;
}

void Codec::PushScalar(int typeId, std::uint64_t bits) { pbm::PushScalar(L, typeId, bits, options_.int64); }

// A number without a matching enum value is pushed as a number even when names are wanted, so
// unknown values survive decoding. The hook sees whichever form was chosen.
void Codec::PushEnum(Type* type, std::int32_t number) {
  const EnumValue* value = type != nullptr ? type->FindValue(number) : nullptr;
  if (value != nullptr && options_.enumAsName) {
    lua_rawgeti(L, names_, value->nameRef);
  } else {
    lua_pushnumber(L, number);
  }
  if (options_.decodeHooks && type != nullptr && type->hasDecodeHook) {
    CallHook(EnvDecodeHooks, type, lua_gettop(L));
    lua_remove(L, -2);
  }
}

// Pushes exactly one value. The caller must already have matched the wire type against the
// field's, because the scalar part below picks its read by wire type alone and takes anything but
// varint and fixed32 as fixed64.
void Codec::PushValue(const Field* field, int wireType, wire::Reader& r, int depth) {
  const std::size_t position = r.Position();
  switch (field->typeId) {
    case Message: {
      wire::Reader inner = r;
      ReadLength(r, inner);
      PushMessage(field->type, inner, depth + 1, 0);
      return;
    }
    case Group:
      // Reads straight from the outer reader, since only the matching end tag tells where the
      // group stops; the field number passed along is what that tag is compared with.
      PushMessage(field->type, r, depth + 1, static_cast<std::uint32_t>(field->number));
      return;
    case String:
    case Bytes: {
      wire::Reader inner = r;
      ReadLength(r, inner);
      lua_pushlstring(L, reinterpret_cast<const char*>(inner.p), inner.Left());
      return;
    }
    default:
      break;
  }
  std::uint64_t bits = 0;
  if (wireType == wire::Varint) {
    if (!r.ReadVarint(bits)) luaL_error(L, "invalid varint value at offset %d", static_cast<int>(position));
  } else if (wireType == wire::Fixed32) {
    std::uint32_t word = 0;
    if (!r.ReadFixed32(word)) luaL_error(L, "invalid fixed32 value at offset %d", static_cast<int>(position));
    bits = word;
  } else {
    if (!r.ReadFixed64(bits)) luaL_error(L, "invalid fixed64 value at offset %d", static_cast<int>(position));
  }
  if (field->typeId == Enum) {
    PushEnum(field->type, static_cast<std::int32_t>(bits));
  } else {
    PushScalar(field->typeId, bits);
  }
}

// Leaves the field's array or map on top of the stack. A table already present is reused, so
// separate runs of elements and decoding into an existing table both append; any other value is
// replaced by a new table, which gets the state's array or map metatable if one is set.
void Codec::PushArray(const Field* field, int table, int size) {
  lua_rawgeti(L, names_, field->nameRef);
  lua_rawget(L, table);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_createtable(L, size, 0);
  lua_rawgeti(L, env_, field->IsMap() ? EnvMapMeta : EnvArrayMeta);
  if (lua_istable(L, -1)) {
    lua_setmetatable(L, -2);
  } else {
    lua_pop(L, 1);
  }
  lua_rawgeti(L, names_, field->nameRef);
  lua_pushvalue(L, -2);
  lua_rawset(L, table);
}

// `group` is 0 for a message bounded by its reader, or the field number whose end tag closes a
// group. When there is a decode hook, its result takes the place of the table.
void Codec::PushMessage(Type* type, wire::Reader& r, int depth, std::uint32_t group) {
  lua_createtable(L, 0, static_cast<int>(type->fields.size()));
  DecodeBody(type, r, lua_gettop(L), depth, group);
  if (options_.decodeHooks && type->hasDecodeHook) {
    CallHook(EnvDecodeHooks, type, lua_gettop(L));
    lua_remove(L, -2);
  }
}

void Codec::PushEmpty(Type* type, int depth) {
  // Decoding zero bytes goes through the normal path, so the empty message gets its own defaults
  // and its decode hook.
  wire::Reader none(nullptr, 0);
  PushMessage(type, none, depth, 0);
}

void Codec::Decode(Type* type, wire::Reader& r, int table) {
  if (table == 0) {
    lua_createtable(L, 0, static_cast<int>(type->fields.size()));
  } else {
    lua_pushvalue(L, table);
  }
  // The table is decoded through a copy on top of the stack, so the result lands there whether the
  // table is new or the caller's.
  DecodeBody(type, r, lua_gettop(L), 0, 0);
  if (options_.decodeHooks && type->hasDecodeHook) {
    CallHook(EnvDecodeHooks, type, lua_gettop(L));
    lua_remove(L, -2);
  }
}

void Codec::DecodeBody(Type* type, wire::Reader& r, int table, int depth, std::uint32_t group) {
  if (depth >= maxDepth) TooDeep(L);
  luaL_checkstack(L, 12, "pb: Lua stack exhausted");
  Seen seen;
  while (!r.AtEnd()) {
    const std::size_t tagPosition = r.Position();
    std::uint64_t tag = 0;
    if (!r.ReadVarint(tag)) luaL_error(L, "invalid varint value at offset %d", static_cast<int>(tagPosition));
    // A tag holds the number above three bits of wire type: 42 is number 5 with wire type 2.
    const std::uint64_t number = tag >> 3;
    const int wireType = static_cast<int>(tag & 7);
    // Only the end tag with this group's own number closes it; any other end tag goes through the
    // ordinary field lookup.
    if (group != 0 && wireType == wire::GroupEnd && number == group) {
      Finish(type, table, seen, depth);
      return;
    }
    // Numbers are 32-bit: a negative one (which loading accepts) comes back as itself.
    const Field* field = number <= UINT32_MAX
                             ? type->FindField(static_cast<std::int32_t>(static_cast<std::uint32_t>(number)))
                             : nullptr;
    if (field != nullptr && TypeIdWire(field->typeId) >= 0 &&
        !((field->typeId == Message || field->typeId == Group) && (field->type == nullptr || field->type->dead))) {
      DecodeField(field, wireType, r, table, depth);
      seen.Mark(field->index);
    } else {
      // What cannot be skipped is left to be read as further tags.
      r.Skip(wireType, static_cast<std::uint32_t>(number));
    }
  }
  // Running out of bytes is the normal end of a message, but inside a group it means the end tag
  // never came.
  if (group != 0) luaL_error(L, "unfinished group (at offset %d)", static_cast<int>(r.Position()));
  Finish(type, table, seen, depth);
}

void Codec::DecodeField(const Field* field, int wireType, wire::Reader& r, int table, int depth) {
  const int expected = TypeIdWire(field->typeId);
  const std::size_t position = r.Position();
  if (field->IsMap()) {
    if (wireType != wire::Bytes) Mismatch(field, wireType, position);
    DecodeMapEntry(field, r, table, depth);
    return;
  }
  if (field->repeated) {
    // A length-delimited run is accepted for every repeated scalar, declared packed or not, and
    // the code further down accepts single elements for packed fields too. Strings, bytes,
    // messages and groups are excluded, as for them one length or start tag means one element.
    if (wireType == wire::Bytes && expected != wire::Bytes && expected != wire::GroupStart) {
      wire::Reader inner = r;
      ReadLength(r, inner);
      // The element count sizes a new array: one per byte that ends a varint, or per fixed-size value.
      int elements = 0;
      if (expected == wire::Varint) {
        // The bytes C8 01 05 hold two below 0x80, hence two varints, 200 and 5. The count only
        // presizes the table; the loop below runs until the bytes are used up.
        for (const unsigned char* p = inner.p; p < inner.end; ++p) elements += *p < 0x80;
      } else {
        elements = static_cast<int>(inner.Left() / (expected == wire::Fixed32 ? 4 : 8));
      }
      PushArray(field, table, elements);
      // Elements are added after those already present, so several runs of the same field join up
      // in wire order.
      int count = static_cast<int>(lua_objlen(L, -1));
      while (!inner.AtEnd()) {
        PushValue(field, expected, inner, depth);
        lua_rawseti(L, -2, ++count);
      }
      lua_pop(L, 1);
      return;
    }
    if (wireType != expected) Mismatch(field, wireType, position);
    PushArray(field, table);
    const int count = static_cast<int>(lua_objlen(L, -1));
    PushValue(field, wireType, r, depth);
    lua_rawseti(L, -2, count + 1);
    lua_pop(L, 1);
    return;
  }
  if (wireType != expected) Mismatch(field, wireType, position);
  // The name goes on the stack before the value because lua_rawset expects the key under it. A
  // scalar that occurs twice is overwritten, so its last occurrence stays.
  lua_rawgeti(L, names_, field->nameRef);
  PushValue(field, wireType, r, depth);
  lua_rawset(L, table);
  const Type* owner = field->owner;
  // Records under the oneof's name which member was set: if member text of oneof kind arrives, the
  // table gets kind = "text" beside the text itself.
  if (field->oneof >= 0 && static_cast<std::size_t>(field->oneof) < owner->oneofs.size()) {
    lua_rawgeti(L, names_, owner->oneofs[field->oneof].nameRef);
    lua_rawgeti(L, names_, field->nameRef);
    lua_rawset(L, table);
  }
}

// Key and value may come in either order, more than once or not at all, so each is collected in a
// reserved slot above the map and stored only when the entry is complete.
void Codec::DecodeMapEntry(const Field* field, wire::Reader& r, int table, int depth) {
  wire::Reader entry = r;
  ReadLength(r, entry);
  Type* entryType = field->type;
  const Field* keyField = entryType->FindField(1);
  const Field* valueField = entryType->FindField(2);
  PushArray(field, table);
  const int map = lua_gettop(L);
  lua_pushnil(L);
  lua_pushnil(L);
  const int key = map + 1;
  const int value = map + 2;
  while (!entry.AtEnd()) {
    const std::size_t tagPosition = entry.Position();
    std::uint64_t tag = 0;
    if (!entry.ReadVarint(tag)) luaL_error(L, "invalid varint value at offset %d", static_cast<int>(tagPosition));
    const int wireType = static_cast<int>(tag & 7);
    const std::uint64_t number = tag >> 3;
    const Field* part = number == 1 ? keyField : number == 2 ? valueField : nullptr;
    if (part == nullptr || TypeIdWire(part->typeId) < 0 ||
        ((part->typeId == Message || part->typeId == Group) && (part->type == nullptr || part->type->dead))) {
      entry.Skip(wireType, static_cast<std::uint32_t>(number));
      continue;
    }
    if (wireType != TypeIdWire(part->typeId)) Mismatch(part, wireType, entry.Position());
    PushValue(part, wireType, entry, depth + 1);
    lua_replace(L, part == keyField ? key : value);
  }
  // Lua refuses nil as a table key, so a missing key takes its default, and the whole entry is
  // dropped if it has none.
  if (lua_isnil(L, key)) {
    if (keyField == nullptr || !state_.PushDefault(L, names_, *keyField, true)) {
      lua_settop(L, map - 1);
      return;
    }
    lua_replace(L, key);
  }
  if (lua_isnil(L, value) && valueField != nullptr) {
    // A missing message value becomes an empty message rather than nil, since a nil value would
    // make the key vanish from the map.
    if (valueField->typeId == Message && valueField->type != nullptr && !valueField->type->dead) {
      PushEmpty(valueField->type, depth + 1);
      lua_replace(L, value);
    } else if (state_.PushDefault(L, names_, *valueField, true)) {
      lua_replace(L, value);
    }
  }
  // lua_rawset takes the top two slots, which are still the key and value. If no value could be
  // found, a pair already in the map is left alone.
  if (!lua_isnil(L, value)) lua_rawset(L, map);
  lua_settop(L, map - 1);
}

bool Codec::PushAbsent(const Field* field) {
  const DefaultsMode mode = options_.defaults;
  if (field->oneof >= 0 || field->repeated || field->typeId == Message || field->typeId == Group) return false;
  // Metatable mode counts here although Finish copies nothing in that mode: reading such a field
  // from a decoded table would find the default through the metatable.
  const bool scalars = mode == DefaultsMode::Copy || mode == DefaultsMode::Metatable ||
                       (mode == DefaultsMode::Auto && field->owner->isProto3);
  if (!scalars) return false;
  PushDefaults(field->owner);
  lua_rawgeti(L, names_, field->nameRef);
  lua_rawget(L, -2);
  lua_remove(L, -2);
  if (!lua_isnil(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

void Codec::Finish(Type* type, int table, const Seen& seen, int depth) {
  const DefaultsMode mode = options_.defaults;
  const bool scalars = mode == DefaultsMode::Copy || (mode == DefaultsMode::Auto && type->isProto3);
  // Arrays follow their own rule: for proto3 types every mode except None creates them, Metatable
  // included.
  const bool arrays = options_.defaultArray || (type->isProto3 && mode != DefaultsMode::None);
  const bool messages = options_.defaultMessage;
  int defaults = 0;
  if (scalars || arrays || messages) {
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
      const Field* field = type->fields[i].get();
      if (field->oneof >= 0 || seen.Has(i)) continue;
      const bool isMessage = field->typeId == Message || field->typeId == Group;
      if (field->repeated) {
        if (!arrays) continue;
      } else if (isMessage) {
        if (!messages || field->type == nullptr || field->type->dead) continue;
        // A message field is not filled with the type it sits in, nor with one already being
        // filled further up. If A holds a B and B holds an A, filling A adds an empty B, whose own
        // A stays absent; without this the filling would recurse until the depth limit.
        bool busy = field->type == type;
        for (const Type* filling : defaulting_) busy = busy || filling == field->type;
        if (busy) continue;
      } else if (!scalars) {
        continue;
      }
      lua_rawgeti(L, names_, field->nameRef);
      lua_pushvalue(L, -1);
      lua_rawget(L, table);
      // The table may have come from the caller with values the data did not mention, and those
      // are kept. The lookup is raw, so a metatable's default does not count as present.
      const bool present = !lua_isnil(L, -1);
      lua_pop(L, 1);
      if (present) {
        lua_pop(L, 1);
        continue;
      }
      if (field->repeated) {
        lua_pop(L, 1);
        PushArray(field, table);
        lua_pop(L, 1);
        continue;
      }
      if (isMessage) {
        defaulting_.push_back(type);
        PushEmpty(field->type, depth + 1);
        defaulting_.pop_back();
      } else {
        // Scalars come from the type's default table, which pb.defaults may have replaced.
        if (defaults == 0) {
          PushDefaults(type);
          // Slips the default table under the pending field name and leaves it there for later
          // fields, so it is fetched at most once, and only if some scalar is missing.
          lua_insert(L, -2);
          defaults = lua_gettop(L) - 1;
        }
        lua_pushvalue(L, -1);
        lua_rawget(L, defaults);
        if (lua_isnil(L, -1)) {
          lua_pop(L, 2);
          continue;
        }
      }
      lua_rawset(L, table);
    }
    if (defaults != 0) lua_remove(L, defaults);
  }
  if (mode == DefaultsMode::Metatable) {
    // The decoded table shares the type's default table as its metatable, so scalar defaults are
    // read on demand and cost no copies.
    PushDefaults(type);
    lua_setmetatable(L, table);
  }
}

// The cache is keyed by the Type's address. Oneof members, arrays and messages get no entry here.
void Codec::PushDefaults(Type* type) {
  lua_rawgeti(L, env_, EnvDefaults);
  lua_pushlightuserdata(L, type);
  lua_rawget(L, -2);
  if (lua_istable(L, -1)) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  lua_createtable(L, 0, static_cast<int>(type->fields.size()) + 1);
  const int defaults = lua_gettop(L);
  for (const auto& field : type->fields) {
    if (field->oneof >= 0 || field->repeated || field->typeId == Message || field->typeId == Group) continue;
    lua_rawgeti(L, names_, field->nameRef);
    if (state_.PushDefault(L, names_, *field, false)) {
      lua_rawset(L, defaults);
    } else {
      // No default was pushed, so only the name is left to remove.
      lua_pop(L, 1);
    }
  }
  lua_pushvalue(L, defaults);
  // Pointing __index at the table itself lets it serve both as a set of values to copy and as a
  // metatable.
  lua_setfield(L, defaults, "__index");
  lua_pushlightuserdata(L, type);
  lua_pushvalue(L, defaults);
  lua_rawset(L, defaults - 1);
  lua_remove(L, defaults - 1);
}

}  // namespace lua::pbm
