// "struct": packs Lua values into binary strings and back, driven by a format string.
//
// Everything here reports through Lua errors and keeps no C++ object with a destructor alive across a Lua
// call, so it is safe whatever unwinding the Lua library uses.

#include "platform/lua/modules/NativeModules.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lua {

namespace {

constexpr std::size_t maxIntSize = 8;
constexpr std::size_t maxAlign = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;

bool NativeLittle() {
  const std::uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

struct Layout {
  bool little = NativeLittle();
  std::size_t align = 1;
};

struct Option {
  char letter;
  std::size_t size;  // bytes of the item; 0 for 's' and 'c0', which depend on the data
};

std::size_t ReadNumber(lua_State* L, const char** fmt, std::size_t fallback) {
  if (!std::isdigit(static_cast<unsigned char>(**fmt))) return fallback;
  std::size_t value = 0;
  while (std::isdigit(static_cast<unsigned char>(**fmt))) {
    if (value > 100000000) luaL_error(L, "size in format is too large");
    value = value * 10 + static_cast<std::size_t>(*(*fmt)++ - '0');
  }
  return value;
}

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Reads the next item of the format, applying layout changes ('<', '>', '=', '!') on the way. Returns false at
// the end of the format.
bool NextOption(lua_State* L, const char** fmt, Layout& layout, Option& option) {
  for (;;) {
    const char letter = *(*fmt)++;
    switch (letter) {
      case '\0':
        --*fmt;
        return false;
      case ' ':
        continue;
      case '<':
        layout.little = true;
        continue;
      case '>':
        layout.little = false;
        continue;
      case '=':
        layout.little = NativeLittle();
        continue;
      case '!': {
        const std::size_t align = ReadNumber(L, fmt, maxAlign);
        if (!IsPowerOfTwo(align)) luaL_error(L, "alignment %d is not a power of 2", static_cast<int>(align));
        layout.align = align;
        continue;
      }
      case 'x':
      case 'b':
      case 'B':
        option = {letter, 1};
        return true;
      case 'h':
      case 'H':
        option = {letter, 2};
        return true;
      case 'l':
      case 'L':
      case 'T':
        option = {letter, 8};
        return true;
      case 'f':
        option = {letter, 4};
        return true;
      case 'd':
        option = {letter, 8};
        return true;
      case 's':
        option = {letter, 0};
        return true;
      case 'c':
        option = {letter, ReadNumber(L, fmt, 1)};
        return true;
      case 'i':
      case 'I': {
        const std::size_t size = ReadNumber(L, fmt, sizeof(int));
        if (size < 1 || size > maxIntSize) {
          luaL_error(L, "integral size %d is out of range 1 to %d", static_cast<int>(size),
                     static_cast<int>(maxIntSize));
        }
        option = {letter, size};
        return true;
      }
      default:
        if (std::isprint(static_cast<unsigned char>(letter))) {
          luaL_error(L, "invalid format option '%c'", letter);
        }
        luaL_error(L, "invalid format option (byte %d)", static_cast<int>(static_cast<unsigned char>(letter)));
        return false;
    }
  }
}

bool IsNumeric(char letter) { return letter != 'x' && letter != 'c' && letter != 's'; }

// Bytes to skip before an item at `position` so that it sits on min(its size, the alignment).
std::size_t Padding(lua_State* L, const Layout& layout, const Option& option, std::size_t position) {
  if (!IsNumeric(option.letter)) return 0;
  const std::size_t align = option.size < layout.align ? option.size : layout.align;
  if (align <= 1) return 0;
  if (!IsPowerOfTwo(align)) {
    luaL_error(L, "format asks for alignment %d, which is not a power of 2", static_cast<int>(align));
  }
  return (align - (position & (align - 1))) & (align - 1);
}

void AddBytes(luaL_Buffer* buffer, std::uint64_t value, std::size_t size, bool little) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = 8 * (little ? i : size - 1 - i);
    luaL_addchar(buffer, static_cast<char>((value >> shift) & 0xff));
  }
}

std::uint64_t ReadBytes(const char* data, std::size_t size, bool little) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = 8 * (little ? i : size - 1 - i);
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << shift;
  }
  return value;
}

// Accepts whatever fits the item's size as either a signed or an unsigned value, so that both
// pack("H", -1) and pack("h", 65535) give "\255\255". Fractions are cut toward zero.
std::uint64_t CheckInteger(lua_State* L, int arg, const Option& option) {
  const lua_Number number = luaL_checknumber(L, arg);
  if (!std::isfinite(number)) {
    luaL_error(L, "bad argument #%d to 'pack' (%f is not a valid integer for '%c')", arg, number, option.letter);
  }
  const double value = std::trunc(number);
  const int bits = static_cast<int>(option.size * 8);
  if (value < -std::ldexp(1.0, bits - 1) || value >= std::ldexp(1.0, bits)) {
    luaL_error(L, "bad argument #%d to 'pack' (%f does not fit in size %d of '%c')", arg, number,
               static_cast<int>(option.size), option.letter);
  }
  return value < 0 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                   : static_cast<std::uint64_t>(value);
}

int Pack(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  Layout layout;
  Option option;
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  int arg = 2;
  std::size_t position = 0;
  while (NextOption(L, &fmt, layout, option)) {
    for (std::size_t pad = Padding(L, layout, option, position); pad > 0; --pad, ++position) {
      luaL_addchar(&buffer, '\0');
    }
    switch (option.letter) {
      case 'x':
        luaL_addchar(&buffer, '\0');
        break;
      case 'f': {
        const float value = static_cast<float>(luaL_checknumber(L, arg++));
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        AddBytes(&buffer, bits, 4, layout.little);
        break;
      }
      case 'd': {
        const double value = luaL_checknumber(L, arg++);
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        AddBytes(&buffer, bits, 8, layout.little);
        break;
      }
      case 'c': {
        std::size_t length;
        const char* text = luaL_checklstring(L, arg, &length);
        if (option.size == 0) option.size = length;
        if (length < option.size) {
          luaL_error(L, "bad argument #%d to 'pack' (string of %d bytes is shorter than 'c%d')", arg,
                     static_cast<int>(length), static_cast<int>(option.size));
        }
        luaL_addlstring(&buffer, text, option.size);
        ++arg;
        break;
      }
      case 's': {
        std::size_t length;
        const char* text = luaL_checklstring(L, arg, &length);
        if (std::strlen(text) != length) {
          luaL_error(L, "bad argument #%d to 'pack' (string for 's' contains zeros)", arg);
        }
        luaL_addlstring(&buffer, text, length + 1);
        option.size = length + 1;
        ++arg;
        break;
      }
      default:
        AddBytes(&buffer, CheckInteger(L, arg++, option), option.size, layout.little);
        break;
    }
    position += option.size;
  }
  luaL_pushresult(&buffer);
  return 1;
}

int Unpack(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  std::size_t length;
  const char* data = luaL_checklstring(L, 2, &length);
  const lua_Number init = luaL_optnumber(L, 3, 1);
  if (!(init >= 1 && init <= static_cast<lua_Number>(length) + 1)) {
    return luaL_argerror(L, 3, "initial position out of range");
  }
  std::size_t position = static_cast<std::size_t>(init) - 1;
  Layout layout;
  Option option;
  int results = 0;
  bool lastIsNumber = false;
  while (NextOption(L, &fmt, layout, option)) {
    position += Padding(L, layout, option, position);
    if (option.letter == 'c' && option.size == 0) {
      if (!lastIsNumber) luaL_error(L, "format 'c0' needs a previous number as its length");
      const lua_Number size = lua_tonumber(L, -1);
      if (!(size >= 0 && size <= static_cast<lua_Number>(length))) luaL_error(L, "data string too short");
      option.size = static_cast<std::size_t>(size);
      lua_pop(L, 1);  // the length read for c0 is consumed by it
      --results;
    }
    if (option.letter == 's') {
      const void* end = position <= length ? std::memchr(data + position, '\0', length - position) : nullptr;
      if (end == nullptr) luaL_error(L, "unfinished string in data");
      option.size = static_cast<std::size_t>(static_cast<const char*>(end) - (data + position)) + 1;
    }
    if (position > length || option.size > length - position) luaL_error(L, "data string too short");
    luaL_checkstack(L, 2, "too many results");
    const char* item = data + position;
    lastIsNumber = true;
    switch (option.letter) {
      case 'x':
        lastIsNumber = false;
        --results;
        break;
      case 'f': {
        const std::uint32_t bits = static_cast<std::uint32_t>(ReadBytes(item, 4, layout.little));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        lua_pushnumber(L, value);
        break;
      }
      case 'd': {
        const std::uint64_t bits = ReadBytes(item, 8, layout.little);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        lua_pushnumber(L, value);
        break;
      }
      case 'c':
        lua_pushlstring(L, item, option.size);
        lastIsNumber = false;
        break;
      case 's':
        lua_pushlstring(L, item, option.size - 1);
        lastIsNumber = false;
        break;
      case 'b':
      case 'h':
      case 'l':
      case 'i': {
        std::uint64_t value = ReadBytes(item, option.size, layout.little);
        const std::size_t bits = option.size * 8;
        if (bits < 64 && (value >> (bits - 1)) & 1) value |= ~std::uint64_t{0} << bits;
        lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::int64_t>(value)));
        break;
      }
      default:
        lua_pushnumber(L, static_cast<lua_Number>(ReadBytes(item, option.size, layout.little)));
        break;
    }
    ++results;
    position += option.size;
  }
  lua_pushnumber(L, static_cast<lua_Number>(position + 1));
  return results + 1;
}

int Size(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  Layout layout;
  Option option;
  std::size_t position = 0;
  while (NextOption(L, &fmt, layout, option)) {
    if (option.size == 0 && option.letter == 's') {
      return luaL_argerror(L, 1, "variable-length format 's' has no fixed size");
    }
    if (option.size == 0 && option.letter == 'c') {
      return luaL_argerror(L, 1, "variable-length format 'c0' has no fixed size");
    }
    position += Padding(L, layout, option, position) + option.size;
  }
  lua_pushnumber(L, static_cast<lua_Number>(position));
  return 1;
}

const luaL_Reg functions[] = {
    {"pack", Pack},
    {"unpack", Unpack},
    {"size", Size},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_struct(lua_State* L) {
  // Registers the global `struct` and package.loaded.struct, like any module of this Lua generation.
  luaL_register(L, "struct", functions);
  return 1;
}

}  // namespace lua
