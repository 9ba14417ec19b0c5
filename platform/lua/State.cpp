/*
 * Owns a Lua state from creation to disposal and gives the host its ways in. Construction opens
 * the standard libraries, and SetUp then stores the handler, weak tables and metatables in the
 * registry and puts the layer's own searcher, dofile, loadfile and print in place. Start comes
 * later and runs the base script once, keeping its frame functions and value types. Methods share
 * a StateCore whose L is null once the state is closed; those that go through Open throw then.
 * Functions called by Lua report failure as Lua errors, while host calls throw C++ exceptions.
 */
#include "platform/lua/State.h"

#include "platform/engine/core/FailureReport.h"
#include "platform/lua/Error.h"
#include "platform/lua/FileGuard.h"
#include "platform/lua/Log.h"
#include "platform/lua/ScriptLoader.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/Scripts.h"
#include "platform/lua/modules/NativeModules.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace lua {

namespace {

using detail::StateCore;

// The allocator's user data is the state's core, so any coroutine finds it cheaply.
void* Allocate(void*, void* ptr, std::size_t, std::size_t size) {
    // Lua frees a block by asking for size zero and expects null back, while realloc's behaviour
    // for zero varies between C libraries.
    if (size == 0) {
        std::free(ptr);
        return nullptr;
    }
    return std::realloc(ptr, size);
}

std::string ErrorText(lua_State* L, int idx) {
    if (const char* text = lua_tostring(L, idx)) return text;
    // Reached when the error is neither a string nor a number. luaL_callmeta pushes a result only
    // if the metamethod exists, hence the pop inside.
    if (luaL_callmeta(L, idx, "__tostring")) {
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        if (!text.empty()) return text;
    }
    return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}

// Message handler of the layer's protected calls: keeps the message as it is and puts
// the traceback aside for the caller.
int MessageHandler(lua_State* L) {
    std::string text = ErrorText(L, 1);
    // A message handler runs before the stack unwinds, while the failing frames can still be
    // walked. Level 1 leaves this handler out of the listing.
    luaL_traceback(L, L, nullptr, 1);
    StateCore::From(L)->lastTraceback = lua_tostring(L, -1);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// The base script's frame dispatch: the event's name and the message its handler raised, right
// after the message handler put the traceback aside.
int ReportFrameError(lua_State* L) {
    std::string traceback;
    // Swapping also empties the stored traceback, so a later error cannot be logged with this one.
    traceback.swap(StateCore::From(L)->lastTraceback);
    const std::string where = std::string(luaL_optstring(L, 1, "frame event")) + " handler";
    Log::Error(engine::DescribeScriptFailure(where, ErrorText(L, 2), traceback));
    return 0;
}

// The "@" tells Lua that the chunk name is a file name. Both "ui/Main" and "ui/Main.lua" give
// "@ui/Main.lua".
std::string ChunkName(const std::string& name) { return "@" + (name.ends_with(".lua") ? name : name + ".lua"); }

// "module 'NAME' not found; tried: a, b": the name as it was asked for.
std::string NotFound(const std::string& name, const std::vector<std::string>& tried) {
    std::string text = "module '" + name + "' not found";
    if (tried.empty()) return text + ": no script loader is set";
    text += "; tried: ";
    for (std::size_t i = 0; i < tried.size(); ++i) text += (i ? ", " : "") + tried[i];
    return text;
}

// Pushes the compiled chunk of the script, or throws the layer's not-found message.
void LoadScript(lua_State* L, const std::string& name) {
    ScriptLoader* loader = ScriptLoader::Instance();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (loader) bytes = loader->ReadFile(name);
    if (!bytes) throw LoadError(NotFound(name, loader ? loader->TriedFiles(name) : std::vector<std::string>{}));
    std::string chunk = ChunkName(name);
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(), chunk.c_str()) != 0) {
        // The text is copied before the pop, after which Lua may collect it.
        std::string message = ErrorText(L, -1);
        lua_pop(L, 1);
        throw LoadError(message);
    }
}

// Leaves the chunk (true) or the failure message (false) on the stack.
bool TryLoadScript(lua_State* L, const char* name) {
    // A C++ exception must not run through Lua's own frames, so it ends here as a string. Callers
    // raise lua_error only after this returns, when the exception and the locals of LoadScript are
    // gone.
    try {
        LoadScript(L, name);
        return true;
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        return false;
    }
}

int LuaDoFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    if (!TryLoadScript(L, name)) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // The name is in slot 1 and the chunk was in slot 2, where its results now begin. A script
    // returning two values leaves the top at 3, so 2 is returned.
    return lua_gettop(L) - 1;
}

int LuaLoadFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    if (TryLoadScript(L, name)) return 1;
    lua_pushnil(L);
    // Slips nil under the message, giving the usual pair of nil and error text.
    lua_insert(L, -2);
    return 2;
}

bool IsSocketModule(const std::string& name) {
    for (const char* root : {"socket", "mime", "ltn12"}) {
        std::string r = root;
        // The added dot keeps the match to whole parts: "socket.http" belongs to "socket", but
        // "socketlib" does not.
        if (name == r || name.rfind(r + ".", 0) == 0) return true;
    }
    return false;
}

// The Lua halves of the libraries linked into the program, as it carries them: the socket library's once
// the host has opened it, "re" of lua-lpeg always (it requires "lpeg", which the host opens).
const EmbeddedScript* LinkedLibraryScript(lua_State* L, const std::string& name) {
    if (IsSocketModule(name) && !StateCore::From(L)->socketOpen) return nullptr;
    return FindEmbeddedScript(name);
}

// package.loaders entry: modules come from the loader with "." read as "/", then from the linked
// libraries' own scripts, so a game's file of the same name wins. Pushes the chunk (returns 1), or
// the failure message (returns -1): the searcher is the last one, so a module it does not find is
// not found, and the message names the module and every place tried.
int SearchModule(lua_State* L, const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '.') c = '/';
    ScriptLoader* loader = ScriptLoader::Instance();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (loader) bytes = loader->ReadFile(path);
    // For "ui.Main" the path is "ui/Main" and the chunk "@ui/Main.lua"; an embedded script brings
    // its own chunk name instead.
    std::string chunk = ChunkName(path);
    // Only a view, so bytes has to stay alive until luaL_loadbuffer has read it.
    std::string_view source;
    if (bytes) {
        source = std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    } else if (const EmbeddedScript* script = LinkedLibraryScript(L, name)) {
        source = std::string_view(reinterpret_cast<const char*>(script->data), script->size);
        chunk = script->chunkName;
    } else {
        const std::string failure = NotFound(name, loader ? loader->TriedFiles(path) : std::vector<std::string>{});
        lua_pushlstring(L, failure.data(), failure.size());
        return -1;
    }
    if (luaL_loadbuffer(L, source.data(), source.size(), chunk.c_str()) != 0) {
        // substr(1) drops the "@" that ChunkName puts in front.
        std::string failure = "error loading module '" + name + "' from file '" + chunk.substr(1) + "':\n\t" + ErrorText(L, -1);
        lua_pop(L, 1);
        lua_pushlstring(L, failure.data(), failure.size());
        return -1;
    }
    return 1;
}

int LuaSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    int n;
    try {
        n = SearchModule(L, name);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        n = -1;
    }
    // Raised outside the try block with only a pointer and an int alive here, because lua_error
    // may jump past C++ destructors. SearchModule returns a code for the same reason.
    if (n < 0) return lua_error(L);
    return n;
}

int LuaPrint(lua_State* L) {
    int n = lua_gettop(L);
    luaL_Buffer buffer;
    lua_getglobal(L, "tostring");
    luaL_buffinit(L, &buffer);
    for (int i = 1; i <= n; ++i) {
        // tostring sits at n + 1. Both indexes are absolute because the buffer may keep pieces of
        // text on the stack between rounds.
        lua_pushvalue(L, n + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) luaL_addchar(&buffer, '\t');
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    std::size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    Log::Info(std::string_view(text, size));
    return 0;
}

bool IsToken(lua_State* L, int idx) {
    // Nothing is pushed when there is no metatable, so this return needs no pop; past it there are
    // two values to remove.
    if (!lua_getmetatable(L, idx)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->tokenMetaRef);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

// token + fn and token - fn: an add or remove request for the assignment to carry out.
int TokenRequest(lua_State* L, bool add) {
    // The metamethod also runs for fn + token, so the token may be either operand. 3 - token gives
    // the other one: 1 and 2 swap.
    int token = IsToken(L, 1) ? 1 : 2;
    int fn = 3 - token;
    if (lua_type(L, fn) != LUA_TFUNCTION) {
        lua_getfield(L, token, "event");
        return luaL_error(L, "only a Lua function can be %s event %s", add ? "added to" : "removed from",
                          lua_tostring(L, -1));
    }
    // The table only describes the change; no handler is added or removed here.
    lua_createtable(L, 0, 3);
    lua_pushvalue(L, token);
    lua_setfield(L, -2, "token");
    lua_pushboolean(L, add);
    lua_setfield(L, -2, "add");
    lua_pushvalue(L, fn);
    lua_setfield(L, -2, "fn");
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->requestMetaRef);
    lua_setmetatable(L, -2);
    return 1;
}
int TokenAdd(lua_State* L) { return TokenRequest(L, true); }
int TokenSub(lua_State* L) { return TokenRequest(L, false); }
int TokenToString(lua_State* L) {
    lua_getfield(L, 1, "event");
    lua_pushfstring(L, "event %s", lua_tostring(L, -1));
    return 1;
}

int NewWeakTable(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Runs an embedded chunk in protected mode with nargs arguments already pushed above
// where the chunk goes; leaves one result.
void RunEmbedded(lua_State* L, const char* source, const char* name, int nargs) {
    // base is the slot of the first argument. With a top of 5 and one argument it is 5; the two
    // inserts then give handler 5, chunk 6, argument 7. Once the handler is removed, the result is
    // in slot 5.
    int base = lua_gettop(L) - nargs + 1;
    if (luaL_loadbuffer(L, source, std::strlen(source), name) != 0) {
        std::string message = ErrorText(L, -1);
        // Drops the arguments along with the message.
        lua_settop(L, base - 1);
        throw Error(message);
    }
    lua_insert(L, base);
    detail::PushMessageHandler(L);
    lua_insert(L, base);
    detail::ProtectedCall(L, base, nargs, 1);
    lua_remove(L, base);
}

}  // namespace

State::State() : core_(std::make_shared<StateCore>()) {
    // The core is the allocator's user data, so it must live at least as long as L.
    lua_State* L = lua_newstate(&Allocate, core_.get());
    if (!L) throw Error("cannot create a Lua state");
    core_->L = L;
    core_->facade = this;
    // A constructor that throws gets no destructor call, so the half-built state is closed here.
    try {
        luaL_openlibs(L);
        InstallFileGuard(L);
        SetUp();
    } catch (...) {
        Dispose();
        throw;
    }
}

State::~State() { Dispose(); }

void State::SetUp() {
    lua_State* L = core_->L;
    StackGuard guard(L);
    lua_pushcfunction(L, &MessageHandler);
    core_->tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
    core_->messageHandler = &MessageHandler;
    // Weak values let both tables list objects without keeping them from being collected.
    core_->objectsRef = NewWeakTable(L);
    core_->sharedRef = NewWeakTable(L);
    detail::InstallSharedMetamethods(L);

    lua_newtable(L);
    lua_pushcfunction(L, &TokenAdd);
    lua_setfield(L, -2, "__add");
    lua_pushcfunction(L, &TokenSub);
    lua_setfield(L, -2, "__sub");
    lua_pushcfunction(L, &TokenToString);
    lua_setfield(L, -2, "__tostring");
    core_->tokenMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    core_->requestMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);

    // Scripts come from the loader only: keep the preload searcher, replace the rest.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_createtable(L, 2, 0);
    // Entry 1 of the standard table looks in package.preload, which is where RegisterFunction puts
    // its openers.
    lua_rawgeti(L, -2, 1);
    lua_rawseti(L, -2, 1);
    lua_pushcfunction(L, &LuaSearcher);
    lua_rawseti(L, -2, 2);
    // The stack holds package, the old table and the new one, so -3 is package.
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);
    lua_register(L, "dofile", &LuaDoFile);
    lua_register(L, "loadfile", &LuaLoadFile);
    lua_register(L, "print", &LuaPrint);

    // The "=" makes Lua show the rest of the chunk name as it stands in messages.
    RunEmbedded(L, detail::kCoreScript, "=gluabind.core", 0);
    core_->factoriesRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

lua_State* State::LuaState() const { return core_->L; }

namespace {
lua_State* Open(const std::shared_ptr<StateCore>& core) {
    if (!core->L) throw Error("the Lua state is closed");
    return core->L;
}
}  // namespace

void State::OpenLibrary(lua_CFunction opener) {
    lua_State* L = Open(core_);
    int base = lua_gettop(L) + 1;
    detail::PushMessageHandler(L);
    lua_pushcfunction(L, opener);
    // All results of the opener stay on the stack once the handler is removed; OpenLibraryAs
    // depends on that.
    detail::ProtectedCall(L, base, 0, LUA_MULTRET);
    lua_remove(L, base);
}

void State::OpenLibraryAs(lua_CFunction opener, const char* name) {
    lua_State* L = Open(core_);
    const int top = lua_gettop(L);
    OpenLibrary(opener);
    lua_settop(L, top + 1);  // the module: its first result, or nil
    // _LOADED is the table behind package.loaded, so a later require of this name returns the
    // module without a search. Storing nil leaves the name unloaded.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, name);
    lua_settop(L, top);
}

bool State::IsRunningLua() const {
    lua_State* L = LuaState();
    lua_Debug frame;
    // Level 0 is the function now running, so the call fails when nothing is active on the state.
    return L && lua_getstack(L, 0, &frame) != 0;
}

// Leaves package.preload on top of the stack for RegisterFunction to write to, until EndPreload
// pops it. Anything pushed in between must be popped again, or the writes go to the wrong value.
void State::BeginPreload() {
    lua_State* L = Open(core_);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_remove(L, -2);
}

void State::RegisterFunction(const char* name, lua_CFunction opener) {
    lua_State* L = Open(core_);
    lua_pushcfunction(L, opener);
    lua_setfield(L, -2, name);
}

void State::EndPreload() { lua_pop(Open(core_), 1); }

void State::SetSocketLibraryOpen(bool open) { core_->socketOpen = open; }
bool State::IsSocketLibraryOpen() const { return core_->socketOpen; }

void State::GetField(int index, const char* key) { lua_getfield(Open(core_), index, key); }
void State::SetField(int index, const char* key) { lua_setfield(Open(core_), index, key); }
void State::SetTop(int top) { lua_settop(Open(core_), top); }
int State::GetTop() const { return lua_gettop(Open(core_)); }

void State::AddSearchPath(const std::string& folder) {
    if (!std::filesystem::path(folder).is_absolute()) throw Error(folder + " is not a full path");
    ScriptLoader* loader = ScriptLoader::Instance();
    if (!loader) throw Error("no script loader is set");
    // false puts the pattern behind those already listed.
    loader->AddSearchPath(loader->ToPackagePath(folder), false);
}

void State::Start() {
    lua_State* L = Open(core_);
    // Tested after Open, so a closed state throws even if Start has run before.
    if (started_) return;
    StackGuard guard(L);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &MessageHandler);
    lua_setfield(L, -2, "traceback");
    lua_pushcfunction(L, &ReportFrameError);
    lua_setfield(L, -2, "reportError");
    RunEmbedded(L, detail::kBaseScript, "=gluabind.base", 1);
    const char* frames[3] = {"update", "lateUpdate", "fixedUpdate"};
    // luaL_ref pops each function, which brings the script's result table back to -1 for the next
    // field. The slots of frameRefs follow the order of the names.
    for (int i = 0; i < 3; ++i) {
        lua_getfield(L, -1, frames[i]);
        core_->frameRefs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    for (int i = 0; i < detail::kValueTypeCount; ++i) {
        // These globals are read after the base script has run, since it defines the value types.
        lua_getglobal(L, detail::kValueTypeNames[i]);
        core_->valueMeta[i] = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // Set last, so a Start that throws can be called again.
    started_ = true;
}

std::vector<Value> State::DoFile(const std::string& name) {
    lua_State* L = Open(core_);
    StackGuard guard(L);
    int base = guard.Top() + 1;
    detail::PushMessageHandler(L);
    LoadScript(L, name);
    detail::ProtectedCall(L, base, 0, LUA_MULTRET);
    std::vector<Value> results;
    // The handler stays at base, so the results begin one above it. They become handles before the
    // guard clears the stack.
    for (int i = base + 1; i <= lua_gettop(L); ++i) results.push_back(Value::FromStack(L, i));
    return results;
}

Function State::LoadFile(const std::string& name) {
    lua_State* L = Open(core_);
    StackGuard guard(L);
    LoadScript(L, name);
    return Function::FromStack(L, -1);
}

std::vector<Value> State::DoString(const std::string& chunk, const std::string& chunkName) {
    lua_State* L = Open(core_);
    StackGuard guard(L);
    int base = guard.Top() + 1;
    detail::PushMessageHandler(L);
    // The guard removes the handler and Lua's message when this throws.
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) throw Error(ErrorText(L, -1));
    detail::ProtectedCall(L, base, 0, LUA_MULTRET);
    std::vector<Value> results;
    for (int i = base + 1; i <= lua_gettop(L); ++i) results.push_back(Value::FromStack(L, i));
    return results;
}

namespace {
// Pushes the value at a dotted global name (nil when any part is missing).
void PushGlobalPath(lua_State* L, const std::string& name) {
    // One value is on the stack at the start of each round, beginning with the globals table. For
    // "a.b" the first round replaces it with a, the second with the b found in a.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        std::size_t dot = name.find('.', start);
        std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        // A raw read runs no __index, so only fields really present are found.
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}
}  // namespace

Function State::GetFunction(const std::string& name, bool logIfMissing) {
    lua_State* L = LuaState();
    // A closed state counts as a missing function here and does not throw, unlike in GetTable.
    if (L) {
        StackGuard guard(L);
        PushGlobalPath(L, name);
        if (lua_type(L, -1) == LUA_TFUNCTION) return Function(Reference::MakeCore(L, -1));
    }
    if (logIfMissing) Log::Error("Lua function " + name + " not exists");
    return Function();
}

Function State::GetFunction(int reference) {
    lua_State* L = LuaState();
    if (!L) return Function();
    // Only numbers that belong to a live, unreleased handle are accepted, so another registry
    // entry is not taken for a function. The result shares that handle and makes no second
    // reference.
    auto it = core_->handles.find(reference);
    if (it == core_->handles.end()) return Function();
    auto handle = it->second.lock();
    if (!handle || handle->released) return Function();
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    bool isFunction = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 1);
    return isFunction ? Function(std::move(handle)) : Function();
}

Table State::GetTable(const std::string& name) {
    lua_State* L = Open(core_);
    StackGuard guard(L);
    PushGlobalPath(L, name);
    if (lua_type(L, -1) != LUA_TTABLE) return Table();
    return Table(Reference::MakeCore(L, -1));
}

Table State::NewTable() {
    lua_State* L = Open(core_);
    StackGuard guard(L);
    lua_newtable(L);
    return Table(Reference::MakeCore(L, -1));
}

int State::LuaGC(int what, int data) { return lua_gc(Open(core_), what, data); }

void State::Collect() {
    if (core_->L) core_->ReleasePending();
}

std::size_t State::PendingReleases() const { return core_->PendingCount(); }

void State::DispatchUpdate(float deltaTime, float unscaledDeltaTime) {
    // Called only for its check, which throws on a closed state.
    Open(core_);
    Ref().DispatchUpdate(deltaTime, unscaledDeltaTime);
}

void State::DispatchLateUpdate() {
    Open(core_);
    Ref().DispatchLateUpdate();
}

void State::DispatchFixedUpdate(float fixedDeltaTime) {
    Open(core_);
    Ref().DispatchFixedUpdate(fixedDeltaTime);
}

void State::Dispose() {
    lua_State* L = core_->L;
    if (!L) return;
    core_->MarkClosed();
    // lua_close runs the remaining finalizers, so the caches, the classes and the facade are
    // cleared only after it. L was read into a local before the core is marked closed.
    lua_close(L);
    core_->handles.clear();
    core_->engineCache.clear();
    core_->byType.clear();
    core_->classes.clear();
    core_->facade = nullptr;
    if (ScriptLoader* loader = ScriptLoader::Instance()) loader->Dispose();
}

// Gives null once the state has been disposed.
State* State::From(lua_State* L) { return StateCore::From(L)->facade; }

}  // namespace lua
