#pragma once

// The type tables of the "pb" module: what pb.load builds from descriptor sets and what encoding and decoding
// walk. They are lenient on purpose: a name referenced before it is defined becomes an empty message that the
// later definition fills in, definitions of the same name merge, and nothing beyond the wire structure of the
// descriptor set is checked. Scripts written for this module load schemas that a strict pool rejects.

#include "platform/lua/modules/ProtoDescriptorSet.h"
#include "platform/lua/modules/ProtoNameIndex.h"
#include "platform/lua/modules/ProtoWire.h"

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lua::pbm {

// Field type ids as descriptor.proto numbers them.
enum TypeId : int {
  Double = 1, Float = 2, Int64 = 3, UInt64 = 4, Int32 = 5, Fixed64 = 6, Fixed32 = 7, Bool = 8, String = 9,
  Group = 10, Message = 11, Bytes = 12, UInt32 = 13, Enum = 14, SFixed32 = 15, SFixed64 = 16, SInt32 = 17,
  SInt64 = 18,
};

// The scalar name of a type id ("int32"), nullptr for ids outside 1..18.
const char* TypeIdName(int id);
// The wire type a value of the type id is written with; -1 for unknown ids.
inline int TypeIdWire(int id) {
  static constexpr signed char wires[] = {-1, 1, 5, 0, 0, 0, 1, 5, 0, 2, 3, 2, 2, 0, 0, 5, 1, 0, 0};
  return id >= 1 && id <= 18 ? wires[id] : -1;
}
const char* WireName(int wire);

// A 64-bit pattern cut to the width of the type id, as encoding writes it: 32-bit signed types (and enums)
// sign-extend their low 32 bits, 32-bit unsigned ones keep them.
std::uint64_t ToWidth(int id, std::uint64_t value);

// Pack characters of the type ids 1..18 (index = id).
inline constexpr char typeChars[] = " FfIUiXxbtgSsuvyYjJ";
// The type id a character of a slice or buffer format reads or writes: a pack character, or `v` (a raw
// varint, unsigned), `d` (fixed32), `q` (fixed64). 0 for anything else.
int FormatTypeId(char c);

struct Type;

using proto::StringMap;

struct Field {
  std::string name;
  int nameRef = 0;  // index of the name in the state's Lua name array
  std::int32_t number = 0;
  int typeId = 0;
  Type* type = nullptr;  // of message, group and enum fields
  bool repeated = false;
  bool packed = false;
  bool hasDefault = false;
  std::string defaultValue;  // verbatim from the descriptor
  int oneof = -1;            // index into the owner's oneofs
  Type* owner = nullptr;
  int index = 0;  // position in the owner's field list

  bool IsMap() const;
};

struct EnumValue {
  std::string name;
  int nameRef = 0;
  std::int32_t number = 0;
};

struct Oneof {
  std::string name;
  int nameRef = 0;
};

struct Type {
  std::string name;      // with the leading '.'
  std::string baseName;  // the last component
  bool isEnum = false;
  bool isMap = false;
  bool isProto3 = false;
  bool dead = false;
  bool hasDecodeHook = false;
  bool hasEncodeHook = false;
  bool userDefaults = false;  // its default table was given by pb.defaults(type, t)

  std::vector<std::unique_ptr<Field>> fields;  // in the order they were loaded
  std::vector<Oneof> oneofs;
  std::vector<std::unique_ptr<EnumValue>> values;
  StringMap<EnumValue*> valuesByName;
  std::unordered_map<std::int32_t, EnumValue*> valuesByNumber;

  Field* FindField(std::string_view fieldName) const { return byName_.Find(fieldName); }
  Field* FindField(std::int32_t number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < dense_.size()) return dense_[number];
    auto found = sparse_.find(number);
    return found == sparse_.end() ? nullptr : found->second;
  }
  // Fields that own their number, in ascending number order.
  std::vector<Field*> FieldsByNumber() const;
  const EnumValue* FindValue(std::int32_t number) const {
    auto found = valuesByNumber.find(number);
    return found == valuesByNumber.end() ? nullptr : found->second;
  }
  const EnumValue* FindValue(std::string_view valueName) const {
    auto found = valuesByName.find(valueName);
    return found == valuesByName.end() ? nullptr : found->second;
  }
  const char* Kind() const { return isEnum ? "enum" : isMap ? "map" : "message"; }

  Field* AddField(std::unique_ptr<Field> field);
  std::unique_ptr<Field> RemoveField(Field* field);
  std::vector<std::unique_ptr<Field>> RemoveAllFields();

 private:
  void IndexNumber(Field* field);
  proto::NameIndex<Field> byName_;
  std::vector<Field*> dense_;
  std::unordered_map<std::int32_t, Field*> sparse_;
};

enum class DefaultsMode { Auto, Copy, Metatable, None };
enum class Int64Mode { Number, String, HexString };

struct Options {
  bool enumAsName = true;
  Int64Mode int64 = Int64Mode::Number;
  bool encodeOrder = false;
  bool encodeDefaults = false;
  DefaultsMode defaults = DefaultsMode::Auto;
  bool defaultArray = false;
  bool defaultMessage = false;
  bool decodeHooks = false;
  bool encodeHooks = false;
};

// Slots of the Lua table kept as the environment of a state's userdata.
enum EnvSlot : int { EnvNames = 1, EnvDefaults, EnvDecodeHooks, EnvEncodeHooks, EnvArrayMeta, EnvMapMeta, EnvCount };

struct LoadResult {
  bool ok;
  std::size_t position;  // 1-based: where reading stopped
};

class State {
 public:
  Options options;
  wire::Buffer scratch;  // encode output, reused while no other encode of this state runs
  int busy = 0;          // operations of this state in progress (hooks may start more)

  // Name lookups prepend '.' to names that lack it. Dead types are not found.
  Type* Find(std::string_view name) const;
  Type* FindAny(std::string_view name) const;  // dead types too
  const std::vector<Type*>& Types() const { return order_; }

  // Adds the types of a serialized descriptor set. `names` is the stack index of the state's name array.
  LoadResult Load(lua_State* L, int names, std::string_view data);

  void Clear();                   // every type
  void Kill(Type* type);          // pb.clear(type)
  void Remove(Field* field);      // pb.clear(type, field)
  // Objects taken out while an operation runs stay alive until the outermost one ends.
  void Collect() {
    if (busy == 0) graveyard_.clear();
  }

  // The default value of a field as decoding and pb.defaults see it; false when it has none. `forceZero`
  // gives the zero value even to proto2 fields (map entries).
  bool PushDefault(lua_State* L, int names, const Field& field, bool forceZero) const;

  int Intern(lua_State* L, int names, const std::string& name);

 private:
  Type* GetOrCreate(const std::string& fullName);
  bool RegisterFile(lua_State* L, int names, const proto::FileDef& file, std::size_t& badField);
  bool RegisterMessage(lua_State* L, int names, const std::string& scope, const proto::MessageDef& def,
                       bool proto3, std::size_t& badField);
  void RegisterEnum(lua_State* L, int names, const std::string& scope, const proto::EnumDef& def);
  bool AddField(lua_State* L, int names, Type* type, const proto::FieldDef& def, bool proto3,
                std::size_t& badField);

  StringMap<std::unique_ptr<Type>> types_;
  std::vector<Type*> order_;
  std::unordered_map<std::string, int> nameRefs_;
  int nameCount_ = 0;
  struct Grave {
    std::vector<std::unique_ptr<Type>> types;
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<std::unique_ptr<EnumValue>> values;
    void clear() {
      types.clear();
      fields.clear();
      values.clear();
    }
  } graveyard_;
};

// A busy mark for the duration of one operation; retired objects are freed when the outermost one ends,
// also when a Lua error unwinds it.
class Busy {
 public:
  explicit Busy(State& state) : state_(state) { ++state_.busy; }
  ~Busy() {
    --state_.busy;
    state_.Collect();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  State& state_;
};

// Integer arguments as the module's callers pass them: a Lua number (truncated; must lie in [-2^63, 2^63]) or a
// string that is a Lua number or '#'-style text. Gives the two's complement bit pattern.
enum class IntegerParse { Ok, NotInteger, OutOfRange };
IntegerParse ToInteger(lua_State* L, int index, std::uint64_t& value);
// Pushes an integer as the int64 option says; `isUnsigned` for uint32/uint64/fixed32/fixed64 values.
void PushInteger(lua_State* L, std::uint64_t value, bool isUnsigned, Int64Mode mode);

}  // namespace lua::pbm
