#pragma once

#include <lua.hpp>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lua {

// Converts between Lua tables and protobuf messages by field name: repeated fields are arrays, maps are
// tables, nested messages nested tables, enums names (numbers accepted on encode), 64-bit integers Lua
// numbers (exact only up to 2^53; decimal strings are accepted on encode and can be chosen on decode).
//
// Errors are std::runtime_error naming the field path, e.g. "field 'items[2].count': expects an integer,
// got string". Lua errors raised by metamethods of the tables pass through unchanged.
class ProtoCodec {
 public:
  struct Options {
    bool enumAsName = true;       // decode enums as names; as numbers when false
    bool int64AsString = false;   // decode 64-bit integers as decimal strings
    bool defaultValues = false;   // decode absent singular scalar and enum fields as their defaults
  };

  ProtoCodec(lua_State* L, const Options& options);

  // Fills `message` from the table at `index`. Keys that are not field names are ignored.
  void Encode(int index, google::protobuf::Message& message);

  // Pushes a new table holding the fields of `message` that are set.
  void Decode(const google::protobuf::Message& message);

  // Pushes a table of the defaults of every singular scalar and enum field of the type.
  void PushDefaults(const google::protobuf::Descriptor* type);

  // Pushes the field's default value (the type's zero value when none is declared).
  void PushDefault(const google::protobuf::FieldDescriptor* field);

  // The name Lua sees for a field's type: "int32", "string", ... or the full name of a message or enum type.
  static std::string TypeName(const google::protobuf::FieldDescriptor* field);

 private:
  void EncodeMessage(int index, google::protobuf::Message& message, int depth);
  void EncodeValue(int index, google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                   bool add, int depth);
  void EncodeRepeated(int index, google::protobuf::Message& message,
                      const google::protobuf::FieldDescriptor* field, int depth);
  void EncodeMap(int index, google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                 int depth);
  std::int64_t ToSigned(int index, int bits);
  std::uint64_t ToUnsigned(int index, int bits);
  double ToReal(int index);

  void DecodeMessage(const google::protobuf::Message& message, int depth);
  void PushValue(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                 int element, int depth);
  void PushInt64(std::int64_t value);
  void PushUInt64(std::uint64_t value);
  void PushEnum(const google::protobuf::EnumDescriptor* type, int number);

  void CheckStack(int slots);
  [[noreturn]] void Fail(const std::string& detail) const;
  std::string Got(int index) const;

  lua_State* L_;
  Options options_;
  std::vector<std::string> path_;
};

}  // namespace lua
