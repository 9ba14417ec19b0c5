#pragma once
// The behaviour-tree action and conditional whose events a Lua module handles (LuaTask.h). Twins:
// each has its own `tables`; only LuaAction has clearTables.
#include "platform/engine/behaviour/Task.h"
#include "src/Extends/LuaTask.h"

class LuaAction : public Extends::LuaTask<engine::ActionTask, LuaAction> {
public:
    static constexpr const char* kLuaName = "LuaAction";
    // A new empty dictionary in place of `tables`.
    static void clearTables();
};

class LuaConditional : public Extends::LuaTask<engine::ConditionalTask, LuaConditional> {
public:
    static constexpr const char* kLuaName = "LuaConditional";
};
