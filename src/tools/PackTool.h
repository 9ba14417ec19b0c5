#pragma once
// Builds a game's packaged folder from its source tree (docs/pack-tool.md): scripts as
// "<LuaPath>/<module>.lua.bytes", one resource pack per folder of the pack root and the manifest
// pack, protobuf data files, md5 names and scrambling, the md5 list, "files.txt" and its LZMA
// form. The output is what first-launch extraction, the script loader, the pack loader and the
// protobuf reader expect; nothing in it is written by hand.
//
// The folder is built beside OUT_DIR and moved into place only once complete, so a failed run
// leaves the previous output as it was. OUT_DIR must be absent, empty or an earlier output of
// this tool (it carries a marker file); anything else is refused rather than overwritten.
#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class PackTool {
public:
    // Everything that stops a build: bad settings, a malformed source file, an output folder
    // that is not ours. The message starts with "pack: " and names the file at fault.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::string_view SettingsFileName = "pack.json";
    static constexpr std::string_view MarkerFileName = ".gamehost-pack";
    static constexpr std::string_view FileListName = "files.txt";
    static constexpr std::string_view PackedFileListName = "files.txt.zip.bytes";
    // The prefix the pack loader gives every pack name a script asks for, lower-cased.
    static constexpr std::string_view PackPrefix = "res/";

    // The build's settings, from SRC_DIR/pack.json; every key is optional (defaults below are
    // the framework's own start values).
    struct Settings {
        std::string PbxorKey;  // AppConst::DefaultPbxorKey
        bool usexor = false;   // scramble every listed file with its stored name
        bool md5names = true;  // store files under md5 names and write the md5 list
        std::string ExtName = ".vostrid.bytes";
        std::string Dependence_file = "StreamingAssets.bytes";
        std::string LuaPath = "lua";
        std::string PbPath = "pb";
        std::string ConfName = "config.json";
        // Source folders, relative to SRC_DIR; a missing one is empty.
        std::string scripts = "lua";
        std::string packs = "res";
        std::string protobuf = "pb";
        // Pack folder -> the pack folders it needs directly (names compared without case).
        std::map<std::string, std::vector<std::string>> dependencies;
        // Further files (relative to SRC_DIR) copied unchanged to the same place in OUT_DIR.
        std::vector<std::string> copy;
        // Compile every script once, so a syntax error stops the build.
        bool checkScripts = true;

        Settings();
        // SRC_DIR/pack.json, or the defaults when there is none.
        static Settings Load(const std::filesystem::path& sourceDir);
        // Unknown keys and values of the wrong type are errors; `origin` names the text in them.
        static Settings Parse(std::string_view json, const std::string& origin);
    };

    enum class FileKind { Script, Pack, Manifest, ProtobufData, FileList, Md5List, Copied };

    struct OutputFile {
        FileKind kind;
        std::string path;        // the logical path: the md5 list's key (the copied file's own path)
        std::string storedName;  // its name in OUT_DIR
        std::string md5;         // of the bytes as written
        std::size_t size = 0;
    };

    struct Result {
        std::vector<OutputFile> files;  // in the order written
        std::string md5ListName;        // empty without md5 names
        std::size_t scripts = 0;
        std::size_t packs = 0;  // the manifest pack not included
        std::size_t protobufFiles = 0;

        const OutputFile* Find(std::string_view logicalPath) const;
    };

    // Builds OUT_DIR from SRC_DIR with SRC_DIR's settings, or with the settings given.
    static Result Run(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir);
    static Result Run(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                      const Settings& settings);

    // The names the readers derive, so tests and tools agree with them.
    // "res/" + the folder lower-cased + ExtName.
    static std::string PackLogicalName(std::string_view packFolder, const Settings& settings);
    // LuaPath + "/" + module + ".lua.bytes"; the module keeps its case.
    static std::string ScriptLogicalName(std::string_view module, const Settings& settings);
    // PbPath + "/" + the file's path lower-cased + ".bytes".
    static std::string ProtobufLogicalName(std::string_view file, const Settings& settings);
    // The md5 of the logical path with md5 names, else the logical path itself.
    static std::string StoredName(std::string_view logicalPath, const Settings& settings);
    // md5(PbxorKey) + ".bytes".
    static std::string Md5ListName(const Settings& settings);
};

}  // namespace tools
