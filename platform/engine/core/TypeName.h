#pragma once
// Readable names of C++ types, for messages and for the names components go by.
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name, namespaces and all ("engine::Ref<engine::Camera>"); the raw name where the
// compiler's cannot be demangled.
std::string DemangledTypeName(const std::type_info& type);
// The class name without its namespaces ("Camera"). A template's name is kept whole: its last
// "::" may sit inside the template arguments.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
