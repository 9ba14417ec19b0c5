/*
 * Answers the framework's host calls from the engine's own services, translating its platform and
 * reachability values into the smaller sets the framework knows. Values without a counterpart fall
 * to a default: Other for platforms, NotReachable for networks.
 */
#include "src/AppFramework/EngineAppHost.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/assets/Resources.h"
#include "src/AppFramework/LuaManager.h"

namespace AppFramework {

AppPlatform EngineAppHost::Platform() const {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return AppPlatform::Android;
        case engine::RuntimePlatform::IPhonePlayer: return AppPlatform::IOS;
        case engine::RuntimePlatform::OSXEditor: return AppPlatform::MacEditor;
        default: return AppPlatform::Other;
    }
}

std::string EngineAppHost::DataPath() const { return engine::Application::dataPath(); }

std::string EngineAppHost::PersistentDataPath() const { return engine::Application::persistentDataPath(); }

NetworkReachability EngineAppHost::Reachability() const {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ViaCarrier: return NetworkReachability::ViaCarrierData;
        case engine::NetworkReachability::ViaLocalArea: return NetworkReachability::ViaLocalAreaNetwork;
        default: return NetworkReachability::NotReachable;
    }
}

std::optional<components::Bytes> EngineAppHost::LoadTextResource(const std::string& name) const {
    auto asset = engine::Resources::Load(name);
    // An absent resource becomes nullopt, which a caller can tell from one that is present but
    // empty.
    if (!asset) return std::nullopt;
    return asset->bytes();
}

int EngineAppHost::RandomRange(int min, int max) { return engine::Random::Range(min, max); }

float EngineAppHost::RandomRange(float min, float max) { return engine::Random::Range(min, max); }

void EngineAppHost::ClearMemory() {
    engine::Resources::UnloadUnusedAssets();
    // The Lua host may be absent or may hold no state, and in either case only the assets are
    // unloaded. The pointer is tested first because GetState is called through it.
    if (LuaManager* lua = LuaManager::Instanse.Get(); lua && lua->GetState()) lua->LuaGC();
}

}  // namespace AppFramework
