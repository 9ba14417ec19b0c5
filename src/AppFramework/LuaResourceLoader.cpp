/*
 * Forwards script reads to LuaFileLoader and repeats the base constructor's registration as the
 * current instance.
 */
#include "src/AppFramework/LuaResourceLoader.h"

namespace AppFramework {

LuaResourceLoader::LuaResourceLoader() { SetInstance(this); }

std::optional<LuaFileLoader::Bytes> LuaResourceLoader::ReadFile(const std::string& name) {
    return LuaFileLoader::ReadFile(name);
}

}  // namespace AppFramework
