#pragma once
// Holds the standard library's file functions to the run's folders (engine::RunFolders): io.open
// for writing, io.output with a name, os.remove and os.rename check their paths first and raise a
// Lua error naming the path when it would leave them; os.tmpname makes its file in the run's
// temporary folder instead of the system's. Reading is left as it is. os.execute, io.popen and the
// ffi library reach the system directly and are not held.
#include <lua.hpp>

namespace lua {

// The io and os libraries must be open.
void InstallFileGuard(lua_State* L);

}  // namespace lua
