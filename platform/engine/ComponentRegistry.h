#pragma once
// Component factories by type name, so scenes and prefabs can create components they only know
// by name. Registration is explicit (call each class's registration at start-up); nothing
// registers itself from a static initialiser.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registering a name again replaces its factory.
    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static bool IsRegistered(std::string_view typeName);
    // std::invalid_argument for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static std::vector<std::string> RegisteredNames();

private:
    ComponentRegistry() = delete;
};

}  // namespace engine
