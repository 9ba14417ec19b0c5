#pragma once
// One LuaJIT state with the binding layer's set-up: standard libraries, require /
// dofile / loadfile through the ScriptLoader instance, print through lua::Log, and the
// records behind exported classes. Main-thread only, except that handles may be dropped
// on any thread (their references are then freed at the next Collect).
#include "platform/lua/Function.h"
#include "platform/lua/StateRef.h"
#include "platform/lua/Table.h"
#include "platform/lua/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace lua {

inline constexpr int RegistryIndex = LUA_REGISTRYINDEX;

class State {
public:
    State();
    ~State();  // disposes
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The raw state; null once disposed.
    lua_State* LuaState() const;
    bool IsOpen() const { return LuaState() != nullptr; }
    // Whether Lua code of this state is running now (a Lua or native frame is on its call
    // stack), as when a script's call reached the host; false once disposed.
    bool IsRunningLua() const;

    // Calls a native library opener and leaves what it returned on the stack.
    void OpenLibrary(lua_CFunction opener);
    // Calls a native library opener and stores its first result as the loaded module `name`, so
    // require finds it; the stack is left as it was.
    void OpenLibraryAs(lua_CFunction opener, const char* name);
    // Fills package.preload: BeginPreload, then RegisterFunction per module, EndPreload.
    void BeginPreload();
    void RegisterFunction(const char* name, lua_CFunction opener);
    void EndPreload();
    // When on, require also finds the socket library's own Lua modules (socket, mime,
    // ltn12 and their submodules), which the program carries, when the loader has no file of
    // that name. "re" (lua-lpeg's) is found that way whatever the setting.
    void SetSocketLibraryOpen(bool open);
    bool IsSocketLibraryOpen() const;

    // Thin stack helpers, so the host can fill the loaded-modules table as it needs.
    void GetField(int index, const char* key);
    void SetField(int index, const char* key);
    void SetTop(int top);
    int GetTop() const;

    // Adds folder (absolute) to the loader's patterns through its ToPackagePath;
    // throws "<folder> is not a full path" otherwise.
    void AddSearchPath(const std::string& folder);
    // Runs the layer's base script (value types and frame events). Once.
    void Start();
    bool IsStarted() const { return started_; }

    // Reads the script through the loader and runs it; returns its results. Throws
    // lua::LoadError "module 'NAME' not found; tried: ..." (the loader's TriedFiles) when the
    // loader has none, or with the Lua message when it does not compile; lua::Error with the
    // Lua message and traceback when running it fails.
    std::vector<Value> DoFile(const std::string& name);
    // The compiled chunk, without running it.
    Function LoadFile(const std::string& name);
    std::vector<Value> DoString(const std::string& chunk, const std::string& chunkName = "=chunk");

    // The global function at a dotted name, or an unset handle (after logging
    // "Lua function NAME not exists" when asked to).
    Function GetFunction(const std::string& name, bool logIfMissing = true);
    // The live handle with this reference number, or an unset handle.
    Function GetFunction(int reference);
    Table GetTable(const std::string& name);
    Table NewTable();

    // lua_gc with the option and data (e.g. LUA_GCCOLLECT, 0).
    int LuaGC(int what, int data);
    // Frees the references of handles dropped or released since the last Collect.
    void Collect();
    // References waiting for the next Collect.
    std::size_t PendingReleases() const;

    // Frame events of the base script: FrameEvents.Update (handlers get the frame time
    // and the unscaled frame time), FrameEvents.LateUpdate (nothing) and
    // FrameEvents.FixedUpdate (the fixed step). Scripts add handlers with
    // FrameEvents.Update:Add(fn[, self]) and take them out with :Remove(fn[, self]).
    // A failing handler is logged through lua::Log and the others still run.
    void DispatchUpdate(float deltaTime, float unscaledDeltaTime);
    void DispatchLateUpdate();
    void DispatchFixedUpdate(float fixedDeltaTime);

    // Closes the virtual machine and disposes the loader. Exactly once; later calls and
    // handles still held see a closed state.
    void Dispose();

    // The State whose lua_State (or coroutine) this is, or null.
    static State* From(lua_State* L);
    // A handle that outlives the state safely.
    StateRef Ref() const { return StateRef(core_); }

private:
    void SetUp();

    std::shared_ptr<detail::StateCore> core_;
    bool started_ = false;
};

}  // namespace lua
