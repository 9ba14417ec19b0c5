#include "src/AppFramework/AppConst.h"

#include "src/AppFramework/AppHost.h"

namespace AppFramework {

std::string AppConst::FrameworkRoot() { return AppHost::Current().DataPath() + "/" + AppName; }

void AppConst::ResetToInitialValues() {
    DebugMode = true;
    IsOpenUpdate = false;
    LuaByteCode = false;
    PbxorKey = std::string(DefaultPbxorKey);
    AppName = "AppFramework";
    ExtName = ".vostrid.bytes";
    AssetDir = "StreamingAssets";
    Dependence_file = "StreamingAssets.bytes";
    LuaTempDir = "Lua/";
    path2md5_Map.reset();
    md52path_Map.reset();
    usexor = false;
    ConfName = "config.json";
    LuaPath = "lua";
    PbPath = "pb";
    ResPath = "res";
    DebugLuaDir.reset();
    DebugPbDir.reset();
    DebugResDir.reset();
    agent_name.reset();
}

std::string AppConst::ToString() const { return "AppFramework.AppConst"; }

}  // namespace AppFramework
