/*
 * Keeps a registry of protobuf types built from descriptor sets and reads and writes messages
 * against it. Register turns parsed files into Message, Field and Enum objects held by the Env,
 * and fields find the types they name on first use. NewReader decodes bytes into a tree of values;
 * the Put functions append to a Writer, and Writer::Build joins its parts into bytes. The Env owns
 * the top-level readers, writers and patterns behind the raw pointers it returns, and a parent
 * owns its sub-readers and sub-writers, so deleting a root ends its whole tree.
 */
#include "platform/lua/modules/ProtobufCEnv.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lua::protobuf_c {

namespace {

// The numbers are those of a descriptor's type field, the same as the TYPE_ values in
// BuiltinEnums, so def.type is compared with them directly. A field may also carry 0, when the
// descriptor gave no type; CodeOf then decides by the type name.
enum TypeId : int {
  Double = 1, Float = 2, Int64 = 3, UInt64 = 4, Int32 = 5, Fixed64 = 6, Fixed32 = 7, Bool = 8, String = 9,
  Group = 10, MessageId = 11, Bytes = 12, UInt32 = 13, EnumId = 14, SFixed32 = 15, SFixed64 = 16, SInt32 = 17,
  SInt64 = 18,
};

constexpr int maxDepth = 100;

// The descriptor.proto that every environment starts with: the old one its callers were written against, so
// without syntax, oneofs, json names or map entries.
struct BuiltinField {
  const char* name;
  int number;
  int label;
  int type;
  const char* typeName;  // with the leading '.', as in a descriptor
  bool packed;
};
struct BuiltinMessage {
  const char* name;  // relative to google.protobuf
  std::vector<BuiltinField> fields;
};
struct BuiltinEnum {
  const char* name;
  std::vector<std::pair<const char*, int>> values;
};

constexpr int opt = 1, req = 2, rep = 3;
const char* const uninterpreted = ".google.protobuf.UninterpretedOption";

// Nested types are listed flat with dotted names, such as DescriptorProto.ExtensionRange. With the
// package in front they get the same full name that RegisterMessage would form for a truly nested
// type.
const std::vector<BuiltinMessage>& BuiltinMessages() {
  static const std::vector<BuiltinMessage> messages = {
      {"FileDescriptorSet", {{"file", 1, rep, MessageId, ".google.protobuf.FileDescriptorProto", false}}},
      {"FileDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"package", 2, opt, String, nullptr, false},
        {"dependency", 3, rep, String, nullptr, false},
        {"message_type", 4, rep, MessageId, ".google.protobuf.DescriptorProto", false},
        {"enum_type", 5, rep, MessageId, ".google.protobuf.EnumDescriptorProto", false},
        {"service", 6, rep, MessageId, ".google.protobuf.ServiceDescriptorProto", false},
        {"extension", 7, rep, MessageId, ".google.protobuf.FieldDescriptorProto", false},
        {"options", 8, opt, MessageId, ".google.protobuf.FileOptions", false},
        {"source_code_info", 9, opt, MessageId, ".google.protobuf.SourceCodeInfo", false}}},
      {"DescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"field", 2, rep, MessageId, ".google.protobuf.FieldDescriptorProto", false},
        {"extension", 6, rep, MessageId, ".google.protobuf.FieldDescriptorProto", false},
        {"nested_type", 3, rep, MessageId, ".google.protobuf.DescriptorProto", false},
        {"enum_type", 4, rep, MessageId, ".google.protobuf.EnumDescriptorProto", false},
        {"extension_range", 5, rep, MessageId, ".google.protobuf.DescriptorProto.ExtensionRange", false},
        {"options", 7, opt, MessageId, ".google.protobuf.MessageOptions", false}}},
      {"DescriptorProto.ExtensionRange", {{"start", 1, opt, Int32, nullptr, false}, {"end", 2, opt, Int32, nullptr, false}}},
      {"FieldDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"number", 3, opt, Int32, nullptr, false},
        {"label", 4, opt, EnumId, ".google.protobuf.FieldDescriptorProto.Label", false},
        {"type", 5, opt, EnumId, ".google.protobuf.FieldDescriptorProto.Type", false},
        {"type_name", 6, opt, String, nullptr, false},
        {"extendee", 2, opt, String, nullptr, false},
        {"default_value", 7, opt, String, nullptr, false},
        {"options", 8, opt, MessageId, ".google.protobuf.FieldOptions", false}}},
      {"EnumDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"value", 2, rep, MessageId, ".google.protobuf.EnumValueDescriptorProto", false},
        {"options", 3, opt, MessageId, ".google.protobuf.EnumOptions", false}}},
      {"EnumValueDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"number", 2, opt, Int32, nullptr, false},
        {"options", 3, opt, MessageId, ".google.protobuf.EnumValueOptions", false}}},
      {"ServiceDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"method", 2, rep, MessageId, ".google.protobuf.MethodDescriptorProto", false},
        {"options", 3, opt, MessageId, ".google.protobuf.ServiceOptions", false}}},
      {"MethodDescriptorProto",
       {{"name", 1, opt, String, nullptr, false},
        {"input_type", 2, opt, String, nullptr, false},
        {"output_type", 3, opt, String, nullptr, false},
        {"options", 4, opt, MessageId, ".google.protobuf.MethodOptions", false}}},
      {"FileOptions",
       {{"java_package", 1, opt, String, nullptr, false},
        {"java_outer_classname", 8, opt, String, nullptr, false},
        {"java_multiple_files", 10, opt, Bool, nullptr, false},
        {"java_generate_equals_and_hash", 20, opt, Bool, nullptr, false},
        {"optimize_for", 9, opt, EnumId, ".google.protobuf.FileOptions.OptimizeMode", false},
        {"cc_generic_services", 16, opt, Bool, nullptr, false},
        {"java_generic_services", 17, opt, Bool, nullptr, false},
        {"py_generic_services", 18, opt, Bool, nullptr, false},
        {"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"MessageOptions",
       {{"message_set_wire_format", 1, opt, Bool, nullptr, false},
        {"no_standard_descriptor_accessor", 2, opt, Bool, nullptr, false},
        {"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"FieldOptions",
       {{"ctype", 1, opt, EnumId, ".google.protobuf.FieldOptions.CType", false},
        {"packed", 2, opt, Bool, nullptr, false},
        {"deprecated", 3, opt, Bool, nullptr, false},
        {"experimental_map_key", 9, opt, String, nullptr, false},
        {"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"EnumOptions", {{"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"EnumValueOptions", {{"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"ServiceOptions", {{"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"MethodOptions", {{"uninterpreted_option", 999, rep, MessageId, uninterpreted, false}}},
      {"UninterpretedOption",
       {{"name", 2, rep, MessageId, ".google.protobuf.UninterpretedOption.NamePart", false},
        {"identifier_value", 3, opt, String, nullptr, false},
        {"positive_int_value", 4, opt, UInt64, nullptr, false},
        {"negative_int_value", 5, opt, Int64, nullptr, false},
        {"double_value", 6, opt, Double, nullptr, false},
        {"string_value", 7, opt, Bytes, nullptr, false},
        {"aggregate_value", 8, opt, String, nullptr, false}}},
      {"UninterpretedOption.NamePart",
       {{"name_part", 1, req, String, nullptr, false}, {"is_extension", 2, req, Bool, nullptr, false}}},
      {"SourceCodeInfo", {{"location", 1, rep, MessageId, ".google.protobuf.SourceCodeInfo.Location", false}}},
      {"SourceCodeInfo.Location", {{"path", 1, rep, Int32, nullptr, true}, {"span", 2, rep, Int32, nullptr, true}}},
  };
  return messages;
}

const std::vector<BuiltinEnum>& BuiltinEnums() {
  static const std::vector<BuiltinEnum> enums = {
      {"FieldDescriptorProto.Type",
       {{"TYPE_DOUBLE", 1},   {"TYPE_FLOAT", 2},    {"TYPE_INT64", 3},     {"TYPE_UINT64", 4},  {"TYPE_INT32", 5},
        {"TYPE_FIXED64", 6},  {"TYPE_FIXED32", 7},  {"TYPE_BOOL", 8},      {"TYPE_STRING", 9},  {"TYPE_GROUP", 10},
        {"TYPE_MESSAGE", 11}, {"TYPE_BYTES", 12},   {"TYPE_UINT32", 13},   {"TYPE_ENUM", 14},   {"TYPE_SFIXED32", 15},
        {"TYPE_SFIXED64", 16}, {"TYPE_SINT32", 17}, {"TYPE_SINT64", 18}}},
      {"FieldDescriptorProto.Label", {{"LABEL_OPTIONAL", 1}, {"LABEL_REQUIRED", 2}, {"LABEL_REPEATED", 3}}},
      {"FileOptions.OptimizeMode", {{"SPEED", 1}, {"CODE_SIZE", 2}, {"LITE_RUNTIME", 3}}},
      {"FieldOptions.CType", {{"STRING", 0}, {"CORD", 1}, {"STRING_PIECE", 2}}},
  };
  return enums;
}

proto::FileDef BuiltinFile() {
  proto::FileDef file;
  file.name = "descriptor";
  file.package = "google.protobuf";
  for (const BuiltinMessage& builtin : BuiltinMessages()) {
    proto::MessageDef& message = file.messages.emplace_back();
    message.name = builtin.name;
    for (const BuiltinField& builtinField : builtin.fields) {
      proto::FieldDef& field = message.fields.emplace_back();
      field.name = builtinField.name;
      field.number = builtinField.number;
      field.label = builtinField.label;
      field.type = builtinField.type;
      field.hasTypeName = builtinField.typeName != nullptr;
      if (field.hasTypeName) field.typeName = builtinField.typeName;
      field.packed = builtinField.packed ? 1 : -1;
    }
  }
  for (const BuiltinEnum& builtin : BuiltinEnums()) {
    proto::EnumDef& def = file.enums.emplace_back();
    def.name = builtin.name;
    for (const auto& [name, number] : builtin.values) def.values.push_back(proto::EnumValueDef{name, number});
  }
  return file;
}

bool IsUnsigned(int type) { return type == UInt32 || type == UInt64 || type == Fixed32 || type == Fixed64; }

// A real read as an integer: damaged input may hold any bits, and a cast of a value outside the
// 64-bit range (or NaN) is undefined, so those saturate (NaN reads as 0).
std::int64_t SaturatedInteger(double value) {
  if (value != value) return 0;
  // The bound is 2^63, one more than the largest int64, which a double cannot hold exactly; hence
  // >= here. -2^63 is itself a valid int64, so the lower check excludes only values below it.
  if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

// ---- values ----

std::int64_t IntegerOf(const Field& field, std::uint64_t bits) {
  // Takes the raw bits as they came off the wire and narrows them to the field's width. An int32
  // of -1 arrives as a varint with all 64 bits set, and the cast to 32 bits gives -1 again; an
  // sint32 with bits 3 is zigzag for -2.
  switch (field.type) {
    case Int32:
    case SFixed32:
    case EnumId:
      return static_cast<std::int32_t>(bits);
    case SInt32:
      return wire::UnZigZag32(static_cast<std::uint32_t>(bits));
    case SInt64:
      return wire::UnZigZag64(bits);
    case UInt32:
    case Fixed32:
      return static_cast<std::uint32_t>(bits);
    case Bool:
      return bits != 0;
    case Float:
      return SaturatedInteger(wire::BitsFloat(static_cast<std::uint32_t>(bits)));
    case Double:
      return SaturatedInteger(wire::BitsDouble(bits));
    default:
      // The 64-bit types keep their bits, so an unsigned value from 2^63 up comes out negative:
      // 2^64 - 1 becomes -1. RealOf therefore converts unsigned 64-bit fields itself.
      return static_cast<std::int64_t>(bits);
  }
}

double RealOf(const Field& field, std::uint64_t bits) {
  switch (field.type) {
    case Float:
      return wire::BitsFloat(static_cast<std::uint32_t>(bits));
    case Double:
      return wire::BitsDouble(bits);
    case UInt64:
    case Fixed64:
      return static_cast<double>(bits);
    default:
      return static_cast<double>(IntegerOf(field, bits));
  }
}

// Finds the buffer that collects the field's packed values, or starts one. Each buffer is a
// separate allocation, so a reference to it stays valid when the packed list grows.
wire::Buffer& Writer::PackedOf(const Field* field) {
  for (auto& entry : packed) {
    if (entry.first == field) return *entry.second;
  }
  packed.emplace_back(field, std::make_unique<wire::Buffer>());
  return *packed.back().second;
}

// Appends the plain fields, then one record for each packed field, then the sub-messages, so the
// bytes leave grouped this way rather than in the order of the Put calls. Elements of one repeated
// field keep their order. Nothing is consumed, so a writer can be built again.
void Writer::Build(wire::Buffer& out) const {
  out.PutBytes(plain.Data(), plain.Size());
  for (const auto& [field, bytes] : packed) {
    out.PutTag(static_cast<std::uint32_t>(field->number), wire::Bytes);
    out.PutLengthDelimited(bytes->Data(), bytes->Size());
  }
  for (const auto& [field, sub] : subs) {
    out.PutTag(static_cast<std::uint32_t>(field->number), wire::Bytes);
    // The size of the sub-message is known only after it is built. One byte is reserved for it;
    // for a body of 300 bytes EndLength needs two, AC 02 in hex, and shifts the body by one. The
    // mark is an offset, so it survives a reallocation of out.
    const std::size_t mark = out.BeginLength();
    sub->Build(out);
    out.EndLength(mark);
  }
}

namespace {

// Repeated values are not dropped, as a missing element would shift the others, and required
// fields must appear even at their default.
bool Omitted(const Field& field, bool omitDefault) { return omitDefault && !field.Repeated() && !field.Required(); }

// Where a value of the field goes: its packed record, or the plain fields after a tag.
wire::Buffer& Target(Writer& writer, const Field& field, int wireType) {
  // A packed value gets no tag here, as Build writes one for the whole record. Otherwise the tag
  // is already written on return, so the caller must append exactly one value after it.
  if (field.packed && field.Repeated()) return writer.PackedOf(&field);
  writer.plain.PutTag(static_cast<std::uint32_t>(field.number), wireType);
  return writer.plain;
}

}  // namespace

// Returns false only for a type that cannot hold a number; an omitted default counts as success.
// Float and Double go to PutReal, and PutReal sends the integer types back here, so the two never
// bounce a field between them.
bool PutInteger(Writer& writer, const Field& field, std::int64_t value, bool omitDefault) {
  switch (field.type) {
    case Float:
    case Double:
      return PutReal(writer, field, static_cast<double>(value), omitDefault);
    case String:
    case Bytes:
    case MessageId:
    case Group:
      return false;
    default:
      break;
  }
  if (Omitted(field, omitDefault) && value == writer.env->DefaultInteger(field)) return true;
  const auto bits = static_cast<std::uint64_t>(value);
  switch (field.type) {
    case Int32:
      // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes ten bytes
      // and reads the same as int32 or int64.
      Target(writer, field, wire::Varint)
          .PutVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value))));
      break;
    case UInt32:
    case EnumId:
    case Bool:
      Target(writer, field, wire::Varint).PutVarint(static_cast<std::uint32_t>(bits));
      break;
    case SInt32:
      Target(writer, field, wire::Varint).PutVarint(wire::ZigZag32(static_cast<std::int32_t>(value)));
      break;
    case SInt64:
      Target(writer, field, wire::Varint).PutVarint(wire::ZigZag64(value));
      break;
    case Fixed32:
    case SFixed32:
      Target(writer, field, wire::Fixed32).PutFixed32(static_cast<std::uint32_t>(bits));
      break;
    case Fixed64:
    case SFixed64:
      Target(writer, field, wire::Fixed64).PutFixed64(bits);
      break;
    default:
      Target(writer, field, wire::Varint).PutVarint(bits);
  }
  return true;
}

bool PutReal(Writer& writer, const Field& field, double value, bool omitDefault) {
  if (field.type != Float && field.type != Double) {
    if (field.type == String || field.type == Bytes || field.type == MessageId || field.type == Group) return false;
    return PutInteger(writer, field, static_cast<std::int64_t>(value), omitDefault);
  }
  // The value is compared as the double it came as, before any narrowing to float: a Float field
  // with default text 0.1 omits a given 0.1, though 0.1 as a float is a different number.
  if (Omitted(field, omitDefault) && value == writer.env->DefaultReal(field)) return true;
  if (field.type == Float) {
    Target(writer, field, wire::Fixed32).PutFixed32(wire::FloatBits(static_cast<float>(value)));
  } else {
    Target(writer, field, wire::Fixed64).PutFixed64(wire::DoubleBits(value));
  }
  return true;
}

// False means a wrong field type; a value left out, as a default or for a packed field, still
// returns true.
bool PutBytes(Writer& writer, const Field& field, std::string_view value, bool omitDefault) {
  if (field.type != String && field.type != Bytes) return false;
  if (field.packed && field.Repeated()) return true;  // strings cannot be packed: dropped
  if (Omitted(field, omitDefault) && value == writer.env->DefaultString(field)) return true;
  writer.plain.PutTag(static_cast<std::uint32_t>(field.number), wire::Bytes);
  writer.plain.PutLengthDelimited(value.data(), value.size());
  return true;
}

// ---- the environment ----

Env::Env() { RegisterFile(BuiltinFile()); }

Env::~Env() = default;

// The last hit is kept with a copy of its name, so repeated lookups of one type skip the map. A
// miss is not remembered, so a type registered later is found. Registering never removes or
// replaces a message, so the kept pointer stays good.
const Message* Env::FindMessage(std::string_view name) const {
  if (lastMessage_ != nullptr && name == lastName_) return lastMessage_;
  auto found = messages_.find(name);
  if (found == messages_.end()) return nullptr;
  lastName_.assign(name.data(), name.size());
  lastMessage_ = found->second.get();
  return lastMessage_;
}

const Enum* Env::FindEnum(std::string_view name) const {
  auto found = enums_.find(name);
  return found == enums_.end() ? nullptr : found->second.get();
}

// AddField stores only the type's name, because the type may be registered after the field that
// uses it. The first successful lookup is kept in the field; a failed one leaves null and is tried
// again next time.
const Message* Env::MessageOf(const Field& field) const {
  if (field.message == nullptr) field.message = FindMessage(field.typeName);
  return field.message;
}

const Enum* Env::EnumOf(const Field& field) const {
  if (field.enumType == nullptr) field.enumType = FindEnum(field.typeName);
  return field.enumType;
}

// Repeated fields get CodeRepeated added to the base code, so a repeated Int32 gives CodeInt +
// CodeRepeated; Decode takes the remainder to get the base back and NewPattern compares with >=.
// The result is 0, with nothing added, for a group, an unknown type number or a typeless field
// whose name resolves to nothing.
int Env::CodeOf(const Field& field) const {
  int code = 0;
  switch (field.type) {
    case Int32:
    case SInt32:
      code = CodeInt;
      break;
    case Double:
    case Float:
      code = CodeReal;
      break;
    case Bool:
      code = CodeBool;
      break;
    case EnumId:
      code = CodeEnum;
      break;
    case String:
      code = CodeString;
      break;
    case MessageId:
      code = CodeMessage;
      break;
    case Fixed64:
    case SFixed64:
      code = CodeFixed64;
      break;
    case Fixed32:
    case SFixed32:
      code = CodeFixed32;
      break;
    case Bytes:
      code = CodeBytes;
      break;
    case Int64:
    case SInt64:
      code = CodeInt64;
      break;
    case UInt32:
    case UInt64:
      code = CodeUInt;
      break;
    case 0:
      code = EnumOf(field) != nullptr ? CodeEnum : MessageOf(field) != nullptr ? CodeMessage : 0;
      break;
    default:
      break;
  }
  return code != 0 && field.Repeated() ? code + CodeRepeated : code;
}

std::int64_t Env::DefaultInteger(const Field& field) const {
  const char* text = field.defaultText.c_str();
  switch (field.type) {
    case EnumId:
    case 0: {
      // An enum field has a default whenever its enum is known and not empty: the value named by
      // the default text, or else the first one declared. The label field of the built-in
      // FieldDescriptorProto has no default text and so reads as 1, LABEL_OPTIONAL.
      const Enum* type = EnumOf(field);
      if (type == nullptr || type->values.empty()) return 0;
      if (field.hasDefault) {
        auto found = type->byName.find(field.defaultText);
        if (found != type->byName.end()) return found->second;
      }
      return type->values.front().second;
    }
    case Bool:
      return field.hasDefault && field.defaultText == "true";
    case Float:
    case Double:
      return field.hasDefault ? static_cast<std::int64_t>(std::strtod(text, nullptr)) : 0;
    default:
      if (!field.hasDefault) return 0;
      // strtoull covers the upper half of the unsigned range, where strtoll would stop at its
      // maximum: 18446744073709551615 keeps all its bits and returns as -1, the same form
      // IntegerOf gives.
      if (IsUnsigned(field.type)) return static_cast<std::int64_t>(std::strtoull(text, nullptr, 10));
      return std::strtoll(text, nullptr, 10);
  }
}

double Env::DefaultReal(const Field& field) const {
  if (field.type == Float || field.type == Double) {
    return field.hasDefault ? std::strtod(field.defaultText.c_str(), nullptr) : 0;
  }
  return static_cast<double>(DefaultInteger(field));
}

std::string_view Env::DefaultString(const Field& field) const {
  if (field.type == String) return field.hasDefault ? std::string_view(field.defaultText) : std::string_view();
  if (field.type == EnumId || field.type == 0) {
    const Enum* type = EnumOf(field);
    if (type == nullptr || type->values.empty()) return {};
    const std::string* name = type->NameOf(static_cast<std::int32_t>(DefaultInteger(field)));
    return name != nullptr ? std::string_view(*name) : std::string_view();
  }
  return {};
}

// Creates an empty message when the name is new. An extension can thus arrive before the message
// it extends, and RegisterMessage later fills the same object. Each message is its own allocation,
// so references and cached pointers hold while the map grows.
Message& Env::MessageNamed(const std::string& name) {
  auto found = messages_.find(name);
  if (found != messages_.end()) return *found->second;
  auto message = std::make_unique<Message>();
  message->name = name;
  Message& created = *message;
  messages_.emplace(name, std::move(message));
  return created;
}

// Registers the files whose dependencies are all known, pass after pass, until none is left or a
// pass adds nothing. With a importing b and the set holding a, b, the first pass takes b and the
// second takes a. A pass without progress means a missing import or a cycle; files registered up
// to then stay registered even though the call returns false.
bool Env::Register(std::string_view data) {
  const proto::DescriptorSet set = proto::ReadDescriptorSet(data);
  if (set.failed || set.truncated) {
    lastError = "register open google.protobuf.FileDescriptorSet fail";
    return false;
  }
  if (set.files.empty()) {
    lastError = "register empty";
    return false;
  }
  std::vector<const proto::FileDef*> pending;
  for (const proto::FileDef& file : set.files) pending.push_back(&file);
  bool progress = true;
  while (progress && !pending.empty()) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      const proto::FileDef& file = **it;
      // A file name registered before is skipped, so the first definition stands. This is not
      // progress, as it makes no new name available to the files still waiting.
      if (files_.count(file.name) != 0) {
        it = pending.erase(it);
        continue;
      }
      const bool ready = std::all_of(file.dependencies.begin(), file.dependencies.end(),
                                     [&](const std::string& dependency) { return files_.count(dependency) != 0; });
      if (!ready) {
        ++it;
        continue;
      }
      RegisterFile(file);
      it = pending.erase(it);
      progress = true;
    }
  }
  if (!pending.empty()) {
    lastError = "register dependency error";
    return false;
  }
  return true;
}

bool Env::RegisterFile(const proto::FileDef& file) {
  files_.insert(file.name);
  const std::string scope = file.package.empty() ? std::string() : file.package + ".";
  for (const proto::EnumDef& def : file.enums) RegisterEnum(scope, def);
  for (const proto::MessageDef& def : file.messages) RegisterMessage(scope, def);
  for (const proto::FieldDef& def : file.extensions) {
    // The extendee is taken to begin with a dot, which the keys of the message map lack: .pkg.Msg
    // becomes pkg.Msg. The check for an empty name is needed because substr(1) throws on an empty
    // string.
    const std::string extendee = def.extendee.empty() ? std::string() : def.extendee.substr(1);
    AddField(MessageNamed(extendee), def, scope + def.name);
  }
  return true;
}

void Env::RegisterEnum(const std::string& scope, const proto::EnumDef& def) {
  const std::string name = scope + def.name;
  if (enums_.count(name) != 0) return;
  auto type = std::make_unique<Enum>();
  type->name = name;
  // All values are added before the loop below takes the addresses of their names; another append
  // could move the strings and leave byNumber pointing at freed memory.
  for (const proto::EnumValueDef& value : def.values) type->values.emplace_back(value.name, value.number);
  for (const auto& [valueName, number] : type->values) {
    type->byName.emplace(valueName, number);
    // When two names share a number, emplace keeps the one declared first.
    type->byNumber.emplace(number, &valueName);
  }
  enums_.emplace(name, std::move(type));
}

// Nested types take the message's full name as their scope, so an enum Kind in pkg.Msg is
// registered as pkg.Msg.Kind. When the message already exists, from an earlier file or as the
// target of an extension, the fields are added to it and names it already has are skipped.
void Env::RegisterMessage(const std::string& scope, const proto::MessageDef& def) {
  const std::string name = scope + def.name;
  Message& message = MessageNamed(name);
  for (const proto::FieldDef& field : def.fields) AddField(message, field, field.name);
  for (const proto::EnumDef& nested : def.enums) RegisterEnum(name + ".", nested);
  for (const proto::MessageDef& nested : def.nested) RegisterMessage(name + ".", nested);
  for (const proto::FieldDef& extension : def.extensions) {
    const std::string extendee = extension.extendee.empty() ? std::string() : extension.extendee.substr(1);
    AddField(MessageNamed(extendee), extension, name + "." + extension.name);
  }
}

void Env::AddField(Message& message, const proto::FieldDef& def, const std::string& name) {
  if (message.byName.Find(name) != nullptr) return;
  auto field = std::make_unique<Field>();
  field->name = name;
  field->number = def.number;
  // The label comes from the input unchecked, so anything outside 1 to 3, including a missing one
  // (0), becomes optional.
  field->label = def.label >= 1 && def.label <= 3 ? def.label : 1;
  field->type = def.type;
  field->packed = def.packed == 1 && field->Repeated();
  if (def.hasTypeName && !def.typeName.empty()) field->typeName = def.typeName.substr(1);
  field->hasDefault = def.hasDefault;
  field->defaultText = def.defaultValue;
  Field* added = field.get();
  message.fields.push_back(std::move(field));
  // Insert hashes the name at once and keeps the pointer, so the name has to be set before and
  // must not change afterwards.
  message.byName.Insert(added);
  message.byNumber.emplace(added->number, added);
}

// ---- readers, writers, patterns ----

bool Env::Decode(Reader& reader, const Message* type, wire::Reader& r, int depth) {
  // Decodes the whole message tree at once, so a bad sub-message at any level makes the whole
  // decode fail. Each value is filed under its field's address, and sub-messages become child
  // readers owned by this one.
  if (depth >= maxDepth) return false;
  reader.type = type;
  const WalkResult result = Walk(type, r, [&](const Field& field, const Value& value) {
    std::vector<Value>& values = reader.values[&field];
    // When a singular field occurs more than once, the last value wins.
    if (!field.Repeated()) values.clear();
    Value& stored = values.emplace_back(value);
    // The remainder removes CodeRepeated, so single and repeated messages take the same path.
    // Other kinds are complete once stored.
    if (CodeOf(field) % CodeRepeated != CodeMessage) return true;
    const Message* sub = MessageOf(field);
    if (sub == nullptr) return false;
    auto child = std::make_unique<Reader>();
    child->env = this;
    wire::Reader inner(value.bytes.data(), value.bytes.size());
    if (!Decode(*child, sub, inner, depth + 1)) return false;
    // stored is still valid here, because the recursive call fills only the child's own values.
    stored.sub = child.get();
    reader.children.push_back(std::move(child));
    return true;
  });
  return result == WalkResult::Ok;
}

Reader* Env::NewReader(const Message* type, std::string_view data) {
  auto reader = std::make_unique<Reader>();
  reader->env = this;
  // The reader decodes its own copy of the input, so the result does not depend on the caller's
  // buffer. Read, by contrast, works on the caller's bytes directly and leaves the reader out of
  // readers_.
  reader->data.assign(data.data(), data.size());
  wire::Reader r(reader->data.data(), reader->data.size());
  if (!Decode(*reader, type, r, 0)) {
    lastError = "rmessage decode context error";
    return nullptr;
  }
  readers_.push_back(std::move(reader));
  return readers_.back().get();
}

bool Env::Read(Reader& reader, const Message* type, std::string_view data) {
  reader.env = this;
  wire::Reader r(data.data(), data.size());
  return Decode(reader, type, r, 0);
}

Reader* Env::DefaultReader(const Message* type) {
  std::unique_ptr<Reader>& reader = defaultReaders_[type];
  if (!reader) {
    reader = std::make_unique<Reader>();
    reader->env = this;
    reader->type = type;
  }
  return reader.get();
}

Writer* Env::NewWriter(const Message* type) {
  auto writer = std::make_unique<Writer>();
  writer->env = this;
  writer->type = type;
  writers_.push_back(std::move(writer));
  return writers_.back().get();
}

Writer* Env::NewSubWriter(Writer* parent, const Field* field) {
  if (parent->depth + 1 >= maxDepth) return nullptr;
  auto writer = std::make_unique<Writer>();
  writer->env = this;
  writer->type = MessageOf(*field);
  writer->depth = parent->depth + 1;
  parent->subs.emplace_back(field, std::move(writer));
  return parent->subs.back().second.get();
}

// Parses pairs of a field name and a type mark, separated by blanks or tabs, into a list of fields
// in the order given. In '@id %d name %s' each mark must be the one CodeOf implies, so for an
// Int32 id '%d' passes and '%D' makes the whole pattern fail. An empty format, an odd number of
// tokens or an unknown field also gives nullptr, and nothing is stored then.
Pattern* Env::NewPattern(const Message* type, std::string_view format) {
  auto pattern = std::make_unique<Pattern>();
  pattern->env = this;
  pattern->type = type;
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < format.size()) {
    while (at < format.size() && (format[at] == ' ' || format[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < format.size() && format[at] != ' ' && format[at] != '\t') ++at;
    if (at > start) tokens.push_back(format.substr(start, at - start));
  }
  if (tokens.empty() || tokens.size() % 2 != 0) return nullptr;
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    std::string_view name = tokens[i];
    if (!name.empty() && name.front() == '@') name.remove_prefix(1);
    const Field* field = type->Find(name);
    if (field == nullptr) return nullptr;
    const int code = CodeOf(*field);
    const std::string_view spec = tokens[i + 1];
    // The repeated check comes first, as the codes compared below it are the base ones. A field
    // with code 0 expects an empty mark; tokens are never empty, so such a field is always
    // refused.
    const char* expected = code >= CodeRepeated                                              ? "%a"
                           : code == CodeReal                                                 ? "%F"
                           : code == CodeString || code == CodeBytes || code == CodeMessage ? "%s"
                           : code == CodeFixed64 || code == CodeInt64 || code == CodeUInt    ? "%D"
                           : code != 0                                                        ? "%d"
                                                                                              : "";
    if (spec != expected) return nullptr;
    pattern->fields.push_back(field);
  }
  patterns_.push_back(std::move(pattern));
  return patterns_.back().get();
}

void Env::Collect(const Reader* reader, std::vector<const void*>& out) {
  out.push_back(reader);
  for (const auto& child : reader->children) Collect(child.get(), out);
}

void Env::Collect(const Writer* writer, std::vector<const void*>& out) {
  out.push_back(writer);
  for (const auto& sub : writer->subs) Collect(sub.second.get(), out);
}

// Reports in dead the addresses of the reader and its sub-readers, so the caller can forget them.
// They are gathered before the erase, which destroys the whole tree, and must not be dereferenced
// afterwards.
void Env::DeleteReader(Reader* reader, std::vector<const void*>& dead) {
  auto at = std::find_if(readers_.begin(), readers_.end(), [&](const auto& r) { return r.get() == reader; });
  if (at == readers_.end()) return;  // a sub-reader or a shared default one: it lives as long as its owner
  Collect(reader, dead);
  readers_.erase(at);
}

void Env::DeleteWriter(Writer* writer, std::vector<const void*>& dead) {
  auto at = std::find_if(writers_.begin(), writers_.end(), [&](const auto& w) { return w.get() == writer; });
  // A sub-writer is not in writers_, so it is left alone until its root is deleted.
  if (at == writers_.end()) return;
  Collect(writer, dead);
  writers_.erase(at);
}

void Env::DeletePattern(Pattern* pattern) {
  patterns_.erase(std::remove_if(patterns_.begin(), patterns_.end(), [&](const auto& p) { return p.get() == pattern; }),
                  patterns_.end());
}

// Lists the pointers handed out by this Env that are still alive: roots with their descendants,
// the shared default readers, which have no children, and the patterns.
std::vector<const void*> Env::Handles() const {
  std::vector<const void*> out;
  for (const auto& reader : readers_) Collect(reader.get(), out);
  for (const auto& entry : defaultReaders_) out.push_back(entry.second.get());
  for (const auto& writer : writers_) Collect(writer.get(), out);
  for (const auto& pattern : patterns_) out.push_back(pattern.get());
  return out;
}

}  // namespace lua::protobuf_c
