/*
 * Copies data between Lua tables and protobuf messages through descriptors and reflection, so no
 * generated message class is needed. Encoding walks the fields of a message type, looks each one
 * up in the table by name and hands it to EncodeValue, which recurses through EncodeMessage for
 * nested tables; DecodeMessage and PushValue mirror this in the other direction. The push helpers
 * leave one value on the Lua stack for their caller to store. Encoding tracks the current position
 * in path_, which Fail turns into the text of its exception; a call that throws leaves a partly
 * filled message or extra stack slots behind.
 */
#include "platform/lua/modules/ProtoCodec.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace lua {

namespace pb = google::protobuf;

namespace {

// The depth at which libprotobuf stops parsing; deeper tables could be encoded but never decoded, and a table
// that contains itself would otherwise recurse until the C stack runs out.
constexpr int maxDepth = 100;

// Seventeen significant digits tell any two doubles apart, so an error shows the very value that
// was refused: 0.1 prints as 0.10000000000000001. NaN is handled first because printf may put a
// sign on it.
std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// An array index or map key in a field path, as Fail prints it.
std::string ElementStep(const std::string& key) { return "[" + key + "]"; }

}  // namespace

ProtoCodec::ProtoCodec(lua_State* L, const Options& options) : L_(L), options_(options) {}

// Message and enum names carry a leading dot, as fully qualified names do in descriptor.proto:
// message Item in package shop gives ".shop.Item". Testing cpp_type rather than type puts groups
// with the messages.
std::string ProtoCodec::TypeName(const pb::FieldDescriptor* field) {
  if (field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) return "." + field->message_type()->full_name();
  if (field->cpp_type() == pb::FieldDescriptor::CPPTYPE_ENUM) return "." + field->enum_type()->full_name();
  return field->type_name();
}

// Lua guarantees only a few free slots and does not check pushes, so each level of recursion has
// to reserve its own before it pushes.
void ProtoCodec::CheckStack(int slots) {
  if (!lua_checkstack(L_, slots)) Fail("Lua stack exhausted");
}

// Puts a dot before names but not before brackets: "items", "[2]" and "count" give items[2].count.
// Parts must not be empty, since front() is read from them. Callers rely on this never returning.
void ProtoCodec::Fail(const std::string& detail) const {
  std::string path;
  for (const std::string& part : path_) {
    if (!path.empty() && part.front() != '[') path += '.';
    path += part;
  }
  throw std::runtime_error(path.empty() ? detail : "field '" + path + "': " + detail);
}

// Describes a value without altering it: lua_tolstring is called only on real strings, because it
// would convert a number in place. Strings of 40 bytes or more are cut at 40 and end in dots.
std::string ProtoCodec::Got(int index) const {
  if (lua_type(L_, index) == LUA_TNUMBER) return NumberText(lua_tonumber(L_, index));
  if (lua_type(L_, index) == LUA_TSTRING) {
    std::size_t length;
    const char* text = lua_tolstring(L_, index, &length);
    return "string '" + std::string(text, length < 40 ? length : 40) + (length < 40 ? "'" : "...'");
  }
  return luaL_typename(L_, index);
}

// ---- encoding ----

void ProtoCodec::Encode(int index, pb::Message& message) {
  // Later pushes would shift what a relative index refers to, so it is made absolute: -1 with five
  // values on the stack becomes 5. Pseudo-indices such as the registry are left alone.
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L_) + index + 1;
  // An exception skips the pop_back calls, so an earlier failed call may have left its path here.
  // The message is not cleared: repeated fields grow, singular ones are overwritten.
  path_.clear();
  if (!lua_istable(L_, index)) Fail("message " + message.GetDescriptor()->full_name() + " needs a table, got " + Got(index));
  EncodeMessage(index, message, 0);
}

void ProtoCodec::EncodeMessage(int index, pb::Message& message, int depth) {
  // The outermost message has depth 0, so depth 100 is still encoded and depth 101 fails.
  if (depth > maxDepth) Fail("messages nested more than " + std::to_string(maxDepth) + " deep");
  CheckStack(6);
  const pb::Descriptor* type = message.GetDescriptor();
  // Fields are set in descriptor order. If the table names two members of one oneof, the later one
  // wins, because setting a member clears the others.
  for (int i = 0; i < type->field_count(); ++i) {
    const pb::FieldDescriptor* field = type->field(i);
    // This lookup honours __index, so values inherited through a metatable are encoded too. Only
    // nil counts as absent; false is passed on.
    lua_getfield(L_, index, field->name().c_str());
    if (!lua_isnil(L_, -1)) {
      path_.push_back(field->name());
      const int value = lua_gettop(L_);
      // Descriptors report a map field as repeated as well, so is_map has to be tested first.
      if (field->is_map()) {
        EncodeMap(value, message, field, depth);
      } else if (field->is_repeated()) {
        EncodeRepeated(value, message, field, depth);
      } else {
        EncodeValue(value, message, field, false, depth);
      }
      path_.pop_back();
    }
    lua_pop(L_, 1);
  }
}

void ProtoCodec::EncodeRepeated(int index, pb::Message& message, const pb::FieldDescriptor* field, int depth) {
  if (!lua_istable(L_, index)) Fail("repeated field needs an array table, got " + Got(index));
  // String keys do not count towards the length, so a table without array elements adds nothing. A
  // nil hole within the length reaches EncodeValue and fails there, instead of shifting the
  // elements after it.
  const int count = static_cast<int>(lua_objlen(L_, index));
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L_, index, i);
    path_.push_back(ElementStep(std::to_string(i)));
    EncodeValue(lua_gettop(L_), message, field, true, depth);
    path_.pop_back();
    lua_pop(L_, 1);
  }
}

// Reflection presents a map as a repeated field of entry messages, so each Lua pair becomes one
// added entry whose key and value are set like ordinary singular fields.
void ProtoCodec::EncodeMap(int index, pb::Message& message, const pb::FieldDescriptor* field, int depth) {
  if (!lua_istable(L_, index)) Fail("map field needs a table, got " + Got(index));
  const pb::Descriptor* entryType = field->message_type();
  const pb::FieldDescriptor* keyField = entryType->map_key();
  const pb::FieldDescriptor* valueField = entryType->map_value();
  const pb::Reflection* reflection = message.GetReflection();
  lua_pushnil(L_);
  while (lua_next(L_, index) != 0) {
    // Conversions work on copies: converting the key in place would derail lua_next.
    lua_pushvalue(L_, -2);
    const int key = lua_gettop(L_);
    path_.push_back(ElementStep(lua_type(L_, key) == LUA_TSTRING ? std::string(lua_tostring(L_, key)) : Got(key)));
    pb::Message* entry = reflection->AddMessage(&message, field);
    EncodeValue(key, *entry, keyField, false, depth);
    // The stack holds key, value and key copy, so the value sits just below the copy. The entry is
    // a nesting level of its own, hence depth + 1: in a map at depth 3, a message value is encoded
    // at depth 5.
    EncodeValue(key - 1, *entry, valueField, false, depth + 1);
    path_.pop_back();
    // Drops the copy and the value; the original key must stay on top for lua_next.
    lua_pop(L_, 2);
  }
}

// Strings made up entirely of a decimal integer are parsed as such, which keeps digits a double
// would lose, as in "9007199254740993". Other input goes through lua_tonumber, which also
// understands strings like "1e3".
std::int64_t ProtoCodec::ToSigned(int index, int bits) {
  // A power of two is exact as a double while 2^63 - 1 is not, so the upper bound is exclusive:
  // with 32 bits, 2147483647 passes and 2147483648 fails.
  const double limit = std::ldexp(1.0, bits - 1);
  if (lua_type(L_, index) == LUA_TSTRING) {
    std::size_t length;
    const char* text = lua_tolstring(L_, index, &length);
    std::int64_t value;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc() && end == text + length) {
      // For 64 bits the limit of 2^63 does not fit in int64_t, so the casts must be skipped;
      // from_chars has already kept the value in range.
      if (bits < 64 && (value < -static_cast<std::int64_t>(limit) || value >= static_cast<std::int64_t>(limit))) {
        Fail(std::string(text) + " is out of range for a " + std::to_string(bits) + "-bit signed integer");
      }
      return value;
    }
  }
  if (!lua_isnumber(L_, index)) Fail("expects an integer, got " + Got(index));
  const double number = lua_tonumber(L_, index);
  // Infinity equals its own truncation and needs the separate test. Fractions such as 1.5 are
  // refused, not rounded. These checks and the range check come before the cast, which is
  // undefined for values int64_t cannot hold.
  if (!std::isfinite(number) || number != std::trunc(number)) Fail("expects an integer, got " + Got(index));
  if (number < -limit || number >= limit) {
    Fail(NumberText(number) + " is out of range for a " + std::to_string(bits) + "-bit signed integer");
  }
  return static_cast<std::int64_t>(number);
}

// Follows ToSigned with a range from 0 up to, but not including, 2^bits. from_chars takes no minus
// sign for an unsigned type, so "-1" falls through to the number path and is refused there as out
// of range.
std::uint64_t ProtoCodec::ToUnsigned(int index, int bits) {
  const double limit = std::ldexp(1.0, bits);
  if (lua_type(L_, index) == LUA_TSTRING) {
    std::size_t length;
    const char* text = lua_tolstring(L_, index, &length);
    std::uint64_t value;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc() && end == text + length) {
      if (bits < 64 && value >= static_cast<std::uint64_t>(limit)) {
        Fail(std::string(text) + " is out of range for a " + std::to_string(bits) + "-bit unsigned integer");
      }
      return value;
    }
  }
  if (!lua_isnumber(L_, index)) Fail("expects an integer, got " + Got(index));
  const double number = lua_tonumber(L_, index);
  if (!std::isfinite(number) || number != std::trunc(number)) Fail("expects an integer, got " + Got(index));
  if (number < 0 || number >= limit) {
    Fail(NumberText(number) + " is out of range for a " + std::to_string(bits) + "-bit unsigned integer");
  }
  return static_cast<std::uint64_t>(number);
}

// Numeric strings are accepted as well, and NaN and the infinities pass, since floating-point
// fields can hold them.
double ProtoCodec::ToReal(int index) {
  if (!lua_isnumber(L_, index)) Fail("expects a number, got " + Got(index));
  return lua_tonumber(L_, index);
}

// With `add` the value is appended to a repeated field, otherwise it replaces a singular one.
// Reflection demands the accessor that matches the C++ type, under which int32, sint32 and
// sfixed32 share one case.
void ProtoCodec::EncodeValue(int index, pb::Message& message, const pb::FieldDescriptor* field, bool add,
                             int depth) {
  const pb::Reflection* r = message.GetReflection();
  pb::Message* m = &message;
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: {
      const auto value = static_cast<std::int32_t>(ToSigned(index, 32));
      add ? r->AddInt32(m, field, value) : r->SetInt32(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_INT64: {
      const std::int64_t value = ToSigned(index, 64);
      add ? r->AddInt64(m, field, value) : r->SetInt64(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT32: {
      const auto value = static_cast<std::uint32_t>(ToUnsigned(index, 32));
      add ? r->AddUInt32(m, field, value) : r->SetUInt32(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT64: {
      const std::uint64_t value = ToUnsigned(index, 64);
      add ? r->AddUInt64(m, field, value) : r->SetUInt64(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
      const double value = ToReal(index);
      add ? r->AddDouble(m, field, value) : r->SetDouble(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_FLOAT: {
      const auto value = static_cast<float>(ToReal(index));
      add ? r->AddFloat(m, field, value) : r->SetFloat(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_BOOL: {
      // Lua counts 0 and "false" as true, so only real booleans are taken.
      if (!lua_isboolean(L_, index)) Fail("expects a boolean, got " + Got(index));
      const bool value = lua_toboolean(L_, index) != 0;
      add ? r->AddBool(m, field, value) : r->SetBool(m, field, value);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      const int type = lua_type(L_, index);
      if (type != LUA_TSTRING && type != LUA_TNUMBER) Fail("expects a string, got " + Got(index));
      // lua_tolstring would turn a number into a string in its own slot, so it works on a copy.
      // The bytes are copied out before the pop, after which Lua may collect the string.
      lua_pushvalue(L_, index);
      std::size_t length;
      const char* text = lua_tolstring(L_, -1, &length);
      std::string value(text, length);
      lua_pop(L_, 1);
      // libprotobuf refuses to parse such a proto3 string, so it is refused here rather than sent.
      if (field->type() == pb::FieldDescriptor::TYPE_STRING &&
          field->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3 &&
          !pb::internal::IsStructurallyValidUTF8(value.data(), static_cast<int>(value.size()))) {
        Fail("text is not valid UTF-8; binary data belongs in a bytes field");
      }
      add ? r->AddString(m, field, std::move(value)) : r->SetString(m, field, std::move(value));
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
      const pb::EnumDescriptor* type = field->enum_type();
      int number;
      // Any string is looked up as a name, so "3" is not read as the number 3. Numbers are not
      // compared with the declared values here.
      if (lua_type(L_, index) == LUA_TSTRING) {
        const pb::EnumValueDescriptor* value = type->FindValueByName(lua_tostring(L_, index));
        if (value == nullptr) Fail(Got(index) + " is not a value of enum " + type->full_name());
        number = value->number();
      } else if (lua_type(L_, index) == LUA_TNUMBER) {
        number = static_cast<int>(ToSigned(index, 32));
      } else {
        Fail("expects an enum name or number, got " + Got(index));
      }
      add ? r->AddEnumValue(m, field, number) : r->SetEnumValue(m, field, number);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
      if (!lua_istable(L_, index)) {
        Fail("expects a table for message " + field->message_type()->full_name() + ", got " + Got(index));
      }
      // MutableMessage marks the field as present, so even an empty table encodes an empty
      // message.
      pb::Message* child = add ? r->AddMessage(m, field) : r->MutableMessage(m, field);
      EncodeMessage(index, *child, depth + 1);
      break;
    }
  }
}

// ---- decoding ----

void ProtoCodec::Decode(const pb::Message& message) {
  // Decoding adds no path steps; clearing keeps the path of an earlier failed Encode out of a
  // stack error.
  path_.clear();
  DecodeMessage(message, 0);
}

// Leaves one new table on the stack. Each pass either pushes a value that lua_setfield pops again
// or continues with nothing pushed, which keeps the table in place for the next field.
void ProtoCodec::DecodeMessage(const pb::Message& message, int depth) {
  // Parsing already stopped at libprotobuf's recursion limit, so depth is bounded here.
  (void)depth;
  CheckStack(6);
  const pb::Descriptor* type = message.GetDescriptor();
  const pb::Reflection* r = message.GetReflection();
  lua_createtable(L_, 0, type->field_count());
  for (int i = 0; i < type->field_count(); ++i) {
    const pb::FieldDescriptor* field = type->field(i);
    if (field->is_map()) {
      const int count = r->FieldSize(message, field);
      // An empty map or repeated field gets no key, so Lua reads nil, not an empty table.
      if (count == 0) continue;
      const pb::FieldDescriptor* keyField = field->message_type()->map_key();
      const pb::FieldDescriptor* valueField = field->message_type()->map_value();
      lua_createtable(L_, 0, count);
      for (int e = 0; e < count; ++e) {
        const pb::Message& entry = r->GetRepeatedMessage(message, field, e);
        // Key and value are singular fields of the entry message, hence -1. lua_rawset then pops
        // both, with the map's table below them at -3.
        PushValue(entry, keyField, -1, depth + 1);
        PushValue(entry, valueField, -1, depth + 1);
        lua_rawset(L_, -3);
      }
    } else if (field->is_repeated()) {
      const int count = r->FieldSize(message, field);
      if (count == 0) continue;
      lua_createtable(L_, count, 0);
      for (int e = 0; e < count; ++e) {
        PushValue(message, field, e, depth);
        lua_rawseti(L_, -2, e + 1);
      }
    } else if (r->HasField(message, field)) {
      PushValue(message, field, -1, depth);
    } else if (options_.defaultValues && field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE &&
               field->real_containing_oneof() == nullptr) {
      // Members of a declared oneof are left out, since a default would look like the chosen
      // member. A proto3 optional field has only a synthetic oneof and still gets its default.
      PushDefault(field);
    } else {
      continue;
    }
    lua_setfield(L_, -2, field->name().c_str());
  }
}

// As a number, 9007199254740993 reaches Lua as 9007199254740992; the string form keeps every digit
// and can be encoded again.
void ProtoCodec::PushInt64(std::int64_t value) {
  if (options_.int64AsString) {
    lua_pushstring(L_, std::to_string(value).c_str());
  } else {
    lua_pushnumber(L_, static_cast<lua_Number>(value));
  }
}

void ProtoCodec::PushUInt64(std::uint64_t value) {
  if (options_.int64AsString) {
    lua_pushstring(L_, std::to_string(value).c_str());
  } else {
    lua_pushnumber(L_, static_cast<lua_Number>(value));
  }
}

// A number the enum does not declare has no name and is pushed as a number even when names are
// asked for. Encoding accepts both forms.
void ProtoCodec::PushEnum(const pb::EnumDescriptor* type, int number) {
  const pb::EnumValueDescriptor* value = options_.enumAsName ? type->FindValueByNumber(number) : nullptr;
  if (value != nullptr) {
    lua_pushstring(L_, value->name().c_str());
  } else {
    lua_pushnumber(L_, number);
  }
}

// `element` is the index within a repeated field, or -1 for a singular one.
void ProtoCodec::PushValue(const pb::Message& message, const pb::FieldDescriptor* field, int element,
                           int depth) {
  CheckStack(4);
  const pb::Reflection* r = message.GetReflection();
  const bool one = element < 0;
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L_, one ? r->GetInt32(message, field) : r->GetRepeatedInt32(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_INT64:
      PushInt64(one ? r->GetInt64(message, field) : r->GetRepeatedInt64(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      lua_pushnumber(L_, one ? r->GetUInt32(message, field) : r->GetRepeatedUInt32(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      PushUInt64(one ? r->GetUInt64(message, field) : r->GetRepeatedUInt64(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L_, one ? r->GetDouble(message, field) : r->GetRepeatedDouble(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      // The float is widened to a double, so a stored 0.1 shows up in Lua as about 0.10000000149.
      lua_pushnumber(L_, one ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L_, one ? r->GetBool(message, field) : r->GetRepeatedBool(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      // The returned reference may point into scratch, which therefore has to live until Lua has
      // copied the bytes. Passing the size keeps embedded zero bytes.
      std::string scratch;
      const std::string& value = one ? r->GetStringReference(message, field, &scratch)
                                     : r->GetRepeatedStringReference(message, field, element, &scratch);
      lua_pushlstring(L_, value.data(), value.size());
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      PushEnum(field->enum_type(),
               one ? r->GetEnumValue(message, field) : r->GetRepeatedEnumValue(message, field, element));
      break;
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      DecodeMessage(one ? r->GetMessage(message, field) : r->GetRepeatedMessage(message, field, element), depth + 1);
      break;
  }
}

// ---- defaults ----

void ProtoCodec::PushDefault(const pb::FieldDescriptor* field) {
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L_, field->default_value_int32());
      break;
    case pb::FieldDescriptor::CPPTYPE_INT64:
      PushInt64(field->default_value_int64());
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      lua_pushnumber(L_, field->default_value_uint32());
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      PushUInt64(field->default_value_uint64());
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L_, field->default_value_double());
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L_, field->default_value_float());
      break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L_, field->default_value_bool());
      break;
    case pb::FieldDescriptor::CPPTYPE_STRING:
      lua_pushlstring(L_, field->default_value_string().data(), field->default_value_string().size());
      break;
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      // Without a declared default this is the first value listed in the enum.
      PushEnum(field->enum_type(), field->default_value_enum()->number());
      break;
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      // Messages have no default value; nil keeps the promise of one pushed value.
      lua_pushnil(L_);
      break;
  }
}

void ProtoCodec::PushDefaults(const pb::Descriptor* type) {
  CheckStack(4);
  lua_createtable(L_, 0, type->field_count());
  for (int i = 0; i < type->field_count(); ++i) {
    const pb::FieldDescriptor* field = type->field(i);
    // Maps are skipped as repeated fields. Oneof members are included, unlike in DecodeMessage.
    if (field->is_repeated() || field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    PushDefault(field);
    lua_setfield(L_, -2, field->name().c_str());
  }
}

}  // namespace lua
