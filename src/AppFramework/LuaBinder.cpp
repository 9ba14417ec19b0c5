#include "src/AppFramework/LuaBinder.h"

#include <stdexcept>

namespace AppFramework {

namespace {
LuaBinder* current = nullptr;
}

LuaBinder::LuaBinder() { current = this; }

LuaBinder::~LuaBinder() {
    if (current == this) current = nullptr;
}

void LuaBinder::Bind(lua::State&) { throw std::logic_error("Please generate MyLuaBinder files first!"); }

LuaBinder* LuaBinder::Instance() { return current; }

}  // namespace AppFramework
