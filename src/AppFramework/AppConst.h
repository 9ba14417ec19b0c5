#pragma once
// The process-wide settings and derived paths that every manager reads and scripts read and write.
// Nothing here is saved and nothing is checked: a script may set any value at any time.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace AppFramework {

class AppConst {
public:
    using PathMap = std::unordered_map<std::string, std::string>;

    // The build's scrambling key for the md5 list and protobuf data. It must equal the key the
    // pack tool used, so a game's settings and the pack tool both start from this one text.
    static constexpr std::string_view DefaultPbxorKey = "gh-pb-7c1e";

    static inline bool DebugMode = true;
    static inline bool IsOpenUpdate = false;
    static inline bool LuaByteCode = false;
    static inline std::string PbxorKey{DefaultPbxorKey};
    static inline std::string AppName = "AppFramework";
    static inline std::string ExtName = ".vostrid.bytes";
    static inline std::string AssetDir = "StreamingAssets";
    static inline std::string Dependence_file = "StreamingAssets.bytes";
    static inline std::string LuaTempDir = "Lua/";
    // Logical path -> stored (md5) name, and back; absent until an md5 list has been read.
    static inline std::shared_ptr<PathMap> path2md5_Map;
    static inline std::shared_ptr<PathMap> md52path_Map;
    static inline bool usexor = false;
    static inline std::string ConfName = "config.json";
    static inline std::string LuaPath = "lua";
    static inline std::string PbPath = "pb";
    static inline std::string ResPath = "res";
    static inline std::optional<std::string> DebugLuaDir;
    static inline std::optional<std::string> DebugPbDir;
    static inline std::optional<std::string> DebugResDir;
    static inline std::optional<std::string> agent_name;

    // The application data folder + "/" + AppName, computed on each read so it follows AppName.
    static std::string FrameworkRoot();

    // The settings as scripts see them, in their fixed order; the last one is read-only.
    static constexpr std::array<std::string_view, 21> SettingNames{
        "DebugMode", "IsOpenUpdate", "LuaByteCode", "PbxorKey", "AppName", "ExtName", "AssetDir",
        "Dependence_file", "LuaTempDir", "path2md5_Map", "md52path_Map", "usexor", "ConfName",
        "LuaPath", "PbPath", "ResPath", "DebugLuaDir", "DebugPbDir", "DebugResDir", "agent_name",
        "FrameworkRoot"};

    // Puts every setting back to its value at process start.
    static void ResetToInitialValues();

    // Instances carry nothing: every setting is static and shared.
    std::string ToString() const;
};

}  // namespace AppFramework
