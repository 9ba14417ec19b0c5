/*
 * Owns the Lua state from creation to disposal and carries calls between native code and scripts.
 * Awake builds the loader, state, libraries and bindings; InitStart must follow before scripts
 * run, since it supplies the search folder and starts the state. Calls from outside arrive as JSON
 * text naming a retained number or a global function, and the whole text is handed on as the one
 * argument. After Close, operations that go through RequireState throw, while a well-formed JSON
 * call only logs and returns.
 */
#include "src/AppFramework/LuaManager.h"

#include <lua.hpp>

#include <cstdint>
#include <stdexcept>

#include "platform/engine/core/World.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/modules/NativeModules.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LuaBinder.h"
#include "src/AppFramework/Util.h"
#include "src/components/records/JSONObject.h"

namespace AppFramework {

namespace {

// The returned reference points into message, so message must outlive its use. A field of the
// wrong type is refused just like a missing one; operation only names the caller in the exception
// text.
const components::JSONObject& RequireField(const components::JSONObject& message, const char* key,
                                           components::JSONObject::Type type, const char* operation) {
    const components::JSONObject* field = message.GetField(key);
    if (!field || field->GetType() != type) {
        const char* kind = type == components::JSONObject::Type::String ? "a text" : "a number";
        throw std::invalid_argument(std::string(operation) + ": the message has no " + kind + " under \"" + key +
                                    "\"");
    }
    return *field;
}

// One call with the whole message text as the only argument.
void CallWithText(const lua::Function& function, const std::string& text) {
    function.BeginPCall();
    function.Push(text);
    function.PCall();
    function.EndPCall();
}

}  // namespace

// The loader is made before the state because its constructor records it as the instance the state
// reads scripts through. When no binder exists, the throw leaves Instanse, loader_ and state_
// already set.
void LuaManager::Awake() {
    Instanse = this;
    loader_ = std::make_unique<LuaResourceLoader>();
    state_ = std::make_shared<lua::State>();
    OpenLibs();
    // Drops whatever the library openers left on the Lua stack, so binding starts from an empty
    // one.
    state_->SetTop(0);
    LuaBinder* binder = LuaBinder::Instance();
    if (!binder) {
        throw std::logic_error("LuaManager: no Lua binder exists; the scene needs a NewLuaBinder created before it");
    }
    binder->Bind(*state_);
}

void LuaManager::OpenLibs() {
    for (lua_CFunction opener : {&lua::luaopen_pb, &lua::luaopen_protobuf_c, &lua::luaopen_struct, &luaopen_lpeg,
                                 &luaopen_bit, &luaopen_socket_core}) {
        state_->OpenLibrary(opener);
    }
    OpenLuaSocket();
    OpenCJson();
}

void LuaManager::OpenLuaSocket() {
    state_->SetSocketLibraryOpen(true);
    // Preloaded openers do not run here; Lua runs one when a script first requires its name.
    state_->BeginPreload();
    state_->RegisterFunction("socket.core", &luaopen_socket_core);
    state_->RegisterFunction("mime.core", &luaopen_mime_core);
    state_->EndPreload();
}

void LuaManager::OpenCJson() {
    state_->OpenLibraryAs(&luaopen_cjson, "cjson");
    state_->OpenLibraryAs(&luaopen_cjson_safe, "cjson.safe");
}

lua::State& LuaManager::RequireState(const char* operation) const {
    if (!state_) throw std::logic_error(std::string("LuaManager.") + operation + ": the Lua state is closed");
    return *state_;
}

void LuaManager::InitStart() {
    // Called for its check alone: the steps below use state_ directly.
    RequireState("InitStart");
    InitLuaPath();
    state_->Start();
    StartLooper();
}

void LuaManager::InitLuaPath() {
    std::string folder;
    if (AppConst::DebugMode) {
        folder = AppConst::DebugLuaDir.value_or("");
    } else {
        // Mapped scripts lie in the data folder itself, under their stored names.
        folder = Util::DataPath();
        if (!AppConst::path2md5_Map) folder += AppConst::LuaPath;
    }
    state_->AddSearchPath(folder);
}

void LuaManager::StartLooper() {
    // An existing looper is reused, so a repeated start does not put a second driver on the scene
    // object.
    auto* looper = GetComponent<lua::LuaLooper>();
    if (!looper) looper = GetSceneObject().AddComponent<lua::LuaLooper>();
    looper->SetState(state_);
}

std::vector<lua::Value> LuaManager::DoFile(const std::string& filename) { return RequireState("DoFile").DoFile(filename); }

std::optional<std::vector<lua::Value>> LuaManager::CallFunction(const std::string& funcName,
                                                                const std::vector<lua::Value>& args) {
    lua::Function function = RequireState("CallFunction").GetFunction(funcName, true);
    // None means the function does not exist; a function that returns nothing gives an empty
    // vector instead.
    if (!function) return std::nullopt;
    function.BeginPCall();
    for (const lua::Value& arg : args) function.Push(arg);
    function.PCall(LUA_MULTRET);
    std::vector<lua::Value> results;
    const int count = function.ResultCount();
    results.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) results.push_back(function.Result<lua::Value>(i));
    function.EndPCall();
    return results;
}

void LuaManager::LuaGC() {
    lua::State& state = RequireState("LuaGC");
    state.LuaGC(LUA_GCCOLLECT, 0);
    state.Collect();
}

void LuaManager::Close() {
    // A second Close, or OnDestroy after Close, ends here.
    if (!state_) return;
    if (state_->IsRunningLua()) {
        // Lua code of this state is running (a script asked to close it): the virtual machine
        // cannot go under it, so it closes at the end of the frame. It reads as closed at once.
        std::shared_ptr<lua::State> closing = std::move(state_);
        std::shared_ptr<LuaResourceLoader> loader = std::move(loader_);
        engine::World& world = GetWorld();
        // The hook needs its own id to remove itself, but the id exists only once AddPhaseHook
        // returns, so it is read from a shared slot filled afterwards. The captures keep state and
        // loader alive until the hook is removed.
        auto hook = std::make_shared<engine::World::HookId>();
        *hook = world.AddPhaseHook(engine::FramePhase::EndFrame, "LuaManager.Close", [closing, loader, hook, &world] {
            // Still inside Lua at this frame's end: the hook stays registered and tries again at
            // the next one.
            if (closing->IsRunningLua()) return;
            closing->Dispose();
            world.RemovePhaseHook(*hook);
        });
        return;
    }
    // The loader goes last because the state calls the loader's Dispose while being disposed.
    state_->Dispose();
    state_.reset();
    loader_.reset();
}

int LuaManager::getAndRetainLuaFunction(const lua::Function& func) {
    if (!func.IsAlive()) throw std::invalid_argument("getAndRetainLuaFunction: a live Lua function is needed");
    // Each pass from Lua makes a new handle; the same function keeps the number it has.
    for (const auto& [reference, kept] : retainedFunctions) {
        // Emptied entries are skipped, so a function un-retained earlier is entered again under
        // its new handle's number.
        if (kept.IsAlive() && kept == func) return reference;
    }
    const int reference = func.RefNumber();
    retainedFunctions[reference] = func;
    return reference;
}

void LuaManager::unRetainLuaFunction(int reference) { retainedFunctions[reference] = lua::Function(); }

void LuaManager::callLuaFunctionWithString(const std::string& json) {
    // The text and its field are checked before state_, so a bad message throws even after Close.
    components::JSONObject message(json);
    const auto& id = RequireField(message, "luaFunctionId", components::JSONObject::Type::Number,
                                  "callLuaFunctionWithString");
    const auto reference = static_cast<std::int32_t>(id.IntegerValue());
    Util::Log("callLuaFunctionWithString->" + json);
    Util::Log("luaref->" + std::to_string(reference));
    if (!state_) return;
    // Only a function a script retained is called: a bare registry number may have been
    // reused for any other value since.
    auto entry = retainedFunctions.find(reference);
    if (entry == retainedFunctions.end() || !entry->second.IsAlive()) {
        Util::LogError("no luafunc luaref->" + std::to_string(reference));
        return;
    }
    lua::Function function = entry->second;  // the call may un-retain it
    CallWithText(function, json);
}

void LuaManager::callLuaGlobalFunctionWithString(const std::string& json) {
    components::JSONObject message(json);
    const std::string name = RequireField(message, "luaFunctionName", components::JSONObject::Type::String,
                                          "callLuaGlobalFunctionWithString")
                                 .StringValue();
    Util::Log("callLuaGlobalFunctionWithString->" + json);
    Util::Log("luaName->" + name);
    if (!state_) return;
    lua::Function function = state_->GetFunction(name, true);
    if (!function) {
        Util::LogError("no luafunc luaName->" + name);
        return;
    }
    CallWithText(function, json);
}

void LuaManager::OnDestroy() {
    Close();
    // Awake of a newer manager may have replaced the static reference, which must then stay.
    if (Instanse.Get() == this) Instanse = nullptr;
}

}  // namespace AppFramework
