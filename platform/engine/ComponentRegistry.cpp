/*
 * Maps type names to factories in one process-wide table that Register fills and Create reads. A
 * name must be registered before anything asks for it, and Create hands the new component to its
 * caller, who owns it.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so it exists however early Register is called. The transparent
    // std::less<> lets find take a string_view without building a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    if (typeName.empty()) throw std::invalid_argument("component type name must not be empty");
    if (!factory) throw std::invalid_argument("component factory for '" + typeName + "' is empty");
    Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto found = Factories().find(typeName);
    if (found == Factories().end()) {
        throw std::invalid_argument("unknown component type '" + std::string(typeName) + "'");
    }
    auto component = found->second();
    // A factory may return null; throwing here means callers need no null check.
    if (!component) throw std::runtime_error("factory of '" + std::string(typeName) + "' made no component");
    return component;
}

std::vector<std::string> ComponentRegistry::RegisteredNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& entry : Factories()) names.push_back(entry.first);
    return names;
}

}  // namespace engine
