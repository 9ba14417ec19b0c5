/*
 * Turns a std::type_info into readable text: the full demangled name first, then, for names
 * without template arguments, just the last part.
 */
#include "platform/engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its buffer with malloc, so the unique_ptr releases it with std::free
    // once the name is copied.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = DemangledTypeName(type);
    if (name.find('<') == std::string::npos) {
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace engine
