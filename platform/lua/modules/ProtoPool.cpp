/*
 * Turns serialized FileDescriptorSets into a libprotobuf descriptor pool and makes dynamic
 * messages from it. Load and Remove follow the same path: copy the file map, change the copy, let
 * Build make a new pool from it, and hand both to Install, so an exception on the way leaves the
 * current types in place. Build also returns the order in which it added the files, imports first,
 * and Remove and Types depend on that order. Install replaces the old pool, which invalidates
 * descriptors and messages obtained from it.
 */
#include "platform/lua/modules/ProtoPool.h"

#include <google/protobuf/stubs/logging.h>

#include <climits>
#include <functional>
#include <set>
#include <stdexcept>

namespace lua {

namespace pb = google::protobuf;

namespace {

// Keeps the first error, which is the one that explains the rest.
class FirstError : public pb::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element, const pb::Message*, ErrorLocation,
                const std::string& message) override {
    if (!text.empty()) return;
    text = filename;
    if (!element.empty() && element != filename) text += ": " + element;
    text += ": " + message;
  }
  std::string text;
};

std::string StripDot(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return std::string(name);
}

// Lists the type itself, then its enums, then its nested messages depth first, so a parent comes
// before what it contains. Map entries are ordinary nested messages to libprotobuf and are told
// apart by their map_entry option.
void AddMessageTypes(const pb::Descriptor* type, std::vector<ProtoPool::TypeInfo>& out) {
  out.push_back({ProtoPool::FullName(type->full_name()), type->name(),
                 type->options().map_entry() ? ProtoPool::Kind::Map : ProtoPool::Kind::Message});
  for (int i = 0; i < type->enum_type_count(); ++i) {
    out.push_back({ProtoPool::FullName(type->enum_type(i)->full_name()), type->enum_type(i)->name(),
                   ProtoPool::Kind::Enum});
  }
  for (int i = 0; i < type->nested_type_count(); ++i) AddMessageTypes(type->nested_type(i), out);
}

}  // namespace

ProtoPool::ProtoPool() { Clear(); }

ProtoPool::~ProtoPool() = default;

// Adds to files the compiled-in files it had to pull in, so they are installed and listed with the
// others.
ProtoPool::Built ProtoPool::Build(FileMap& files) {
  constexpr int maxImportDepth = 256;
  Built built;
  built.pool = std::make_unique<pb::DescriptorPool>();
  std::set<std::string> done;
  std::set<std::string> visiting;

  // Dependencies first; the DescriptorPool rejects a file whose imports it has not seen.
  std::function<void(const std::string&, const std::string&, int)> visit =
      [&](const std::string& name, const std::string& importer, int depth) {
        if (done.count(name) != 0) return;
        // A name is in visiting while its imports are being walked, so meeting it again means a
        // cycle: with a importing b and b importing a, the walk a, b, a stops here.
        if (visiting.count(name) != 0) throw std::runtime_error("import cycle through '" + name + "'");
        if (depth > maxImportDepth) throw std::runtime_error("imports nested too deeply at '" + name + "'");
        auto file = files.find(name);
        if (file == files.end()) {
          const pb::FileDescriptor* known = pb::DescriptorPool::generated_pool()->FindFileByName(name);
          if (known == nullptr) {
            throw std::runtime_error("'" + importer + "' imports '" + name + "', which is not loaded");
          }
          pb::FileDescriptorProto proto;
          known->CopyTo(&proto);
          file = files.emplace(name, std::move(proto)).first;
        }
        visiting.insert(name);
        // Nested visits may insert into files while this loop runs; std::map keeps existing
        // entries where they are, so file and dependency stay valid.
        for (const std::string& dependency : file->second.dependency()) visit(dependency, name, depth + 1);
        visiting.erase(name);
        done.insert(name);
        built.order.push_back(name);
      };
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  for (const std::string& name : names) visit(name, name, 0);

  for (const std::string& name : built.order) {
    FirstError errors;
    if (built.pool->BuildFileCollectingErrors(files.at(name), &errors) == nullptr) {
      throw std::runtime_error(errors.text.empty() ? "cannot build '" + name + "'" : errors.text);
    }
  }
  return built;
}

void ProtoPool::Install(FileMap files, Built built) {
  // The old factory refers to the old pool, so it has to go before the pool is replaced.
  factory_.reset();
  pool_ = std::move(built.pool);
  factory_ = std::make_unique<pb::DynamicMessageFactory>(pool_.get());
  files_ = std::move(files);
  order_ = std::move(built.order);
}

void ProtoPool::Load(std::string_view descriptorSet) {
  if (descriptorSet.size() > INT_MAX) throw std::runtime_error("descriptor set is too large");
  // Damaged sets are reported by the exception; libprotobuf's own log lines about them would only be noise.
  const pb::LogSilencer quiet;
  pb::FileDescriptorSet set;
  if (!set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size()))) {
    throw std::runtime_error("data is not a serialized FileDescriptorSet");
  }
  // Works on a copy, since Build can still fail. A file name that is already present, from an
  // earlier load or earlier in this set, takes the later contents.
  FileMap next = files_;
  for (const pb::FileDescriptorProto& file : set.file()) {
    if (file.name().empty()) throw std::runtime_error("descriptor set holds a file without a name");
    next[file.name()] = file;
  }
  Built built = Build(next);
  Install(std::move(next), std::move(built));
}

bool ProtoPool::Remove(std::string_view typeName) {
  const std::string name = StripDot(typeName);
  const pb::FileDescriptor* file = nullptr;
  if (const pb::Descriptor* message = pool_->FindMessageTypeByName(name)) {
    file = message->file();
  } else if (const pb::EnumDescriptor* enumType = pool_->FindEnumTypeByName(name)) {
    file = enumType->file();
  }
  if (file == nullptr) return false;

  // With order_ a, b, c, where b imports a and c imports b, removing a type of a puts b in the set
  // and then, through b, also c.
  std::set<std::string> removed{file->name()};
  // order_ lists importers after what they import, so one pass reaches every file that depends on it.
  for (const std::string& candidate : order_) {
    for (const std::string& dependency : files_.at(candidate).dependency()) {
      if (removed.count(dependency) != 0) {
        removed.insert(candidate);
        break;
      }
    }
  }
  FileMap next = files_;
  for (const std::string& gone : removed) next.erase(gone);
  Built built = Build(next);
  Install(std::move(next), std::move(built));
  return true;
}

void ProtoPool::Clear() {
  FileMap none;
  Install(std::move(none), Built{std::make_unique<pb::DescriptorPool>(), {}});
}

const pb::Descriptor* ProtoPool::FindMessage(std::string_view name) const {
  return pool_->FindMessageTypeByName(StripDot(name));
}

const pb::EnumDescriptor* ProtoPool::FindEnum(std::string_view name) const {
  return pool_->FindEnumTypeByName(StripDot(name));
}

const pb::Descriptor* ProtoPool::RequireMessage(std::string_view name) const {
  const pb::Descriptor* type = FindMessage(name);
  if (type == nullptr) throw std::runtime_error("unknown message type '" + std::string(name) + "'");
  return type;
}

std::unique_ptr<pb::Message> ProtoPool::NewMessage(const pb::Descriptor* type) {
  // The prototype belongs to the factory; New makes a separate instance owned by the caller, which
  // has to be released before the next Install drops the factory.
  return std::unique_ptr<pb::Message>(factory_->GetPrototype(type)->New());
}

std::vector<ProtoPool::TypeInfo> ProtoPool::Types() const {
  std::vector<TypeInfo> types;
  for (const std::string& name : order_) {
    const pb::FileDescriptor* file = pool_->FindFileByName(name);
    if (file == nullptr) continue;
    for (int i = 0; i < file->enum_type_count(); ++i) {
      types.push_back({FullName(file->enum_type(i)->full_name()), file->enum_type(i)->name(), Kind::Enum});
    }
    for (int i = 0; i < file->message_type_count(); ++i) AddMessageTypes(file->message_type(i), types);
  }
  return types;
}

}  // namespace lua
