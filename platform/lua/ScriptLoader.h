#pragma once
// How the binding layer finds and reads scripts. The system's own loader implements this
// and records itself as the instance; require, dofile and loadfile read through it only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lua {

class ScriptLoader {
public:
    virtual ~ScriptLoader();

    // Path of the named script, or none. mappedName receives the stored name when a map applies.
    virtual std::optional<std::string> FindFile(const std::string& name, std::string* mappedName) = 0;
    // Bytes of the named script (names use "/" between folders), or none.
    virtual std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name) = 0;
    // Where the named script was looked for, as a script author names those places (a packaged
    // script by its path in the game's sources, not by its stored name), for not-found messages.
    virtual std::vector<std::string> TriedFiles(const std::string& name) = 0;
    // Search patterns each hold one "?" standing for the script name.
    virtual bool AddSearchPath(const std::string& pattern, bool front) = 0;
    virtual bool RemoveSearchPath(const std::string& pattern) = 0;
    // The search pattern for a folder.
    virtual std::string ToPackagePath(const std::string& folder) = 0;
    // Called once when the state that used it is disposed.
    virtual void Dispose() = 0;

    // The current loader, or null. Not owned; a loader clears it when it goes away.
    static ScriptLoader* Instance();
    static void SetInstance(ScriptLoader* loader);
};

}  // namespace lua
