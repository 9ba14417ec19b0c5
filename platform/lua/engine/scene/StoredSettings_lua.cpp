#include "platform/engine/scene/StoredSettings.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterStoredSettings(State& state) {
    using engine::StoredSettings;
    lua::Library(state, "StoredSettings")
        .Static("GetInt", [](const std::string& key) { return StoredSettings::GetInt(key); })
        .Static("GetInt", [](const std::string& key, int fallback) { return StoredSettings::GetInt(key, fallback); })
        .Static("GetFloat", [](const std::string& key) { return StoredSettings::GetFloat(key); })
        .Static("GetFloat",
                [](const std::string& key, float fallback) { return StoredSettings::GetFloat(key, fallback); })
        .Static("GetString", [](const std::string& key) { return StoredSettings::GetString(key); })
        .Static("GetString", [](const std::string& key, const std::string& fallback) {
            return StoredSettings::GetString(key, fallback);
        })
        .Static("SetInt", &StoredSettings::SetInt)
        .Static("SetFloat", &StoredSettings::SetFloat)
        .Static("SetString", &StoredSettings::SetString)
        .Static("HasKey", &StoredSettings::HasKey)
        .Static("DeleteKey", &StoredSettings::DeleteKey)
        .Static("DeleteAll", &StoredSettings::DeleteAll)
        .Static("Save", &StoredSettings::Save);
}

}  // namespace lua::bindings
