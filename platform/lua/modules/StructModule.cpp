// "struct": packs Lua values into binary strings and back, driven by a format string.
//
// Scripts written for this module rely on its exact bytes and messages, including the lenient parts: integers
// wrap instead of failing a range check, and `size` counts unknown letters as empty items. See
// docs/lua-modules.md.
//
// Everything here reports through Lua errors and keeps no C++ object with a destructor alive across a Lua
// call, so it is safe whatever unwinding the Lua library uses.

#include "platform/lua/modules/NativeModules.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lua {

namespace {

constexpr std::size_t maxIntSize = 32;
constexpr std::size_t defaultAlign = 8;
// Counts in a format saturate here: large enough for any real layout, small enough that sums cannot overflow.
constexpr std::size_t countLimit = 0x7fffffff;
constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
constexpr double two63 = 9223372036854775808.0;

struct Layout {
  bool little = std::endian::native == std::endian::little;
  std::size_t align = 1;
};

struct Option {
  char letter;
  std::size_t size;  // bytes of the item; 0 for 's' and 'c0', whose length comes from the value or the data
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t ReadCount(const char** fmt, std::size_t fallback) {
  if (!IsDigit(**fmt)) return fallback;
  std::size_t value = 0;
  while (IsDigit(**fmt)) {
    value = value * 10 + static_cast<std::size_t>(*(*fmt)++ - '0');
    if (value > countLimit) value = countLimit;
  }
  return value;
}

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Reads the next item of the format, applying '<', '>' and '!' on the way. Returns false at the end of the
// format. `lenient` is the sizing mode: unknown letters and digits are then items of size 0.
bool NextOption(lua_State* L, const char** fmt, Layout& layout, Option& option, bool lenient) {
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
      case '!': {
        const std::size_t align = ReadCount(fmt, defaultAlign);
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
      case 'd':
        option = {letter, 8};
        return true;
      case 'f':
        option = {letter, 4};
        return true;
      case 's':
        option = {letter, 0};
        return true;
      case 'c':
        option = {letter, ReadCount(fmt, 1)};
        return true;
      case 'i':
      case 'I': {
        const std::size_t size = ReadCount(fmt, 4);
        if (size > maxIntSize) {
          luaL_error(L, "integral size %d is larger than limit of %d", static_cast<int>(size),
                     static_cast<int>(maxIntSize));
        }
        option = {letter, size};
        return true;
      }
      default:
        if (lenient && IsAlphanumeric(letter)) {
          option = {letter, 0};
          return true;
        }
        luaL_argerror(L, 1, lua_pushfstring(L, "invalid format option '%c'", letter));
        return false;
    }
  }
}

// Zero bytes before an item at `position` so that it starts on a multiple of min(its size, the alignment).
// Strings are never aligned.
std::size_t Padding(const Layout& layout, const Option& option, std::size_t position) {
  if (option.letter == 'c' || option.letter == 's') return 0;
  const std::size_t align = option.size < layout.align ? option.size : layout.align;
  if (align <= 1) return 0;
  return (align - position % align) % align;
}

// Writes the low `size` bytes of value; bytes beyond the eighth are zero.
void AddInteger(luaL_Buffer* buffer, std::uint64_t value, std::size_t size, bool little) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t significance = little ? i : size - 1 - i;
    luaL_addchar(buffer, significance < 8 ? static_cast<char>((value >> (8 * significance)) & 0xff) : '\0');
  }
}

// Assembles `size` bytes; of more than eight only the eight least significant count.
std::uint64_t ReadInteger(const char* data, std::size_t size, bool little) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t index = little ? size - 1 - i : i;
    value = (value << 8) | static_cast<unsigned char>(data[index]);
  }
  return value;
}

// The processor's truncating conversion to a signed 64-bit integer: NaN and values out of range give the
// pattern with only the sign bit set.
std::uint64_t TruncateSigned(double x) {
  if (x >= -two63 && x < two63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
  return signBit;
}

// Negative numbers convert as signed, the rest as unsigned, each as a 64-bit x86 conversion does; packed data
// has always held those wrapped bits, so packing never fails on range.
std::uint64_t IntegerBits(double x) {
  if (x < 0 || !(x >= two63)) return TruncateSigned(x);
  return TruncateSigned(x - two63) ^ signBit;
}

// A missing argument reads as nil, as it does for the callers' error messages.
const char* ArgumentType(lua_State* L, int arg, int count) {
  return arg > count ? "nil" : luaL_typename(L, arg);
}

lua_Number CheckNumber(lua_State* L, int arg, int count) {
  if (arg > count || !lua_isnumber(L, arg)) {
    luaL_argerror(L, arg, lua_pushfstring(L, "number expected, got %s", ArgumentType(L, arg, count)));
  }
  return lua_tonumber(L, arg);
}

const char* CheckString(lua_State* L, int arg, int count, std::size_t* length) {
  if (arg > count || !lua_isstring(L, arg)) {
    luaL_argerror(L, arg, lua_pushfstring(L, "string expected, got %s", ArgumentType(L, arg, count)));
  }
  return lua_tolstring(L, arg, length);
}

int Pack(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  // The buffer may park partial results on the stack, so arguments are counted before it starts.
  const int count = lua_gettop(L);
  Layout layout;
  Option option;
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  int arg = 2;
  std::size_t position = 0;
  while (NextOption(L, &fmt, layout, option, false)) {
    for (std::size_t pad = Padding(layout, option, position); pad > 0; --pad, ++position) {
      luaL_addchar(&buffer, '\0');
    }
    switch (option.letter) {
      case 'x':
        luaL_addchar(&buffer, '\0');
        break;
      case 'f': {
        const float value = static_cast<float>(CheckNumber(L, arg++, count));
        AddInteger(&buffer, std::bit_cast<std::uint32_t>(value), 4, layout.little);
        break;
      }
      case 'd': {
        const double value = CheckNumber(L, arg++, count);
        AddInteger(&buffer, std::bit_cast<std::uint64_t>(value), 8, layout.little);
        break;
      }
      case 'c': {
        std::size_t length;
        const char* text = CheckString(L, arg++, count, &length);
        if (option.size == 0) option.size = length;
        // The index reported is the one after the string's, as callers of this module have always seen.
        if (length < option.size) luaL_argerror(L, arg, "string too short");
        luaL_addlstring(&buffer, text, option.size);
        break;
      }
      case 's': {
        std::size_t length;
        const char* text = CheckString(L, arg++, count, &length);
        luaL_addlstring(&buffer, text, length);
        luaL_addchar(&buffer, '\0');
        option.size = length + 1;
        break;
      }
      default:
        AddInteger(&buffer, IntegerBits(CheckNumber(L, arg++, count)), option.size, layout.little);
        break;
    }
    position += option.size;
  }
  luaL_pushresult(&buffer);
  return 1;
}

bool IsSigned(char letter) { return letter == 'b' || letter == 'h' || letter == 'l' || letter == 'i'; }

lua_Number IntegerValue(std::uint64_t value, std::size_t size, bool isSigned) {
  if (!isSigned) return static_cast<lua_Number>(value);
  if (size > 0 && size < 8 && (value >> (8 * size - 1)) & 1) value |= ~std::uint64_t{0} << (8 * size);
  return static_cast<lua_Number>(static_cast<std::int64_t>(value));
}

int Unpack(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  std::size_t length;
  const char* data = luaL_checklstring(L, 2, &length);
  const lua_Number init = std::trunc(luaL_optnumber(L, 3, 1));
  if (!(init >= 1 && init - 1 <= static_cast<lua_Number>(length))) {
    return luaL_argerror(L, 3, "initial position out of string");
  }
  std::size_t position = static_cast<std::size_t>(init) - 1;
  Layout layout;
  Option option;
  int results = 0;
  while (NextOption(L, &fmt, layout, option, false)) {
    position += Padding(layout, option, position);
    if (option.letter == 'c' && option.size == 0) {
      // The length is the value unpacked just before, which the string replaces among the results.
      if (results == 0 || !lua_isnumber(L, -1)) luaL_error(L, "format 'c0' needs a previous size");
      const lua_Number size = lua_tonumber(L, -1);
      lua_pop(L, 1);
      --results;
      if (!(size >= 0 && size <= static_cast<lua_Number>(length))) luaL_argerror(L, 2, "data string too short");
      option.size = static_cast<std::size_t>(size);
    }
    if (option.letter == 's') {
      const void* end = std::memchr(data + position, '\0', length - position);
      if (end == nullptr) luaL_error(L, "unfinished string in data");
      option.size = static_cast<std::size_t>(static_cast<const char*>(end) - (data + position)) + 1;
    }
    if (position > length || option.size > length - position) luaL_argerror(L, 2, "data string too short");
    luaL_checkstack(L, 2, "too many results");
    const char* item = data + position;
    position += option.size;
    switch (option.letter) {
      case 'x':
        continue;
      case 'f':
        lua_pushnumber(L, std::bit_cast<float>(static_cast<std::uint32_t>(ReadInteger(item, 4, layout.little))));
        break;
      case 'd':
        lua_pushnumber(L, std::bit_cast<double>(ReadInteger(item, 8, layout.little)));
        break;
      case 'c':
        lua_pushlstring(L, item, option.size);
        break;
      case 's':
        lua_pushlstring(L, item, option.size - 1);
        break;
      default:
        lua_pushnumber(L, IntegerValue(ReadInteger(item, option.size, layout.little), option.size,
                                       IsSigned(option.letter)));
        break;
    }
    ++results;
  }
  lua_pushnumber(L, static_cast<lua_Number>(position + 1));
  return results + 1;
}

int Size(lua_State* L) {
  const char* fmt = luaL_checkstring(L, 1);
  Layout layout;
  Option option;
  std::size_t position = 0;
  while (NextOption(L, &fmt, layout, option, true)) {
    if (option.letter == 's') return luaL_argerror(L, 1, "option 's' has no fixed size");
    if (option.letter == 'c' && option.size == 0) return luaL_argerror(L, 1, "option 'c0' has no fixed size");
    position += Padding(layout, option, position) + option.size;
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
