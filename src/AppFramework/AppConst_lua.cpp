#include <memory>
#include <optional>

#include "platform/lua/Class.h"
#include "src/AppFramework/AppConst.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

namespace {
using AppFramework::AppConst;
using Map = AppConst::PathMap;

// A path map reaches scripts as a table copy, or nil while it is absent; assigning a table
// replaces the map, assigning nil removes it.
std::optional<Map> Read(const std::shared_ptr<Map>& map) {
    if (!map) return std::nullopt;
    return *map;
}
std::shared_ptr<Map> Make(const std::optional<Map>& map) {
    return map ? std::make_shared<Map>(*map) : nullptr;
}
}  // namespace

void RegisterAppConst(lua::State& state) {
    lua::Class<AppConst>(state, "AppFramework.AppConst")
        .Constructor<>()
        .ToString(&AppConst::ToString)
        .StaticVariable("DebugMode", &AppConst::DebugMode)
        .StaticVariable("IsOpenUpdate", &AppConst::IsOpenUpdate)
        .StaticVariable("LuaByteCode", &AppConst::LuaByteCode)
        .StaticVariable("PbxorKey", &AppConst::PbxorKey)
        .StaticVariable("AppName", &AppConst::AppName)
        .StaticVariable("ExtName", &AppConst::ExtName)
        .StaticVariable("AssetDir", &AppConst::AssetDir)
        .StaticVariable("Dependence_file", &AppConst::Dependence_file)
        .StaticVariable("LuaTempDir", &AppConst::LuaTempDir)
        .StaticProperty("path2md5_Map", [] { return Read(AppConst::path2md5_Map); },
                        [](const std::optional<Map>& map) { AppConst::path2md5_Map = Make(map); })
        .StaticProperty("md52path_Map", [] { return Read(AppConst::md52path_Map); },
                        [](const std::optional<Map>& map) { AppConst::md52path_Map = Make(map); })
        .StaticVariable("usexor", &AppConst::usexor)
        .StaticVariable("ConfName", &AppConst::ConfName)
        .StaticVariable("LuaPath", &AppConst::LuaPath)
        .StaticVariable("PbPath", &AppConst::PbPath)
        .StaticVariable("ResPath", &AppConst::ResPath)
        .StaticVariable("DebugLuaDir", &AppConst::DebugLuaDir)
        .StaticVariable("DebugPbDir", &AppConst::DebugPbDir)
        .StaticVariable("DebugResDir", &AppConst::DebugResDir)
        .StaticVariable("agent_name", &AppConst::agent_name)
        .StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot);
}

}  // namespace bind
