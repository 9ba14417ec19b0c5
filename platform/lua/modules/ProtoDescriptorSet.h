#pragma once

// A lenient reader of serialized FileDescriptorSets, shared by the "pb" and "protobuf.c" modules. It checks
// nothing but the wire structure: names, numbers and references are taken as they come, and each module
// builds its own type tables from the result with its own rules. Only the parts either module uses are kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lua::proto {

struct FieldDef {
  std::string name;
  std::string extendee;
  std::string typeName;
  std::string defaultValue;
  bool hasTypeName = false;
  bool hasDefault = false;
  bool hasOneof = false;
  std::int32_t number = 0;
  int label = 0;
  int type = 0;
  std::int32_t oneofIndex = 0;
  int packed = -1;            // the packed option: -1 when not given
  std::size_t position = 0;  // 1-based offset of the field's record in the input
};

struct EnumValueDef {
  std::string name;
  std::int32_t number = 0;
};

struct EnumDef {
  std::string name;
  std::vector<EnumValueDef> values;
};

struct MessageDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<FieldDef> extensions;
  std::vector<MessageDef> nested;
  std::vector<EnumDef> enums;
  std::vector<std::string> oneofs;
  bool mapEntry = false;
};

struct FileDef {
  std::string name;
  std::string package;
  std::string syntax;
  std::vector<std::string> dependencies;
  std::vector<MessageDef> messages;
  std::vector<EnumDef> enums;
  std::vector<FieldDef> extensions;
};

struct DescriptorSet {
  std::vector<FileDef> files;  // what was read before any failure, the last one possibly incomplete
  bool failed = false;         // a length ran past the end, or a value could not be skipped
  bool truncated = false;      // some message ended in an incomplete tag, which ended that message
  std::size_t stop = 1;        // 1-based: where reading stopped (size + 1 when all was read)
};

DescriptorSet ReadDescriptorSet(std::string_view data);

}  // namespace lua::proto
