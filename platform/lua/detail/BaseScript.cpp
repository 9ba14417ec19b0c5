/*
 * Holds the Lua chunk that gives scripts their value types for vectors, rotations, colours and
 * shapes, and the events that run handlers each frame. The chunk expects one argument, a table
 * with traceback and reportError, both read once while it loads. Each value type comes from
 * valueType, so a key missing from a value goes through the class table and then the getters. The
 * sections share local constructors such as v3 and v2, so a section must follow those it builds
 * on. The chunk returns three functions for the host to call, each running the handlers of one
 * event in FrameEvents.
 */
#include "platform/lua/detail/Scripts.h"

namespace lua::detail {

const char* const kBaseScript = R"lua(
local host = ...
local sqrt, abs, sin, cos, acos, asin, atan2 = math.sqrt, math.abs, math.sin, math.cos, math.acos, math.asin, math.atan2
local min, max = math.min, math.max
local setmetatable, getmetatable, rawget, type, format = setmetatable, getmetatable, rawget, type, string.format
local rad2deg, deg2rad = 180 / math.pi, math.pi / 180

local function clamp(v, lo, hi) if v < lo then return lo elseif v > hi then return hi end return v end
local function clamp01(t) return clamp(t, 0, 1) end

-- A value type is a class table that is also the metatable of its values. A missing key
-- of a value is looked up as a method, then as a computed property; a missing key of the
-- class as a constant, made afresh on every read because values are mutable.
local function valueType(getters, constants)
  local class = {}
  class.__index = function(t, k)
    local m = rawget(class, k)
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(t) end
    return nil
  end
  setmetatable(class, {
    __index = function(_, k)
      local c = constants[k]
      if c ~= nil then return c() end
      return nil
    end,
    __call = function(t, ...) return t.New(...) end,
  })
  return class
end

---------------------------------------------------------------- Vector3
local V3get, V3const = {}, {}
local Vector3 = valueType(V3get, V3const)
_G.Vector3 = Vector3
local function v3(x, y, z) return setmetatable({x = x, y = y, z = z}, Vector3) end

function Vector3.New(x, y, z) return v3(x or 0, y or 0, z or 0) end
function Vector3:Set(x, y, z) self.x, self.y, self.z = x or 0, y or 0, z or 0 return self end
function Vector3:Get() return self.x, self.y, self.z end
function Vector3:Clone() return v3(self.x, self.y, self.z) end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b) return v3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end
function Vector3.SqrMagnitude(v) return v.x * v.x + v.y * v.y + v.z * v.z end
function Vector3.Magnitude(v) return sqrt(v.x * v.x + v.y * v.y + v.z * v.z) end
function Vector3.Distance(a, b)
  local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z
  return sqrt(dx * dx + dy * dy + dz * dz)
end
-- In place, like the engine's own; a vector too short to have a direction becomes zero.
function Vector3.Normalize(v)
  local m = sqrt(v.x * v.x + v.y * v.y + v.z * v.z)
  if m > 1e-5 then v.x, v.y, v.z = v.x / m, v.y / m, v.z / m else v.x, v.y, v.z = 0, 0, 0 end
  return v
end
function Vector3.LerpUnclamped(a, b, t) return v3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t) end
function Vector3.Lerp(a, b, t) return Vector3.LerpUnclamped(a, b, clamp01(t)) end
function Vector3.Scale(a, b) return v3(a.x * b.x, a.y * b.y, a.z * b.z) end
function Vector3.Max(a, b) return v3(max(a.x, b.x), max(a.y, b.y), max(a.z, b.z)) end
function Vector3.Min(a, b) return v3(min(a.x, b.x), min(a.y, b.y), min(a.z, b.z)) end
function Vector3.Angle(from, to)
  local d = sqrt(Vector3.SqrMagnitude(from) * Vector3.SqrMagnitude(to))
  if d < 1e-15 then return 0 end
  return acos(clamp(Vector3.Dot(from, to) / d, -1, 1)) * rad2deg
end
function Vector3.ClampMagnitude(v, maxLength)
  local sq = Vector3.SqrMagnitude(v)
  if sq > maxLength * maxLength then
    local f = maxLength / sqrt(sq)
    return v3(v.x * f, v.y * f, v.z * f)
  end
  return v3(v.x, v.y, v.z)
end
function Vector3.MoveTowards(current, target, maxDelta)
  local dx, dy, dz = target.x - current.x, target.y - current.y, target.z - current.z
  local d = sqrt(dx * dx + dy * dy + dz * dz)
  if d <= maxDelta or d == 0 then return v3(target.x, target.y, target.z) end
  local f = maxDelta / d
  return v3(current.x + dx * f, current.y + dy * f, current.z + dz * f)
end
function Vector3.Project(v, normal)
  local sq = Vector3.SqrMagnitude(normal)
  if sq < 1e-15 then return v3(0, 0, 0) end
  local f = Vector3.Dot(v, normal) / sq
  return v3(normal.x * f, normal.y * f, normal.z * f)
end
function Vector3.ProjectOnPlane(v, normal)
  local p = Vector3.Project(v, normal)
  return v3(v.x - p.x, v.y - p.y, v.z - p.z)
end
function Vector3.Reflect(direction, normal)
  local f = -2 * Vector3.Dot(normal, direction)
  return v3(normal.x * f + direction.x, normal.y * f + direction.y, normal.z * f + direction.z)
end
function Vector3.Equals(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
function Vector3:Add(b) self.x, self.y, self.z = self.x + b.x, self.y + b.y, self.z + b.z return self end
function Vector3:Sub(b) self.x, self.y, self.z = self.x - b.x, self.y - b.y, self.z - b.z return self end
function Vector3:Mul(n) self.x, self.y, self.z = self.x * n, self.y * n, self.z * n return self end
function Vector3:Div(n) self.x, self.y, self.z = self.x / n, self.y / n, self.z / n return self end

V3get.magnitude = Vector3.Magnitude
V3get.sqrMagnitude = Vector3.SqrMagnitude
V3get.normalized = function(v) return Vector3.Normalize(v3(v.x, v.y, v.z)) end
V3const.zero = function() return v3(0, 0, 0) end
V3const.one = function() return v3(1, 1, 1) end
V3const.up = function() return v3(0, 1, 0) end
V3const.down = function() return v3(0, -1, 0) end
V3const.left = function() return v3(-1, 0, 0) end
V3const.right = function() return v3(1, 0, 0) end
V3const.forward = function() return v3(0, 0, 1) end
V3const.back = function() return v3(0, 0, -1) end

Vector3.__add = function(a, b) return v3(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return v3(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__mul = function(a, b)
  if type(a) == "number" then return v3(b.x * a, b.y * a, b.z * a) end
  if type(b) == "number" then return v3(a.x * b, a.y * b, a.z * b) end
  return v3(a.x * b.x, a.y * b.y, a.z * b.z)
end
Vector3.__div = function(a, n) return v3(a.x / n, a.y / n, a.z / n) end
Vector3.__unm = function(a) return v3(-a.x, -a.y, -a.z) end
Vector3.__eq = function(a, b)
  local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z
  return dx * dx + dy * dy + dz * dz < 9.999999e-11
end
Vector3.__tostring = function(v) return format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z) end

---------------------------------------------------------------- Vector2
local V2get, V2const = {}, {}
local Vector2 = valueType(V2get, V2const)
_G.Vector2 = Vector2
local function v2(x, y) return setmetatable({x = x, y = y}, Vector2) end

function Vector2.New(x, y) return v2(x or 0, y or 0) end
function Vector2:Set(x, y) self.x, self.y = x or 0, y or 0 return self end
function Vector2:Get() return self.x, self.y end
function Vector2:Clone() return v2(self.x, self.y) end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.SqrMagnitude(v) return v.x * v.x + v.y * v.y end
function Vector2.Magnitude(v) return sqrt(v.x * v.x + v.y * v.y) end
function Vector2.Distance(a, b)
  local dx, dy = a.x - b.x, a.y - b.y
  return sqrt(dx * dx + dy * dy)
end
function Vector2.Normalize(v)
  local m = sqrt(v.x * v.x + v.y * v.y)
  if m > 1e-5 then v.x, v.y = v.x / m, v.y / m else v.x, v.y = 0, 0 end
  return v
end
function Vector2.LerpUnclamped(a, b, t) return v2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t) end
function Vector2.Lerp(a, b, t) return Vector2.LerpUnclamped(a, b, clamp01(t)) end
function Vector2.Scale(a, b) return v2(a.x * b.x, a.y * b.y) end
function Vector2.Max(a, b) return v2(max(a.x, b.x), max(a.y, b.y)) end
function Vector2.Min(a, b) return v2(min(a.x, b.x), min(a.y, b.y)) end
function Vector2.Angle(from, to)
  local d = sqrt(Vector2.SqrMagnitude(from) * Vector2.SqrMagnitude(to))
  if d < 1e-15 then return 0 end
  return acos(clamp(Vector2.Dot(from, to) / d, -1, 1)) * rad2deg
end
function Vector2.MoveTowards(current, target, maxDelta)
  local dx, dy = target.x - current.x, target.y - current.y
  local d = sqrt(dx * dx + dy * dy)
  if d <= maxDelta or d == 0 then return v2(target.x, target.y) end
  return v2(current.x + dx / d * maxDelta, current.y + dy / d * maxDelta)
end
function Vector2.Equals(a, b) return a.x == b.x and a.y == b.y end

V2get.magnitude = Vector2.Magnitude
V2get.sqrMagnitude = Vector2.SqrMagnitude
V2get.normalized = function(v) return Vector2.Normalize(v2(v.x, v.y)) end
V2const.zero = function() return v2(0, 0) end
V2const.one = function() return v2(1, 1) end
V2const.up = function() return v2(0, 1) end
V2const.down = function() return v2(0, -1) end
V2const.left = function() return v2(-1, 0) end
V2const.right = function() return v2(1, 0) end

Vector2.__add = function(a, b) return v2(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return v2(a.x - b.x, a.y - b.y) end
Vector2.__mul = function(a, b)
  if type(a) == "number" then return v2(b.x * a, b.y * a) end
  if type(b) == "number" then return v2(a.x * b, a.y * b) end
  return v2(a.x * b.x, a.y * b.y)
end
Vector2.__div = function(a, n) return v2(a.x / n, a.y / n) end
Vector2.__unm = function(a) return v2(-a.x, -a.y) end
Vector2.__eq = function(a, b)
  local dx, dy = a.x - b.x, a.y - b.y
  return dx * dx + dy * dy < 9.999999e-11
end
Vector2.__tostring = function(v) return format("(%.2f, %.2f)", v.x, v.y) end

---------------------------------------------------------------- Vector4
local V4get, V4const = {}, {}
local Vector4 = valueType(V4get, V4const)
_G.Vector4 = Vector4
local function v4(x, y, z, w) return setmetatable({x = x, y = y, z = z, w = w}, Vector4) end

function Vector4.New(x, y, z, w) return v4(x or 0, y or 0, z or 0, w or 0) end
function Vector4:Set(x, y, z, w) self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 0 return self end
function Vector4:Get() return self.x, self.y, self.z, self.w end
function Vector4:Clone() return v4(self.x, self.y, self.z, self.w) end
function Vector4.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Vector4.SqrMagnitude(v) return Vector4.Dot(v, v) end
function Vector4.Magnitude(v) return sqrt(Vector4.Dot(v, v)) end
function Vector4.Distance(a, b) return Vector4.Magnitude(a - b) end
function Vector4.Normalize(v)
  local m = Vector4.Magnitude(v)
  if m > 1e-5 then v.x, v.y, v.z, v.w = v.x / m, v.y / m, v.z / m, v.w / m else v.x, v.y, v.z, v.w = 0, 0, 0, 0 end
  return v
end
function Vector4.LerpUnclamped(a, b, t)
  return v4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
end
function Vector4.Lerp(a, b, t) return Vector4.LerpUnclamped(a, b, clamp01(t)) end
function Vector4.Scale(a, b) return v4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w) end

V4get.magnitude = Vector4.Magnitude
V4get.sqrMagnitude = Vector4.SqrMagnitude
V4get.normalized = function(v) return Vector4.Normalize(v:Clone()) end
V4const.zero = function() return v4(0, 0, 0, 0) end
V4const.one = function() return v4(1, 1, 1, 1) end

Vector4.__add = function(a, b) return v4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return v4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__mul = function(a, b)
  if type(a) == "number" then return v4(b.x * a, b.y * a, b.z * a, b.w * a) end
  if type(b) == "number" then return v4(a.x * b, a.y * b, a.z * b, a.w * b) end
  return Vector4.Scale(a, b)
end
Vector4.__div = function(a, n) return v4(a.x / n, a.y / n, a.z / n, a.w / n) end
Vector4.__unm = function(a) return v4(-a.x, -a.y, -a.z, -a.w) end
Vector4.__eq = function(a, b) return Vector4.SqrMagnitude(a - b) < 9.999999e-11 end
Vector4.__tostring = function(v) return format("(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w) end

---------------------------------------------------------------- Quaternion
-- Euler angles are degrees applied z first, then x, then y (the engine's order), and
-- read back in [0, 360).
local Qget, Qconst = {}, {}
local Quaternion = valueType(Qget, Qconst)
_G.Quaternion = Quaternion
local function quat(x, y, z, w) return setmetatable({x = x, y = y, z = z, w = w}, Quaternion) end

function Quaternion.New(x, y, z, w) return quat(x or 0, y or 0, z or 0, w or 1) end
function Quaternion:Set(x, y, z, w) self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 1 return self end
function Quaternion:Get() return self.x, self.y, self.z, self.w end
function Quaternion:Clone() return quat(self.x, self.y, self.z, self.w) end
function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end

function Quaternion.Euler(x, y, z)
  if type(x) == "table" then x, y, z = x.x, x.y, x.z end
  local hx, hy, hz = x * deg2rad * 0.5, y * deg2rad * 0.5, z * deg2rad * 0.5
  local sx, cx, sy, cy, sz, cz = sin(hx), cos(hx), sin(hy), cos(hy), sin(hz), cos(hz)
  return quat(cy * sx * cz + sy * cx * sz,
              sy * cx * cz - cy * sx * sz,
              cy * cx * sz - sy * sx * cz,
              cy * cx * cz + sy * sx * sz)
end

function Quaternion.AngleAxis(angle, axis)
  local m = sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z)
  if m < 1e-15 then return quat(0, 0, 0, 1) end
  local h = angle * deg2rad * 0.5
  local s = sin(h) / m
  return quat(axis.x * s, axis.y * s, axis.z * s, cos(h))
end

local function wrapAngle(a)
  a = a % 360
  if a >= 360 - 1e-4 then a = 0 end
  return a
end

function Quaternion.ToEulerAngles(q)
  local x, y, z, w = q.x, q.y, q.z, q.w
  local sinX = 2 * (w * x - y * z)
  local ex, ey, ez
  if abs(sinX) < 0.99999 then
    ex = asin(sinX)
    ey = atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))
    ez = atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z))
  else
    ex = sinX > 0 and math.pi / 2 or -math.pi / 2
    ey = atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z))
    ez = 0
  end
  return v3(wrapAngle(ex * rad2deg), wrapAngle(ey * rad2deg), wrapAngle(ez * rad2deg))
end

function Quaternion.Normalize(q)
  local m = sqrt(Quaternion.Dot(q, q))
  if m < 1e-15 then q.x, q.y, q.z, q.w = 0, 0, 0, 1 else q.x, q.y, q.z, q.w = q.x / m, q.y / m, q.z / m, q.w / m end
  return q
end
function Quaternion.Inverse(q)
  local d = Quaternion.Dot(q, q)
  if d < 1e-15 then return quat(0, 0, 0, 1) end
  return quat(-q.x / d, -q.y / d, -q.z / d, q.w / d)
end
function Quaternion.Angle(a, b)
  local d = min(abs(Quaternion.Dot(a, b)), 1)
  if d > 1 - 1e-6 then return 0 end
  return 2 * acos(d) * rad2deg
end
function Quaternion.LerpUnclamped(a, b, t)
  local s = Quaternion.Dot(a, b) < 0 and -1 or 1
  return Quaternion.Normalize(quat(a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                                   a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t))
end
function Quaternion.Lerp(a, b, t) return Quaternion.LerpUnclamped(a, b, clamp01(t)) end
function Quaternion.SlerpUnclamped(a, b, t)
  local d = Quaternion.Dot(a, b)
  local bx, by, bz, bw = b.x, b.y, b.z, b.w
  if d < 0 then d, bx, by, bz, bw = -d, -bx, -by, -bz, -bw end
  if d > 0.9995 then return Quaternion.LerpUnclamped(a, quat(bx, by, bz, bw), t) end
  local theta = acos(d)
  local s = sin(theta)
  local fa, fb = sin((1 - t) * theta) / s, sin(t * theta) / s
  return quat(a.x * fa + bx * fb, a.y * fa + by * fb, a.z * fa + bz * fb, a.w * fa + bw * fb)
end
function Quaternion.Slerp(a, b, t) return Quaternion.SlerpUnclamped(a, b, clamp01(t)) end

function Quaternion.LookRotation(forward, up)
  up = up or v3(0, 1, 0)
  local f = Vector3.Normalize(v3(forward.x, forward.y, forward.z))
  if Vector3.SqrMagnitude(f) < 1e-10 then return quat(0, 0, 0, 1) end
  local r = Vector3.Cross(up, f)
  if Vector3.SqrMagnitude(r) < 1e-10 then r = Vector3.Cross(v3(1, 0, 0), f) end
  Vector3.Normalize(r)
  local u = Vector3.Cross(f, r)
  -- Rotation matrix with columns r, u, f.
  local m00, m01, m02 = r.x, u.x, f.x
  local m10, m11, m12 = r.y, u.y, f.y
  local m20, m21, m22 = r.z, u.z, f.z
  local tr = m00 + m11 + m22
  if tr > 0 then
    local s = sqrt(tr + 1) * 2
    return quat((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
  elseif m00 > m11 and m00 > m22 then
    local s = sqrt(1 + m00 - m11 - m22) * 2
    return quat(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
  elseif m11 > m22 then
    local s = sqrt(1 + m11 - m00 - m22) * 2
    return quat((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
  end
  local s = sqrt(1 + m22 - m00 - m11) * 2
  return quat((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
end

function Quaternion.FromToRotation(from, to)
  local a = Vector3.Normalize(v3(from.x, from.y, from.z))
  local b = Vector3.Normalize(v3(to.x, to.y, to.z))
  local d = Vector3.Dot(a, b)
  if d > 1 - 1e-6 then return quat(0, 0, 0, 1) end
  if d < -1 + 1e-6 then
    local axis = Vector3.Cross(v3(1, 0, 0), a)
    if Vector3.SqrMagnitude(axis) < 1e-6 then axis = Vector3.Cross(v3(0, 1, 0), a) end
    return Quaternion.AngleAxis(180, axis)
  end
  local c = Vector3.Cross(a, b)
  return Quaternion.Normalize(quat(c.x, c.y, c.z, 1 + d))
end

-- Rotates v by q: v + 2w(u x v) + 2u x (u x v), u being the vector part of q.
local function rotate(q, v)
  local qx, qy, qz, qw = q.x, q.y, q.z, q.w
  local tx = 2 * (qy * v.z - qz * v.y)
  local ty = 2 * (qz * v.x - qx * v.z)
  local tz = 2 * (qx * v.y - qy * v.x)
  return v3(v.x + qw * tx + (qy * tz - qz * ty),
            v.y + qw * ty + (qz * tx - qx * tz),
            v.z + qw * tz + (qx * ty - qy * tx))
end
Quaternion.MulVec3 = rotate

Quaternion.__mul = function(a, b)
  if getmetatable(b) == Quaternion then
    return quat(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
  end
  return rotate(a, b)
end
Quaternion.__unm = function(q) return quat(-q.x, -q.y, -q.z, -q.w) end
Quaternion.__eq = function(a, b) return Quaternion.Dot(a, b) > 1 - 1e-6 end
Quaternion.__tostring = function(q) return format("(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w) end

Qget.eulerAngles = Quaternion.ToEulerAngles
Qget.normalized = function(q) return Quaternion.Normalize(q:Clone()) end
Qconst.identity = function() return quat(0, 0, 0, 1) end

---------------------------------------------------------------- Color
local Cget, Cconst = {}, {}
local Color = valueType(Cget, Cconst)
_G.Color = Color
local function color(r, g, b, a) return setmetatable({r = r, g = g, b = b, a = a}, Color) end

function Color.New(r, g, b, a) return color(r or 0, g or 0, b or 0, a or 1) end
function Color:Set(r, g, b, a) self.r, self.g, self.b, self.a = r or 0, g or 0, b or 0, a or 1 return self end
function Color:Get() return self.r, self.g, self.b, self.a end
function Color:Clone() return color(self.r, self.g, self.b, self.a) end
function Color.LerpUnclamped(x, y, t)
  return color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t)
end
function Color.Lerp(x, y, t) return Color.LerpUnclamped(x, y, clamp01(t)) end
function Color.Equals(x, y) return x.r == y.r and x.g == y.g and x.b == y.b and x.a == y.a end

Cget.grayscale = function(c) return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b end
Cconst.red = function() return color(1, 0, 0, 1) end
Cconst.green = function() return color(0, 1, 0, 1) end
Cconst.blue = function() return color(0, 0, 1, 1) end
Cconst.white = function() return color(1, 1, 1, 1) end
Cconst.black = function() return color(0, 0, 0, 1) end
Cconst.yellow = function() return color(1, 0.92156863, 0.015686275, 1) end
Cconst.cyan = function() return color(0, 1, 1, 1) end
Cconst.magenta = function() return color(1, 0, 1, 1) end
Cconst.gray = function() return color(0.5, 0.5, 0.5, 1) end
Cconst.grey = Cconst.gray
Cconst.clear = function() return color(0, 0, 0, 0) end

Color.__add = function(x, y) return color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a) end
Color.__sub = function(x, y) return color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a) end
Color.__mul = function(x, y)
  if type(x) == "number" then return color(y.r * x, y.g * x, y.b * x, y.a * x) end
  if type(y) == "number" then return color(x.r * y, x.g * y, x.b * y, x.a * y) end
  return color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a)
end
Color.__div = function(x, n) return color(x.r / n, x.g / n, x.b / n, x.a / n) end
Color.__eq = function(x, y)
  local dr, dg, db, da = x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a
  return dr * dr + dg * dg + db * db + da * da < 9.999999e-11
end
Color.__tostring = function(c) return format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

---------------------------------------------------------------- Rect
local Rget, Rconst = {}, {}
local Rect = valueType(Rget, Rconst)
_G.Rect = Rect
local function rect(x, y, w, h) return setmetatable({x = x, y = y, width = w, height = h}, Rect) end

function Rect.New(x, y, width, height) return rect(x or 0, y or 0, width or 0, height or 0) end
function Rect:Set(x, y, width, height) self.x, self.y, self.width, self.height = x, y, width, height return self end
function Rect:Clone() return rect(self.x, self.y, self.width, self.height) end
function Rect.MinMaxRect(xmin, ymin, xmax, ymax) return rect(xmin, ymin, xmax - xmin, ymax - ymin) end
function Rect:Contains(p)
  local x0, x1 = min(self.x, self.x + self.width), max(self.x, self.x + self.width)
  local y0, y1 = min(self.y, self.y + self.height), max(self.y, self.y + self.height)
  return p.x >= x0 and p.x < x1 and p.y >= y0 and p.y < y1
end
function Rect:Overlaps(o)
  return o.x < self.x + self.width and o.x + o.width > self.x and o.y < self.y + self.height and o.y + o.height > self.y
end

Rget.xMin = function(r) return r.x end
Rget.yMin = function(r) return r.y end
Rget.xMax = function(r) return r.x + r.width end
Rget.yMax = function(r) return r.y + r.height end
Rget.center = function(r) return v2(r.x + r.width / 2, r.y + r.height / 2) end
Rget.size = function(r) return v2(r.width, r.height) end
Rget.position = function(r) return v2(r.x, r.y) end
Rconst.zero = function() return rect(0, 0, 0, 0) end

Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(r) return format("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height) end

---------------------------------------------------------------- Ray
local RayGet, RayConst = {}, {}
local Ray = valueType(RayGet, RayConst)
_G.Ray = Ray

function Ray.New(origin, direction)
  origin = origin or v3(0, 0, 0)
  direction = direction or v3(0, 0, 1)
  return setmetatable({origin = v3(origin.x, origin.y, origin.z),
                       direction = Vector3.Normalize(v3(direction.x, direction.y, direction.z))}, Ray)
end
function Ray:GetPoint(distance)
  local o, d = self.origin, self.direction
  return v3(o.x + d.x * distance, o.y + d.y * distance, o.z + d.z * distance)
end
Ray.__tostring = function(r) return "Origin: " .. tostring(r.origin) .. ", Dir: " .. tostring(r.direction) end

---------------------------------------------------------------- Bounds
local Bget, Bconst = {}, {}
local Bounds = valueType(Bget, Bconst)
_G.Bounds = Bounds
local function bounds(c, e) return setmetatable({center = c, extents = e}, Bounds) end

function Bounds.New(center, size)
  center = center or v3(0, 0, 0)
  size = size or v3(0, 0, 0)
  return bounds(v3(center.x, center.y, center.z), v3(size.x * 0.5, size.y * 0.5, size.z * 0.5))
end
function Bounds:SetMinMax(lo, hi)
  self.extents = v3((hi.x - lo.x) * 0.5, (hi.y - lo.y) * 0.5, (hi.z - lo.z) * 0.5)
  self.center = v3(lo.x + self.extents.x, lo.y + self.extents.y, lo.z + self.extents.z)
  return self
end
function Bounds:Contains(p)
  local c, e = self.center, self.extents
  return p.x >= c.x - e.x and p.x <= c.x + e.x and p.y >= c.y - e.y and p.y <= c.y + e.y
     and p.z >= c.z - e.z and p.z <= c.z + e.z
end
function Bounds:Encapsulate(p)
  local c, e = self.center, self.extents
  return self:SetMinMax(v3(min(c.x - e.x, p.x), min(c.y - e.y, p.y), min(c.z - e.z, p.z)),
                        v3(max(c.x + e.x, p.x), max(c.y + e.y, p.y), max(c.z + e.z, p.z)))
end
function Bounds:Expand(amount)
  local h = amount * 0.5
  local e = self.extents
  self.extents = v3(e.x + h, e.y + h, e.z + h)
  return self
end
Bget.size = function(b) return v3(b.extents.x * 2, b.extents.y * 2, b.extents.z * 2) end
Bget.min = function(b) return b.center - b.extents end
Bget.max = function(b) return b.center + b.extents end
Bounds.__eq = function(a, b) return a.center == b.center and a.extents == b.extents end
Bounds.__tostring = function(b) return "Center: " .. tostring(b.center) .. ", Extents: " .. tostring(b.extents) end

---------------------------------------------------------------- Frame events
-- Handlers run in the order they were added. Adding or removing during a dispatch takes
-- effect from the next one (each change builds a new list). A failing handler is
-- reported and the others still run.
local FrameEvent = {}
FrameEvent.__index = FrameEvent
_G.FrameEvent = FrameEvent

function FrameEvent.New(name) return setmetatable({name = name, list = {}}, FrameEvent) end
function FrameEvent:Add(fn, obj)
  if type(fn) ~= "function" then error("FrameEvent:Add expects a function", 2) end
  local old, new = self.list, {}
  for i = 1, #old do new[i] = old[i] end
  new[#old + 1] = {fn, obj}
  self.list = new
end
function FrameEvent:Remove(fn, obj)
  local old = self.list
  for i = 1, #old do
    local h = old[i]
    if h[1] == fn and h[2] == obj then
      local new = {}
      for j = 1, #old do if j ~= i then new[#new + 1] = old[j] end end
      h.removed = true
      self.list = new
      return true
    end
  end
  return false
end
function FrameEvent:Count() return #self.list end
function FrameEvent:Clear()
  for _, h in ipairs(self.list) do h.removed = true end
  self.list = {}
end

local traceback, reportError = host.traceback, host.reportError
local function dispatch(event, ...)
  local list = event.list
  for i = 1, #list do
    local h = list[i]
    if not h.removed then
      local ok, err
      if h[2] ~= nil then ok, err = xpcall(h[1], traceback, h[2], ...) else ok, err = xpcall(h[1], traceback, ...) end
      if not ok then reportError(event.name, err) end
    end
  end
end

local events = {
  Update = FrameEvent.New("FrameEvents.Update"),
  LateUpdate = FrameEvent.New("FrameEvents.LateUpdate"),
  FixedUpdate = FrameEvent.New("FrameEvents.FixedUpdate"),
}
_G.FrameEvents = events

return {
  update = function(deltaTime, unscaledDeltaTime) dispatch(events.Update, deltaTime, unscaledDeltaTime) end,
  lateUpdate = function() dispatch(events.LateUpdate) end,
  fixedUpdate = function(fixedDeltaTime) dispatch(events.FixedUpdate, fixedDeltaTime) end,
}
)lua";

}  // namespace lua::detail
