#pragma once
// A byte array that scripts see as a Lua string of raw bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace components {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Views a text's bytes without copying them; Lua strings arrive as texts.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class LuaByteBuffer {
public:
    LuaByteBuffer() = default;
    // Takes over the array itself: a buffer is often a whole resource pack, so it is never copied.
    explicit LuaByteBuffer(Bytes bytes) : buffer(std::move(bytes)) {}

    ByteView View() const { return buffer; }
    std::string_view AsString() const {
        return {reinterpret_cast<const char*>(buffer.data()), buffer.size()};
    }
    std::size_t Size() const { return buffer.size(); }

    Bytes buffer;
};

}  // namespace components

// Its Lua conversion lives in LuaByteBuffer_lua.h. Declared here so that code binding a buffer
// without that header fails to compile instead of silently exporting it as an opaque record.
namespace lua {
template <class T, class Enable>
struct Traits;
template <>
struct Traits<components::LuaByteBuffer, void>;
}  // namespace lua
