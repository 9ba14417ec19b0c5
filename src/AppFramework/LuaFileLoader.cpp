#include "src/AppFramework/LuaFileLoader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/engine/core/Files.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

namespace {

LuaFileLoader* current = nullptr;
// The loader Instance() made itself; scripts' loaders are owned by whoever built them.
std::unique_ptr<LuaFileLoader> implicitLoader;

bool IsAbsolute(const std::string& name) { return std::filesystem::path(name).is_absolute(); }

std::string ReplaceAll(std::string text, char what, const std::string& with) {
    std::string out;
    out.reserve(text.size() + with.size());
    for (char c : text) {
        if (c == what) out += with;
        else out += c;
    }
    return out;
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string WithoutLuaSuffix(const std::string& name) {
    return name.ends_with(".lua") ? name.substr(0, name.size() - 4) : name;
}

// The key of a script in the path map: "lua/ui/main.lua.bytes".
std::string MapKey(const std::string& bare) { return AppConst::LuaPath + "/" + bare + ".lua.bytes"; }

bool MissingFromMap(const std::string& name) {
    const auto& map = AppConst::path2md5_Map;
    return map && !IsAbsolute(name) && !name.empty() && !map->contains(MapKey(WithoutLuaSuffix(name)));
}

}  // namespace

LuaFileLoader::LuaFileLoader() { SetInstance(this); }

LuaFileLoader::~LuaFileLoader() {
    if (current == this) current = nullptr;
}

void LuaFileLoader::SetInstance(LuaFileLoader* loader) {
    current = loader;
    lua::ScriptLoader::SetInstance(loader);
    // A loader made on demand is no longer needed once another one takes over.
    if (loader && implicitLoader && implicitLoader.get() != loader) implicitLoader.reset();
}

LuaFileLoader& LuaFileLoader::Instance() {
    if (!current) implicitLoader = std::make_unique<LuaFileLoader>();
    return *current;
}

LuaFileLoader* LuaFileLoader::TryInstance() { return current; }

bool LuaFileLoader::AddSearchPath(const std::string& pattern, bool front) {
    if (std::find(searchPaths_.begin(), searchPaths_.end(), pattern) != searchPaths_.end()) return false;
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), pattern);
    return true;
}

bool LuaFileLoader::RemoveSearchPath(const std::string& pattern) {
    auto at = std::find(searchPaths_.begin(), searchPaths_.end(), pattern);
    if (at == searchPaths_.end()) return false;
    searchPaths_.erase(at);
    return true;
}

std::optional<std::string> LuaFileLoader::FindFile(const std::string& name, std::string* mappedName) {
    if (mappedName) mappedName->clear();
    if (name.empty()) return std::string();
    if (IsAbsolute(name)) return name.ends_with(".lua") ? name : name + ".lua";

    std::string lookup = WithoutLuaSuffix(name);
    if (const auto& map = AppConst::path2md5_Map) {
        const std::string key = MapKey(lookup);
        auto entry = map->find(key);
        if (entry == map->end()) throw std::out_of_range("the path map has no entry for '" + key + "'");
        lookup = entry->second;
        if (mappedName) *mappedName = lookup;
    }
    for (const std::string& pattern : searchPaths_) {
        std::string path = ReplaceAll(pattern, '?', lookup);
        if (FileExists(path)) return path;
    }
    return std::nullopt;
}

std::vector<std::string> LuaFileLoader::TriedFiles(const std::string& name) {
    if (IsAbsolute(name)) return {name.ends_with(".lua") ? name : name + ".lua"};
    const std::string bare = WithoutLuaSuffix(name);
    std::vector<std::string> tried;
    if (const auto& map = AppConst::path2md5_Map) {
        const std::string key = MapKey(bare);
        const auto entry = map->find(key);
        if (entry == map->end()) return {key + " in the packaged files"};
        for (const std::string& pattern : searchPaths_) {
            tried.push_back(key + " extracted as " + ReplaceAll(pattern, '?', entry->second));
        }
    } else {
        for (const std::string& pattern : searchPaths_) tried.push_back(ReplaceAll(pattern, '?', bare));
    }
    tried.push_back("the built-in resource lua/" + bare + ".lua");
    return tried;
}

std::optional<LuaFileLoader::Bytes> LuaFileLoader::ReadFile(const std::string& name) {
    if (MissingFromMap(name)) return std::nullopt;
    std::string mappedName;
    std::optional<std::string> path = FindFile(name, &mappedName);
    std::optional<Bytes> bytes;
    if (!path || path->empty() || !FileExists(*path)) {
        // Scripts built into the application, for a name no file matches.
        const std::string file = name.ends_with(".lua") ? name : name + ".lua";
        bytes = AppHost::Current().LoadTextResource("lua/" + file);
    } else {
        bytes = engine::ReadFileBytes(*path);
    }
    if (bytes && AppConst::usexor && !mappedName.empty()) return Util::Xor(*bytes, mappedName);
    return bytes;
}

std::string LuaFileLoader::ToPackagePath(const std::string& folder) {
    std::string pattern;
    pattern.reserve(256);
    pattern = ReplaceAll(folder, '\\', "/");
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    if (AppConst::DebugMode) pattern += "?.lua";
    else if (AppConst::path2md5_Map) pattern += "?";
    else pattern += "?.lua.bytes";
    return pattern;
}

void LuaFileLoader::Dispose() {
    if (!current) return;
    searchPaths_.clear();
    current = nullptr;
    lua::ScriptLoader::SetInstance(nullptr);
}

}  // namespace AppFramework
