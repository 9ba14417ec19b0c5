/*
 * Makes the behaviour-tree tasks and their shared variables usable from Lua. RegisterLuaTasks is
 * the entry point: it binds the variables that hold a function or a table, then both task classes
 * with their cache entries and dictionaries, and last the calls that wrap a plain Lua value in a
 * shared variable. Templates serve the twin classes, and AddHandles walks LuaKeys so that tasks
 * and cache entries offer the same event members.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour/BehaviourTree.h"
#include "platform/lua/Class.h"
#include "platform/lua/Collections.h"
#include "platform/lua/engine/behaviour/AnyValue.h"
#include "src/Extends/LuaAction.h"
#include "src/Extends/SharedLuaValue.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

namespace {

using Extends::LuaKeys;
using Extends::SharedLuaFunction;
using Extends::SharedLuaTable;
using VariableList = std::vector<std::shared_ptr<engine::SharedVariable>>;

// The 19 handles as read/write members of a class whose handles `of` reaches (const or not).
template <class C, class Base, class Of>
void AddHandles(lua::Class<C, Base>& cls, Of of) {
    // The lambdas copy the member pointer, so they don't depend on the loop variable. Setting a
    // member on a cache entry affects tasks that wake later, because Awake copies the handles;
    // setting it on a task affects that task alone.
    for (const auto& key : LuaKeys()) {
        cls.Property(
            key.field, [of, handle = key.handle](const C& self) { return lua::Function(of(self).*handle); },
            [of, handle = key.handle](C& self, lua::Function function) { of(self).*handle = std::move(function); });
    }
}

// Binds one task class under names built from kLuaName; for LuaAction they are "LuaAction",
// "LuaAction.LuaPtrs" and "Dictionary_string_LuaAction_LuaPtrs".
template <class T, class Base>
void RegisterLuaTask(lua::State& state) {
    using Ptrs = typename T::LuaPtrs;
    const std::string name = T::kLuaName;
    lua::Class<Ptrs> ptrs(state, name + ".LuaPtrs");
    // An entry built from Lua gets the table alone and so the default path, which makes a bad key
    // read as 'module.OnUpdate' in the error.
    ptrs.template Constructor<lua::Table>().Variable("luatable", &Ptrs::luatable);
    // The auto& return type matters: plain auto would return a copy and the setter would write to
    // that. It also carries constness over, so one accessor serves getter and setter.
    AddHandles(ptrs, [](auto& entry) -> auto& { return entry; });
    lua::RegisterDictionary<typename T::Tables>(state, "Dictionary_string_" + name + "_LuaPtrs");

    lua::Class<T, Base> task(state, name);
    // A script has to set ScriptPath before the task wakes, since Awake chooses the module by it
    // and a later change leaves the handles as they are.
    task.template Constructor<>()
        .Property("ScriptPath", [](const T& self) { return self.ScriptPath; },
                  [](T& self, std::string path) { self.ScriptPath = std::move(path); })
        .Property("sharedArguments", [](const T& self) { return self.sharedArguments; },
                  [](T& self, std::shared_ptr<VariableList> list) { self.sharedArguments = std::move(list); })
        .StaticVariable("tables", &T::tables);
    AddHandles(task, [](auto& self) -> auto& { return self.handles; });
    // The call is compiled only for a class that has clearTables, which lets LuaConditional use
    // the same template without one.
    if constexpr (requires { T::clearTables(); }) task.Static("clearTables", &T::clearTables);
}

template <class V>
void RegisterSharedLuaValue(lua::State& state) {
    lua::Class<V, engine::SharedVariable>(state, V::kLuaName)
        .template Constructor<>()
        .Property("Value", &V::GetHandle, &V::SetHandle)
        .Method("GetValue", [](const V& variable) { return variable.GetValue(); })
        .Method("SetValue", [](V& variable, const std::any& value) { variable.SetValue(value); })
        .Method("ToString", &V::ToString)
        .ToString(&V::ToString);
}

// The caller names V, and the result is returned as the base type so that one list or tree can
// hold both kinds.
template <class V, class H>
std::shared_ptr<engine::SharedVariable> Holding(H handle) {
    auto variable = std::make_shared<V>();
    variable->mValue = std::move(handle);
    return variable;
}

}  // namespace

void RegisterLuaTasks(lua::State& state) {
    RegisterSharedLuaValue<SharedLuaFunction>(state);
    RegisterSharedLuaValue<SharedLuaTable>(state);
    RegisterLuaTask<LuaAction, engine::ActionTask>(state);
    RegisterLuaTask<LuaConditional, engine::ConditionalTask>(state);

    // A plain function or table stands for a new shared variable holding it.
    lua::Class<engine::BehaviourTree>(state)
        .Method("SetVariable",
                [](engine::BehaviourTree& tree, const std::string& name, lua::Function function) {
                    tree.SetVariable(name, Holding<SharedLuaFunction>(std::move(function)));
                })
        .Method("SetVariable", [](engine::BehaviourTree& tree, const std::string& name, lua::Table table) {
            tree.SetVariable(name, Holding<SharedLuaTable>(std::move(table)));
        });
    // The list is taken by shared pointer and extended in place, so a task that holds it as
    // sharedArguments sees the new variable.
    lua::Class<VariableList>(state)
        .Method("Add", [](const std::shared_ptr<VariableList>& list,
                          lua::Function function) { list->push_back(Holding<SharedLuaFunction>(std::move(function))); })
        .Method("Add", [](const std::shared_ptr<VariableList>& list, lua::Table table) {
            list->push_back(Holding<SharedLuaTable>(std::move(table)));
        });
}

}  // namespace bind
