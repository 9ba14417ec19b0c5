// AppFramework.AppConst for scripts: every setting as a static variable, New and tostring.
//
// What a script may assign: booleans to the switches and strings to the texts. The texts that
// start as none (DebugLuaDir, DebugPbDir, DebugResDir, agent_name) also take nil; the others
// refuse it, since their readers build paths from them. The path maps take a
// Dictionary_string_string (shared, so later changes through it are seen), a Lua table of
// strings (copied) or nil (no map). FrameworkRoot is read-only.
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/StringDictionary_lua.h"
#include "src/AppFramework/UtilitiesLua.h"

#include "platform/lua/Class.h"

namespace AppFramework {

namespace {

template <std::shared_ptr<AppConst::PathMap>* Setting>
void AddPathMap(lua::Class<AppConst>& cls, const char* name) {
    cls.StaticProperty(
        name, [] { return *Setting; }, [](StringDictionaryArg arg) { *Setting = std::move(arg.map); });
}

}  // namespace

void RegisterAppConstLua(lua::State& state) {
    lua::Class<AppConst> cls(state, "AppFramework.AppConst");
    cls.Constructor<>();
    cls.StaticVariable("DebugMode", &AppConst::DebugMode)
        .StaticVariable("IsOpenUpdate", &AppConst::IsOpenUpdate)
        .StaticVariable("LuaByteCode", &AppConst::LuaByteCode)
        .StaticVariable("PbxorKey", &AppConst::PbxorKey)
        .StaticVariable("AppName", &AppConst::AppName)
        .StaticVariable("ExtName", &AppConst::ExtName)
        .StaticVariable("AssetDir", &AppConst::AssetDir)
        .StaticVariable("Dependence_file", &AppConst::Dependence_file)
        .StaticVariable("LuaTempDir", &AppConst::LuaTempDir);
    AddPathMap<&AppConst::path2md5_Map>(cls, "path2md5_Map");
    AddPathMap<&AppConst::md52path_Map>(cls, "md52path_Map");
    cls.StaticVariable("usexor", &AppConst::usexor)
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

}  // namespace AppFramework
