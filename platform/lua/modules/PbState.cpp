/*
 * Merges serialized descriptor sets into tables of types, fields and enum values, and converts
 * 64-bit integers to and from Lua. Loading walks files, then messages, then fields, and creates a
 * type at its first mention, so references may come before definitions. Types, fields and enum
 * values are handed around as raw pointers while unique_ptr containers own them. Whatever Clear,
 * Kill or Remove takes out therefore goes to the graveyard, which Collect empties once no
 * operation is running. Names are interned in a Lua array, and the tables keep the index.
 */
#include "platform/lua/modules/PbState.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lua::pbm {

namespace {

// Indexed by TypeId, so the order must follow that enum; slot 0 is a filler because ids start at
// 1.
const char* const typeIdNames[] = {nullptr,   "double", "float",  "int64",   "uint64",   "int32",    "fixed64",
                                   "fixed32", "bool",   "string", "group",   "message",  "bytes",    "uint32",
                                   "enum",    "sfixed32", "sfixed64", "sint32", "sint64"};

// Field numbers below this get a direct slot in a vector; larger ones go to a hash map, so one
// field with a huge number can't make the vector grow to that size.
constexpr std::size_t denseLimit = 4096;

bool IsUnsignedId(int id) { return id == UInt32 || id == UInt64 || id == Fixed32 || id == Fixed64; }

// Truncates toward zero and gives the bit pattern: -1.5 becomes -1, which is 0xFFFFFFFFFFFFFFFF.
// `value` stays untouched when the number is out of range.
IntegerParse FromDouble(double d, std::uint64_t& value) {
  // The negated test also rejects NaN, for which both comparisons are false.
  if (!(d >= -9223372036854775808.0 && d <= 9223372036854775808.0)) return IntegerParse::OutOfRange;
  // 2^63 itself does not fit int64_t and casting it would be undefined, so its pattern is given
  // directly.
  value = d >= 9223372036854775808.0 ? (1ull << 63) : static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
  return IntegerParse::Ok;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* TypeIdName(int id) { return id >= 1 && id <= 18 ? typeIdNames[id] : nullptr; }

// With the input 0xFFFFFFFF, Int32 gives 0xFFFFFFFFFFFFFFFF (-1), while UInt32 gives
// 0x00000000FFFFFFFF.
std::uint64_t ToWidth(int id, std::uint64_t v) {
  switch (id) {
    case Int32:
    case SInt32:
    case SFixed32:
    case Enum:
      return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(v)));
    case UInt32:
    case Fixed32:
      return static_cast<std::uint32_t>(v);
    default:
      return v;
  }
}

int FormatTypeId(char c) {
  switch (c) {
    // This case must win over the table below: `v` also stands in typeChars at index 14, which
    // would make it an Enum.
    case 'v':
      return UInt64;
    case 'd':
      return Fixed32;
    case 'q':
      return Fixed64;
    // strchr also finds the terminating zero, so without this case '\0' would yield an index past
    // the last type id.
    case '\0':
      return 0;
    default: {
      // The search starts behind the blank at index 0, and the distance from the start of
      // typeChars is the id: `i` is found at 5, which is Int32.
      const char* at = std::strchr(typeChars + 1, c);
      return at != nullptr ? static_cast<int>(at - typeChars) : 0;
    }
  }
}

const char* WireName(int wire) {
  static const char* const names[] = {"varint", "64bit", "bytes", "gstart", "gend", "32bit"};
  return wire >= 0 && wire <= 5 ? names[wire] : "<unknown>";
}

// The answer can change with a later load: while the entry type is only a placeholder its isMap is
// false, and registering its definition sets it.
bool Field::IsMap() const { return repeated && typeId == Message && type != nullptr && type->isMap; }

// ---- types ----

void Type::IndexNumber(Field* field) {
  // FindField looks only in dense_ for numbers below its size. That works because numbers under
  // denseLimit never enter sparse_ and dense_ never grows beyond denseLimit.
  if (field->number >= 0 && static_cast<std::size_t>(field->number) < denseLimit) {
    const auto at = static_cast<std::size_t>(field->number);
    if (dense_.size() <= at) dense_.resize(at + 1, nullptr);
    // A later field with the same number takes over the slot; the earlier one stays in `fields`
    // and loses only the lookup by number.
    dense_[at] = field;
  } else {
    sparse_[field->number] = field;
  }
}

// Takes ownership; the returned pointer stays valid when `fields` reallocates, because only the
// unique_ptrs move.
Field* Type::AddField(std::unique_ptr<Field> field) {
  Field* added = field.get();
  added->owner = this;
  added->index = static_cast<int>(fields.size());
  fields.push_back(std::move(field));
  byName_.Insert(added);
  IndexNumber(added);
  return added;
}

// Hands ownership back so that the caller can delay the destruction; returns null if the field is
// not in this type.
std::unique_ptr<Field> Type::RemoveField(Field* field) {
  auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.get() == field; });
  if (at == fields.end()) return nullptr;
  std::unique_ptr<Field> removed = std::move(*at);
  fields.erase(at);
  // Both indexes are rebuilt from the remaining fields, since the positions behind the gap shift.
  // This also gives a number back to a field that the removed one had displaced.
  dense_.clear();
  sparse_.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->index = static_cast<int>(i);
    IndexNumber(fields[i].get());
  }
  byName_.Clear();
  for (const auto& f : fields) byName_.Insert(f.get());
  return removed;
}

std::vector<std::unique_ptr<Field>> Type::RemoveAllFields() {
  std::vector<std::unique_ptr<Field>> removed = std::move(fields);
  fields.clear();
  dense_.clear();
  sparse_.clear();
  byName_.Clear();
  return removed;
}

std::vector<Field*> Type::FieldsByNumber() const {
  std::vector<Field*> out;
  for (const auto& field : fields) {
    // Drops fields whose number was taken over by a later one, so a number appears once in the
    // result.
    if (FindField(field->number) == field.get()) out.push_back(field.get());
  }
  std::sort(out.begin(), out.end(), [](const Field* a, const Field* b) { return a->number < b->number; });
  return out;
}

// ---- the state ----

Type* State::FindAny(std::string_view name) const {
  if (!name.empty() && name.front() != '.') {
    char buffer[256];
    std::string dotted;
    std::string_view key;
    // Names of up to 255 characters get their dot in the stack buffer, which spares an allocation
    // per lookup; 255 plus the dot fills the 256 bytes exactly.
    if (name.size() < sizeof buffer) {
      buffer[0] = '.';
      std::copy(name.begin(), name.end(), buffer + 1);
      key = std::string_view(buffer, name.size() + 1);
    } else {
      dotted = "." + std::string(name);
      key = dotted;
    }
    auto found = types_.find(key);
    return found == types_.end() ? nullptr : found->second.get();
  }
  auto found = types_.find(name);
  return found == types_.end() ? nullptr : found->second.get();
}

Type* State::Find(std::string_view name) const {
  Type* type = FindAny(name);
  return type != nullptr && !type->dead ? type : nullptr;
}

// A new type is an empty, live placeholder. An existing one is returned as it is, even when dead:
// a mere reference does not revive it, only RegisterEnum and RegisterMessage do.
Type* State::GetOrCreate(const std::string& fullName) {
  auto found = types_.find(fullName);
  if (found != types_.end()) return found->second.get();
  auto type = std::make_unique<Type>();
  type->name = fullName;
  // ".game.Player" gives the base name "Player".
  const std::size_t dot = fullName.rfind('.');
  type->baseName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
  Type* created = type.get();
  types_.emplace(fullName, std::move(type));
  order_.push_back(created);
  return created;
}

// Returns the 1-based slot of the name in the Lua array, the same one for repeated calls. `names`
// must not be relative to the stack top, because the string is pushed before the array is
// accessed.
int State::Intern(lua_State* L, int names, const std::string& name) {
  auto found = nameRefs_.find(name);
  if (found != nameRefs_.end()) return found->second;
  lua_pushlstring(L, name.data(), name.size());
  lua_rawseti(L, names, ++nameCount_);
  nameRefs_.emplace(name, nameCount_);
  return nameCount_;
}

// Not a transaction: what was registered before a bad field stays, and the files in the set are
// registered even when reading it failed.
LoadResult State::Load(lua_State* L, int names, std::string_view data) {
  const proto::DescriptorSet set = proto::ReadDescriptorSet(data);
  std::size_t badField = 0;
  for (const proto::FileDef& file : set.files) {
    if (!RegisterFile(L, names, file, badField)) return {false, badField};
  }
  return {!set.failed, set.stop};
}

bool State::RegisterFile(lua_State* L, int names, const proto::FileDef& file, std::size_t& badField) {
  const bool proto3 = file.syntax == "proto3";
  // Package "game" gives the scope ".game"; without a package the scope is empty, and the dot
  // added before a type name still makes it ".Player".
  const std::string scope = file.package.empty() ? std::string() : "." + file.package;
  for (const proto::EnumDef& def : file.enums) RegisterEnum(L, names, scope, def);
  for (const proto::MessageDef& def : file.messages) {
    if (!RegisterMessage(L, names, scope, def, proto3, badField)) return false;
  }
  for (const proto::FieldDef& def : file.extensions) {
    // The extendee may be unknown so far; the field then waits in a placeholder type.
    if (!AddField(L, names, GetOrCreate(def.extendee), def, proto3, badField)) return false;
  }
  return true;
}

void State::RegisterEnum(lua_State* L, int names, const std::string& scope, const proto::EnumDef& def) {
  Type* type = GetOrCreate(scope + "." + def.name);
  type->isEnum = true;
  type->dead = false;
  for (const proto::EnumValueDef& valueDef : def.values) {
    auto known = type->valuesByName.find(valueDef.name);
    EnumValue* value;
    if (known != type->valuesByName.end()) {
      value = known->second;
      // A known name keeps its first number; a redefinition with another number is ignored.
      if (value->number != valueDef.number) continue;
    } else {
      auto created = std::make_unique<EnumValue>();
      created->name = valueDef.name;
      created->nameRef = Intern(L, names, valueDef.name);
      created->number = valueDef.number;
      value = created.get();
      type->values.push_back(std::move(created));
      type->valuesByName.emplace(value->name, value);
    }
    // With aliases the last definition wins: after A = 1 and B = 1, looking up 1 finds B.
    type->valuesByNumber[value->number] = value;
  }
}

bool State::RegisterMessage(lua_State* L, int names, const std::string& scope, const proto::MessageDef& def,
                            bool proto3, std::size_t& badField) {
  const std::string fullName = scope + "." + def.name;
  Type* type = GetOrCreate(fullName);
  type->dead = false;
  type->isProto3 = proto3;
  type->isMap = def.mapEntry;
  // The oneofs must be in place before the fields are added, because AddField checks a field's
  // oneof index against this list.
  type->oneofs.clear();
  for (const std::string& oneof : def.oneofs) type->oneofs.push_back(Oneof{oneof, Intern(L, names, oneof)});
  for (const proto::EnumDef& nested : def.enums) RegisterEnum(L, names, fullName, nested);
  for (const proto::FieldDef& field : def.fields) {
    if (!AddField(L, names, type, field, proto3, badField)) return false;
  }
  for (const proto::MessageDef& nested : def.nested) {
    if (!RegisterMessage(L, names, fullName, nested, proto3, badField)) return false;
  }
  for (const proto::FieldDef& extension : def.extensions) {
    if (!AddField(L, names, GetOrCreate(extension.extendee), extension, proto3, badField)) return false;
  }
  return true;
}

bool State::AddField(lua_State* L, int names, Type* type, const proto::FieldDef& def, bool proto3,
                     std::size_t& badField) {
  const bool typed = def.type == Message || def.type == Enum || def.type == Group;
  // A message, enum or group field can't be resolved without a type name. The load stops here and
  // reports the position of the field definition.
  if (typed && !def.hasTypeName) {
    badField = def.position;
    return false;
  }
  // The same name and number means the field was loaded before. Only its default is refreshed, so
  // the existing object and pointers to it stay valid.
  if (Field* existing = type->FindField(def.name); existing != nullptr && existing->number == def.number) {
    existing->hasDefault = def.hasDefault;
    existing->defaultValue = def.defaultValue;
    return true;
  }
  auto field = std::make_unique<Field>();
  field->name = def.name;
  field->nameRef = Intern(L, names, def.name);
  field->number = def.number;
  field->typeId = def.type;
  field->type = typed ? GetOrCreate(def.typeName) : nullptr;
  field->repeated = def.label == 3;
  field->hasDefault = def.hasDefault;
  field->defaultValue = def.defaultValue;
  const bool packable = def.type != String && def.type != Bytes && def.type != Message && def.type != Group;
  // An explicit packed option decides, otherwise the syntax does: a repeated int32 without the
  // option is packed in proto3 and not in proto2. Length-delimited types and groups can't be
  // packed.
  field->packed = field->repeated && packable && (def.packed >= 0 ? def.packed == 1 : proto3);
  // An index outside the target type's list is dropped, and the field counts as belonging to no
  // oneof.
  if (def.hasOneof && def.oneofIndex >= 0 && static_cast<std::size_t>(def.oneofIndex) < type->oneofs.size()) {
    field->oneof = def.oneofIndex;
  }
  type->AddField(std::move(field));
  return true;
}

// The types move to the graveyard before the maps are emptied, so a running operation can go on
// using its pointers. Interned names keep their slots.
void State::Clear() {
  for (auto& entry : types_) graveyard_.types.push_back(std::move(entry.second));
  types_.clear();
  order_.clear();
  Collect();
}

// The emptied type itself stays in the tables, because fields of other types may point to it;
// loading its definition again revives the same object.
void State::Kill(Type* type) {
  type->dead = true;
  for (auto& field : type->RemoveAllFields()) graveyard_.fields.push_back(std::move(field));
  for (auto& value : type->values) graveyard_.values.push_back(std::move(value));
  type->values.clear();
  type->valuesByName.clear();
  type->valuesByNumber.clear();
  type->oneofs.clear();
  Collect();
}

void State::Remove(Field* field) {
  if (auto removed = field->owner->RemoveField(field)) graveyard_.fields.push_back(std::move(removed));
  Collect();
}

bool State::PushDefault(lua_State* L, int names, const Field& field, bool forceZero) const {
  // From here on `proto3` means that a zero value may stand in for a missing or unusable default.
  const bool proto3 = forceZero || (field.owner != nullptr && field.owner->isProto3);
  const std::string& text = field.defaultValue;
  const bool has = field.hasDefault;
  switch (field.typeId) {
    case Int32:
    case SInt32:
    case SFixed32:
    case Int64:
    case SInt64:
    case SFixed64:
    case UInt32:
    case Fixed32:
    case UInt64:
    case Fixed64: {
      const bool isUnsigned = IsUnsignedId(field.typeId);
      std::uint64_t value = 0;
      bool parsed = false;
      if (has) {
        char* end = nullptr;
        value = isUnsigned ? std::strtoull(text.c_str(), &end, 10)
                           : static_cast<std::uint64_t>(std::strtoll(text.c_str(), &end, 10));
        // No digits were consumed when `end` still equals the start, and the text then counts as
        // having no default.
        parsed = end != text.c_str();
      }
      if (!parsed && !proto3) return false;
      // Cuts the parsed value to the field's width: "4294967295" on an Int32 field is pushed as
      // -1.
      PushInteger(L, parsed ? ToWidth(field.typeId, value) : 0, isUnsigned, options.int64);
      return true;
    }
    case Float:
    case Double: {
      double value = 0;
      bool parsed = false;
      if (has) {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        parsed = end != text.c_str();
      }
      if (!parsed && !proto3) return false;
      lua_pushnumber(L, parsed ? value : 0);
      return true;
    }
    case Bool:
      if (has && (text == "true" || text == "false")) {
        lua_pushboolean(L, text == "true");
      } else if (proto3) {
        lua_pushboolean(L, 0);
      } else {
        return false;
      }
      return true;
    case String:
    case Bytes:
      if (has) {
        lua_pushlstring(L, text.data(), text.size());
      } else if (proto3) {
        lua_pushliteral(L, "");
      } else {
        return false;
      }
      return true;
    case Enum: {
      // The descriptor gives an enum default as a value name, not as a number.
      const EnumValue* value = has && field.type != nullptr ? field.type->FindValue(text) : nullptr;
      if (value == nullptr) {
        if (!proto3) return false;
        // Falls back to the value numbered 0; if the enum has none, the plain number 0 is pushed
        // even when names are wanted.
        value = field.type != nullptr ? field.type->FindValue(0) : nullptr;
      }
      if (value != nullptr && options.enumAsName) {
        lua_rawgeti(L, names, value->nameRef);
      } else {
        lua_pushnumber(L, value != nullptr ? value->number : 0);
      }
      return true;
    }
    default:
      return false;
  }
}

// ---- integers ----

IntegerParse ToInteger(lua_State* L, int index, std::uint64_t& value) {
  const int type = lua_type(L, index);
  if (type == LUA_TNUMBER) return FromDouble(lua_tonumber(L, index), value);
  if (type != LUA_TSTRING) return IntegerParse::NotInteger;
  // Ordinary numeric text passes through a double and is exact only up to 2^53; the '#' prefix
  // keeps text out of this path and so preserves all 64 bits.
  if (lua_isnumber(L, index)) return FromDouble(lua_tonumber(L, index), value);
  std::size_t length;
  const char* p = lua_tolstring(L, index, &length);
  const char* const end = p + length;
  bool negative = false;
  // Prefix characters may come in any number and order, and each '-' flips the sign: "#-5" gives
  // -5.
  while (p < end && (*p == '#' || *p == '+' || *p == '-')) {
    if (*p == '-') negative = !negative;
    ++p;
  }
  if (p == end) return IntegerParse::NotInteger;
  std::uint64_t v = 0;
  // At least one digit must follow "0x"; a bare "#0x" takes the decimal branch and fails at the
  // 'x'.
  if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    for (p += 2; p < end; ++p) {
      const int digit = HexDigit(*p);
      if (digit < 0) return IntegerParse::NotInteger;
      v = v * 16 + static_cast<unsigned>(digit);
    }
  } else {
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9') return IntegerParse::NotInteger;
      // Larger values wrap modulo 2^64 and are not reported as out of range.
      v = v * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  value = negative ? 0 - v : v;
  return IntegerParse::Ok;
}

// Strings are used only outside the 32-bit ranges: 4294967296 becomes "#4294967296" or
// "#0x100000000", and signed -2147483649 becomes "#-2147483649". ToInteger reads these forms back
// to the same bits.
void PushInteger(lua_State* L, std::uint64_t value, bool isUnsigned, Int64Mode mode) {
  const auto s = static_cast<std::int64_t>(value);
  const bool inRange = isUnsigned ? value <= 0xFFFFFFFFull : (s >= INT32_MIN && s <= 0xFFFFFFFFll);
  if (mode == Int64Mode::Number || inRange) {
    lua_pushnumber(L, static_cast<double>(s));
    return;
  }
  const bool negative = !isUnsigned && s < 0;
  // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit
  // int64_t.
  const std::uint64_t magnitude = negative ? 0 - value : value;
  char text[32];
  std::snprintf(text, sizeof text, mode == Int64Mode::HexString ? "#%s0x%llX" : "#%s%llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude));
  lua_pushstring(L, text);
}

}  // namespace lua::pbm
