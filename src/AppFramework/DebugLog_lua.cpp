// AppFramework.DebugLog for scripts: the Enabled switch (read and written) and the two writers.
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/UtilitiesLua.h"

#include "platform/lua/Library.h"

namespace AppFramework {

void RegisterDebugLogLua(lua::State& state) {
    lua::Library(state, "AppFramework.DebugLog")
        .StaticProperty(
            "Enabled", [] { return DebugLog::Enabled.load(); }, [](bool on) { DebugLog::Enabled = on; })
        .Static("Log", [](std::string_view text) { DebugLog::Log(text); })
        .Static("LogError", [](std::string_view text) { DebugLog::LogError(text); });
}

}  // namespace AppFramework
