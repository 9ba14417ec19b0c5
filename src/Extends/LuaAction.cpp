/*
 * Swaps LuaAction's module cache for an empty one; tasks already awake keep their copied handles.
 */
#include "src/Extends/LuaAction.h"

void LuaAction::clearTables() { tables = std::make_shared<Tables>(); }
