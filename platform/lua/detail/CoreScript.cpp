#include "platform/lua/detail/Scripts.h"

namespace lua::detail {

// Index functions are Lua so that the JIT can fold member lookups into traces; only
// property accessors and errors cross into C.
const char* const kCoreScript = R"lua(
local M = {}

function M.instanceIndex(members, getters, missing)
  return function(self, k)
    local m = members[k]
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(self) end
    return missing(self, k)
  end
end

function M.instanceNewIndex(setters, badset)
  return function(self, k, v)
    local s = setters[k]
    if s ~= nil then return s(self, v) end
    return badset(self, k, v)
  end
end

function M.staticIndex(getters, base)
  if base == nil then
    return function(t, k)
      local g = getters[k]
      if g ~= nil then return g() end
      return nil
    end
  end
  return function(t, k)
    local g = getters[k]
    if g ~= nil then return g() end
    return base[k]
  end
end

function M.staticNewIndex(setters, badset)
  return function(t, k, v)
    local s = setters[k]
    if s ~= nil then return s(v) end
    return badset(t, k, v)
  end
end

return M
)lua";

}  // namespace lua::detail
