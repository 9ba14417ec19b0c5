#pragma once
// The one place that registers every exported class in a Lua state: one registration file per
// subsystem, each calling the registration beside every class (Name_lua.cpp).
#include "src/AppFramework/LuaBinder.h"

namespace AppFramework {

class MyLuaBinder : public LuaBinder {
public:
    void Bind(lua::State& state) override;
};

}  // namespace AppFramework
