-- A small Lua-side protobuf runtime over "protobuf.c", written for the tests and the benchmark: it plays the
-- part of the Lua half games ship with that module, calling it the way that half does (one environment and
-- gc object per state, writers per encode, callback decoding into lazy tables, default tables from empty
-- readers, cached patterns).
local c = require "protobuf.c"
local M = assert(protobuf, "protobuf.c registers the global table protobuf")
assert(M.c == c)

local P = c._env_new()
local GC = c._gc(P)
M.env, M.gc = P, GC

function M.lasterror() return c._last_error(P) end
function M.register(bytes) c._env_register(P, bytes) end
function M.register_file(path)
  local f = assert(io.open(path, "rb"))
  local bytes = f:read "*a"
  f:close()
  c._env_register(P, bytes)
end
function M.check(typename, field)
  if field == nil then return c._env_type(P, typename) end
  return c._env_type(P, typename, field) ~= 0
end
function M.enum_id(enum_type, name) return c._env_enum_id(P, enum_type, name) end

-- ---- encoding ----

local encode_message
local writers = {
  [1] = c._wmessage_integer,
  [2] = c._wmessage_real,
  [3] = function(w, k, v) c._wmessage_integer(w, k, v and 1 or 0) end,
  [4] = c._wmessage_string,
  [5] = c._wmessage_string,
  [6] = function(w, k, v, sub) encode_message(c._wmessage_message(w, k), sub, v) end,
  [7] = c._wmessage_int64,
  [8] = c._wmessage_int32,
  [9] = c._wmessage_string,
  [10] = c._wmessage_int52,
  [11] = c._wmessage_uint52,
}

function encode_message(w, typename, t)
  for k, v in pairs(t) do
    local code, sub = c._env_type(P, typename, k)
    assert(code ~= 0, k)
    local write = writers[code % 128]
    if code >= 128 then
      for _, e in ipairs(v) do write(w, k, e, sub) end
    else
      write(w, k, v, sub)
    end
  end
end

function M.encode(typename, t, func, ...)
  local w = c._wmessage_new(P, typename)
  encode_message(w, typename, t)
  if func then
    local buffer, length = c._wmessage_buffer(w)
    local result = func(buffer, length, ...)
    c._wmessage_delete(w)
    return result
  end
  local s = c._wmessage_buffer_string(w)
  c._wmessage_delete(w)
  return s
end

-- ---- decoding ----

local default_table
local lazy_mt = {}

local function expand(t)
  local typename, bytes = rawget(t, 1), rawget(t, 2)
  t[1], t[2] = nil, nil
  setmetatable(t, default_table(typename))
  c._decode(P, function(sub, data) return setmetatable({sub, data}, lazy_mt) end, t, typename, bytes)
end

lazy_mt.__index = function(t, key)
  expand(t)
  return t[key]
end

local function on_message(typename, bytes) return setmetatable({typename, bytes}, lazy_mt) end

local empty_readers = {}
local function empty_reader(typename)
  local r = empty_readers[typename]
  if not r then
    r = c._rmessage_new(P, typename, "")
    c._add_rmessage(GC, r)
    empty_readers[typename] = r
  end
  return r
end

local readers = {
  [1] = c._rmessage_integer,
  [2] = c._rmessage_real,
  [3] = function(r, k) return c._rmessage_integer(r, k, 0) ~= 0 end,
  [4] = c._rmessage_string,
  [5] = c._rmessage_string,
  [7] = c._rmessage_int64,
  [8] = c._rmessage_int32,
  [9] = c._rmessage_string,
  [10] = c._rmessage_int52,
  [11] = c._rmessage_uint52,
}

local defaults = {}
function default_table(typename)
  local mt = defaults[typename]
  if mt then return mt end
  mt = {}
  mt.__index = function(t, key)
    local code, sub = c._env_type(P, typename, key)
    assert(code ~= 0, key)
    if code >= 128 then
      local v = {}
      rawset(t, key, v)
      return v
    elseif code == 6 then
      local v = setmetatable({}, default_table(sub))
      rawset(t, key, v)
      return v
    end
    return readers[code](empty_reader(typename), key, 0)
  end
  defaults[typename] = mt
  return mt
end

function M.decode(typename, bytes, length)
  local t = {}
  if c._decode(P, on_message, t, typename, bytes, length) then
    return setmetatable(t, default_table(typename))
  end
  return false, c._last_error(P)
end

function M.default(typename, t)
  local mt = default_table(typename)
  if t == nil then return mt end
  for k, v in pairs(t) do
    local code, sub = c._env_type(P, typename, k)
    if code == 6 and type(v) == "table" then
      M.default(sub, v)
    elseif code == 6 + 128 and type(v) == "table" then
      for _, e in ipairs(v) do M.default(sub, e) end
    end
  end
  return setmetatable(t, mt)
end

function M.extract(t)
  if type(t) ~= "table" then return end
  local typename, bytes = rawget(t, 1), rawget(t, 2)
  if type(typename) == "string" and type(bytes) == "string" and c._env_type(P, typename) then expand(t) end
  for _, v in pairs(t) do M.extract(v) end
end

-- ---- patterns ----

local pattern_specs = {[1] = "%d", [2] = "%F", [3] = "%d", [4] = "%d", [5] = "%s", [6] = "%s", [7] = "%D",
                       [8] = "%d", [9] = "%s", [10] = "%D", [11] = "%D"}
local pattern_chars = {[1] = "i", [2] = "r", [3] = "b", [4] = "i", [5] = "s", [6] = "m", [7] = "x", [8] = "p",
                       [9] = "s", [10] = "d", [11] = "u"}
local patterns = {}

local function pattern_of(pattern)
  local p = patterns[pattern]
  if p then return p end
  local typename, names = pattern:match "^(%S+)%s*(.*)$"
  local cformat, compact = {}, {}
  for name in names:gmatch "%S+" do
    local code = c._env_type(P, typename, name)
    assert(code ~= 0, code)
    local base = code % 128
    cformat[#cformat + 1] = name .. " " .. (code >= 128 and "%a" or pattern_specs[base])
    compact[#compact + 1] = code >= 128 and pattern_chars[base]:upper() or pattern_chars[base]
  end
  local format = table.concat(compact)
  p = {c._pattern_new(P, typename, "@" .. table.concat(cformat, " ")), format, c._pattern_size(format)}
  c._add_pattern(GC, p[1])
  patterns[pattern] = p
  return p
end

function M.pack(pattern, ...)
  local p = pattern_of(pattern)
  return c._pattern_pack(p[1], p[2], p[3], ...)
end

function M.unpack(pattern, bytes, length)
  local p = pattern_of(pattern)
  return c._pattern_unpack(p[1], p[2], p[3], bytes, length)
end

return M
