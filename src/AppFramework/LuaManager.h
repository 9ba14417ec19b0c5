#pragma once
// The manager that owns the application's one Lua state. Its creation makes the state, opens
// the native libraries and binds the exported classes; InitStart gives the state its one search
// folder, starts it and attaches the per-frame driver. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"
#include "platform/lua/State.h"
#include "platform/lua/Value.h"
#include "src/AppFramework/LuaResourceLoader.h"

namespace AppFramework {

class LuaManager : public engine::Behaviour {
public:
    static inline engine::Ref<LuaManager> Instanse;

    // Search folder, state start, per-frame driver. Once, right before DoFile("Main").
    void InitStart();
    // Runs the named script through the loader and returns its results. A missing script
    // fails with "module 'NAME' not found; tried: ..." (lua::State::DoFile).
    std::vector<lua::Value> DoFile(const std::string& filename);
    // Calls a global function; none (after the layer's "Lua function NAME not exists" line)
    // when there is no such function.
    std::optional<std::vector<lua::Value>> CallFunction(const std::string& funcName,
                                                        const std::vector<lua::Value>& args);
    // A full collection, then the release of every reference freed since the last one.
    void LuaGC();
    // Disposes the state; state and loader are none from then on.
    void Close();

    // Keeps the function for calls from outside and returns its number. The same Lua function
    // retained again keeps its number and its one entry.
    int getAndRetainLuaFunction(const lua::Function& func);
    // Ends the keeping: the entry stays, holding none; the handle is not disposed here.
    void unRetainLuaFunction(int reference);
    // {"luaFunctionId": n, ...}: calls the function retained under n with the whole text. Any
    // number not retained (or un-retained) only logs "no luafunc luaref->n".
    void callLuaFunctionWithString(const std::string& json);
    // {"luaFunctionName": "f", ...}: calls the global function f with the whole text.
    void callLuaGlobalFunctionWithString(const std::string& json);

    // The open state, or null after Close.
    lua::State* GetState() const { return state_.get(); }
    LuaResourceLoader* GetLoader() const { return loader_.get(); }
    const std::map<int, lua::Function>& RetainedFunctions() const { return retainedFunctions; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OpenLibs();
    void OpenLuaSocket();
    void OpenCJson();
    void InitLuaPath();
    void StartLooper();
    lua::State& RequireState(const char* operation) const;

    std::shared_ptr<lua::State> state_;
    std::unique_ptr<LuaResourceLoader> loader_;
    std::map<int, lua::Function> retainedFunctions;  // an unset handle: un-retained
};

}  // namespace AppFramework
