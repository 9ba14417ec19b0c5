#include "src/tools/PackTool.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/ImageCodec.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/Strings.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/Util.h"

namespace tools {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using AppFramework::Util;

namespace {

[[noreturn]] void Fail(const std::string& message) { throw PackTool::Error("pack: " + message); }

// The same lower-casing the pack loader applies to the names scripts give.
using engine::Lower;

std::string HexMd5(const Bytes& bytes) {
    return Util::md5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes ReadFile(const fs::path& path, const std::string& shown) {
    try {
        return engine::ReadFileBytes(path);
    } catch (const std::runtime_error&) {
        Fail(shown + ": cannot be read");
    }
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Fail(path.string() + ": cannot be written");
}

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Hidden files (".DS_Store", ".gitkeep") are editor and VCS leftovers, never game content.
bool IsHidden(const fs::path& relative) {
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (!name.empty() && name.front() == '.' && name != "." && name != "..") return true;
    }
    return false;
}

// Folder links are followed, but one that leads to a folder holding it would be walked for ever.
bool LinksBackUp(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::canonical(link, ec);
    if (ec) return false;
    const fs::path at = fs::canonical(link.parent_path(), ec);
    if (ec) return false;
    const fs::path up = at.lexically_relative(target);
    return !up.empty() && (up.begin() == up.end() || *up.begin() != "..");
}

// Regular files below `folder`, as "/"-separated relative paths in byte order, hidden ones left out.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), folder);
        if (IsHidden(relative)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink() && it->is_directory() && LinksBackUp(it->path())) {
            Fail(it->path().string() + ": a folder link that leads back to a folder holding it");
        }
        if (it->is_regular_file()) files.push_back(relative.generic_string());
    }
    if (ec) Fail(folder.string() + ": cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A relative path that stays inside its folder.
bool IsInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    for (const auto& part : fs::path(relative))
        if (part == "..") return false;
    return true;
}

bool Contains(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

// ---- Settings

std::string StringValue(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(where + " must be a non-empty string");
    return value.get<std::string>();
}

bool BoolValue(const nlohmann::json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where + " must be true or false");
    return value.get<bool>();
}

std::vector<std::string> StringList(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array()) Fail(where + " must be an array of strings");
    std::vector<std::string> out;
    for (const auto& item : value) out.push_back(StringValue(item, where + " entry"));
    return out;
}

// ---- Pack contents

struct Kind {
    std::string_view suffix;  // of the source file; stripped to ".<kind>" in the stored path
    engine::AssetType type;
};
// Sidecar JSON files carry the kinds that have no file format of their own.
constexpr Kind jsonKinds[] = {
    {".sprite.json", engine::AssetType::Sprite},     {".atlas.json", engine::AssetType::SpriteAtlas},
    {".mat.json", engine::AssetType::Material},      {".font.json", engine::AssetType::Font},
    {".prefab.json", engine::AssetType::Prefab},     {".scene.json", engine::AssetType::Scene},
};

bool IsImage(std::string_view path) {
    const std::string lower = Lower(path);
    return lower.ends_with(".png") || lower.ends_with(".jpg") || lower.ends_with(".jpeg");
}

const Kind* JsonKind(std::string_view path) {
    const std::string lower = Lower(path);
    for (const Kind& kind : jsonKinds)
        if (lower.ends_with(kind.suffix)) return &kind;
    return nullptr;
}

// Checks every script's syntax with a state of its own, so a broken script stops the build
// instead of the game.
class ScriptChecker {
public:
    ScriptChecker() : L_(luaL_newstate()) {
        if (!L_) Fail("no Lua state for the script check");
    }
    ~ScriptChecker() { lua_close(L_); }
    ScriptChecker(const ScriptChecker&) = delete;
    ScriptChecker& operator=(const ScriptChecker&) = delete;

    void Check(const Bytes& source, const std::string& shown) {
        const std::string chunk = "@" + shown;
        int status = luaL_loadbuffer(L_, reinterpret_cast<const char*>(source.data()), source.size(), chunk.c_str());
        std::string message = status == 0 ? std::string() : lua_tostring(L_, -1);
        lua_settop(L_, 0);
        if (status != 0) Fail(message);
    }

private:
    lua_State* L_;
};

// Writes the output folder's files and records them.
class Builder {
public:
    Builder(const fs::path& source, const fs::path& target, const PackTool::Settings& settings)
        : source_(source), target_(target), settings_(settings) {}

    PackTool::Result Build() {
        CopyConfig();
        for (const std::string& file : settings_.copy) Copy(file);
        AddScripts();
        AddPacks();
        AddProtobufData();
        AddFileList();
        if (settings_.md5names) AddMd5List();
        WriteFile(target_ / PackTool::MarkerFileName, ToBytes("written by gamehost pack; rebuilt on every run\n"));
        return std::move(result_);
    }

private:
    // A file the first launch copies: stored under its stored name, scrambled with it.
    void AddListed(PackTool::FileKind kind, const std::string& logical, Bytes bytes) {
        if (!logicalNames_.insert(logical).second) Fail(logical + ": two source files give this packaged path");
        const std::string stored = PackTool::StoredName(logical, settings_);
        if (settings_.usexor) bytes = Util::Xor(bytes, stored);
        Emit(kind, logical, stored, bytes);
        listed_.push_back(result_.files.back());
    }

    void Emit(PackTool::FileKind kind, const std::string& logical, const std::string& stored, const Bytes& bytes) {
        // Without md5 names a stored name is a path built from settings; it must not reach past OUT_DIR.
        if (!IsInside(stored)) Fail(stored + ": lies outside the output folder");
        if (!storedNames_.insert(stored).second) Fail(stored + ": two output files would share this name");
        WriteFile(target_ / stored, bytes);
        result_.files.push_back({kind, logical, stored, HexMd5(bytes), bytes.size()});
    }

    void CopyConfig() {
        const fs::path file = source_ / settings_.ConfName;
        if (!fs::is_regular_file(file)) Fail(settings_.ConfName + ": the game's configuration is missing from " + source_.string());
        Bytes bytes = ReadFile(file, settings_.ConfName);
        // Start-up refuses a configuration without a numeric "main_version"; refuse it here first.
        nlohmann::json config = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (config.is_discarded()) Fail(settings_.ConfName + ": not valid JSON");
        if (!config.is_object() || !config.contains("main_version") || !config["main_version"].is_number()) {
            Fail(settings_.ConfName + ": needs a numeric \"main_version\"");
        }
        Emit(PackTool::FileKind::Copied, settings_.ConfName, settings_.ConfName, bytes);
    }

    void Copy(const std::string& file) {
        if (!IsInside(file)) Fail(std::string(PackTool::SettingsFileName) + ": \"copy\" entry " + file + " leaves the source folder");
        const fs::path path = source_ / file;
        if (!fs::is_regular_file(path)) Fail(file + ": listed in \"copy\" but not a file in " + source_.string());
        Emit(PackTool::FileKind::Copied, file, fs::path(file).generic_string(), ReadFile(path, file));
    }

    void AddScripts() {
        const fs::path folder = source_ / settings_.scripts;
        if (!IsFolder(folder)) return;
        std::unique_ptr<ScriptChecker> checker;
        if (settings_.checkScripts) checker = std::make_unique<ScriptChecker>();
        for (const std::string& file : FilesBelow(folder)) {
            if (!file.ends_with(".lua")) continue;
            const std::string shown = settings_.scripts + "/" + file;
            Bytes bytes = ReadFile(folder / file, shown);
            if (checker) checker->Check(bytes, shown);
            const std::string module = file.substr(0, file.size() - 4);
            AddListed(PackTool::FileKind::Script, PackTool::ScriptLogicalName(module, settings_), std::move(bytes));
            ++result_.scripts;
        }
    }

    void AddPacks() {
        const fs::path root = source_ / settings_.packs;
        std::vector<std::string> folders;
        if (IsFolder(root)) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(root, ec)) {
                const std::string name = entry.path().filename().string();
                if (IsHidden(name)) continue;
                if (!entry.is_directory())
                    Fail(settings_.packs + "/" + name + ": the pack root holds only pack folders, one per pack");
                folders.push_back(name);
            }
            if (ec) Fail(root.string() + ": cannot be listed: " + ec.message());
            std::sort(folders.begin(), folders.end());
        }
        // Logical name of each folder, checked for clashes once lower-cased.
        std::map<std::string, std::string> byLower;
        for (const std::string& folder : folders) {
            auto [it, added] = byLower.emplace(Lower(folder), folder);
            if (!added) Fail(settings_.packs + ": the pack folders " + it->second + " and " + folder + " give one pack name");
        }
        std::vector<engine::AssetBundleManifest::Pack> manifest;
        for (const std::string& folder : folders) {
            manifest.push_back({PackTool::PackLogicalName(folder, settings_), Dependencies(folder, byLower)});
        }
        for (const auto& [folder, deps] : settings_.dependencies) {
            if (!byLower.count(Lower(folder)))
                Fail(std::string(PackTool::SettingsFileName) + ": \"dependencies\" names no pack folder " + folder);
        }
        for (const std::string& folder : folders) {
            AddListed(PackTool::FileKind::Pack, PackTool::PackLogicalName(folder, settings_), BuildPack(folder));
            ++result_.packs;
        }
        Bytes manifestPack;
        try {
            manifestPack = engine::AssetBundleBuilder(settings_.Dependence_file).AddManifest(manifest).Build();
        } catch (const std::exception& e) {
            Fail(std::string(PackTool::SettingsFileName) + ": \"dependencies\": " + e.what());
        }
        AddListed(PackTool::FileKind::Manifest, settings_.Dependence_file, std::move(manifestPack));
    }

    std::vector<std::string> Dependencies(const std::string& folder, const std::map<std::string, std::string>& byLower) {
        std::vector<std::string> out;
        for (const auto& [key, deps] : settings_.dependencies) {
            if (Lower(key) != Lower(folder)) continue;
            for (const std::string& dep : deps) {
                auto it = byLower.find(Lower(dep));
                if (it == byLower.end())
                    Fail(std::string(PackTool::SettingsFileName) + ": pack " + folder + " depends on " + dep + ", which is no pack folder");
                std::string name = PackTool::PackLogicalName(it->second, settings_);
                if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
            }
        }
        return out;
    }

    Bytes BuildPack(const std::string& folder) {
        const fs::path dir = source_ / settings_.packs / folder;
        const std::string shownDir = settings_.packs + "/" + folder;
        const std::vector<std::string> files = FilesBelow(dir);
        std::size_t scenes = 0;
        for (const std::string& file : files) {
            const Kind* kind = JsonKind(file);
            if (kind && kind->type == engine::AssetType::Scene) ++scenes;
        }
        if (scenes != 0 && scenes != files.size()) {
            Fail(shownDir + ": a pack holds scenes only or no scenes at all");
        }
        engine::AssetBundleBuilder builder(PackTool::PackLogicalName(folder, settings_), scenes != 0);
        for (const std::string& file : files) {
            const std::string shown = shownDir + "/" + file;
            Bytes bytes = ReadFile(dir / file, shown);
            try {
                if (IsImage(file)) {
                    // A texture and the sprite of the whole of it, under one path.
                    engine::ImageCodec::Image image = engine::ImageCodec::Decode(bytes);
                    builder.AddTexture(file, std::move(bytes));
                    builder.AddSprite(file, file,
                                      {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)});
                } else if (const Kind* kind = JsonKind(file)) {
                    builder.Add(kind->type, file.substr(0, file.size() - 5), std::move(bytes));
                } else {
                    builder.AddBytes(file, bytes);
                }
            } catch (const std::exception& e) {
                Fail(shown + ": " + e.what());
            }
        }
        try {
            return builder.Build();
        } catch (const std::exception& e) {
            Fail(shownDir + ": " + e.what());
        }
    }

    void AddProtobufData() {
        const fs::path folder = source_ / settings_.protobuf;
        if (!IsFolder(folder)) return;
        for (const std::string& file : FilesBelow(folder)) {
            Bytes bytes = ReadFile(folder / file, settings_.protobuf + "/" + file);
            // The reader always unscrambles protobuf data with PbxorKey, whatever usexor says.
            AddListed(PackTool::FileKind::ProtobufData, PackTool::ProtobufLogicalName(file, settings_),
                      Util::Xor(bytes, settings_.PbxorKey));
            ++result_.protobufFiles;
        }
    }

    void AddFileList() {
        std::string text;
        for (const auto& file : listed_) text += file.path + "|" + file.md5 + "\n";
        Bytes packed = AppFramework::LzmaCodec::Compress(components::AsBytes(text));
        const std::string logical(PackTool::PackedFileListName);
        if (!logicalNames_.insert(logical).second) Fail(logical + ": a source file takes the file list's name");
        const std::string stored = PackTool::StoredName(logical, settings_);
        if (settings_.usexor) packed = Util::Xor(packed, stored);
        Emit(PackTool::FileKind::FileList, logical, stored, packed);
        fileList_ = result_.files.back();
    }

    void AddMd5List() {
        std::string text;
        for (const auto& file : listed_) text += file.storedName + "|" + file.path + "\n";
        text += fileList_.storedName + "|" + fileList_.path + "\n";
        text += std::string(settings_.usexor ? "True" : "False") + "|usexor\n";
        const std::string name = PackTool::Md5ListName(settings_);
        Emit(PackTool::FileKind::Md5List, name, name, Util::Xor(ToBytes(text), settings_.PbxorKey));
        result_.md5ListName = name;
    }

    fs::path source_;
    fs::path target_;
    const PackTool::Settings& settings_;
    PackTool::Result result_;
    std::vector<PackTool::OutputFile> listed_;  // the entries of files.txt
    PackTool::OutputFile fileList_{};
    std::set<std::string> logicalNames_;
    std::set<std::string> storedNames_{std::string(PackTool::MarkerFileName)};
};

fs::path Normal(const fs::path& path) {
    fs::path out = fs::weakly_canonical(fs::absolute(path));
    if (out.filename().empty()) out = out.parent_path();
    return out;
}

// Refuses an output folder that holds anything this tool did not write.
void CheckOutput(const fs::path& out) {
    std::error_code ec;
    if (!fs::exists(out, ec)) return;
    if (!fs::is_directory(out, ec)) Fail(out.string() + ": exists and is not a folder");
    if (fs::is_empty(out, ec) || fs::is_regular_file(out / PackTool::MarkerFileName, ec)) return;
    Fail(out.string() + ": holds files that gamehost pack did not write; give an empty or new folder");
}

}  // namespace

PackTool::Settings::Settings() : PbxorKey(AppFramework::AppConst::DefaultPbxorKey) {}

PackTool::Settings PackTool::Settings::Load(const fs::path& sourceDir) {
    const fs::path file = sourceDir / SettingsFileName;
    if (!fs::is_regular_file(file)) return Settings();
    Bytes bytes = ReadFile(file, std::string(SettingsFileName));
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), std::string(SettingsFileName));
}

PackTool::Settings PackTool::Settings::Parse(std::string_view text, const std::string& origin) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) Fail(origin + ": not valid JSON");
    if (!json.is_object()) Fail(origin + ": must be a JSON object");
    Settings s;
    for (const auto& [key, value] : json.items()) {
        const std::string where = origin + ": \"" + key + "\"";
        if (key == "PbxorKey") s.PbxorKey = StringValue(value, where);
        else if (key == "usexor") s.usexor = BoolValue(value, where);
        else if (key == "md5names") s.md5names = BoolValue(value, where);
        else if (key == "ExtName") s.ExtName = StringValue(value, where);
        else if (key == "Dependence_file") s.Dependence_file = StringValue(value, where);
        else if (key == "LuaPath") s.LuaPath = StringValue(value, where);
        else if (key == "PbPath") s.PbPath = StringValue(value, where);
        else if (key == "ConfName") s.ConfName = StringValue(value, where);
        else if (key == "scripts") s.scripts = StringValue(value, where);
        else if (key == "packs") s.packs = StringValue(value, where);
        else if (key == "protobuf") s.protobuf = StringValue(value, where);
        else if (key == "copy") s.copy = StringList(value, where);
        else if (key == "checkScripts") s.checkScripts = BoolValue(value, where);
        else if (key == "dependencies") {
            if (!value.is_object()) Fail(where + " must map pack folders to arrays of pack folders");
            for (const auto& [pack, deps] : value.items()) s.dependencies[pack] = StringList(deps, where + " of " + pack);
        } else {
            Fail(where + " is not a setting of the pack tool");
        }
    }
    // Scrambled files are keyed by their md5 names, and only the md5 list can say they are scrambled.
    if (s.usexor && !s.md5names) Fail(origin + ": \"usexor\" needs \"md5names\"");
    for (const std::string* folder : {&s.scripts, &s.packs, &s.protobuf, &s.ConfName})
        if (!IsInside(*folder)) Fail(origin + ": " + *folder + " must be a path inside the source folder");
    return s;
}

const PackTool::OutputFile* PackTool::Result::Find(std::string_view logicalPath) const {
    for (const auto& file : files)
        if (file.path == logicalPath) return &file;
    return nullptr;
}

std::string PackTool::PackLogicalName(std::string_view packFolder, const Settings& settings) {
    std::string name = std::string(PackPrefix) + Lower(packFolder);
    if (!name.ends_with(settings.ExtName)) name += settings.ExtName;
    return name;
}

std::string PackTool::ScriptLogicalName(std::string_view module, const Settings& settings) {
    return settings.LuaPath + "/" + std::string(module) + ".lua.bytes";
}

std::string PackTool::ProtobufLogicalName(std::string_view file, const Settings& settings) {
    return settings.PbPath + "/" + Lower(file) + ".bytes";
}

std::string PackTool::StoredName(std::string_view logicalPath, const Settings& settings) {
    return settings.md5names ? Util::md5(logicalPath) : std::string(logicalPath);
}

std::string PackTool::Md5ListName(const Settings& settings) { return Util::md5(settings.PbxorKey) + ".bytes"; }

PackTool::Result PackTool::Run(const fs::path& sourceDir, const fs::path& outDir) {
    return Run(sourceDir, outDir, Settings::Load(sourceDir));
}

PackTool::Result PackTool::Run(const fs::path& sourceDir, const fs::path& outDir, const Settings& settings) {
    if (!IsFolder(sourceDir)) Fail(sourceDir.string() + ": no such source folder");
    const fs::path source = Normal(sourceDir);
    const fs::path out = Normal(outDir);
    if (out == source || Contains(out, source)) Fail(out.string() + ": the output folder cannot hold the sources");
    for (const std::string* folder : {&settings.scripts, &settings.packs, &settings.protobuf}) {
        if (Contains(Normal(source / *folder), out)) Fail(out.string() + ": the output folder lies inside the sources");
    }
    CheckOutput(out);

    const std::string pid = std::to_string(::getpid());
    const std::string name = out.filename().string();
    const fs::path building = out.parent_path() / ("." + name + ".packing-" + pid);
    const fs::path previous = out.parent_path() / ("." + name + ".previous-" + pid);
    std::error_code ec;
    fs::remove_all(building, ec);
    fs::create_directories(building, ec);
    if (ec) Fail(building.string() + ": cannot be created: " + ec.message());
    Result result;
    try {
        result = Builder(source, building, settings).Build();
        if (fs::exists(out)) fs::rename(out, previous);
        fs::rename(building, out);
    } catch (...) {
        fs::remove_all(building, ec);
        if (!fs::exists(out, ec) && fs::exists(previous, ec)) fs::rename(previous, out, ec);
        throw;
    }
    fs::remove_all(previous, ec);
    return result;
}

}  // namespace tools
