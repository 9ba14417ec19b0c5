#pragma once
// The one-shot Lua callback of the routines that end with a call into Lua (web requests,
// screen captures): the function runs once if it can still be reached, and its handle is
// disposed afterwards in every case, a raising callback included, so no reference is left
// behind in the registry. The Lua error still goes on to the caller.
#include "platform/lua/Function.h"

namespace AppFramework {

template <class... A>
void CallOnceAndDispose(lua::Function& function, const A&... args) {
    struct DisposeFunction {
        lua::Function& function;
        ~DisposeFunction() { function.Dispose(); }
    } dispose{function};
    if (!function.IsAlive()) return;
    function.BeginPCall();
    (function.Push(args), ...);
    function.PCall();
    function.EndPCall();
}

}  // namespace AppFramework
