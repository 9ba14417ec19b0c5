/*
 * Keeps the current loader in one atomic pointer, which a loader being destroyed clears only if it
 * still names that loader.
 */
#include "platform/lua/ScriptLoader.h"

#include <atomic>

namespace lua {

namespace {
std::atomic<ScriptLoader*> instance{nullptr};
}

ScriptLoader::~ScriptLoader() {
    ScriptLoader* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

ScriptLoader* ScriptLoader::Instance() { return instance.load(); }
void ScriptLoader::SetInstance(ScriptLoader* loader) { instance.store(loader); }

}  // namespace lua
