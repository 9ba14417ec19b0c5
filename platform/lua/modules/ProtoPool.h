#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lua {

// The message types a Lua state has loaded, shared by the "pb" and "protobuf.c" modules: a descriptor pool
// built from serialized FileDescriptorSets, and the dynamic messages made from it.
//
// A load rebuilds the whole pool from every file loaded so far, so a file can be loaded again with new
// contents, files can come in any order across loads, and a failed load leaves the previous types untouched.
// Descriptors handed out stay valid only until the next Load, Remove or Clear.
class ProtoPool {
 public:
  enum class Kind { Message, Enum, Map };
  struct TypeInfo {
    std::string name;      // fully qualified, with a leading '.'
    std::string baseName;  // the last component
    Kind kind;
  };

  ProtoPool();
  ~ProtoPool();
  ProtoPool(const ProtoPool&) = delete;
  ProtoPool& operator=(const ProtoPool&) = delete;

  // Adds the files of a serialized FileDescriptorSet, replacing files of the same name. Imports missing from
  // the set are taken from files loaded earlier, then from the types compiled into libprotobuf (the
  // well-known types). Throws std::runtime_error naming the file and element at fault; the pool is then
  // unchanged.
  void Load(std::string_view descriptorSet);

  // Forgets the file that declares the type, with every file that imports it. False when no loaded file
  // declares such a type.
  bool Remove(std::string_view typeName);
  void Clear();

  // Type names may be given with or without the leading '.'. nullptr when unknown.
  const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
  const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;
  // Throws std::runtime_error "unknown message type '...'" when there is none.
  const google::protobuf::Descriptor* RequireMessage(std::string_view name) const;

  // An empty message of the type, which must come from this pool.
  std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

  // Every message, map entry and enum type, file by file in build order, nested types after their parent.
  std::vector<TypeInfo> Types() const;

  static std::string FullName(const std::string& protoName) { return "." + protoName; }

 private:
  using FileMap = std::map<std::string, google::protobuf::FileDescriptorProto>;

  struct Built {
    std::unique_ptr<google::protobuf::DescriptorPool> pool;
    std::vector<std::string> order;
  };
  static Built Build(FileMap& files);
  void Install(FileMap files, Built built);

  FileMap files_;
  std::vector<std::string> order_;
  // The factory refers to the pool, so it is declared after it and destroyed first.
  std::unique_ptr<google::protobuf::DescriptorPool> pool_;
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
};

}  // namespace lua
