#pragma once

// The environments of the "protobuf.c" module: type tables registered from descriptor sets (with an old
// descriptor.proto built in), and the readers, writers and patterns a Lua-side runtime drives through light
// userdata handles. Every handle belongs to an environment and dies with it.

#include "platform/lua/modules/ProtoDescriptorSet.h"
#include "platform/lua/modules/ProtoNameIndex.h"
#include "platform/lua/modules/ProtoWire.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lua::protobuf_c {

// The type codes the runtime sees.
enum Code : int {
  CodeInt = 1, CodeReal = 2, CodeBool = 3, CodeEnum = 4, CodeString = 5, CodeMessage = 6, CodeFixed64 = 7,
  CodeFixed32 = 8, CodeBytes = 9, CodeInt64 = 10, CodeUInt = 11, CodeRepeated = 128,
};

using proto::StringMap;

struct Enum {
  std::string name;
  std::vector<std::pair<std::string, std::int32_t>> values;  // declaration order; the first is the default
  StringMap<std::int32_t> byName;
  std::unordered_map<std::int32_t, const std::string*> byNumber;

  const std::string* NameOf(std::int32_t number) const {
    auto found = byNumber.find(number);
    return found == byNumber.end() ? nullptr : found->second;
  }
};

struct Message;

struct Field {
  std::string name;
  std::int32_t number = 0;
  int label = 1;  // 1 optional, 2 required, 3 repeated
  int type = 0;   // descriptor type id
  bool packed = false;
  std::string typeName;  // of message and enum fields, without the leading character
  bool hasDefault = false;
  std::string defaultText;

  // Resolved on first use: the referenced type may be registered after the field.
  mutable const Message* message = nullptr;
  mutable const Enum* enumType = nullptr;

  bool Repeated() const { return label == 3; }
  bool Required() const { return label == 2; }
};

struct Message {
  std::string name;
  std::vector<std::unique_ptr<Field>> fields;
  proto::NameIndex<Field> byName;
  std::unordered_map<std::int32_t, Field*> byNumber;

  const Field* Find(std::string_view fieldName) const { return byName.Find(fieldName); }
  const Field* Find(std::int32_t number) const {
    auto found = byNumber.find(number);
    return found == byNumber.end() ? nullptr : found->second;
  }
};

class Env;

// One element of a field in decoded data: the raw number, or the bytes, or a sub-reader.
struct Value {
  std::uint64_t bits = 0;
  std::string_view bytes;
  struct Reader* sub = nullptr;
};

// Decoded data, indexed by field.
struct Reader {
  Env* env = nullptr;
  const Message* type = nullptr;
  std::string data;  // the top reader's copy of the bytes that every view points into
  std::unordered_map<const Field*, std::vector<Value>> values;
  std::vector<std::unique_ptr<Reader>> children;
  bool owned = false;  // handed to a gc object

  const std::vector<Value>* Of(const Field* field) const {
    auto found = values.find(field);
    return found == values.end() ? nullptr : &found->second;
  }
};

// A message being written: plain fields in call order, packed fields and sub-messages after them.
struct Writer {
  Env* env = nullptr;
  const Message* type = nullptr;
  int depth = 0;  // sub-writers are nested at most as deep as messages are decoded
  wire::Buffer plain;
  std::vector<std::pair<const Field*, std::unique_ptr<wire::Buffer>>> packed;
  std::vector<std::pair<const Field*, std::unique_ptr<Writer>>> subs;
  wire::Buffer result;

  wire::Buffer& PackedOf(const Field* field);
  void Build(wire::Buffer& out) const;
};

struct Pattern {
  Env* env = nullptr;
  const Message* type = nullptr;
  std::vector<const Field*> fields;  // in the order of the format
  bool owned = false;
};

// Integer views of a decoded element, as the field's type reads it.
std::int64_t IntegerOf(const Field& field, std::uint64_t bits);
double RealOf(const Field& field, std::uint64_t bits);

// Appends one value to a writer: with its tag, or into the field's packed record. With `omitDefault`, an
// optional field equal to its default is left out. False when the field's type does not take such a value.
bool PutInteger(Writer& writer, const Field& field, std::int64_t value, bool omitDefault);
bool PutReal(Writer& writer, const Field& field, double value, bool omitDefault);
bool PutBytes(Writer& writer, const Field& field, std::string_view value, bool omitDefault);

enum class WalkResult { Ok, Malformed, WrongWire };

class Env {
 public:
  Env();
  ~Env();
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  std::string lastError;

  // Registers the files of a serialized descriptor set; false (with lastError) when it cannot.
  bool Register(std::string_view data);

  const Message* FindMessage(std::string_view name) const;
  const Enum* FindEnum(std::string_view name) const;
  const Message* MessageOf(const Field& field) const;
  const Enum* EnumOf(const Field& field) const;
  // The type code of a field (0 for types this module does not handle), plus CodeRepeated.
  int CodeOf(const Field& field) const;

  // Field defaults: integers as 64-bit patterns, reals, strings, enum value numbers.
  std::int64_t DefaultInteger(const Field& field) const;
  double DefaultReal(const Field& field) const;
  std::string_view DefaultString(const Field& field) const;  // for enums, the default value's name

  // Decoded data; nullptr (with lastError) when it cannot be decoded.
  Reader* NewReader(const Message* type, std::string_view data);
  Reader* DefaultReader(const Message* type);
  // Decodes into a reader of the caller's, whose views then point into `data`.
  bool Read(Reader& reader, const Message* type, std::string_view data);
  Writer* NewWriter(const Message* type);
  Pattern* NewPattern(const Message* type, std::string_view format);

  // Frees a handle and what it owns; the pointers that die are reported to `dead`.
  void DeleteReader(Reader* reader, std::vector<const void*>& dead);
  void DeleteWriter(Writer* writer, std::vector<const void*>& dead);
  void DeletePattern(Pattern* pattern);
  // nullptr when that would nest writers deeper than data is decoded.
  Writer* NewSubWriter(Writer* parent, const Field* field);

  // Every handle the environment still owns.
  std::vector<const void*> Handles() const;

  // Reads a message's data once, calling `sink(field, value)` for every element it keeps: singular values
  // in wire order (the last one wins), repeated ones appended, a message's bytes in value.bytes. Unknown
  // enum numbers and records that do not fit a packed field (or a packed record for a field that is not
  // packed) are dropped; numbers are taken whatever their wire type.
  template <class Sink>
  WalkResult Walk(const Message* type, wire::Reader& r, Sink&& sink) const;

 private:
  bool RegisterFile(const proto::FileDef& file);
  void RegisterMessage(const std::string& scope, const proto::MessageDef& def);
  void RegisterEnum(const std::string& scope, const proto::EnumDef& def);
  void AddField(Message& message, const proto::FieldDef& def, const std::string& name);
  Message& MessageNamed(const std::string& name);
  bool Decode(Reader& reader, const Message* type, wire::Reader& r, int depth);
  static void Collect(const Reader* reader, std::vector<const void*>& out);
  static void Collect(const Writer* writer, std::vector<const void*>& out);

  StringMap<std::unique_ptr<Message>> messages_;
  // The message found last: a runtime names the same type for every field. Messages are never removed.
  mutable std::string lastName_;
  mutable const Message* lastMessage_ = nullptr;
  StringMap<std::unique_ptr<Enum>> enums_;
  std::set<std::string> files_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::unordered_map<const Message*, std::unique_ptr<Reader>> defaultReaders_;
  std::vector<std::unique_ptr<Writer>> writers_;
  std::vector<std::unique_ptr<Pattern>> patterns_;
};

template <class Sink>
WalkResult Env::Walk(const Message* type, wire::Reader& r, Sink&& sink) const {
  while (!r.AtEnd()) {
    std::uint64_t tag = 0;
    if (!r.ReadVarint(tag)) return WalkResult::Malformed;
    const int wireType = static_cast<int>(tag & 7);
    const std::uint64_t number = tag >> 3;
    const Field* field = number <= 0x7fffffff ? type->Find(static_cast<std::int32_t>(number)) : nullptr;
    const int code = field != nullptr ? CodeOf(*field) % CodeRepeated : 0;
    if (code == 0) {
      if (wireType == wire::GroupStart || !r.Skip(wireType, static_cast<std::uint32_t>(number))) {
        return WalkResult::Malformed;
      }
      continue;
    }
    Value value;
    if (code == CodeMessage || code == CodeString || code == CodeBytes) {
      if (wireType != wire::Bytes) return WalkResult::WrongWire;
      wire::Reader inner = r;
      if (!r.ReadBytes(inner)) return WalkResult::Malformed;
      value.bytes = std::string_view(reinterpret_cast<const char*>(inner.p), inner.Left());
      if (!sink(*field, value)) return WalkResult::Malformed;
      continue;
    }
    const bool packedRecord = wireType == wire::Bytes;
    if (packedRecord != (field->packed && field->Repeated())) {
      if (!r.Skip(wireType, static_cast<std::uint32_t>(number))) return WalkResult::Malformed;
      continue;
    }
    wire::Reader values = r;
    int elementWire = wireType;
    if (packedRecord) {
      if (!r.ReadBytes(values)) return WalkResult::Malformed;
      elementWire = field->type == 1 || field->type == 6 || field->type == 16   ? wire::Fixed64
                    : field->type == 2 || field->type == 7 || field->type == 15 ? wire::Fixed32
                                                                                : wire::Varint;
    }
    wire::Reader& from = packedRecord ? values : r;
    bool first = true;
    while (packedRecord ? !from.AtEnd() : first) {
      first = false;
      std::uint64_t bits = 0;
      if (elementWire == wire::Varint) {
        if (!from.ReadVarint(bits)) return WalkResult::Malformed;
      } else if (elementWire == wire::Fixed32) {
        std::uint32_t word = 0;
        if (!from.ReadFixed32(word)) return WalkResult::Malformed;
        bits = word;
      } else if (elementWire == wire::Fixed64) {
        if (!from.ReadFixed64(bits)) return WalkResult::Malformed;
      } else {
        return WalkResult::Malformed;
      }
      if (code == CodeEnum) {
        const Enum* type = EnumOf(*field);
        if (type == nullptr || type->NameOf(static_cast<std::int32_t>(bits)) == nullptr) continue;
      }
      value.bits = bits;
      if (!sink(*field, value)) return WalkResult::Malformed;
    }
  }
  return WalkResult::Ok;
}

}  // namespace lua::protobuf_c
