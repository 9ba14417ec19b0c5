#pragma once

// Tables of cases for the protobuf module tests: each case is a Lua chunk and the text of what it returns,
// or "error: " and the message it raises.

#include "tests/lua/ModuleLuaState.h"

#include <initializer_list>

// Lua helpers the cases and tests use: results(...) renders values (tables with sorted keys, strings quoted
// with decimal escapes), run_case(code) runs a chunk, pb_hex(s) gives upper-case hex pairs, and
// damage(s, hits) garbles some bytes of s and sometimes cuts it short.
inline const char* const protoCaseHelpers = R"lua(
  local function show(v)
    if type(v) == "string" then
      return '"' .. v:gsub('[%c"\\\128-\255]', function(c) return "\\" .. c:byte() end) .. '"'
    end
    if type(v) ~= "table" then return tostring(v) end
    local n, count = #v, 0
    for _ in pairs(v) do count = count + 1 end
    if n > 0 and count == n then
      local out = {}
      for i = 1, n do out[i] = show(rawget(v, i)) end
      return "{" .. table.concat(out, ",") .. "}"
    end
    local keys = {}
    for k in pairs(v) do keys[#keys + 1] = k end
    table.sort(keys, function(a, b)
      if type(a) == type(b) and type(a) ~= "boolean" then return a < b end
      return type(a) < type(b)
    end)
    local out = {}
    for _, k in ipairs(keys) do
      local key = type(k) == "string" and k:match("^[%a_][%w_]*$") and k or "[" .. show(k) .. "]"
      out[#out + 1] = key .. "=" .. (rawget(v, k) == v and "<self>" or show(rawget(v, k)))
    end
    return "{" .. table.concat(out, ",") .. "}"
  end
  function results(...)
    local out = {}
    for i = 1, select("#", ...) do out[i] = show((select(i, ...))) end
    return table.concat(out, ", ")
  end
  function run_case(code)
    local chunk = assert(loadstring(code))
    local packed = {n = 0}
    local ok, err = pcall(function()
      local function keep(...) packed = {n = select("#", ...), ...} end
      keep(chunk())
    end)
    -- LuaJIT names a C function by its caller's frame; under pcall, as scripts mostly meet it, that is '?'.
    if not ok then return "error: " .. tostring(err):gsub("^[^:]*:%d+: ", ""):gsub("to '[^']*' %(", "to '?' (") end
    return results(unpack(packed, 1, packed.n))
  end
  function pb_hex(s) return (s:gsub(".", function(c) return string.format("%02X ", c:byte()) end):gsub(" $", "")) end
  function damage(s, hits)
    local bytes = {s:byte(1, -1)}
    for _ = 1, hits do bytes[math.random(#bytes)] = math.random(0, 255) end
    if math.random(4) == 1 then
      for _ = 1, math.random(#bytes) do table.remove(bytes) end
    end
    return string.char(unpack(bytes))
  end
)lua";

struct ProtoCase {
  const char* code;
  const char* expected;
};

inline void RunCases(ModuleLuaState& lua, std::initializer_list<ProtoCase> cases) {
  for (const ProtoCase& c : cases) {
    lua_pushstring(lua.L, c.code);
    lua_setglobal(lua.L, "case_code");
    EXPECT_EQ(lua.Eval("return run_case(case_code)"), c.expected) << c.code;
  }
}
