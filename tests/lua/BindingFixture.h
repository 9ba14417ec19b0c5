/*
 * Serves Lua scripts from memory and runs them in a started state, sorting each log line into
 * errors or infos. The loader registers itself as the ScriptLoader instance when it is built, so a
 * test only has to declare one and fill its files and patterns. Run, Eval and ErrorOf all go
 * through the state's DoString, with ErrorOf built on Eval.
 */
#pragma once
// Shared pieces of the binding tests: an in-memory script loader, a fixture with a
// started state and a log capture, and small helpers to run Lua.
#include "platform/lua/Log.h"
#include "platform/lua/ScriptLoader.h"
#include "platform/lua/State.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bindingtest {

// Scripts by name ("ui/main"), searched under patterns like "/game/?.lua".
class MemoryLoader : public lua::ScriptLoader {
public:
    MemoryLoader() { SetInstance(this); }

    std::map<std::string, std::string> files;
    std::vector<std::string> patterns;
    std::vector<std::string> reads;
    int disposed = 0;

    std::optional<std::string> FindFile(const std::string& name, std::string* mappedName) override {
        if (mappedName) mappedName->clear();
        std::string bare = Bare(name);
        if (!files.count(bare) || patterns.empty()) return std::nullopt;
        // Only the front pattern names the found file, so the order of patterns matters.
        return Replace(patterns.front(), bare);
    }
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name) override {
        // Logged before the lookup, so a failed read counts too.
        reads.push_back(name);
        auto it = files.find(Bare(name));
        if (it == files.end()) return std::nullopt;
        return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    }
    std::vector<std::string> TriedFiles(const std::string& name) override {
        std::vector<std::string> tried;
        for (const auto& p : patterns) tried.push_back(Replace(p, Bare(name)));
        return tried;
    }
    bool AddSearchPath(const std::string& pattern, bool front) override {
        // A known pattern keeps its place, even when front asks for another one.
        for (const auto& p : patterns)
            if (p == pattern) return false;
        patterns.insert(front ? patterns.begin() : patterns.end(), pattern);
        return true;
    }
    bool RemoveSearchPath(const std::string& pattern) override { return std::erase(patterns, pattern) > 0; }
    std::string ToPackagePath(const std::string& folder) override { return folder + "/?.lua"; }
    void Dispose() override {
        ++disposed;
        // A loader registered later keeps its place as the instance.
        if (Instance() == this) SetInstance(nullptr);
        patterns.clear();
    }

private:
    static std::string Bare(std::string name) {
        // Keys in files have no extension, so "Main.lua" and "Main" find the same entry.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0) name.resize(name.size() - 4);
        return name;
    }
    static std::string Replace(std::string pattern, const std::string& name) {
        for (std::size_t at; (at = pattern.find('?')) != std::string::npos;) pattern.replace(at, 1, name);
        return pattern;
    }
};

class BindingTest : public ::testing::Test {
protected:
    BindingTest() {
        // Set before Start, so lines logged while the state starts are captured too.
        lua::Log::SetSink([this](lua::Log::Level level, std::string_view line) {
            (level == lua::Log::Level::Error ? errors : infos).emplace_back(line);
        });
        state.Start();
    }
    ~BindingTest() override { lua::Log::SetSink({}); }

    void Run(const std::string& code) { state.DoString(code); }

    template <class T>
    T Eval(const std::string& expression) {
        // Only the first result is converted; an expression that yields no value at all throws.
        auto results = state.DoString("return " + expression);
        if (results.empty()) throw lua::Error("no result");
        return results.front().As<T>();
    }

    // The message of the error the code raises inside Lua, or "" when it runs through.
    std::string ErrorOf(const std::string& code) {
        // The pcall catches runtime errors only. A syntax error in the code breaks the whole
        // chunk, so DoString reports it instead.
        return Eval<std::string>("(function() local ok, e = pcall(function() " + code +
                                 " end) if ok then return '' end return tostring(e) end)()");
    }

    std::vector<std::string> infos, errors;
    lua::State state;
};

}  // namespace bindingtest
