#pragma once
// Turns a script name into the bytes of a Lua chunk: through the search patterns, the path map
// of the first launch and the built-in scripts, unscrambling mapped scripts when the packaged
// files are scrambled. The Lua state reads every script through the current instance.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lua/ScriptLoader.h"

namespace AppFramework {

class LuaFileLoader : public lua::ScriptLoader {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Every construction makes the new loader the instance.
    LuaFileLoader();
    ~LuaFileLoader() override;
    LuaFileLoader(const LuaFileLoader&) = delete;
    LuaFileLoader& operator=(const LuaFileLoader&) = delete;

    // The current loader; a plain LuaFileLoader is made when there is none.
    static LuaFileLoader& Instance();
    // The current loader or null, without making one.
    static LuaFileLoader* TryInstance();

    // Patterns are folder paths ending in a pattern with one "?"; none occurs twice.
    bool AddSearchPath(const std::string& pattern, bool front) override;
    bool RemoveSearchPath(const std::string& pattern) override;
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }

    // The first existing file the patterns give for the name, or none. An absolute name comes
    // back as it is (with ".lua"). With a path map the name is first mapped, and mappedName
    // receives the stored name; a name missing from a present map is std::out_of_range.
    std::optional<std::string> FindFile(const std::string& name, std::string* mappedName) override;
    // What ReadFile looks at for the name, as the game's author knows it: with a path map, the
    // packaged script ("lua/ui/main.lua.bytes in the packaged files", and where it was
    // extracted to when the map has it); without one, each pattern's file; then the built-in
    // resource when ReadFile falls back to it.
    std::vector<std::string> TriedFiles(const std::string& name) override;
    // The script's bytes: the found file, else the built-in resource "lua/<name>.lua", else
    // none; none too for a name a present path map lacks (the built-in fallback is not tried
    // for it). A mapped script is unscrambled with its stored name while AppConst::usexor is on.
    std::optional<Bytes> ReadFile(const std::string& name) override;

    // The search pattern for a folder: forward slashes, one final "/", then "?.lua" in debug
    // mode, "?" with a path map, else "?.lua.bytes" (fixed when called).
    std::string ToPackagePath(const std::string& folder) override;

    // When an instance is recorded, clears it and empties this loader's patterns. The Lua
    // state calls it when it is disposed.
    void Dispose() override;

protected:
    static void SetInstance(LuaFileLoader* loader);

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace AppFramework
