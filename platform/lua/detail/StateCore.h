#pragma once
// What a lua::State shares with its handles, class records and thunks. Handles keep it
// alive after the state is closed, so they can tell that it is gone.
#include <lua.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lua {
class State;
}

namespace lua::detail {

struct ClassInfo;
struct RefCore;

enum ValueTypeId { kVector2, kVector3, kVector4, kQuaternion, kColor, kRect, kRay, kBounds, kValueTypeCount };
// The base script's global name of each value type.
inline constexpr const char* kValueTypeNames[kValueTypeCount] = {"Vector2", "Vector3", "Vector4", "Quaternion",
                                                                 "Color",   "Rect",    "Ray",     "Bounds"};

class StateCore : public std::enable_shared_from_this<StateCore> {
public:
    StateCore();
    ~StateCore();
    StateCore(const StateCore&) = delete;
    StateCore& operator=(const StateCore&) = delete;

    // The core of the state that L (or any of its coroutines) belongs to.
    static StateCore* From(lua_State* L) {
        void* ud = nullptr;
        lua_getallocf(L, &ud);
        return static_cast<StateCore*>(ud);
    }

    bool IsOpen() const { return L != nullptr; }
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner; }
    // True when a registry slot may be freed right now: owner thread, state open, and not
    // inside a finalizer that could have interrupted a registry change.
    bool CanUnrefNow() const { return L && OnOwnerThread() && finalizing == 0; }

    void Unref(int ref);        // owner thread, state open
    void DeferUnref(int ref);   // any thread; freed by ReleasePending
    void ReleasePending();      // owner thread
    std::size_t PendingCount();
    void MarkClosed();

    lua_State* L = nullptr;
    State* facade = nullptr;
    std::uint64_t serial;
    std::thread::id owner;
    int finalizing = 0;
    lua_Alloc baseAlloc = nullptr;
    void* baseAllocUd = nullptr;
    bool socketOpen = false;
    std::string lastTraceback;  // written by the message handler, taken by the caller

    // Registry references made at set-up.
    int objectsRef = LUA_NOREF;       // weak-valued: instance id -> userdata
    int sharedRef = LUA_NOREF;        // weak-valued: address -> userdata
    int tracebackRef = LUA_NOREF;     // message handler of protected calls
    lua_CFunction messageHandler = nullptr;  // the same, to know it on the stack
    // A run of calls sharing one message handler (Function::CallIfAliveInRun): its stack index,
    // 0 when none; and how deep such calls are nested, as only the outermost share it.
    int runHandler = 0;
    int runDepth = 0;
    // Moves on whenever a handle is disposed or released or the state closes, so a handle that
    // saw it unchanged since it last found itself usable is still usable.
    std::atomic<std::uint32_t> handleEpoch{1};
    int tokenMetaRef = LUA_NOREF;     // metatable of event tokens
    int requestMetaRef = LUA_NOREF;   // metatable of add/remove requests
    int callableMetaRef = LUA_NOREF;  // metatable of boxed C++ callables
    int factoriesRef = LUA_NOREF;     // index function factories of the core script
    int gcRef = LUA_NOREF;            // __gc, __eq and __tostring shared by every class, so
    int eqRef = LUA_NOREF;            // that == works across classes
    int toStringRef = LUA_NOREF;
    int valueMeta[kValueTypeCount];
    int frameRefs[3] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};

    // Live handles by reference number, so a number can be turned back into its handle.
    std::unordered_map<int, std::weak_ptr<RefCore>> handles;
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    // Engine object class by dynamic type; null when no registered class fits.
    std::unordered_map<std::type_index, ClassInfo*> engineCache;

private:
    std::mutex mutex_;
    std::vector<int> pending_;
    bool closed_ = false;
};

}  // namespace lua::detail
