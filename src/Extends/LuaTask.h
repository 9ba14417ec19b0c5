#pragma once
// What LuaAction and LuaConditional share: a task whose events are the functions of a Lua module.
// Waking loads the module named by ScriptPath with `require` (through LuaManager.CallFunction),
// once per class and path while the module table lives, and copies the module's 19 event
// functions into the task; every later event calls its function with the task first. Each class
// keeps its own cache of modules, `tables`, from path to LuaPtrs.
//
// Cast errors read "<where>: invalid cast: <what> is not <expected>" (engine::InvalidCastError):
//   "require('bt.walk'): invalid cast: a number is not a table"
//   "bt.walk.OnUpdate: invalid cast: nil is not a TaskStatus"
// A module key holding neither nil nor a function fails with the binding layer's argument error,
// "bad argument #1 to 'bt.walk.OnUpdate' (function expected, got number)".
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour/SharedVariable.h"
#include "platform/engine/behaviour/Task.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/lua/ErrorKinds.h"
#include "platform/lua/Function.h"
#include "platform/lua/OrderedDictionary.h"
#include "platform/lua/Table.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

// The module's event functions, in the order of the module keys.
struct LuaHandles {
    lua::Function OnAwake_lua;
    lua::Function OnBehaviorComplete_lua;
    lua::Function OnBehaviorRestart_lua;
    lua::Function OnCollisionEnter_lua;
    lua::Function OnCollisionEnter2D_lua;
    lua::Function OnCollisionExit_lua;
    lua::Function OnCollisionExit2D_lua;
    lua::Function OnControllerColliderHit_lua;
    lua::Function OnEnd_lua;
    lua::Function OnFixedUpdate_lua;
    lua::Function OnLateUpdate_lua;
    lua::Function OnPause_lua;
    lua::Function OnReset_lua;
    lua::Function OnStart_lua;
    lua::Function OnTriggerEnter_lua;
    lua::Function OnTriggerEnter2D_lua;
    lua::Function OnTriggerExit_lua;
    lua::Function OnTriggerExit2D_lua;
    lua::Function OnUpdate_lua;

    // Each handle from the module key of its name without "_lua"; nil leaves it empty.
    void Fill(const lua::Table& module, const std::string& path);
};

struct LuaKey {
    const char* key;    // "OnAwake"
    const char* field;  // "OnAwake_lua"
    lua::Function LuaHandles::*handle;
};
const std::array<LuaKey, 19>& LuaKeys();

// The module `require(path)` gives, through the running LuaManager.
lua::Table RequireModule(const std::string& path);
// The task status "OnUpdate" answers; status 0 when there is none.
engine::TaskStatus CallUpdate(const lua::Function& update, const std::shared_ptr<engine::Task>& self,
                              const std::string& path);

template <class Base, class Self>
class LuaTask : public Base {
public:
    // The cache entry of one module.
    struct LuaPtrs : LuaHandles {
        lua::Table luatable;
        // path: the module's name, for errors.
        explicit LuaPtrs(lua::Table table, const std::string& path = "module") : luatable(std::move(table)) {
            if (!luatable.IsSet()) throw lua::NullArgumentError(std::string(Self::kLuaName) + ".LuaPtrs.New", "table");
            Fill(luatable, path);
        }
    };
    using Tables = lua::OrderedDictionary<std::shared_ptr<LuaPtrs>>;

    // Shared by every task of the class; never pruned. Replacing or clearing it drops the entries
    // without releasing their handles.
    static inline std::shared_ptr<Tables> tables = std::make_shared<Tables>();

    std::string ScriptPath;
    std::shared_ptr<std::vector<std::shared_ptr<engine::SharedVariable>>> sharedArguments;
    // Copied from the cache entry on waking, fixed from then on.
    LuaHandles handles;

    std::string Describe() const override {
        std::string text = Self::kLuaName;
        return ScriptPath.empty() ? text : text + " '" + ScriptPath + "'";
    }

    void Awake() override {
        if (ScriptPath.empty()) return;
        if (!tables) throw lua::NullReferenceError(std::string(Self::kLuaName) + ".OnAwake", "tables");
        std::shared_ptr<LuaPtrs> entry;
        if (const auto* found = tables->Find(ScriptPath)) entry = *found;
        if (!entry || !entry->luatable.IsAlive()) {
            entry = std::make_shared<LuaPtrs>(RequireModule(ScriptPath), ScriptPath);
            tables->Set(ScriptPath, entry);
        }
        handles = static_cast<const LuaHandles&>(*entry);
        Send(handles.OnAwake_lua);
    }
    engine::TaskStatus Update() override { return CallUpdate(handles.OnUpdate_lua, this->shared_from_this(), ScriptPath); }
    void Start() override { Send(handles.OnStart_lua); }
    void End() override { Send(handles.OnEnd_lua); }
    void Pause(bool paused) override { Send(handles.OnPause_lua, paused); }
    void Reset() override { Send(handles.OnReset_lua); }
    void FixedStep() override { Send(handles.OnFixedUpdate_lua); }
    void LateFrame() override { Send(handles.OnLateUpdate_lua); }
    void BehaviourComplete() override { Send(handles.OnBehaviorComplete_lua); }
    void BehaviourRestart() override { Send(handles.OnBehaviorRestart_lua); }
    void CollisionEnter(const engine::Collision& c) override { Send(handles.OnCollisionEnter_lua, c); }
    void CollisionExit(const engine::Collision& c) override { Send(handles.OnCollisionExit_lua, c); }
    void CollisionEnter2D(const engine::Collision2D& c) override { Send(handles.OnCollisionEnter2D_lua, c); }
    void CollisionExit2D(const engine::Collision2D& c) override { Send(handles.OnCollisionExit2D_lua, c); }
    void TriggerEnter(engine::Component* other) override { Send(handles.OnTriggerEnter_lua, other); }
    void TriggerExit(engine::Component* other) override { Send(handles.OnTriggerExit_lua, other); }
    void TriggerEnter2D(engine::Component* other) override { Send(handles.OnTriggerEnter2D_lua, other); }
    void TriggerExit2D(engine::Component* other) override { Send(handles.OnTriggerExit2D_lua, other); }
    void ControllerHit(const engine::ControllerColliderHit& hit) override {
        Send(handles.OnControllerColliderHit_lua, hit);
    }

private:
    template <class... A>
    void Send(const lua::Function& function, const A&... args) {
        if (!function.IsSet()) return;
        Forwarder::Call(function, this->shared_from_this(), args...);
    }
};

}  // namespace Extends
